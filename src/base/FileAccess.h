#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;
class QSaveFile;

// The checks every file the application reads or writes goes through.
//
// Reads open only regular files: a named pipe would block the caller until a
// writer appears and a device such as /dev/zero never ends, so both are
// refused as files that cannot be read, without waiting. Reads are capped.
//
// Writes replace a file only once everything is on disk. Qt 6.4's
// QSaveFile::commit() reports success when the last buffered block failed to
// reach the disk (a full disk, a file size limit) and then puts the
// cut-short file in place of the old one; CommitSaveFile flushes and checks
// before it commits.
//
// Every function that can fail returns false and, when reason is given, a
// sentence for the author saying why (the caller names the file).

// True when path names a regular file (after following links) that this
// process may read.
bool IsReadableRegularFile(const QString& path, QString* reason = nullptr);

// Reads the whole regular file at path into bytes. Refused, before anything
// is read, when the file is not a readable regular file or is larger than
// maxSize bytes; bytes is then left as it was.
bool ReadWholeFile(const QString& path, qint64 maxSize, QByteArray* bytes,
                   QString* reason = nullptr);

// Flushes the open save file, checks that every byte was written and only
// then commits it. On failure the writing is cancelled and the old file, if
// any, stays as it was.
bool CommitSaveFile(QSaveFile& file, QString* reason = nullptr);

// The system's reason for the failed write on file (an open file whose
// write or flush failed), also when Qt kept none for a write cut short.
QString WriteErrorString(QFileDevice& file);

// Replaces the file at path with bytes through a QSaveFile and CommitSaveFile.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// Adds bytes at the end of the file at path, creating it when it is missing.
// A path that names something other than a regular file is refused. False
// when not every byte reached the file.
bool AppendToFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);
