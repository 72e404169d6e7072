#pragma once

#include <QString>
#include <QStringList>

// The generator's run: reads the configuration file named on the command
// line and the script "zkvconfig.xq" beside it, checks that every listed file
// exists, and writes the published file (a zip archive holding the script,
// the configuration and the listed files under their targets) into the
// output directory. A listed built-in picture ("<PM>None", "<PM>3dText",
// "<PM>3dScene", "<PM>3dImage") is no file: it is recorded by name and target
// in the entry "builtins.lst", one line `builtin = "<PM>3dText" ,
// "data/<PM>3dText"` each, for the player, which draws it itself. Steps go to standard output, ending with the line
// "File Generated : " and the file's path; errors go to standard error.
class CGenerator
{
public:
    enum TExitCode
    {
        ExitSuccess = 0,
        ExitFailure = 1,
        ExitUsage = 2
    };

    // arguments without the program name; returns the exit code.
    int Run(const QStringList& arguments);

    // The configuration path as given on the command line, without the
    // single (or double) quotes the editor puts around it.
    static QString Unquote(const QString& argument);

    // A name beginning with "<PM>", and whether it is one the player knows.
    static bool IsBuiltInName(const QString& path);
    static bool IsKnownBuiltIn(const QString& path);
    static QStringList KnownBuiltIns();
    // The archive entry that records the built-in pictures, and its lines.
    static QString BuiltInsFileName();
    static QString BuiltInLine(const QString& name, const QString& target);

private:
    void Step(const QString& text);
    void Detail(const QString& text);
    int Error(const QString& text);
    int Generate(const QString& configPath);

    bool m_Verbose = false;
};
