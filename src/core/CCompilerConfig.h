#pragma once

#include "document/SProjectOptions.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The generator's configuration file (base + ".vdnrc"): the published file's
// name and directory, the boot file, the scripts to run and, when publishing,
// every file the presentation needs ("[FileList]") with the place it takes
// inside the published file, "data/" + its file name. Two different files
// with the same file name get distinct places (logo.png, then logo_2.png, ...);
// the same file always gets the same place.
//
// A value that holds a double quote, a carriage return or a line feed could
// end its quotes or add lines of its own to the file (such as more files to
// pack); such a value is refused and nothing is written.
class CCompilerConfig
{
    Q_DECLARE_TR_FUNCTIONS(CCompilerConfig)

public:
    struct SResult
    {
        bool m_Written = false;    // the file was written
        QString m_Error;           // why not: a log line for the pipeline (translated)
        QString m_OutputDirectory; // project directory + "/published"; also on failure
    };

    // Writes base + ".vdnrc" for a publish run (publish true) or a preview
    // (false). base is the tools directory followed by the project name;
    // lines are the script lines after the text export. In a publish run,
    // sources and targets (passed in empty) receive, for each file-name
    // assignment with a non-empty path, in the order of the lines, the path and
    // its place in the published file; the option images are listed in the
    // file but not added to them.
    //
    // Usage (the pipeline):
    //   QStringList sources, targets;
    //   const CCompilerConfig::SResult result = CCompilerConfig::WriteCompilerConfig(
    //       toolsDir + name, publish, options, projectPath, toolsDir, lines, &sources, &targets);
    //   outputDirectory = result.m_OutputDirectory;
    //   if (!result.m_Written) { log(result.m_Error) when not empty; fail as usual; }
    //   else if (publish) CCompilerConfig::RewriteFileNames(&lines, sources, targets);
    static SResult WriteCompilerConfig(const QString& base, bool publish,
                                       const SProjectOptions& options,
                                       const QString& projectPath,
                                       const QString& toolsDirectory, const QStringList& lines,
                                       QStringList* sources, QStringList* targets);

    // The lines of the file (what WriteCompilerConfig joins with line feeds),
    // or an empty list with *error set when a value is refused.
    static QStringList ConfigLines(const QString& base, bool publish,
                                   const SProjectOptions& options, const QString& projectPath,
                                   const QString& toolsDirectory, const QStringList& lines,
                                   QStringList* sources, QStringList* targets, QString* error);

    // Replaces, in every file-name assignment and every options assignment
    // whose whole quoted value is one of sources, that value by the target at
    // the same index. Paths are compared whole, so a path that merely contains
    // another (/q/p/a.png and /p/a.png) is never changed by it.
    static void RewriteFileNames(QStringList* lines, const QStringList& sources,
                                 const QStringList& targets);

    // The path of a file-name assignment (sigil + name ending in "_FILE", or
    // holding "_FILE[", then "=" and a quoted value); false for other lines.
    static bool FilePathOfLine(const QString& line, QString* path);

    // Whether a value may stand between the quotes of the file.
    static bool IsSafeValue(const QString& value);

    // The text after the last "/" (on Windows also "\" when there is no "/").
    static QString FileNameOf(const QString& path);
    // The text before the last "/" (on Windows also "\" when there is no "/").
    static QString DirectoryOf(const QString& path);
};
