#include "core/CTextFileWriter.h"

#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>

QByteArray CTextFileWriter::Encode(const QString& text)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

bool CTextFileWriter::WriteTextFile(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Encode(text);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool CTextFileWriter::AppendTextFile(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = Encode(text);
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool CTextFileWriter::WriteLines(const QString& path, const QStringList& lines)
{
    return WriteTextFile(path, lines.join(QLatin1Char('\n')));
}
