#pragma once

// Reading the attributes of a property element: an absent attribute reads as
// empty text, and a text that is not a number reads as 0.

#include <QDomElement>
#include <QString>

namespace PropertyAttributes {

inline QString Attr(const QDomElement* element, const char* name)
{
    return element->attribute(QString::fromLatin1(name));
}

// Decimal only, as the writers store it.
inline int AttrInt(const QDomElement* element, const char* name)
{
    bool ok = false;
    const int value = Attr(element, name).toInt(&ok, 10);
    return ok ? value : 0;
}

inline float AttrFloat(const QDomElement* element, const char* name)
{
    bool ok = false;
    const float value = Attr(element, name).toFloat(&ok);
    return ok ? value : 0.0f;
}

} // namespace PropertyAttributes
