/*
 * Moves page captions out of a script's lines into separate text files. ExportTextPages walks the
 * lines once, and Match classifies each line by the name before its "=". A caption line has its
 * decoded text collected and is cut back to its head plus a closing quote. A file-name line is
 * rewritten to point at a numbered file in tmpDir. After the walk every collected text is written,
 * so the k-th caption of a kind and the k-th file line of that kind meet in the same file.
 */
#include "core/CTextPagesExport.h"

#include "core/CScriptLine.h"
#include "core/CTextFileWriter.h"

#include <QCoreApplication>

namespace {

const QLatin1Char Quote('"');

enum TMatch { MATCH_NONE, README_CAPTION, LINKS_CAPTION, INTRO_CAPTION, TEXT_CAPTION,
              README_FILE, LINKS_FILE, INTRO_FILE, TEXT_FILE };

TMatch Match(const QString& line)
{
    static const struct
    {
        const char* m_Name;
        TMatch m_Match;
    } Names[] = {
        {"README_TEXT_TEXT_CAPTION", README_CAPTION}, {"LINKS_LINK_TEXT_CAPTION", LINKS_CAPTION},
        {"INT_TEXT_TEXT_CAPTION", INTRO_CAPTION},     {"TEXT_TEXT_TEXT_CAPTION", TEXT_CAPTION},
        {"README_TEXT_FILE_FILE", README_FILE},       {"LINKS_LINK_FILE_FILE", LINKS_FILE},
        {"INT_TEXT_FILE_FILE", INTRO_FILE},           {"TEXT_TEXT_FILE_FILE", TEXT_FILE},
    };
    const int nameEnd = CScriptLine::NameEnd(line);
    if (nameEnd >= line.size())
        return MATCH_NONE; // a call
    const QStringView name = QStringView(line).left(nameEnd);
    for (const auto& entry : Names) {
        // This is a substring test, so any name that holds a key matches, and the first table
        // entry in order wins.
        if (name.contains(QLatin1String(entry.m_Name)))
            return entry.m_Match;
    }
    return MATCH_NONE;
}

} // namespace

QString CTextPagesExport::Head(const QString& line)
{
    const int nameEnd = CScriptLine::NameEnd(line);
    if (nameEnd >= line.size())
        return line;
    // NameEnd is the index of the "=", so the head takes it in: for A="hi", nameEnd is 1, end
    // becomes 2, then 3 for the quote, and the head is A=".
    int end = nameEnd + 1;
    if (end < line.size() && line.at(end) == Quote)
        ++end;
    return line.left(end);
}

QString CTextPagesExport::ExportedText(const QString& line)
{
    // For A="hi", the text after the head is hi"; chopping the closing quote leaves hi, which is
    // then decoded.
    QString text = line.mid(Head(line).size());
    if (text.endsWith(Quote))
        text.chop(1);
    return CScriptLine::DecodeText(text);
}

bool CTextPagesExport::ExportTextPages(const QString& tmpDir, QStringList* lines,
                                       QString* failure)
{
    QString readMeText;
    QString introText;
    QStringList linksTexts;
    QStringList textTexts;
    // File numbers start at 1 and advance only on file-name lines, apart from any count of
    // captions.
    int linksFile = 1;
    int textFile = 1;

    if (lines) {
        for (QString& line : *lines) {
            const TMatch match = Match(line);
            switch (match) {
            case MATCH_NONE:
                continue;
            case README_CAPTION:
                readMeText = ExportedText(line);
                break;
            case LINKS_CAPTION:
                linksTexts.append(ExportedText(line));
                break;
            case INTRO_CAPTION:
                introText = ExportedText(line);
                break;
            case TEXT_CAPTION:
                textTexts.append(ExportedText(line));
                break;
            case README_FILE:
                // File-name lines continue past the caption reset below, so they keep their
                // rewritten value. The name is appended to tmpDir as it stands, which is why
                // tmpDir must end with "/".
                line = Head(line) + tmpDir + QStringLiteral("readme.txt") + Quote;
                continue;
            case LINKS_FILE:
                line = Head(line) + tmpDir + QStringLiteral("links") + QString::number(linksFile++)
                       + QStringLiteral(".txt") + Quote;
                continue;
            case INTRO_FILE:
                line = Head(line) + tmpDir + QStringLiteral("intro.txt") + Quote;
                continue;
            case TEXT_FILE:
                line = Head(line) + tmpDir + QStringLiteral("text") + QString::number(textFile++)
                       + QStringLiteral(".txt") + Quote;
                continue;
            }
            // A caption keeps an empty text.
            line = Head(line) + Quote;
        }
    }

    bool ok = true;
    // Every file is attempted even after a failure, and failure keeps only the first message
    // because ok is cleared once it has been set.
    auto write = [&](const QString& name, const QString& text) {
        QString reason;
        if (CTextFileWriter::WriteTextFile(tmpDir + name, text, &reason))
            return;
        if (ok && failure)
            *failure = QCoreApplication::translate("CCore", "Could not write %1: %2", "log")
                           .arg(tmpDir + name, reason);
        ok = false;
    };
    // readme.txt and intro.txt are written even when their text is empty.
    write(QStringLiteral("readme.txt"), readMeText);
    write(QStringLiteral("intro.txt"), introText);
    for (int k = 0; k < linksTexts.size(); ++k)
        write(QStringLiteral("links") + QString::number(k + 1) + QStringLiteral(".txt"),
              linksTexts.at(k));
    for (int k = 0; k < textTexts.size(); ++k)
        write(QStringLiteral("text") + QString::number(k + 1) + QStringLiteral(".txt"),
              textTexts.at(k));
    return ok;
}
