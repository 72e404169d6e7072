#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A published file as the generator writes it: a zip archive holding the
// script "zkvconfig.xq", the configuration and the presentation's files.
//
// A published file is received from others, so it is read as untrusted:
// only a regular file that is a complete zip archive is opened, only the
// script and the list of built-in pictures are read (each up to a cap), at
// most MaxListed entries, pages and built-in pictures are kept, and every
// text taken from the file is kept as DisplayText makes it. Nothing is ever
// written.
class CPublishedFile
{
public:
    struct SEntry
    {
        QString m_Name;
        qint64 m_Size = 0;
    };
    // A picture the player draws itself, recorded by the generator in place
    // of a file: its name ("<PM>3dText") and the target the script uses.
    struct SBuiltIn
    {
        QString m_Name;
        QString m_Target;
    };
    struct SPage
    {
        QString m_Kind;    // menu, intro, text, ... as the script calls it
        QString m_Prefix;  // the variable prefix of the page's lines
    };

    // The largest script read (the generator stores none larger).
    static constexpr qint64 MaxScriptSize = 64 * 1024 * 1024;
    // The largest list of built-in pictures read.
    static constexpr qint64 MaxBuiltInsSize = 1024 * 1024;
    // How many entries, pages and built-in pictures are kept each; the rest
    // are only counted.
    static constexpr int MaxListed = 10000;
    // The longest title or name kept, in characters.
    static constexpr qsizetype MaxTextLength = 1000;

    // Reads the file's table of contents and its script; false with a
    // message in error when it is not a published file.
    bool Open(const QString& path, QString* error);

    QString Title() const { return m_Title; }
    QList<SPage> Pages() const { return m_Pages; }
    QList<SEntry> Entries() const { return m_Entries; }
    QList<SBuiltIn> BuiltIns() const { return m_BuiltIns; }
    // How many were left out of Pages(), Entries() and BuiltIns().
    qint64 UnlistedPages() const { return m_UnlistedPages; }
    qint64 UnlistedEntries() const { return m_UnlistedEntries; }
    qint64 UnlistedBuiltIns() const { return m_UnlistedBuiltIns; }

    // Title and pages from the script's lines.
    void ReadScript(const QString& script);
    // The built-in pictures from the lines of "builtins.lst".
    void ReadBuiltIns(const QString& text);

    // A quoted script value as text: the quotes go, and the joins the editor
    // writes for characters that cannot stand in quotes become the characters
    // again ("+chr(34)+" a double quote, "+chr(13)+" a line break, given as
    // lineBreak).
    static QString DecodeValue(const QString& value, const QString& lineBreak);

private:
    QString m_Title;
    QList<SPage> m_Pages;
    QList<SEntry> m_Entries;
    QList<SBuiltIn> m_BuiltIns;
    qint64 m_UnlistedPages = 0;
    qint64 m_UnlistedEntries = 0;
    qint64 m_UnlistedBuiltIns = 0;
};
