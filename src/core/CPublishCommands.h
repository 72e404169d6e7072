#pragma once

#include "core/SProcessCommand.h"

#include <QProcessEnvironment>
#include <QString>

// The command lines of the generator and of the player.
//
// The generator is "vdnrc" (with the platform's executable suffix) in the
// tools directory, run there with "-v" and the configuration path in single
// quotes, and gets exactly one variable: PATH, extended with the viewer's
// system directory when that is set and absolute. The player is "tovix" in
// the player directory, or beside the editor when no player installation is
// set; it needs a display, so it gets the editor's own environment with the
// same PATH, and runs in the output directory with the generated file as its
// one argument.
class CPublishCommands
{
public:
    // The platform's suffix of executables: ".exe" on Windows, else empty.
    static QString ExecutableSuffix();

    // path extended with the viewer's system directory (platform list
    // separator) when that directory is set and absolute; path unchanged
    // otherwise.
    static QString ExtendedPath(const QString& path, const QString& viewerSystemDir);

    // The generator's environment: PATH alone.
    static QProcessEnvironment GeneratorEnvironment(const QProcessEnvironment& own,
                                                    const QString& viewerSystemDir);
    // The player's environment: own with PATH extended.
    static QProcessEnvironment PlayerEnvironment(const QProcessEnvironment& own,
                                                 const QString& viewerSystemDir);

    // toolsDir and applicationDir end with "/".
    static SProcessCommand GeneratorCommand(const QString& toolsDir, const QString& configPath,
                                            const QString& viewerSystemDir,
                                            const QProcessEnvironment& own
                                            = QProcessEnvironment::systemEnvironment());
    // The player program: playerDir + "/tovix" when playerDir is set, else
    // applicationDir + "tovix" (the player built with the editor).
    static QString PlayerProgram(const QString& playerDir, const QString& applicationDir);
    static SProcessCommand PlayerCommand(const QString& playerDir, const QString& applicationDir,
                                         const QString& file, const QString& outputDir,
                                         const QString& viewerSystemDir,
                                         const QProcessEnvironment& own
                                         = QProcessEnvironment::systemEnvironment());
};
