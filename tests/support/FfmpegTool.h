#pragma once

// Runs the ffmpeg command-line tool for tests that make their own clips.

#include <QDebug>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs "ffmpeg -y -v error -nostdin ARGUMENTS" in workDir; true when it ended
// normally with exit code 0 within a minute. Its error output is printed
// otherwise, so a failing clip says why.
inline bool RunFfmpeg(const QString& workDir, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(QStringLiteral("ffmpeg"));
    process.setArguments(QStringList{"-y", "-v", "error", "-nostdin"} + arguments);
    process.setWorkingDirectory(workDir);
    process.start();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return false;
    }
    return true;
}
