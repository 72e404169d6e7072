#pragma once

#include <QSaveFile>
#include <QString>

#include <archive.h>

// Writes a zip archive through libarchive into a file that only appears,
// complete, when Commit() succeeds: a failed or abandoned run never leaves a
// truncated published file behind.
class CArchiveWriter
{
public:
    CArchiveWriter();
    ~CArchiveWriter();
    CArchiveWriter(const CArchiveWriter&) = delete;
    CArchiveWriter& operator=(const CArchiveWriter&) = delete;

    bool Open(const QString& path);
    // Adds an entry named name (a "/"-separated relative name) holding data.
    bool AddData(const QString& name, const QByteArray& data);
    // Adds an entry named name holding the contents of the file at path,
    // read in pieces so large videos are never held in memory whole.
    bool AddFile(const QString& name, const QString& path);
    // Finishes the archive and puts the file in place.
    bool Commit();

    QString ErrorString() const { return m_Error; }

private:
    bool Fail(const QString& message);
    bool WriteHeader(const QString& name, qint64 size, qint64 modified);
    static la_ssize_t WriteCallback(struct archive* archive, void* client, const void* buffer,
                              size_t length);

    struct archive* m_Archive = nullptr;
    QSaveFile m_File;
    QString m_Error;
    bool m_Failed = false;
};
