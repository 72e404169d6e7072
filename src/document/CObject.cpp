/*
 * Shared behaviour of the visual page objects: owning their properties, walking them for the
 * property sheet, forwarding position and refresh to the canvas item, and writing them to XML.
 * Each kind's Init calls BeginInit first, which deletes the earlier properties, and then builds
 * new ones with MakeProperty, which records them in m_OwnedProperties for later deletion.
 * GetNextProperty, GetPropertyByKey, GetPropertyKeys and WriteElement all read the kind's
 * SheetOrder or SaveOrder. A property missing from SaveOrder is therefore neither found by key nor
 * saved.
 */
#include "document/CObject.h"

#include "document/CObjectItem.h"

CObject::CObject() : QObject(nullptr)
{
}

CObject::~CObject()
{
    // Only the properties recorded by MakeProperty are deleted here; the canvas item is left
    // alone.
    DeleteProperties();
}

void CObject::BeginInit(TObjectType type, bool drawAsPicture, bool visible, int z,
                        const QString& name)
{
    // The kind's own property pointers still point at the deleted objects afterwards, so its Init
    // must assign every one of them again before they are used.
    DeleteProperties();
    m_Type = type;
    m_DrawAsPicture = drawAsPicture;
    m_Visible = visible;
    m_Z = z;
    // Without this, a walk left half-done on the old properties would start partway into the new
    // list.
    m_PropertyCursor = 0;
    SetName(name);
}

void CObject::DeleteProperties()
{
    qDeleteAll(m_OwnedProperties);
    m_OwnedProperties.clear();
}

bool CObject::GetNextProperty(CObjectProperty** property)
{
    // The list is built again on each call, so a mode change during a walk counts the cursor
    // against the new list. For example, cursor 3 on an image switched to simple mode meets a list
    // of size 1, ends the walk and resets the cursor.
    const QList<CObjectProperty*> list = SheetOrder();
    // A negative cursor, which is possible because the field is public, ends the walk in the same
    // way as running past the end.
    if (m_PropertyCursor >= 0 && m_PropertyCursor < list.size()) {
        if (property)
            *property = list.at(m_PropertyCursor);
        ++m_PropertyCursor;
        return true;
    }
    if (property)
        *property = nullptr;
    m_PropertyCursor = 0;
    return false;
}

void CObject::UpdateItem()
{
    if (m_CanvasItem)
        m_CanvasItem->RefreshItem();
}

void CObject::SetPosition(int x, int y)
{
    m_X = x;
    m_Y = y;
    if (m_CanvasItem)
        m_CanvasItem->MoveItem(x, y);
}

void CObject::SetLocked(bool locked)
{
    m_Locked = locked;
}

void CObject::SetPositionLocked(bool locked)
{
    m_PositionLocked = locked;
}

void CObject::ClearPositionLock()
{
    m_PositionLocked = false;
}

STextInfo CObject::GetTextInfo()
{
    return STextInfo();
}

QDomElement CObject::ToXML(QDomDocument* document, const QString&, const QString&, bool,
                           const QString&)
{
    return document->createElement(QStringLiteral("Object"));
}

void CObject::InvalidateImage()
{
}

CObjectProperty* CObject::GetPropertyByKey(const QString& key) const
{
    // This is a linear search in save order; the first entry with a matching key wins. With the
    // base's empty list the result is always null.
    for (const TKeyedProperty& entry : SaveOrder())
        if (entry.first == key)
            return entry.second;
    return nullptr;
}

QStringList CObject::GetPropertyKeys() const
{
    QStringList keys;
    for (const TKeyedProperty& entry : SaveOrder())
        keys.append(entry.first);
    return keys;
}

QList<QPair<QString, QDomElement>> CObject::CollectChildren(const QDomElement* element)
{
    QList<QPair<QString, QDomElement>> children;
    // A null element yields no children, so every MakeProperty call in the kind builds a fresh
    // property.
    if (!element)
        return children;
    // Comments, text and processing instructions between the property
    // elements (a hand-edited file) are stepped over: ending the walk there
    // would give the properties after them their defaults and lose their
    // values with the next save.
    for (QDomElement child = element->firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        children.append(qMakePair(child.attribute(QStringLiteral("Name")), child));
    return children;
}

QDomElement CObject::WriteElement(QDomDocument* document, const QString& tag, const QString& name,
                                  const QString& id, bool forScript,
                                  const QString& projectDirectory) const
{
    QDomElement element = document->createElement(tag);
    element.setAttribute(QStringLiteral("Name"), name);
    element.setAttribute(QStringLiteral("ID"), id);
    for (const TKeyedProperty& entry : SaveOrder()) {
        // Entries whose property pointer is null are skipped and produce no child element.
        if (!entry.second)
            continue;
        QDomElement child = entry.second->ToXML(document, forScript, projectDirectory);
        // This is set after the property has written its element, so the key replaces any "Name"
        // attribute the property wrote. A fresh property's m_Name is its translated display name,
        // and writing the key instead keeps the file loadable under any language.
        child.setAttribute(QStringLiteral("Name"), entry.first);
        element.appendChild(child);
    }
    return element;
}
