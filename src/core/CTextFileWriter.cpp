/*
 * Encodes text in the system's local 8-bit encoding and passes the bytes to the FileAccess
 * whole-file or append writers. WriteLines joins with single line feeds, so {"a","b"} becomes
 * "a\nb", with no feed at the end.
 */
#include "core/CTextFileWriter.h"

#include "base/FileAccess.h"

#include <QStringEncoder>

QByteArray CTextFileWriter::Encode(const QString& text)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

bool CTextFileWriter::WriteTextFile(const QString& path, const QString& text, QString* reason)
{
    return WriteWholeFile(path, Encode(text), reason);
}

bool CTextFileWriter::AppendTextFile(const QString& path, const QString& text, QString* reason)
{
    return AppendToFile(path, Encode(text), reason);
}

bool CTextFileWriter::WriteLines(const QString& path, const QStringList& lines, QString* reason)
{
    return WriteTextFile(path, lines.join(QLatin1Char('\n')), reason);
}
