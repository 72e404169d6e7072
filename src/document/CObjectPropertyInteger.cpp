/*
 * Stores an integer property, loaded from "Value" and saved through the shared builder. Clamp
 * limits a value to m_Min..m_Max, which start as the full int range.
 */
#include "document/CObjectPropertyInteger.h"

#include "document/PropertyAttributes.h"
#include "document/PropertyElement.h"

using namespace PropertyAttributes;

CObjectPropertyInteger::CObjectPropertyInteger(const QString& name, const QDomElement* element,
                                               const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyInteger::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_INTEGER;
    m_Value = element ? AttrInt(element, "Value") : 0;
}

QDomElement CObjectPropertyInteger::ToXML(QDomDocument* document, bool forScript,
                                          const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyInteger"), forScript)
        .Int(QStringLiteral("Value"), m_Value)
        .Element();
}

// Example: with m_Min 0 and m_Max 100, -5 gives 0, 250 gives 100 and 42 stays. m_Min is tested
// first, so if m_Min exceeds m_Max a low value returns m_Min.
int CObjectPropertyInteger::Clamp(int value) const
{
    if (value < m_Min)
        return m_Min;
    if (value > m_Max)
        return m_Max;
    return value;
}
