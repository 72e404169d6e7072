/*
 * Keeps a list of choices and the selected index. FromXML splits a comma list. ToXML writes either
 * the whole list and index or, for scripts, just the quoted chosen entry, and MakeUsable repairs a
 * loaded list against defaults.
 */
#include "document/CObjectPropertySelect.h"

#include "document/PropertyAttributes.h"
#include "document/PropertyElement.h"

using namespace PropertyAttributes;

CObjectPropertySelect::CObjectPropertySelect(const QString& name, const QDomElement* element,
                                             const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertySelect::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_SELECT;
    if (!element) {
        m_Entries.clear();
        m_Selected = 0;
        return;
    }
    // Empty pieces are dropped, so "Left,,Right" reads as two entries. An entry that contains a
    // comma would be split in two on reload after the join in ToXML.
    m_Entries = Attr(element, "Entries").split(QLatin1Char(','), Qt::SkipEmptyParts);
    m_Selected = AttrInt(element, "Selected");
}

QDomElement CObjectPropertySelect::ToXML(QDomDocument* document, bool forScript,
                                         const QString&) const
{
    QDomElement element = document->createElement(QStringLiteral("ObjectProperty"));
    element.setTagName(QStringLiteral("ObjectPropertySelect"));
    if (forScript) {
        element.setAttribute(QStringLiteral("Entries$"), QuoteScriptText(GetSelectedEntry()));
    } else {
        element.setAttribute(QStringLiteral("Entries"), m_Entries.join(QLatin1Char(',')));
        element.setAttribute(QStringLiteral("Selected"), QString::number(m_Selected));
    }
    return element;
}

void CObjectPropertySelect::SetEntries(QStringList entries, int selected)
{
    m_Entries = entries;
    m_Selected = selected;
}

void CObjectPropertySelect::MakeUsable(const QStringList& defaultEntries)
{
    if (m_Entries.isEmpty())
        m_Entries = defaultEntries;
    // Runs after the entries may have been replaced, so the index is checked against the final
    // list. For example, an empty loaded list with Selected 5, given three defaults, ends with
    // those three and index 0.
    if (m_Selected < 0 || m_Selected >= m_Entries.size())
        m_Selected = 0;
}

QString CObjectPropertySelect::GetSelectedEntry() const
{
    if (m_Selected < 0 || m_Selected >= m_Entries.size())
        return QString();
    return m_Entries.at(m_Selected);
}

void SetPropertyEntries(CObjectPropertySelect* property, QStringList entries, int selected)
{
    property->SetEntries(entries, selected);
}
