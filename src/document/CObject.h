#pragma once

// Common base of the visual objects of a page. No meta-object of
// its own: texts are translated in the context "QObject". The object owns its
// properties; it never deletes its canvas item.

#include "document/CObjectProperty.h"
#include "document/DocumentTypes.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class CObjectItem;
class QImage;

class CObject : public QObject
{
public:
    CObject();
    ~CObject() override;

    // Hands out the property at the cursor and advances it; past the kind's
    // property-sheet list hands out null, resets the cursor to 0 and returns
    // false. The base has no properties.
    virtual bool GetNextProperty(CObjectProperty** property);
    // Calls CObjectItem::RefreshItem when there is a canvas item (the
    // compositing kind, drawn by no item of its own, does nothing).
    virtual void UpdateItem();
    // Stores x and y; moves the canvas item when there is one. Does not touch
    // the Position property.
    virtual void SetPosition(int x, int y);
    virtual void SetLocked(bool locked);
    virtual void SetPositionLocked(bool locked);
    virtual void ClearPositionLock();
    // Base: empty caption and font name, size 0, colour 0, 0, 0.
    virtual STextInfo GetTextInfo();
    // Element with the kind's tag, "Name" and "ID", then the properties in
    // save order, each with "Name" = its key. Base: a bare "Object".
    virtual QDomElement ToXML(QDomDocument* document, const QString& name, const QString& id,
                              bool forScript, const QString& projectDirectory);
    // Picture kinds set the changed flag of their picture property.
    virtual void InvalidateImage();

    void SetName(const QString& name) { m_Name = name; }
    QString GetName() const { return m_Name; }

    void SetCanvasItem(CObjectItem* item) { m_CanvasItem = item; }
    CObjectItem* GetCanvasItem() const { return m_CanvasItem; }

    TObjectType GetType() const { return m_Type; }
    bool IsDrawnAsPicture() const { return m_DrawAsPicture; }
    bool IsVisible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }
    bool IsLocked() const { return m_Locked; }
    bool IsPositionLocked() const { return m_PositionLocked; }
    int GetAnchor() const { return m_Anchor; }
    void SetAnchor(int anchor) { m_Anchor = anchor; }
    int GetX() const { return m_X; }
    int GetY() const { return m_Y; }
    int GetZ() const { return m_Z; }
    void SetZ(int z) { m_Z = z; }
    QImage* GetPicture() const { return m_Picture; }
    int GetPropertyCursor() const { return m_PropertyCursor; }

    // For pages, panels and tests: the property with the given key, or null;
    // the keys in save order; the properties in the property-sheet order of
    // the current mode (what a full GetNextProperty walk hands out).
    CObjectProperty* GetPropertyByKey(const QString& key) const;
    QStringList GetPropertyKeys() const;
    QList<CObjectProperty*> GetSheetProperties() const { return SheetOrder(); }

    // Anchor bits: 2 keeps the bottom edge, 8 the right edge.
    enum { ANCHOR_BOTTOM = 2, ANCHOR_RIGHT = 8 };

    // Pages set visible, z and the anchor flags directly.
    int m_PropertyCursor = 0;
    TObjectType m_Type = OBJECT_NONE;
    bool m_DrawAsPicture = false;
    bool m_Visible = true;
    bool m_Locked = false;
    bool m_PositionLocked = false;
    int m_Anchor = 5;
    QString m_Name;
    int m_X = 0;
    int m_Y = 0;
    int m_Z = 0;
    QImage* m_Picture = nullptr; // not owned; nothing sets it
    CObjectItem* m_CanvasItem = nullptr;

protected:
    using TKeyedProperty = QPair<QString, CObjectProperty*>;

    // Properties in the kind's save order, with their keys.
    virtual QList<TKeyedProperty> SaveOrder() const { return {}; }
    // Properties that a GetNextProperty walk hands out, in order.
    virtual QList<CObjectProperty*> SheetOrder() const { return {}; }

    // Deletes the owned properties (Init calls it before building new ones).
    void DeleteProperties();
    // The common start of every kind's Init: drops the old properties, sets
    // the kind's fixed flags and depth, rewinds the property walk, stores the name.
    void BeginInit(TObjectType type, bool drawAsPicture, bool visible, int z, const QString& name);
    // Lists every child element of the element with its "Name" attribute, in
    // document order; other nodes (comments, text) are stepped over.
    static QList<QPair<QString, QDomElement>> CollectChildren(const QDomElement* element);
    // Builds the property of class T: from the child with the key when there
    // is one (named by the key), otherwise fresh, named displayName (the
    // caller's translate("QObject", name, "property name")). fresh tells which.
    template <class T>
    T* MakeProperty(const QList<QPair<QString, QDomElement>>& children, const char* key,
                    const QString& displayName, const QString& projectDirectory,
                    bool* fresh = nullptr);
    // Writes the element with the given tag: "Name", "ID", then each property
    // of the save order under its key.
    QDomElement WriteElement(QDomDocument* document, const QString& tag, const QString& name,
                             const QString& id, bool forScript, const QString& projectDirectory) const;

    QList<CObjectProperty*> m_OwnedProperties;
};

template <class T>
T* CObject::MakeProperty(const QList<QPair<QString, QDomElement>>& children, const char* key,
                         const QString& displayName, const QString& projectDirectory, bool* fresh)
{
    const QString keyText = QString::fromLatin1(key);
    const QDomElement* found = nullptr;
    for (const auto& child : children)
        if (child.first == keyText)
            found = &child.second; // the later child wins
    T* property = nullptr;
    if (found)
        property = new T(keyText, found, projectDirectory);
    else
        property = new T(displayName, nullptr, projectDirectory);
    if (fresh)
        *fresh = (found == nullptr);
    m_OwnedProperties.append(property);
    return property;
}
