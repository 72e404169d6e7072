#pragma once

#include <QString>
#include <QStringList>

// The text files the application writes (exported texts, the generated
// script, the generator's configuration file, the batch log): the local 8-bit
// encoding and single line feeds, never a line feed added at the end. Whole
// files are replaced in one step, so a failed write leaves no half file; a
// write that does not reach the disk whole (a full disk) is a failure. When
// reason is given it receives why a write failed.
class CTextFileWriter
{
public:
    // Replaces the file at path with text. False when it cannot be written;
    // the old file then stays as it was.
    static bool WriteTextFile(const QString& path, const QString& text,
                              QString* reason = nullptr);

    // Adds text at the end of the file at path, creating it when it is
    // missing (the batch log). False when it cannot be opened or not all of
    // text reached it.
    static bool AppendTextFile(const QString& path, const QString& text,
                               QString* reason = nullptr);

    // Replaces the file at path with the lines joined by single line feeds,
    // without one after the last line; an empty list gives an empty file.
    static bool WriteLines(const QString& path, const QStringList& lines,
                           QString* reason = nullptr);

    // The bytes that WriteTextFile puts into a file for text.
    static QByteArray Encode(const QString& text);
};
