#include "document/CObjectPropertyFont.h"

#include "document/PropertyAttributes.h"
#include "document/PropertyElement.h"

using namespace PropertyAttributes;

CObjectPropertyFont::CObjectPropertyFont(const QString& name, const QDomElement* element,
                                         const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyFont::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_FONT;
    if (!element) {
        m_FontName = QStringLiteral("Arial");
        m_FontSize = 12;
        return;
    }
    // "FontName" survives the object's overwriting of "Name"; files written
    // before it existed carry the family (or, saved by an object, the key)
    // in "Name" only.
    if (element->hasAttribute(QStringLiteral("FontName")))
        m_FontName = Attr(element, "FontName");
    else
        m_FontName = Attr(element, "Name");
    m_FontSize = AttrInt(element, "Size");
}

QDomElement CObjectPropertyFont::ToXML(QDomDocument* document, bool forScript,
                                       const QString&) const
{
    CPropertyElementBuilder builder(document, QStringLiteral("ObjectPropertyFont"), forScript);
    builder.Text(QStringLiteral("Name"), m_FontName).Int(QStringLiteral("Size"), m_FontSize);
    // In script form the family sits in "Name$", which the object's "Name"
    // does not overwrite, so no second copy is needed there.
    if (!forScript)
        builder.Text(QStringLiteral("FontName"), m_FontName);
    return builder.Element();
}

void CObjectPropertyFont::SetFont(const SFontInfo& font)
{
    m_FontName = font.m_Name;
    m_FontSize = font.m_Size;
}

SFontInfo CObjectPropertyFont::GetFont() const
{
    return SFontInfo(m_FontName, m_FontSize);
}
