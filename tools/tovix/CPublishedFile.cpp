#include "CPublishedFile.h"

#include <QCoreApplication>
#include <QFile>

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
    bool haveScript = false;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const char* raw = archive_entry_pathname(entry);
        const QString entryName = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(raw ? raw : "");
        const qint64 size = archive_entry_size(entry);
        m_Entries.append({entryName, size});
        if (entryName == QLatin1String("zkvconfig.xq") && size <= MaxScriptSize) {
            QByteArray buffer(64 * 1024, Qt::Uninitialized);
            la_ssize_t got = 0;
            while ((got = archive_read_data(reader.get(), buffer.data(), static_cast<size_t>(buffer.size()))) > 0) {
                script.append(buffer.constData(), static_cast<qsizetype>(got));
                if (script.size() > MaxScriptSize)
                    break;
            }
            if (got < 0) {
                *error = Tr("cannot read %1: %2").arg(path, ErrorOf(reader.get()));
                return false;
            }
            haveScript = true;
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
    return true;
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
                QString value = line.mid(equals + 1);
                if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                    value = value.mid(1, value.size() - 2);
                m_Title = value.replace(QLatin1String("\"+chr(13)+\""), QLatin1String(" "));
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
