#pragma once

// Builds a property element one attribute at a time; each call stands for one
// format letter of CreatePropertyElement:
//   CPropertyElementBuilder(doc, "ObjectPropertyPosition2D", forScript)
//       .Int("X", x).Int("Y", y).Element();
// In script form each attribute name gets the suffix of its letter; in project
// form names stay as given. An empty name is skipped.

#include <QDomDocument>
#include <QDomElement>
#include <QString>

class CPropertyElementBuilder
{
public:
    CPropertyElementBuilder(QDomDocument* document, const QString& tag, bool forScript);

    CPropertyElementBuilder& Bool(const QString& name, bool value);             // b
    CPropertyElementBuilder& Int(const QString& name, int value);               // i
    CPropertyElementBuilder& Formatted(const QString& name, const QString& v);  // f
    CPropertyElementBuilder& Text(const QString& name, const QString& value);   // s
    CPropertyElementBuilder& Empty(const QString& name);                        // c
    CPropertyElementBuilder& Other(const QString& name);                        // any other letter

    QDomElement Element() const { return m_Element; }
    bool IsScript() const { return m_ForScript; }

private:
    void Set(const QString& name, const QString& suffix, const QString& value);

    QDomElement m_Element;
    bool m_ForScript;
};
