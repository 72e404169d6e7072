/*
 * Stores a chapter reference as a name plus an index. It is loaded from an optional XML element,
 * saved as "Name" and "Index", and can be replaced in one call with SetChapter.
 */
#include "document/CObjectPropertyChapter.h"

#include "document/PropertyAttributes.h"
#include "document/PropertyElement.h"

using namespace PropertyAttributes;

CObjectPropertyChapter::CObjectPropertyChapter(const QString& name, const QDomElement* element,
                                               const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyChapter::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_CHAPTER;
    // Without an element the property means no chapter: an empty name and index -1.
    if (!element) {
        m_ChapterName.clear();
        m_ChapterIndex = -1;
        return;
    }
    m_ChapterName = Attr(element, "Name");
    m_ChapterIndex = AttrInt(element, "Index");
}

QDomElement CObjectPropertyChapter::ToXML(QDomDocument* document, bool forScript,
                                          const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyChapter"), forScript)
        .Text(QStringLiteral("Name"), m_ChapterName)
        .Int(QStringLiteral("Index"), m_ChapterIndex)
        .Element();
}

// Sets both fields together and does not check that the index fits any chapter list.
void CObjectPropertyChapter::SetChapter(const QString& name, int index)
{
    m_ChapterName = name;
    m_ChapterIndex = index;
}
