/*
 * Builds one property element attribute by attribute, naming each attribute with or without a type
 * suffix depending on whether the script form was asked for.
 */
#include "document/CPropertyElementBuilder.h"

#include "document/PropertyElement.h"

CPropertyElementBuilder::CPropertyElementBuilder(QDomDocument* document, const QString& tag,
                                                 bool forScript)
    : m_ForScript(forScript)
{
    m_Element = document->createElement(QStringLiteral("ObjectProperty"));
    // The element is created under a fixed name and then renamed, so its final name is always the
    // caller's tag.
    m_Element.setTagName(tag);
}

void CPropertyElementBuilder::Set(const QString& name, const QString& suffix, const QString& value)
{
    // An empty name writes nothing; CreatePropertyElement relies on this for letters that have no
    // argument.
    if (name.isEmpty())
        return;
    // In script form Int("X", 5) writes X%="5"; in project form it writes X="5".
    m_Element.setAttribute(m_ForScript ? name + suffix : name, value);
}

CPropertyElementBuilder& CPropertyElementBuilder::Bool(const QString& name, bool value)
{
    Set(name, QStringLiteral("%"), value ? QStringLiteral("1") : QStringLiteral("0"));
    return *this;
}

CPropertyElementBuilder& CPropertyElementBuilder::Int(const QString& name, int value)
{
    Set(name, QStringLiteral("%"), QString::number(value));
    return *this;
}

CPropertyElementBuilder& CPropertyElementBuilder::Formatted(const QString& name, const QString& v)
{
    Set(name, QStringLiteral("!"), v);
    return *this;
}

CPropertyElementBuilder& CPropertyElementBuilder::Text(const QString& name, const QString& value)
{
    // Only this setter quotes its value, and only in script form.
    Set(name, QStringLiteral("$"), m_ForScript ? QuoteScriptText(value) : value);
    return *this;
}

CPropertyElementBuilder& CPropertyElementBuilder::Empty(const QString& name)
{
    Set(name, QStringLiteral("$"), QString());
    return *this;
}

CPropertyElementBuilder& CPropertyElementBuilder::Other(const QString& name)
{
    // No suffix even in script form, and the value is always empty.
    Set(name, QString(), QString());
    return *this;
}
