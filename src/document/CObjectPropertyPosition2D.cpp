/*
 * Holds a 2D point as integer X and Y, loaded from and saved to the "X" and "Y" attributes.
 * SetPropertyXY and GetPropertyXY are free helpers that copy both coordinates in or out in one
 * call.
 */
#include "document/CObjectPropertyPosition2D.h"

#include "document/PropertyAttributes.h"
#include "document/PropertyElement.h"

using namespace PropertyAttributes;

CObjectPropertyPosition2D::CObjectPropertyPosition2D(const QString& name,
                                                     const QDomElement* element,
                                                     const QString& projectDirectory)
    : CObjectProperty(name)
{
    FromXML(element, projectDirectory);
}

void CObjectPropertyPosition2D::FromXML(const QDomElement* element, const QString&)
{
    m_Type = PROPERTY_POSITION2D;
    // Each coordinate falls back to 0 on its own when there is no element.
    m_X = element ? AttrInt(element, "X") : 0;
    m_Y = element ? AttrInt(element, "Y") : 0;
}

QDomElement CObjectPropertyPosition2D::ToXML(QDomDocument* document, bool forScript,
                                             const QString&) const
{
    return CPropertyElementBuilder(document, QStringLiteral("ObjectPropertyPosition2D"), forScript)
        .Int(QStringLiteral("X"), m_X)
        .Int(QStringLiteral("Y"), m_Y)
        .Element();
}

void SetPropertyXY(CObjectPropertyPosition2D* property, int x, int y)
{
    property->m_X = x;
    property->m_Y = y;
}

// Writes through the two references; the property pointer must be non-null.
void GetPropertyXY(const CObjectPropertyPosition2D* property, int& x, int& y)
{
    x = property->m_X;
    y = property->m_Y;
}
