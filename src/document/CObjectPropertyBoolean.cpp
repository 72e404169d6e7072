/*
 * Reads and writes a yes/no property. The constructor loads it straight from an optional XML
 * element. FromXML treats any nonzero "Value" as true, and ToXML writes it back through the shared
 * property element builder.
 */
#include "document/CObjectPropertyBoolean.h"

#include "document/PropertyAttributes.h"
#include "document/PropertyElement.h"

using namespace PropertyAttributes;

CObjectPropertyBoolean::CObjectPropertyBoolean(const QString& name, const QDomElement* element,
                                               const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyBoolean::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_BOOLEAN;
    // A null element gives false; otherwise "Value" 2 or -1 also reads as true.
    m_Value = element ? AttrInt(element, "Value") != 0 : false;
}

QDomElement CObjectPropertyBoolean::ToXML(QDomDocument* document, bool forScript,
                                          const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyBoolean"), forScript)
        .Bool(QStringLiteral("Value"), m_Value)
        .Element();
}
