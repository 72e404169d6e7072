/*
 * Text link kind with position, read-only size, caption, address, alignment and a read-only
 * maximum line count. Init builds these from the element and fills the alignment choices.
 * GetTextInfo passes on the caption's text info, so the canvas draws the caption rather than the
 * base's empty text. The locking methods keep Size and MaxLines read-only in every case.
 */
#include "document/CObjectLink.h"

#include "document/CObjectText.h"

#include <QCoreApplication>

CObjectLink::CObjectLink(const QString& name, const QDomElement* element,
                         const QString& projectDirectory)
{
    Init(name, element, projectDirectory);
}

void CObjectLink::Init(const QString& name, const QDomElement* element,
                       const QString& projectDirectory)
{
    // Sets the fixed flags: not drawn as a picture, visible, at depth 5.
    BeginInit(OBJECT_LINK, false, true, 5, name);

    const auto children = CollectChildren(element);
    bool fresh = false;
    m_Position = MakeProperty<CObjectPropertyPosition2D>(
        children, "Position", QCoreApplication::translate("QObject", "Position", "property name"),
        projectDirectory);
    m_Size = MakeProperty<CObjectPropertySize2D>(
        children, "Size", QCoreApplication::translate("QObject", "Size", "property name"),
        projectDirectory);
    m_Text = MakeProperty<CObjectPropertyText>(
        children, "Text", QCoreApplication::translate("QObject", "Caption", "property name"),
        projectDirectory);
    m_Link = MakeProperty<CObjectPropertyText>(
        children, "Link", QCoreApplication::translate("QObject", "Address", "property name"),
        projectDirectory);
    m_Align = MakeProperty<CObjectPropertySelect>(
        children, "Align", QCoreApplication::translate("QObject", "Align", "property name"),
        projectDirectory, &fresh);
    // A fresh Align gets the default entries with index 0 selected. A loaded Align keeps what it
    // read and is handed the default entries through MakeUsable.
    if (fresh)
        m_Align->SetEntries(DefaultAlignEntries(), 0);
    else
        m_Align->MakeUsable(DefaultAlignEntries());
    m_MaxLines = MakeProperty<CObjectPropertyInteger>(
        children, "MaxLines", QCoreApplication::translate("QObject", "MaxLines", "property name"),
        projectDirectory);

    m_Size->m_ReadOnly = true;
    // These two are set after construction, so they are read-only whether loaded or fresh.
    m_MaxLines->m_ReadOnly = true;
}

void CObjectLink::SetLocked(bool locked)
{
    m_Locked = locked;
    m_Position->m_ReadOnly = locked;
    // Size and MaxLines stay read-only whatever the value of locked.
    m_Size->m_ReadOnly = true;
    m_Text->m_ReadOnly = locked;
    m_Link->m_ReadOnly = locked;
    m_Align->m_ReadOnly = locked;
    m_MaxLines->m_ReadOnly = true;
}

void CObjectLink::SetPositionLocked(bool locked)
{
    m_PositionLocked = locked;
    m_Position->m_ReadOnly = locked;
    m_Size->m_ReadOnly = true;
    // Position follows the lock flag, while Size and MaxLines are forced read-only again.
    m_MaxLines->m_ReadOnly = true;
}

STextInfo CObjectLink::GetTextInfo()
{
    return m_Text->GetTextInfo();
}

QDomElement CObjectLink::ToXML(QDomDocument* document, const QString& name, const QString& id,
                               bool forScript, const QString& projectDirectory)
{
    return WriteElement(document, QStringLiteral("ObjectLink"), name, id, forScript,
                        projectDirectory);
}

int CObjectLink::GetAlign() const
{
    // Returns the index of the selected entry, not its text.
    return m_Align->m_Selected;
}

int CObjectLink::GetMaxLines() const
{
    return m_MaxLines->m_Value;
}

QList<CObject::TKeyedProperty> CObjectLink::SaveOrder() const
{
    // Each key here must match the key used in Init, or the saved value comes back fresh on
    // reload.
    return {{QStringLiteral("Position"), m_Position}, {QStringLiteral("Size"), m_Size},
            {QStringLiteral("Text"), m_Text},         {QStringLiteral("Link"), m_Link},
            {QStringLiteral("Align"), m_Align},       {QStringLiteral("MaxLines"), m_MaxLines}};
}

QList<CObjectProperty*> CObjectLink::SheetOrder() const
{
    return {m_Position, m_Size, m_Text, m_Link, m_Align, m_MaxLines};
}
