#pragma once

#include <QString>
#include <QStringList>

// The generator's run: reads the configuration file named on the command
// line and the script "zkvconfig.xq" beside it, checks that every listed file
// exists, and writes the published file (a zip archive holding the script,
// the configuration and the listed files under their targets) into the
// output directory. Steps go to standard output, ending with the line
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

private:
    void Step(const QString& text);
    void Detail(const QString& text);
    int Error(const QString& text);
    int Generate(const QString& configPath);

    bool m_Verbose = false;
};
