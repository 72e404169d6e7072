/*
 * Button kind with seven properties: position, a read-only size, three image files, a tab order
 * and a hidden link flag. The constructor hands off to Init, which can be called again to rebuild
 * the button from another element; BeginInit discards the earlier properties. The locking methods
 * then adjust the read-only flags of those properties. ToXML writes them in the order that
 * SaveOrder gives.
 */
#include "document/CObjectButton.h"

#include <QCoreApplication>

CObjectButton::CObjectButton(const QString& name, const QDomElement* element,
                             const QString& projectDirectory)
{
    Init(name, element, projectDirectory);
}

void CObjectButton::Init(const QString& name, const QDomElement* element,
                         const QString& projectDirectory)
{
    // Sets the fixed flags: a button is drawn as a picture, is visible, and sits at depth 3.
    BeginInit(OBJECT_BUTTON, true, true, 3, name);

    // The children are collected once, and each MakeProperty call searches them for its key. A key
    // that is absent gives a fresh property named by the translated display name.
    const auto children = CollectChildren(element);
    m_Position = MakeProperty<CObjectPropertyPosition2D>(
        children, "Position", QCoreApplication::translate("QObject", "Position", "property name"),
        projectDirectory);
    m_Size = MakeProperty<CObjectPropertySize2D>(
        children, "Size", QCoreApplication::translate("QObject", "Size", "property name"),
        projectDirectory);
    m_Normal = MakeProperty<CObjectPropertyFile>(
        children, "Normal", QCoreApplication::translate("QObject", "NormalImage", "property name"),
        projectDirectory);
    m_Over = MakeProperty<CObjectPropertyFile>(
        children, "Over", QCoreApplication::translate("QObject", "OverImage", "property name"),
        projectDirectory);
    m_Click = MakeProperty<CObjectPropertyFile>(
        children, "Click", QCoreApplication::translate("QObject", "ClickImage", "property name"),
        projectDirectory);
    m_Order = MakeProperty<CObjectPropertyInteger>(
        children, "Order", QCoreApplication::translate("QObject", "TabOrder", "property name"),
        projectDirectory);
    m_Link = MakeProperty<CObjectPropertyBoolean>(
        children, "Link", QCoreApplication::translate("QObject", "Link", "property name"),
        projectDirectory);

    // These flags are set after every construction, so they hold whether each property was loaded
    // or built fresh.
    m_Size->m_ReadOnly = true;
    m_Normal->m_Filter = FILTER_IMAGES;
    m_Over->m_Filter = FILTER_IMAGES;
    m_Click->m_Filter = FILTER_IMAGES;
    m_Link->m_ReadOnly = true;
    // Link stays in SheetOrder and in the saved file; m_Shown is the only thing keeping it off the
    // sheet.
    m_Link->m_Shown = false;
}

// Size and Link are forced read-only, and Order is made editable even while the button is locked.
// Position locking is not overridden here, so the base version stores only the flag and leaves
// Position's read-only state as it is.
void CObjectButton::SetLocked(bool locked)
{
    m_Locked = locked;
    m_Position->m_ReadOnly = locked;
    m_Size->m_ReadOnly = true;
    m_Normal->m_ReadOnly = locked;
    m_Over->m_ReadOnly = locked;
    m_Click->m_ReadOnly = locked;
    m_Order->m_ReadOnly = false;
    m_Link->m_ReadOnly = true;
}

QDomElement CObjectButton::ToXML(QDomDocument* document, const QString& name, const QString& id,
                                 bool forScript, const QString& projectDirectory)
{
    return WriteElement(document, QStringLiteral("ObjectButton"), name, id, forScript,
                        projectDirectory);
}

void CObjectButton::InvalidateImage()
{
    // Only the normal image is flagged as changed; the Over and Click files are left as they are.
    m_Normal->m_Changed = true;
}

bool CObjectButton::IsLink() const
{
    return m_Link->m_Value;
}

int CObjectButton::GetOrder() const
{
    return m_Order->m_Value;
}

QList<CObject::TKeyedProperty> CObjectButton::SaveOrder() const
{
    // Each key here must match the key used in Init. A value saved under any other key would not
    // be found on reload, and the property would come back fresh.
    return {{QStringLiteral("Position"), m_Position}, {QStringLiteral("Size"), m_Size},
            {QStringLiteral("Normal"), m_Normal},     {QStringLiteral("Over"), m_Over},
            {QStringLiteral("Click"), m_Click},       {QStringLiteral("Order"), m_Order},
            {QStringLiteral("Link"), m_Link}};
}

QList<CObjectProperty*> CObjectButton::SheetOrder() const
{
    // This is the same order as the save order, including the hidden Link property.
    return {m_Position, m_Size, m_Normal, m_Over, m_Click, m_Order, m_Link};
}
