/*
 * Image kind with position, read-only size, picture file, description and link text and address.
 * Init builds these from the element and resets simple mode. In simple mode only Position reaches
 * the property sheet, but all six are still saved and found by key. SetLocked, SetPositionLocked
 * and ClearPositionLock set the read-only flags of these properties.
 */
#include "document/CObjectImage.h"

#include <QCoreApplication>

CObjectImage::CObjectImage()
{
    // A null element gives every property its fresh default and display name.
    Init(QString(), nullptr, QString());
}

CObjectImage::CObjectImage(const QString& name, const QDomElement* element,
                           const QString& projectDirectory)
{
    Init(name, element, projectDirectory);
}

void CObjectImage::Init(const QString& name, const QDomElement* element,
                        const QString& projectDirectory)
{
    BeginInit(OBJECT_IMAGE, true, true, 1, name);
    // Reset on every Init, so rebuilding an image leaves simple mode even after SetSimple.
    m_Simple = false;

    const auto children = CollectChildren(element);
    m_Position = MakeProperty<CObjectPropertyPosition2D>(
        children, "Position", QCoreApplication::translate("QObject", "Position", "property name"),
        projectDirectory);
    m_Size = MakeProperty<CObjectPropertySize2D>(
        children, "Size", QCoreApplication::translate("QObject", "Size", "property name"),
        projectDirectory);
    m_Filename = MakeProperty<CObjectPropertyFile>(
        children, "Filename", QCoreApplication::translate("QObject", "FileName", "property name"),
        projectDirectory);
    m_Description = MakeProperty<CObjectPropertyText>(
        children, "Description",
        QCoreApplication::translate("QObject", "Description", "property name"), projectDirectory);
    m_LinkText = MakeProperty<CObjectPropertyText>(
        children, "LinkText", QCoreApplication::translate("QObject", "LinkText", "property name"),
        projectDirectory);
    m_LinkAddress = MakeProperty<CObjectPropertyText>(
        children, "LinkAddress",
        QCoreApplication::translate("QObject", "LinkAddress", "property name"), projectDirectory);

    m_Size->m_ReadOnly = true;
    // Restricts the file choice for the picture to the images filter.
    m_Filename->m_Filter = FILTER_IMAGES;
}

void CObjectImage::SetLocked(bool locked)
{
    m_Locked = locked;
    m_Position->m_ReadOnly = locked;
    // Size is made read-only whatever the value of locked.
    m_Size->m_ReadOnly = true;
    m_Description->m_ReadOnly = locked;
    m_LinkText->m_ReadOnly = locked;
    m_LinkAddress->m_ReadOnly = locked;
    // "Filename" is left as it is: a locked image can still change its picture.
}

void CObjectImage::SetPositionLocked(bool locked)
{
    m_PositionLocked = locked;
    m_Position->m_ReadOnly = locked;
    // Locking or unlocking the position still leaves Size read-only.
    m_Size->m_ReadOnly = true;
}

void CObjectImage::ClearPositionLock()
{
    m_PositionLocked = false;
    m_Position->m_ReadOnly = false;
    // This is the only place that makes Size editable. A later SetLocked or SetPositionLocked call
    // makes it read-only again.
    m_Size->m_ReadOnly = false;
}

QDomElement CObjectImage::ToXML(QDomDocument* document, const QString& name, const QString& id,
                                bool forScript, const QString& projectDirectory)
{
    return WriteElement(document, QStringLiteral("ObjectImage"), name, id, forScript,
                        projectDirectory);
}

void CObjectImage::InvalidateImage()
{
    // Flags only the picture file, so the canvas knows to take over the new picture.
    m_Filename->m_Changed = true;
}

QList<CObject::TKeyedProperty> CObjectImage::SaveOrder() const
{
    // The save order puts Filename before Description, which is the reverse of the sheet order.
    return {{QStringLiteral("Position"), m_Position},
            {QStringLiteral("Size"), m_Size},
            {QStringLiteral("Filename"), m_Filename},
            {QStringLiteral("Description"), m_Description},
            {QStringLiteral("LinkText"), m_LinkText},
            {QStringLiteral("LinkAddress"), m_LinkAddress}};
}

QList<CObjectProperty*> CObjectImage::SheetOrder() const
{
    // A GetNextProperty walk in simple mode hands out only Position and then ends.
    if (m_Simple)
        return {m_Position};
    return {m_Position, m_Size, m_Description, m_Filename, m_LinkText, m_LinkAddress};
}
