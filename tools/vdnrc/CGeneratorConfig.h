#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The configuration file the editor writes for a publish or preview run:
// "[Configuration]" names the output file, its directory and the optional
// boot file, "[Script]" the scripts, "[FileList]" every file to put into the
// published file with its place inside it.
class CGeneratorConfig
{
public:
    struct SSource
    {
        QString m_Path;    // the file on disk
        QString m_Target;  // its name inside the published file
        int m_Line = 0;    // line of the configuration file, for messages
    };

    // The largest configuration file read; one line per listed file leaves
    // room for hundreds of thousands of files.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    // The longest value (a path, a target or the output name), in bytes of
    // UTF-8: far beyond any real name, and far within the 65 535 bytes a zip
    // archive can record for an entry's name.
    static constexpr int MaxNameSize = 4096;

    // Reads and checks the configuration file's contents; false with a
    // message in error when it is not a configuration the generator can use.
    bool Parse(const QByteArray& data, QString* error);

    QString OutputFileName() const { return m_OutputFileName; }
    QString OutputDirectory() const { return m_OutputDirectory; }
    QString Boot() const { return m_Boot; }
    QStringList Scripts() const { return m_Scripts; }
    QList<SSource> Sources() const { return m_Sources; }

    // Splits a value into its double-quoted parts ("a" , "b" gives a and b);
    // false when it is not made of quoted parts separated by commas.
    static bool SplitQuoted(const QString& value, QStringList* parts);
    // A name that may be used inside the published file: relative, made of
    // "/"-separated parts none of which is empty, "." or "..".
    static bool IsSafeTarget(const QString& target);

private:
    QString m_OutputFileName;
    QString m_OutputDirectory;
    QString m_Boot;
    QStringList m_Scripts;
    QList<SSource> m_Sources;
};
