/*
 * Stores the full value of a text property: a caption with font name, size and RGB colour,
 * flattened into six attributes on save. SetTextInfo and GetTextInfo convert between these fields
 * and the STextInfo bundle with its nested SFontInfo.
 */
#include "document/CObjectPropertyText.h"

#include "document/PropertyAttributes.h"
#include "document/PropertyElement.h"

#include <QCoreApplication>

using namespace PropertyAttributes;

namespace {

// Caption of a fresh text property; translated without a comment, unlike
// the marker of an unset file.
QString DefaultCaption()
{
    return QCoreApplication::translate("QObject", "Undefined");
}

} // namespace

CObjectPropertyText::CObjectPropertyText(const QString& name, const QDomElement* element,
                                         const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyText::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_TEXT;
    // Every field is assigned here, so a property reloaded without an element keeps no earlier
    // value: default caption, lowercase "arial" at 12, and black.
    if (!element) {
        m_Caption = DefaultCaption();
        m_FontName = QStringLiteral("arial");
        m_FontSize = 12;
        m_Red = m_Green = m_Blue = 0;
        return;
    }
    // The attribute names differ from the font property's ("FontName" and "FontSize" rather than
    // "Name" and "Size"), so the two kinds do not read each other's elements.
    m_Caption = Attr(element, "Caption");
    m_FontName = Attr(element, "FontName");
    m_FontSize = AttrInt(element, "FontSize");
    m_Red = AttrInt(element, "ColorRed");
    m_Green = AttrInt(element, "ColorGreen");
    m_Blue = AttrInt(element, "ColorBlue");
}

QDomElement CObjectPropertyText::ToXML(QDomDocument* document, bool forScript,
                                       const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyText"), forScript)
        .Text(QStringLiteral("Caption"), m_Caption)
        .Text(QStringLiteral("FontName"), m_FontName)
        .Int(QStringLiteral("FontSize"), m_FontSize)
        .Int(QStringLiteral("ColorRed"), m_Red)
        .Int(QStringLiteral("ColorGreen"), m_Green)
        .Int(QStringLiteral("ColorBlue"), m_Blue)
        .Element();
}

// Unpacks the nested font into the flat fields. GetTextInfo rebuilds the same shape, so a round
// trip gives back the same field values.
void CObjectPropertyText::SetTextInfo(const STextInfo& info)
{
    m_Caption = info.m_Caption;
    m_FontName = info.m_Font.m_Name;
    m_FontSize = info.m_Font.m_Size;
    m_Red = info.m_Red;
    m_Green = info.m_Green;
    m_Blue = info.m_Blue;
}

STextInfo CObjectPropertyText::GetTextInfo() const
{
    return STextInfo(m_Caption, SFontInfo(m_FontName, m_FontSize), m_Red, m_Green, m_Blue);
}
