/*
 * Builds a text object from six properties: position, size, caption with font and colour, source
 * file, word wrap and alignment. It sets their sheet flags and exposes getters used to read them.
 * Size and file name always stay read-only, and the file name is saved but left off the property
 * sheet.
 */
#include "document/CObjectText.h"

#include <QCoreApplication>

// Returns the three alignment choices in order, so GetAlign reports 0 for left, 1 for centre and 2
// for right.
QStringList DefaultAlignEntries()
{
    return {QCoreApplication::translate("QObject", "Left", "Text Align"),
            QCoreApplication::translate("QObject", "Center", "Text Align"),
            QCoreApplication::translate("QObject", "Right", "Text Align")};
}

CObjectText::CObjectText(const QString& name, const QDomElement* element,
                         const QString& projectDirectory)
{
    Init(name, element, projectDirectory);
}

void CObjectText::Init(const QString& name, const QDomElement* element,
                       const QString& projectDirectory)
{
    BeginInit(OBJECT_TEXT, false, true, 4, name);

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
    m_Filename = MakeProperty<CObjectPropertyFile>(
        children, "Filename", QCoreApplication::translate("QObject", "Filename", "property name"),
        projectDirectory);
    m_WordWrap = MakeProperty<CObjectPropertyBoolean>(
        children, "WordWrap", QCoreApplication::translate("QObject", "WordWrap", "property name"),
        projectDirectory);
    m_Align = MakeProperty<CObjectPropertySelect>(
        children, "Align", QCoreApplication::translate("QObject", "Align", "property name"),
        projectDirectory, &fresh);
    // A new list gets the three defaults with Left selected. A loaded list keeps its own entries
    // and falls back to the defaults only when it is empty or its index is out of range.
    if (fresh)
        m_Align->SetEntries(DefaultAlignEntries(), 0);
    else
        m_Align->MakeUsable(DefaultAlignEntries());

    // Size and file name are never editable. SetLocked and SetPositionLocked set them to true
    // again instead of following the lock.
    m_Size->m_ReadOnly = true;
    m_Filename->m_ReadOnly = true;
    m_Filename->m_Shown = false;
    m_Filename->m_Filter = FILTER_TEXT;
}

void CObjectText::SetLocked(bool locked)
{
    m_Locked = locked;
    m_Position->m_ReadOnly = locked;
    m_Size->m_ReadOnly = true;
    m_Text->m_ReadOnly = locked;
    m_Filename->m_ReadOnly = true;
    m_WordWrap->m_ReadOnly = locked;
    m_Align->m_ReadOnly = locked;
}

// Locks only position and word wrap; text and alignment keep their state, and size is forced
// read-only again.
void CObjectText::SetPositionLocked(bool locked)
{
    m_PositionLocked = locked;
    m_Position->m_ReadOnly = locked;
    m_Size->m_ReadOnly = true;
    m_WordWrap->m_ReadOnly = locked;
}

STextInfo CObjectText::GetTextInfo()
{
    return m_Text->GetTextInfo();
}

QDomElement CObjectText::ToXML(QDomDocument* document, const QString& name, const QString& id,
                               bool forScript, const QString& projectDirectory)
{
    return WriteElement(document, QStringLiteral("ObjectText"), name, id, forScript,
                        projectDirectory);
}

void CObjectText::GetSize(int& width, int& height) const
{
    width = m_Size->m_Width;
    height = m_Size->m_Height;
}

bool CObjectText::GetWordWrap() const
{
    return m_WordWrap->m_Value;
}

// Returns the raw index. MakeUsable keeps it within the entries for a loaded list, but SetEntries
// does not check it.
int CObjectText::GetAlign() const
{
    return m_Align->m_Selected;
}

QList<CObject::TKeyedProperty> CObjectText::SaveOrder() const
{
    return {{QStringLiteral("Position"), m_Position}, {QStringLiteral("Size"), m_Size},
            {QStringLiteral("Text"), m_Text},         {QStringLiteral("Filename"), m_Filename},
            {QStringLiteral("WordWrap"), m_WordWrap}, {QStringLiteral("Align"), m_Align}};
}

// Leaves out m_Filename, which SaveOrder keeps, so the file name is saved but not listed on the
// sheet.
QList<CObjectProperty*> CObjectText::SheetOrder() const
{
    return {m_Position, m_Size, m_Text, m_WordWrap, m_Align};
}
