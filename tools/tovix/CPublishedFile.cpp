#include "CPublishedFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("CPublishedFile", text);
}

struct SReadDeleter
{
    void operator()(archive* a) const { archive_read_free(a); }
};

// The script is small; anything far larger is not a script of ours.
const qint64 MaxScriptSize = 64 * 1024 * 1024;
// The same for the generator's list of built-in pictures.
const qint64 MaxBuiltInsSize = 1024 * 1024;

const char* const ScriptName = "zkvconfig.xq";
const char* const BuiltInsName = "builtins.lst";

// Reads the current entry whole, up to limit bytes; false on a read error.
bool ReadEntry(archive* reader, qint64 limit, QByteArray* data)
{
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    la_ssize_t got = 0;
    while ((got = archive_read_data(reader, buffer.data(), static_cast<size_t>(buffer.size()))) > 0) {
        data->append(buffer.constData(), static_cast<qsizetype>(got));
        if (data->size() > limit)
            break;
    }
    return got >= 0;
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
    std::unique_ptr<archive, SReadDeleter> reader(archive_read_new());
    if (!reader) {
        *error = Tr("out of memory");
        return false;
    }
    archive_read_support_format_zip(reader.get());
    archive_read_support_filter_all(reader.get());
    const QByteArray name = QFile::encodeName(path);
    if (archive_read_open_filename(reader.get(), name.constData(), 64 * 1024) != ARCHIVE_OK) {
        *error = Tr("cannot open %1: %2").arg(path, ErrorOf(reader.get()));
        return false;
    }

    QByteArray script;
    QByteArray builtIns;
    bool haveScript = false;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const char* raw = archive_entry_pathname(entry);
        const QString entryName = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(raw ? raw : "");
        const qint64 size = archive_entry_size(entry);
        m_Entries.append({entryName, size});
        if (entryName == QLatin1String(ScriptName) && size <= MaxScriptSize) {
            if (!ReadEntry(reader.get(), MaxScriptSize, &script)) {
                *error = Tr("cannot read %1: %2").arg(path, ErrorOf(reader.get()));
                return false;
            }
            haveScript = true;
        } else if (entryName == QLatin1String(BuiltInsName) && size <= MaxBuiltInsSize) {
            if (!ReadEntry(reader.get(), MaxBuiltInsSize, &builtIns)) {
                *error = Tr("cannot read %1: %2").arg(path, ErrorOf(reader.get()));
                return false;
            }
        } else if (archive_read_data_skip(reader.get()) != ARCHIVE_OK) {
            *error = Tr("cannot read %1: %2").arg(path, ErrorOf(reader.get()));
            return false;
        }
    }
    if (status != ARCHIVE_EOF) {
        *error = Tr("cannot read %1: %2").arg(path, ErrorOf(reader.get()));
        return false;
    }
    if (!haveScript) {
        *error = Tr("%1 holds no presentation script").arg(path);
        return false;
    }
    ReadScript(QString::fromLocal8Bit(script));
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
    static const QRegularExpression line(
        QStringLiteral("^\\s*builtin\\s*=\\s*\"([^\"]*)\"\\s*,\\s*\"([^\"]*)\"\\s*$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& l : lines) {
        const QRegularExpressionMatch match = line.match(l);
        if (match.hasMatch())
            m_BuiltIns.append({match.captured(1), match.captured(2)});
    }
}

void CPublishedFile::ReadScript(const QString& script)
{
    m_Title.clear();
    m_Pages.clear();
    QString lastPrefix;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 1) {
            const QString name = line.mid(1, equals - 1);
            if (name == QLatin1String("OPTIONS_TITLE")) {
                m_Title = DecodeValue(line.mid(equals + 1), QStringLiteral(" "));
            }
            int end = name.indexOf(QLatin1Char('_'));
            const int bracket = name.indexOf(QLatin1Char('['));
            if (end < 0 || (bracket >= 0 && bracket < end))
                end = bracket;
            lastPrefix = end < 0 ? name : name.left(end);
            continue;
        }
        if (line.startsWith(QLatin1String("generate_")) && line.endsWith(QLatin1String("()"))) {
            const QString kind = line.mid(9, line.size() - 11);
            if (kind == QLatin1String("options") || kind == QLatin1String("viewall"))
                continue;
            m_Pages.append({kind, lastPrefix});
        }
    }
}
