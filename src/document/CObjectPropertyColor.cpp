/*
 * Holds an RGB colour as three ints, loaded from the "Red", "Green" and "Blue" attributes and
 * saved back the same way. SetPropertyRGB is a free helper that sets all three channels at once.
 */
#include "document/CObjectPropertyColor.h"

#include "document/PropertyAttributes.h"
#include "document/PropertyElement.h"

using namespace PropertyAttributes;

CObjectPropertyColor::CObjectPropertyColor(const QString& name, const QDomElement* element,
                                           const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyColor::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_COLOR;
    // A missing element gives black (0, 0, 0); channels read from a file are stored with no check
    // against 0..255.
    if (!element) {
        m_Red = m_Green = m_Blue = 0;
        return;
    }
    m_Red = AttrInt(element, "Red");
    m_Green = AttrInt(element, "Green");
    m_Blue = AttrInt(element, "Blue");
}

QDomElement CObjectPropertyColor::ToXML(QDomDocument* document, bool forScript,
                                        const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyColor"), forScript)
        .Int(QStringLiteral("Red"), m_Red)
        .Int(QStringLiteral("Green"), m_Green)
        .Int(QStringLiteral("Blue"), m_Blue)
        .Element();
}

// The property pointer is dereferenced directly, so it must be non-null.
void SetPropertyRGB(CObjectPropertyColor* property, int red, int green, int blue)
{
    property->m_Red = red;
    property->m_Green = green;
    property->m_Blue = blue;
}
