/*
 * Holds a width and height as ints, read from the "Width" and "Height" attributes with 0 for each
 * when no element is given. Both are saved back through the shared property element builder.
 */
#include "document/CObjectPropertySize2D.h"

#include "document/PropertyAttributes.h"
#include "document/PropertyElement.h"

using namespace PropertyAttributes;

CObjectPropertySize2D::CObjectPropertySize2D(const QString& name, const QDomElement* element,
                                             const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertySize2D::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_SIZE2D;
    m_Width = element ? AttrInt(element, "Width") : 0;
    m_Height = element ? AttrInt(element, "Height") : 0;
}

QDomElement CObjectPropertySize2D::ToXML(QDomDocument* document, bool forScript,
                                         const QString&) const
{
    // Both values are written as plain integers, with no check that they are non-negative.
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertySize2D"), forScript)
        .Int(QStringLiteral("Width"), m_Width)
        .Int(QStringLiteral("Height"), m_Height)
        .Element();
}
