/*
 * Base property and a factory. The base stores the name and writes a bare element. CreateProperty
 * turns a kind value into a new object of the matching class, passing on the same three arguments
 * that every kind's constructor takes.
 */
#include "document/CObjectProperty.h"

CObjectProperty::CObjectProperty(const QString& name)
    : QObject(nullptr), m_Name(name)
{
}

CObjectProperty::~CObjectProperty() = default;

QDomElement CObjectProperty::ToXML(QDomDocument* document, bool, const QString&) const
{
    // The element has no attributes, and the caller adds "Name".
    return document->createElement(QStringLiteral("ObjectProperty"));
}

// The kinds come in through the includes at the end of the header.
CObjectProperty* CreateProperty(TPropertyType type, const QString& name,
                                const QDomElement* element, const QString& projectDirectory)
{
    // The caller owns the returned object. It is null for any value not listed here, so the caller
    // must check it.
    switch (type) {
    case PROPERTY_TEXT: return new CObjectPropertyText(name, element, projectDirectory);
    case PROPERTY_COLOR: return new CObjectPropertyColor(name, element, projectDirectory);
    case PROPERTY_FONT: return new CObjectPropertyFont(name, element, projectDirectory);
    case PROPERTY_INTEGER: return new CObjectPropertyInteger(name, element, projectDirectory);
    case PROPERTY_FLOAT: return new CObjectPropertyFloat(name, element, projectDirectory);
    case PROPERTY_BOOLEAN: return new CObjectPropertyBoolean(name, element, projectDirectory);
    case PROPERTY_FILE: return new CObjectPropertyFile(name, element, projectDirectory);
    case PROPERTY_POSITION2D: return new CObjectPropertyPosition2D(name, element, projectDirectory);
    case PROPERTY_SIZE2D: return new CObjectPropertySize2D(name, element, projectDirectory);
    case PROPERTY_SELECT: return new CObjectPropertySelect(name, element, projectDirectory);
    case PROPERTY_CHAPTER: return new CObjectPropertyChapter(name, element, projectDirectory);
    default: return nullptr;
    }
}
