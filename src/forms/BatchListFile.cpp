/*
 * Reads and writes the list of project files for a batch run, one path per line in the local 8-bit
 * encoding. Relative entries are resolved against the list file's own folder. BatchProjectTitle
 * gives the display name of one entry.
 */
#include "forms/BatchListFile.h"

#include "base/FileAccess.h"
#include "base/PathFunctions.h"

#include <QFileInfo>

namespace {

// Far more than any list of projects needs; a larger file is no batch list.
constexpr qint64 MaxListFileSize = 4 * 1024 * 1024;

} // namespace

bool ReadBatchList(const QString& listPath, QStringList* paths, QString* reason)
{
    QByteArray bytes;
    // Files above 4 MiB or unreadable ones fail here, with the reason set by ReadWholeFile.
    if (!ReadWholeFile(listPath, MaxListFileSize, &bytes, reason))
        return false;
    const QString text = QString::fromLocal8Bit(bytes);

    const QString listDirectory = QFileInfo(listPath).absolutePath();
    QStringList result;
    // Splitting on '\n' and dropping a trailing '\r' accepts both LF and CRLF lists. A line
    // holding only '\r' becomes empty and is skipped.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (!IsAbsoluteFileName(line))
            line = ToAbsolutePath(listDirectory, line);
        result.append(line);
    }
    // A null paths still returns true, so a caller can use this to check only that the list reads.
    if (paths)
        *paths = result;
    return true;
}

bool WriteBatchList(const QString& listPath, const QStringList& paths, QString* reason)
{
    // There is no trailing newline, and reading skips empty lines, so a written list reads back
    // unchanged.
    return WriteWholeFile(listPath, paths.join(QLatin1Char('\n')).toLocal8Bit(), reason);
}

QString BatchProjectTitle(const QString& projectPath)
{
    // '\\' is tried only when there is no '/'. A leading dot stays, so ".zkp" is kept as is, while
    // "dir/show.v2.zkp" gives "show.v2".
    int separator = projectPath.lastIndexOf(QLatin1Char('/'));
    if (separator < 0)
        separator = projectPath.lastIndexOf(QLatin1Char('\\'));
    QString name = separator < 0 ? projectPath : projectPath.mid(separator + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return name;
}
