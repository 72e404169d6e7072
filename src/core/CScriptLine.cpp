/*
 * Parses and builds the generator's script lines. A line's name part ends at its first "=", and
 * quoted texts carry line breaks and double quotes as eleven-character codes. EncodeLineBreaks is
 * applied to each value as it is flattened. DecodeText reverses both codes on the inner text that
 * QuotedValue returns.
 */
#include "core/CScriptLine.h"

#include <algorithm>

QString CScriptLine::LineFeedCode()
{
    return QStringLiteral("\"+chr(13)+\"");
}

QString CScriptLine::QuoteCode()
{
    return QStringLiteral("\"+chr(34)+\"");
}

int CScriptLine::NameEnd(const QString& line)
{
    const int position = line.indexOf(QLatin1Char('='));
    return position < 0 ? line.size() : position;
}

QString CScriptLine::NamePart(const QString& line)
{
    return line.left(NameEnd(line));
}

QString CScriptLine::Value(const QString& line)
{
    // For a call, NameEnd is the length, so the position lies past the end and the result is
    // empty.
    return line.mid(NameEnd(line) + 1);
}

bool CScriptLine::QuotedValue(const QString& line, QString* inner)
{
    const int end = NameEnd(line);
    if (end >= line.size())
        return false;
    const QString value = line.mid(end + 1);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"'))
        || !value.endsWith(QLatin1Char('"')))
        return false;
    if (inner)
        *inner = value.mid(1, value.size() - 2);
    return true;
}

QString CScriptLine::EncodeLineBreaks(const QString& value)
{
    // Besides LF and CR, the Unicode line and paragraph separators and NEL:
    // readers that follow Unicode end a line there too.
    const auto isBreak = [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
               || c == QChar::ParagraphSeparator || c.unicode() == 0x85;
    };
    // A value without breaks is returned as it is.
    if (std::none_of(value.cbegin(), value.cend(), isBreak))
        return value;
    QString result;
    result.reserve(value.size() + 16);
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\r')) {
            // Example: a, CR, LF, b gives a"+chr(13)+"b, with one code for the pair.
            if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n'))
                ++i;
            result += LineFeedCode();
        } else if (isBreak(c)) {
            result += LineFeedCode();
        } else {
            result += c;
        }
    }
    return result;
}

QString CScriptLine::DecodeText(const QString& inner)
{
    const QString lineFeed = LineFeedCode();
    const QString quote = QuoteCode();
    QString result;
    result.reserve(inner.size());
    int i = 0;
    while (i < inner.size()) {
        // Codes are looked for only at a double quote, their first character: the inner text
        // a"+chr(34)+"b decodes to a"b.
        if (inner.at(i) == QLatin1Char('"')) {
            if (QStringView(inner).mid(i).startsWith(lineFeed)) {
                // The line-feed code always decodes to LF, so a CR or CR LF encoded earlier comes
                // back as LF.
                result += QLatin1Char('\n');
                i += lineFeed.size();
                continue;
            }
            if (QStringView(inner).mid(i).startsWith(quote)) {
                result += QLatin1Char('"');
                i += quote.size();
                continue;
            }
        }
        result += inner.at(i);
        ++i;
    }
    return result;
}
