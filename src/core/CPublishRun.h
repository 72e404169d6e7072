#pragma once

#include "core/SProcessCommand.h"

#include <QObject>
#include <QProcess>
#include <QQueue>
#include <QString>
#include <QStringList>

// One run of the generator. It starts the generator as a child process (a
// program and its arguments, never a shell), collects its output line by
// line, picks up the file named by the line "File Generated :", judges the
// end (success only for a normal exit with code 0: a crash or a kill is a
// failure whatever code the platform reports) and removes the files written
// for the run once the generator has ended or could not be started.
//
// The controller reads the lines when ReadyReadLines() arrives and judges the
// run when Finished() arrives. The object may be replaced from inside a
// Finished() handler only with deleteLater().
class CPublishRun : public QObject
{
    Q_OBJECT

public:
    explicit CPublishRun(QObject* parent = nullptr);
    // Kills a generator that still runs and removes the run's files.
    ~CPublishRun() override;

    CPublishRun(const CPublishRun&) = delete;
    CPublishRun& operator=(const CPublishRun&) = delete;

    // The files written for this run (script, configuration), removed when
    // the run ends or cannot start.
    void SetRunFiles(const QStringList& files) { m_RunFiles = files; }
    QStringList RunFiles() const { return m_RunFiles; }

    // Starts the generator and waits until it runs (at most timeoutMs);
    // false when it cannot be started, with the reason in ErrorString() and
    // the run's files removed. Call once.
    bool Start(const SProcessCommand& command, int timeoutMs = 30000);
    // Stops the generator at once; its end then arrives as a failure.
    void Kill();
    bool IsRunning() const;

    // The output lines not read yet, oldest first, without line ends.
    bool CanReadLine() const { return !m_Lines.isEmpty(); }
    QString ReadLine();

    // Whether a "File Generated :" line came, and the file it named: the
    // text after the marker and the one character after it, without double
    // quotes, "/" turned into "\" on Windows only.
    bool HasGeneratedFile() const { return m_HasGeneratedFile; }
    QString GeneratedFile() const { return m_GeneratedFile; }

    bool IsFinished() const { return m_Finished; }
    // A normal exit with code 0.
    bool Succeeded() const;
    bool Crashed() const { return m_ExitStatus == QProcess::CrashExit; }
    // The status to report: the exit code, never 0 for a crash or a kill.
    int ExitCode() const;
    QString ErrorString() const { return m_Error; }

    // The generated file named by one output line; false when the line
    // holds no "File Generated :".
    static bool GeneratedFileOfLine(const QString& line, QString* file);

signals:
    // Output lines are waiting (ReadLine()).
    void ReadyReadLines();
    // The generator has ended; the last lines were announced before.
    void Finished();

private:
    void AddLine(QByteArray bytes);
    void TakeOutput(bool atEnd);
    void OnFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void RemoveRunFiles();

    QProcess* m_Process = nullptr;
    QByteArray m_Pending;  // output after the last line end
    QQueue<QString> m_Lines;
    QStringList m_RunFiles;
    QString m_GeneratedFile;
    QString m_Error;
    bool m_HasGeneratedFile = false;
    bool m_Finished = false;
    int m_ExitCode = 0;
    QProcess::ExitStatus m_ExitStatus = QProcess::NormalExit;
};
