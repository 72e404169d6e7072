#pragma once

// Building property elements from a format string: each letter is one
// attribute, with a typed argument list in place of C variable arguments:
//
//   b  boolean      "1"/"0"                          script suffix "%"
//   i  int          decimal, "-" when negative        script suffix "%"
//   f  text         the caller's formatted number      script suffix "!"
//   s  text         project form unchanged; script form quoted (QuoteScriptText)
//                                                      script suffix "$"
//   c  none         empty                              script suffix "$"
//   other  none     empty                              no suffix
//
// In project form no suffix is added.

#include "document/CPropertyElementBuilder.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

#include <variant>

// Script-form text: the text between two double quotes; a double quote inside
// becomes a closing quote, +chr(34)+, an opening quote, so it cannot end the
// string (like the generator's line feeds, "+chr(13)+").
QString QuoteScriptText(const QString& text);

// One attribute of CreatePropertyElement: its name and the value that its
// letter takes (none for "c" and for letters outside the table).
struct SPropertyElementArg
{
    QString m_Name;
    std::variant<std::monostate, bool, int, QString> m_Value;

    SPropertyElementArg(const QString& name) : m_Name(name) {}
    SPropertyElementArg(const char* name) : m_Name(QString::fromUtf8(name)) {}
    SPropertyElementArg(const QString& name, bool value) : m_Name(name), m_Value(value) {}
    SPropertyElementArg(const QString& name, int value) : m_Name(name), m_Value(value) {}
    SPropertyElementArg(const QString& name, const QString& value) : m_Name(name), m_Value(value) {}
    SPropertyElementArg(const QString& name, const char* value)
        : m_Name(name), m_Value(QString::fromUtf8(value)) {}
};

// Builds the element: tag, then one attribute per letter in order, using the
// argument at the same position. A value of the wrong type for its letter is
// converted (bool/int/text) as far as sensible; missing arguments give empty
// attribute names, which are skipped. The element is not attached anywhere.
QDomElement CreatePropertyElement(QDomDocument* document, const QString& tag, bool forScript,
                                  const char* letters, const QList<SPropertyElementArg>& args);
