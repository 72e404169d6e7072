#pragma once

#include <QString>

// Helpers for the generator's script lines. An assignment is sigil, variable
// name, "=", value; a call ("generate_menu()") has no "=". The name part is
// the text before the first "=" (the whole line for a call): only the name
// part is ever matched against variable names, so a text value that happens
// to spell a variable name is never taken for one.
//
// Texts in the script are quoted; a line feed inside a text is the eleven
// characters "+chr(13)+" (quotes included) and a double quote is "+chr(34)+",
// so a text can neither end a line nor end its own quotes.
class CScriptLine
{
public:
    // The eleven characters that stand for a line feed inside a quoted text.
    static QString LineFeedCode();
    // The eleven characters that stand for a double quote inside a quoted text.
    static QString QuoteCode();

    // Index of the first "=", or the line's length when it has none.
    static int NameEnd(const QString& line);
    static QString NamePart(const QString& line);
    // The text after the first "="; empty for a call.
    static QString Value(const QString& line);

    // The value of an assignment when it is a quoted text ("..."), without
    // its two quotes; false for a call or an unquoted value.
    static bool QuotedValue(const QString& line, QString* inner);

    // Every line feed, carriage return (a CR LF pair counts once), Unicode
    // line or paragraph separator and NEL turned into LineFeedCode(), so a
    // value never breaks the line it is written on.
    static QString EncodeLineBreaks(const QString& value);

    // The text that a quoted value stands for: LineFeedCode() becomes a line
    // feed and QuoteCode() a double quote. Read from left to right, so a text
    // that itself spells one of the codes comes back unchanged.
    static QString DecodeText(const QString& inner);
};
