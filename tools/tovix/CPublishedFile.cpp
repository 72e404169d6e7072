#include "CPublishedFile.h"

#include "DisplayText.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringTokenizer>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("CPublishedFile", text);
}

struct SReadDeleter
{
    void operator()(archive* a) const { archive_read_free(a); }
};

const char* const ScriptName = "zkvconfig.xq";
const char* const BuiltInsName = "builtins.lst";

enum class TEntryRead
{
    Whole,
    TooLarge,
    Failed
};

// Reads the current entry whole into data, stopping as soon as it would
// pass limit bytes: an entry's recorded size is the sender's word, and a
// compressed entry may unpack to far more than it says.
TEntryRead ReadEntry(archive* reader, qint64 limit, QByteArray* data)
{
    data->clear();
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    while (true) {
        const la_ssize_t got = archive_read_data(reader, buffer.data(), static_cast<size_t>(buffer.size()));
        if (got < 0)
            return TEntryRead::Failed;
        if (got == 0)
            return TEntryRead::Whole;
        if (data->size() + got > limit)
            return TEntryRead::TooLarge;
        data->append(buffer.constData(), static_cast<qsizetype>(got));
    }
}

QString ErrorOf(archive* a)
{
    const char* text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : Tr("unknown error");
}

} // namespace

bool CPublishedFile::Open(const QString& path, QString* error)
{
    *this = CPublishedFile();
    // Opened without waiting (QFile::open() would block on a named pipe
    // until a writer came) and taken only when it is a regular file: a pipe
    // or a device such as /dev/zero is no published file and might never
    // end. file closes the descriptor, after the reader (declared later) is
    // freed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = Tr("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = Tr("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        *error = Tr("cannot open %1: it is not a regular file (it is a directory, a device or a pipe)")
                     .arg(path);
        return false;
    }

    std::unique_ptr<archive, SReadDeleter> reader(archive_read_new());
    if (!reader) {
        *error = Tr("out of memory");
        return false;
    }
    // Only a complete zip archive, read through its central directory, and
    // no outer compression: the generator writes nothing else, entries are
    // then skipped by seeking instead of unpacking, and a cut-off file is
    // refused instead of being searched to its end.
    archive_read_support_format_zip_seekable(reader.get());
    if (archive_read_open_fd(reader.get(), fd, 64 * 1024) != ARCHIVE_OK) {
        *error = Tr("cannot open %1: %2").arg(path, ErrorOf(reader.get()));
        return false;
    }

    QByteArray script;
    QByteArray builtIns;
    bool haveScript = false;
    bool haveBuiltIns = false;
    auto readSpecial = [&](const QString& entryName, qint64 size, qint64 limit, bool* have,
                           QByteArray* data) {
        if (*have) {
            *error = Tr("%1 is damaged: it holds %2 twice").arg(path, entryName);
            return false;
        }
        const TEntryRead read = size > limit ? TEntryRead::TooLarge : ReadEntry(reader.get(), limit, data);
        if (read == TEntryRead::Failed) {
            *error = Tr("cannot read %1: %2").arg(path, ErrorOf(reader.get()));
            return false;
        }
        if (read == TEntryRead::TooLarge) {
            *error = Tr("%1 is not a presentation of ours: its %2 is larger than %3 bytes")
                         .arg(path, entryName)
                         .arg(limit);
            return false;
        }
        *have = true;
        return true;
    };
    archive_entry* entry = nullptr;
    int headerStatus = ARCHIVE_OK;
    // A warning leaves the entry usable: it comes from a name libarchive
    // cannot convert (bytes that are not UTF-8 in a name flagged as UTF-8),
    // and it then keeps no name at all; the entry is listed under a single
    // replacement character.
    while ((headerStatus = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK
           || headerStatus == ARCHIVE_WARN) {
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const char* raw = archive_entry_pathname(entry);
        const QString entryName = utf8  ? QString::fromUtf8(utf8)
                                  : raw ? QString::fromLocal8Bit(raw)
                                        : QString(QChar::ReplacementCharacter);
        const qint64 size = archive_entry_size(entry);
        if (m_Entries.size() < MaxListed)
            m_Entries.append({DisplayText(entryName, MaxTextLength), size});
        else
            ++m_UnlistedEntries;
        if (entryName == QLatin1String(ScriptName)) {
            if (!readSpecial(entryName, size, MaxScriptSize, &haveScript, &script))
                return false;
        } else if (entryName == QLatin1String(BuiltInsName)) {
            if (!readSpecial(entryName, size, MaxBuiltInsSize, &haveBuiltIns, &builtIns))
                return false;
        } else if (archive_read_data_skip(reader.get()) != ARCHIVE_OK) {
            *error = Tr("cannot read %1: %2").arg(path, ErrorOf(reader.get()));
            return false;
        }
    }
    if (headerStatus != ARCHIVE_EOF) {
        *error = Tr("cannot read %1: %2").arg(path, ErrorOf(reader.get()));
        return false;
    }
    if (!haveScript) {
        *error = Tr("%1 holds no presentation script").arg(path);
        return false;
    }
    const QString scriptText = QString::fromLocal8Bit(script);
    script.clear();
    ReadScript(scriptText);
    ReadBuiltIns(QString::fromUtf8(builtIns));
    return true;
}

QString CPublishedFile::DecodeValue(const QString& value, const QString& lineBreak)
{
    QString text = value;
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    // Left to right, so that the codes of a title that itself reads
    // "+chr(13)+" are taken as the editor wrote them.
    const QString lineCode = QStringLiteral("\"+chr(13)+\"");
    const QString quoteCode = QStringLiteral("\"+chr(34)+\"");
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (QStringView(text).mid(i).startsWith(lineCode)) {
            decoded += lineBreak;
            i += lineCode.size();
        } else if (QStringView(text).mid(i).startsWith(quoteCode)) {
            decoded += QLatin1Char('"');
            i += quoteCode.size();
        } else {
            decoded += text.at(i);
            ++i;
        }
    }
    return decoded;
}

void CPublishedFile::ReadBuiltIns(const QString& text)
{
    m_BuiltIns.clear();
    m_UnlistedBuiltIns = 0;
    static const QRegularExpression line(
        QStringLiteral("^\\s*builtin\\s*=\\s*\"([^\"]*)\"\\s*,\\s*\"([^\"]*)\"\\s*$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& l : lines) {
        const QRegularExpressionMatch match = line.match(l);
        if (!match.hasMatch())
            continue;
        if (m_BuiltIns.size() < MaxListed)
            m_BuiltIns.append({DisplayText(match.captured(1), MaxTextLength),
                               DisplayText(match.captured(2), MaxTextLength)});
        else
            ++m_UnlistedBuiltIns;
    }
}

void CPublishedFile::ReadScript(const QString& script)
{
    m_Title.clear();
    m_Pages.clear();
    m_UnlistedPages = 0;
    // Lines are looked at in place: a script of millions of short lines
    // would otherwise become as many strings.
    QStringView lastPrefix;
    for (const QStringView rawLine : qTokenize(script, QLatin1Char('\n'))) {
        const QStringView line = rawLine.trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 1) {
            const QStringView name = line.mid(1, equals - 1);
            if (name == QLatin1String("OPTIONS_TITLE")) {
                m_Title = DisplayText(DecodeValue(line.mid(equals + 1).toString(), QStringLiteral(" ")),
                                      MaxTextLength);
            }
            qsizetype end = name.indexOf(QLatin1Char('_'));
            const qsizetype bracket = name.indexOf(QLatin1Char('['));
            if (end < 0 || (bracket >= 0 && bracket < end))
                end = bracket;
            lastPrefix = end < 0 ? name : name.left(end);
            continue;
        }
        if (line.startsWith(QLatin1String("generate_")) && line.endsWith(QLatin1String("()"))) {
            const QStringView kind = line.mid(9, line.size() - 11);
            if (kind == QLatin1String("options") || kind == QLatin1String("viewall"))
                continue;
            if (m_Pages.size() < MaxListed)
                m_Pages.append({DisplayText(kind, MaxTextLength), DisplayText(lastPrefix, MaxTextLength)});
            else
                ++m_UnlistedPages;
        }
    }
}
