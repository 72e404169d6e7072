/*
 * Turns a letter string and a typed argument list into a property element by feeding each letter
 * to the builder. Arguments whose type differs from their letter are converted.
 */
#include "document/PropertyElement.h"

QString QuoteScriptText(const QString& text)
{
    QString inner = text;
    // Example: a"b becomes a"+chr(34)+"b, and wrapping it gives "a"+chr(34)+"b".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"+chr(34)+\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

namespace {

bool AsBool(const SPropertyElementArg& arg)
{
    if (const bool* b = std::get_if<bool>(&arg.m_Value))
        return *b;
    if (const int* i = std::get_if<int>(&arg.m_Value))
        return *i != 0;
    // Text goes through toInt, so "abc" and "" give 0 and thus false. A value-less argument also
    // gives false.
    if (const QString* s = std::get_if<QString>(&arg.m_Value))
        return s->toInt() != 0;
    return false;
}

int AsInt(const SPropertyElementArg& arg)
{
    if (const int* i = std::get_if<int>(&arg.m_Value))
        return *i;
    if (const bool* b = std::get_if<bool>(&arg.m_Value))
        return *b ? 1 : 0;
    if (const QString* s = std::get_if<QString>(&arg.m_Value))
        return s->toInt();
    return 0;
}

QString AsText(const SPropertyElementArg& arg)
{
    if (const QString* s = std::get_if<QString>(&arg.m_Value))
        return *s;
    if (const int* i = std::get_if<int>(&arg.m_Value))
        return QString::number(*i);
    if (const bool* b = std::get_if<bool>(&arg.m_Value))
        return *b ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

} // namespace

QDomElement CreatePropertyElement(QDomDocument* document, const QString& tag, bool forScript,
                                  const char* letters, const QList<SPropertyElementArg>& args)
{
    CPropertyElementBuilder builder(document, tag, forScript);
    // Surplus letters use this argument, whose empty name makes the builder skip them. Given "ii"
    // and one argument, only one attribute is written.
    const SPropertyElementArg none{QString()};
    // A null or empty letter string yields an element with its tag and no attributes.
    for (int i = 0; letters && letters[i]; ++i) {
        const SPropertyElementArg& arg = i < args.size() ? args.at(i) : none;
        switch (letters[i]) {
        case 'b': builder.Bool(arg.m_Name, AsBool(arg)); break;
        case 'i': builder.Int(arg.m_Name, AsInt(arg)); break;
        case 'f': builder.Formatted(arg.m_Name, AsText(arg)); break;
        case 's': builder.Text(arg.m_Name, AsText(arg)); break;
        case 'c': builder.Empty(arg.m_Name); break;
        default: builder.Other(arg.m_Name); break;
        }
    }
    return builder.Element();
}
