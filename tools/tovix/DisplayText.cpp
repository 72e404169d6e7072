/*
 * Copies text one code point at a time, joining a valid surrogate pair first. Each control,
 * format, lone surrogate, line or paragraph separator becomes a hex code, and every other
 * character is kept as it is, until the output reaches maxLength characters.
 */
#include "DisplayText.h"

namespace {

bool IsShownAsCode(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString Code(char32_t c)
{
    const QString digits = QString::number(uint(c), 16).toUpper();
    return c < 0x100 ? QLatin1String("\\x") + digits.rightJustified(2, QLatin1Char('0'))
                     : QLatin1String("\\u") + digits.rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString DisplayText(QStringView text, qsizetype maxLength)
{
    QString shown;
    shown.reserve(qMin(text.size(), maxLength + 1));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Checked before each character, so "…" appears only when text remains: a text of exactly
        // maxLength plain characters comes back whole.
        if (shown.size() >= maxLength) {
            shown += QChar(0x2026);
            break;
        }
        char32_t c = text.at(i).unicode();
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        }
        if (IsShownAsCode(c))
            shown += Code(c);
        else
            shown += text.mid(i, length);
        i += length - 1;
    }
    return shown;
}
