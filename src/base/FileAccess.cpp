/*
 * Reads, writes and appends whole files, turning each failure into a translated sentence for an
 * error dialog. Every function returns false on failure and, when reason is not null, stores that
 * sentence through SetReason. ReadWholeFile first runs IsReadableRegularFile and then enforces a
 * size limit. WriteWholeFile writes into a QSaveFile and finishes through CommitSaveFile, so the
 * target is replaced only by a successful commit, while AppendToFile writes the file in place.
 * Write failures are worded through WriteErrorString.
 */
#include "base/FileAccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString Translate(const char* text)
{
    return QCoreApplication::translate("FileAccess", text, "error dialog");
}

// A null reason means the caller wants only the result.
void SetReason(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

QString WriteFailure(QFileDevice& file)
{
    return Translate("The file could not be written completely (%1).")
        .arg(WriteErrorString(file));
}

} // namespace

QString WriteErrorString(QFileDevice& file)
{
    // A write cut short by a full disk or a size limit carries no system
    // error (the last call wrote some bytes); writing what is left once more
    // fails at once with the system's reason ("No space left on device").
    if (file.error() == QFileDevice::WriteError || file.error() == QFileDevice::ResourceError)
        file.flush();
    return file.errorString();
}

// The checks run in this order, and only the first that fails sets reason.
bool IsReadableRegularFile(const QString& path, QString* reason)
{
    if (path.isEmpty()) {
        SetReason(reason, Translate("No file name was given."));
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        SetReason(reason, Translate("The file does not exist."));
        return false;
    }
    if (!info.isFile()) {
        SetReason(reason, Translate("It is not a regular file (it is a directory, a device or a "
                                    "pipe)."));
        return false;
    }
    if (!info.isReadable()) {
        SetReason(reason, Translate("The file cannot be read (permission denied)."));
        return false;
    }
    return true;
}

// A file of exactly maxSize bytes is accepted; bytes may be null to check only, and it is left
// untouched on any failure.
bool ReadWholeFile(const QString& path, qint64 maxSize, QByteArray* bytes, QString* reason)
{
    if (!IsReadableRegularFile(path, reason))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetReason(reason, Translate("The file cannot be read (%1).").arg(file.errorString()));
        return false;
    }
    const qint64 size = file.size();
    if (size > maxSize) {
        SetReason(reason, Translate("The file is too large (%1 bytes, at most %2 are read).")
                              .arg(size)
                              .arg(maxSize));
        return false;
    }
    // Exactly the size found: a file that grows meanwhile is not followed.
    QByteArray data = file.read(size);
    if (file.error() != QFileDevice::NoError) {
        SetReason(reason, Translate("The file cannot be read (%1).").arg(file.errorString()));
        return false;
    }
    // Not being at the end after reading size bytes means more data appeared after the size was
    // taken.
    if (!file.atEnd()) {
        SetReason(reason, Translate("The file changed while it was read."));
        return false;
    }
    if (bytes)
        *bytes = std::move(data);
    return true;
}

// Flushing first brings out buffered write errors while cancelWriting can still discard the new
// contents and leave the target as it was.
bool CommitSaveFile(QSaveFile& file, QString* reason)
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        SetReason(reason, WriteFailure(file));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        SetReason(reason, WriteFailure(file));
        return false;
    }
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    if (path.isEmpty()) {
        SetReason(reason, Translate("No file name was given."));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        SetReason(reason, Translate("The file could not be created (%1).").arg(file.errorString()));
        return false;
    }
    // A short write is cancelled, so an existing file at path keeps its old contents.
    if (file.write(bytes) != bytes.size()) {
        SetReason(reason, WriteFailure(file));
        file.cancelWriting();
        return false;
    }
    return CommitSaveFile(file, reason);
}

bool AppendToFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    if (path.isEmpty()) {
        SetReason(reason, Translate("No file name was given."));
        return false;
    }
    // Opening a pipe for writing would wait for a reader.
    const QFileInfo info(path);
    // A path that does not exist yet is allowed; opening it for writing creates it.
    if (info.exists() && !info.isFile()) {
        SetReason(reason, Translate("It is not a regular file (it is a directory, a device or a "
                                    "pipe)."));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        SetReason(reason, Translate("The file could not be opened (%1).").arg(file.errorString()));
        return false;
    }
    // The flush makes buffered write errors show here, before close.
    if (file.write(bytes) != bytes.size() || !file.flush()
        || file.error() != QFileDevice::NoError) {
        SetReason(reason, WriteFailure(file));
        return false;
    }
    // Closing can still report an error, which is checked next.
    file.close();
    if (file.error() != QFileDevice::NoError) {
        SetReason(reason, WriteFailure(file));
        return false;
    }
    return true;
}
