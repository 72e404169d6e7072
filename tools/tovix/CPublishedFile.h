#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A published file as the generator writes it: a zip archive holding the
// script "zkvconfig.xq", the configuration and the presentation's files.
class CPublishedFile
{
public:
    struct SEntry
    {
        QString m_Name;
        qint64 m_Size = 0;
    };
    struct SPage
    {
        QString m_Kind;    // menu, intro, text, ... as the script calls it
        QString m_Prefix;  // the variable prefix of the page's lines
    };

    // Reads the file's table of contents and its script; false with a
    // message in error when it is not a published file.
    bool Open(const QString& path, QString* error);

    QString Title() const { return m_Title; }
    QList<SPage> Pages() const { return m_Pages; }
    QList<SEntry> Entries() const { return m_Entries; }

    // Title and pages from the script's lines.
    void ReadScript(const QString& script);

private:
    QString m_Title;
    QList<SPage> m_Pages;
    QList<SEntry> m_Entries;
};
