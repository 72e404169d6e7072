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

    // Reads the file's table of contents and its script; false with a
    // message in error when it is not a published file.
    bool Open(const QString& path, QString* error);

    QString Title() const { return m_Title; }
    QList<SPage> Pages() const { return m_Pages; }
    QList<SEntry> Entries() const { return m_Entries; }
    QList<SBuiltIn> BuiltIns() const { return m_BuiltIns; }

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
};
