/*
 * Streams a zip archive into a QSaveFile through libarchive. Open creates the save file and a zip
 * writer whose output goes through WriteCallback into m_File. Each AddData or AddFile writes an
 * entry header via WriteHeader, then the entry's bytes, and Commit closes the archive and only
 * then commits the save file. Fail records the first error and sets m_Failed, after which
 * WriteHeader and Commit refuse, so calls must run as Open, the additions, then Commit.
 */
#include "CArchiveWriter.h"

#include "base/FileAccess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("CArchiveWriter", text);
}

struct SEntryDeleter
{
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

} // namespace

CArchiveWriter::CArchiveWriter() = default;

// Commit frees and nulls m_Archive, so this frees it only for a writer that never reached Commit's
// close.
CArchiveWriter::~CArchiveWriter()
{
    // Without Commit() the save file is discarded when it goes.
    if (m_Archive)
        archive_write_free(m_Archive);
}

// Only the first message is kept, so the "not open" reported by later calls never hides the cause;
// it returns false so callers can return Fail(...) directly.
bool CArchiveWriter::Fail(const QString& message)
{
    m_Failed = true;
    if (m_Error.isEmpty())
        m_Error = message;
    return false;
}

// libarchive hands each block of output here with the client pointer given to archive_write_open2.
// A short write stores the file's error on the archive and returns -1, which makes the libarchive
// call that was writing fail.
la_ssize_t CArchiveWriter::WriteCallback(struct archive* archive, void* client, const void* buffer,
                                   size_t length)
{
    auto* self = static_cast<CArchiveWriter*>(client);
    const qint64 written = self->m_File.write(static_cast<const char*>(buffer),
                                              static_cast<qint64>(length));
    if (written != static_cast<qint64>(length)) {
        archive_set_error(archive, EIO, "%s", WriteErrorString(self->m_File).toLocal8Bit().constData());
        return -1;
    }
    return static_cast<la_ssize_t>(written);
}

bool CArchiveWriter::Open(const QString& path)
{
    m_File.setFileName(path);
    if (!m_File.open(QIODevice::WriteOnly))
        return Fail(Tr("cannot create %1: %2").arg(path, m_File.errorString()));
    m_Archive = archive_write_new();
    if (!m_Archive)
        return Fail(Tr("out of memory"));
    // One byte per last block means the output is not padded, so the file ends where the zip data
    // ends.
    if (archive_write_set_format_zip(m_Archive) != ARCHIVE_OK
        || archive_write_set_bytes_in_last_block(m_Archive, 1) != ARCHIVE_OK)
        return Fail(QString::fromLocal8Bit(archive_error_string(m_Archive)));
    // Entry names are stored as UTF-8 whatever the locale the generator runs in.
    archive_write_set_format_option(m_Archive, "zip", "hdrcharset", "UTF-8");
    // Stored, not deflated: pictures and videos are compressed already, and
    // a player can then read an entry straight from the file.
    archive_write_set_format_option(m_Archive, "zip", "compression", "store");
    if (archive_write_open2(m_Archive, this, nullptr, &CArchiveWriter::WriteCallback, nullptr,
                            nullptr)
        != ARCHIVE_OK)
        return Fail(QString::fromLocal8Bit(archive_error_string(m_Archive)));
    return true;
}

bool CArchiveWriter::WriteHeader(const QString& name, qint64 size, qint64 modified)
{
    if (m_Failed || !m_Archive)
        return Fail(Tr("the archive is not open"));
    // libarchive takes the name up to its first NUL, and the zip format
    // records a name's length in 16 bits (libarchive does not check that).
    const QByteArray utf8 = name.toUtf8();
    // An empty name is refused as well; only the first 80 characters of the name go into the
    // message.
    if (utf8.isEmpty() || utf8.contains('\0') || utf8.size() > 0xFFFF)
        return Fail(Tr("cannot add an entry named %1: the archive cannot hold that name").arg(name.left(80)));
    std::unique_ptr<archive_entry, SEntryDeleter> entry(archive_entry_new());
    if (!entry)
        return Fail(Tr("out of memory"));
    archive_entry_set_pathname_utf8(entry.get(), utf8.constData());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), size);
    archive_entry_set_mtime(entry.get(), static_cast<time_t>(modified), 0);
    if (archive_write_header(m_Archive, entry.get()) != ARCHIVE_OK)
        return Fail(Tr("cannot add %1: %2").arg(name, QString::fromLocal8Bit(archive_error_string(m_Archive))));
    return true;
}

bool CArchiveWriter::AddData(const QString& name, const QByteArray& data)
{
    // Data entries carry the current time as their modification time.
    if (!WriteHeader(name, data.size(), QDateTime::currentSecsSinceEpoch()))
        return false;
    if (!data.isEmpty()
        && archive_write_data(m_Archive, data.constData(), static_cast<size_t>(data.size())) != data.size())
        return Fail(Tr("cannot write %1: %2").arg(name, QString::fromLocal8Bit(archive_error_string(m_Archive))));
    return true;
}

bool CArchiveWriter::AddFile(const QString& name, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(Tr("cannot read %1: %2").arg(path, file.errorString()));
    // The size is recorded in the header before any data, so reading stops there. A file that
    // grows meanwhile has its extra bytes left out, and one that shrinks fails with "the file
    // became shorter".
    const qint64 size = file.size();
    const QDateTime modified = QFileInfo(file).lastModified();
    if (!WriteHeader(name, size, modified.isValid() ? modified.toSecsSinceEpoch() : 0))
        return false;

    // A 150 KiB file is copied in reads of 64, 64 and 22 KiB.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    while (total < size) {
        const qint64 got = file.read(buffer.data(), qMin<qint64>(buffer.size(), size - total));
        if (got <= 0)
            return Fail(Tr("cannot read %1: %2").arg(path, got < 0 ? file.errorString() : Tr("the file became shorter")));
        if (archive_write_data(m_Archive, buffer.constData(), static_cast<size_t>(got)) != got)
            return Fail(Tr("cannot write %1: %2").arg(name, QString::fromLocal8Bit(archive_error_string(m_Archive))));
        total += got;
    }
    return true;
}

bool CArchiveWriter::Commit()
{
    if (m_Failed || !m_Archive)
        return Fail(Tr("the archive is not open"));
    const int closed = archive_write_close(m_Archive);
    // Taken before the free, since the message belongs to the archive object.
    const QString closeError = QString::fromLocal8Bit(archive_error_string(m_Archive));
    archive_write_free(m_Archive);
    // Nulled whether or not the close succeeded, so the destructor never frees it twice and any
    // later call fails as not open.
    m_Archive = nullptr;
    if (closed != ARCHIVE_OK)
        return Fail(Tr("cannot finish the archive: %1").arg(closeError));
    // Checked before the commit: a file cut short by a full disk must never
    // replace an earlier published file.
    QString reason;
    if (!CommitSaveFile(m_File, &reason))
        return Fail(Tr("cannot write %1: %2").arg(m_File.fileName(), reason));
    return true;
}
