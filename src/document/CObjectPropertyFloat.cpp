/*
 * Stores a float property. It is loaded from "Value", saved with six fixed decimals, and limited
 * by Clamp to its own m_Min and m_Max.
 */
#include "document/CObjectPropertyFloat.h"

#include "document/PropertyAttributes.h"
#include "document/PropertyElement.h"

using namespace PropertyAttributes;

CObjectPropertyFloat::CObjectPropertyFloat(const QString& name, const QDomElement* element,
                                           const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyFloat::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_FLOAT;
    m_Value = element ? AttrFloat(element, "Value") : 0.0f;
}

QDomElement CObjectPropertyFloat::ToXML(QDomDocument* document, bool forScript,
                                        const QString&) const
{
    QString text;
    // Fixed notation with six decimals, so 0.5f is written as "0.500000".
    text.setNum(double(m_Value), 'f', 6);
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyFloat"), forScript)
        .Formatted(QStringLiteral("Value"), text)
        .Element();
}

// Below m_Min gives m_Min and above m_Max gives m_Max. With the initial limits only infinities
// change, and NaN passes through because both comparisons are false.
float CObjectPropertyFloat::Clamp(float value) const
{
    if (value < m_Min)
        return m_Min;
    if (value > m_Max)
        return m_Max;
    return value;
}
