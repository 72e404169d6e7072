/*
 * Parses the generator's configuration, an INI-like text of bracketed sections and "key = value"
 * lines whose values are double-quoted strings separated by commas. Parse resets the object and
 * walks the lines once. It uses SplitQuoted to take values apart, CheckNames to vet each as a name
 * and IsSafeTarget to vet each file's target, and it skips unknown sections and keys. The first
 * bad line ends parsing with a message naming its line, and the output file name and directory are
 * checked only after all lines are read.
 */
#include "CGeneratorConfig.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("CGeneratorConfig", text);
}

QString LineError(int line, const QString& message)
{
    return Tr("line %1: %2").arg(line).arg(message);
}

// Every value names a file, a directory or an entry of the published file.
// A control character has no place in a name (a NUL would cut it where the
// archive and the file system take it), and a name is at most MaxNameSize
// bytes long as the archive stores it, in UTF-8.
bool CheckNames(const QString& key, const QStringList& values, int line, QString* error)
{
    for (const QString& value : values) {
        for (const QChar c : value) {
            if (c.category() == QChar::Other_Control) {
                // A tab, for example, is reported as U+0009.
                const QString code = QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
                *error = LineError(line, Tr("\"%1\" holds the control character U+%2").arg(key, code));
                return false;
            }
        }
        // The limit counts UTF-8 bytes, not characters: "é" counts as two.
        if (value.toUtf8().size() > CGeneratorConfig::MaxNameSize) {
            *error = LineError(line, Tr("\"%1\" holds a name longer than %2 bytes")
                                         .arg(key)
                                         .arg(CGeneratorConfig::MaxNameSize));
            return false;
        }
    }
    return true;
}

} // namespace

// Accepts one or more quoted strings joined by commas, with spaces allowed around them; a quote
// cannot appear inside a value. "a" , "b" gives a and b, and "" gives one empty part. An empty
// value, a trailing comma or text after a closing quote gives false.
bool CGeneratorConfig::SplitQuoted(const QString& value, QStringList* parts)
{
    parts->clear();
    int i = 0;
    const int n = value.size();
    while (true) {
        while (i < n && value.at(i).isSpace())
            ++i;
        if (i >= n || value.at(i) != QLatin1Char('"'))
            return false;
        const int close = value.indexOf(QLatin1Char('"'), i + 1);
        if (close < 0)
            return false;
        parts->append(value.mid(i + 1, close - i - 1));
        i = close + 1;
        while (i < n && value.at(i).isSpace())
            ++i;
        if (i >= n)
            return true;
        if (value.at(i) != QLatin1Char(','))
            return false;
        ++i;
    }
}

bool CGeneratorConfig::IsSafeTarget(const QString& target)
{
    // A colon or backslash is refused anywhere, so "C:x" and "a\b" both fail.
    if (target.isEmpty() || target.contains(QLatin1Char('\\')) || target.contains(QLatin1Char(':')))
        return false;
    if (target.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = target.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        // An empty part catches "a//b" and a trailing "/", and "." and ".." parts catch "a/../b",
        // so no target can leave the archive's root.
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool CGeneratorConfig::Parse(const QByteArray& data, QString* error)
{
    *this = CGeneratorConfig();
    const QString text = QString::fromLocal8Bit(data);
    // Splitting on \n alone still handles CRLF text, as trimming each line drops the \r.
    const QStringList lines = text.split(QLatin1Char('\n'));

    QString section;
    bool haveName = false;
    bool haveDirectory = false;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        // Section names are trimmed and lowercased; a line starting with "[" but not ending in "]"
        // is read as a key line.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // Every other non-blank line needs an "=", also in sections whose keys are ignored and
        // before any section.
        if (equals < 0) {
            *error = LineError(lineNumber, Tr("expected \"key = value\""));
            return false;
        }
        const QString key = line.left(equals).trimmed().toLower();
        // Split at the first "=", so a value may hold more; keys compare case-insensitively.
        const QString value = line.mid(equals + 1).trimmed();

        QStringList parts;
        if (section == QLatin1String("configuration")) {
            if (key != QLatin1String("outputfilename") && key != QLatin1String("outputdirectory")
                && key != QLatin1String("boot"))
                continue;
            if (!SplitQuoted(value, &parts) || parts.size() != 1) {
                *error = LineError(lineNumber, Tr("\"%1\" needs one value in double quotes").arg(key));
                return false;
            }
            if (!CheckNames(key, parts, lineNumber, error))
                return false;
            if (key == QLatin1String("outputfilename")) {
                // A repeated key overwrites the earlier value.
                m_OutputFileName = parts.first();
                haveName = true;
            } else if (key == QLatin1String("outputdirectory")) {
                m_OutputDirectory = parts.first();
                haveDirectory = true;
            } else {
                m_Boot = parts.first();
            }
        } else if (section == QLatin1String("script")) {
            if (key != QLatin1String("script"))
                continue;
            if (!SplitQuoted(value, &parts)) {
                *error = LineError(lineNumber, Tr("\"script\" needs values in double quotes"));
                return false;
            }
            if (!CheckNames(key, parts, lineNumber, error))
                return false;
            // Script values build up across lines, in file order.
            m_Scripts += parts;
        } else if (section == QLatin1String("filelist")) {
            if (key != QLatin1String("source"))
                continue;
            if (!SplitQuoted(value, &parts) || parts.size() != 2) {
                *error = LineError(lineNumber,
                                   Tr("\"source\" needs two values in double quotes: the file and its target"));
                return false;
            }
            if (!CheckNames(key, parts, lineNumber, error))
                return false;
            // An empty target is left to IsSafeTarget, which refuses it.
            if (parts.at(0).isEmpty()) {
                *error = LineError(lineNumber, Tr("\"source\" names no file"));
                return false;
            }
            if (!IsSafeTarget(parts.at(1))) {
                *error = LineError(lineNumber, Tr("the target \"%1\" is not a relative name inside the published file")
                                                   .arg(parts.at(1)));
                return false;
            }
            m_Sources.append({parts.at(0), parts.at(1), lineNumber});
        }
    }

    // outputfilename = "" counts as no name at all.
    if (!haveName || m_OutputFileName.isEmpty()) {
        *error = Tr("the configuration names no output file (\"outputfilename\")");
        return false;
    }
    if (m_OutputFileName.contains(QLatin1Char('/')) || m_OutputFileName.contains(QLatin1Char('\\'))
        || m_OutputFileName == QLatin1String(".") || m_OutputFileName == QLatin1String("..")) {
        *error = Tr("the output file name \"%1\" must be a plain file name").arg(m_OutputFileName);
        return false;
    }
    if (!haveDirectory || m_OutputDirectory.isEmpty()) {
        *error = Tr("the configuration names no output directory (\"outputdirectory\")");
        return false;
    }
    return true;
}
