/*
 * Runs the generator as a child process and turns its merged output into a queue of lines. Start()
 * wires the process's signals and blocks until the child runs. From then on, each readyRead goes
 * to TakeOutput(), which cuts the pending bytes at line feeds and hands each line to AddLine().
 * The finished signal goes to OnFinished(), which drains the rest, records the exit and removes
 * the run files before announcing the end. The destructor and a failed start both disconnect the
 * process first, so none of its later signals reach this object.
 */
#include "core/CPublishRun.h"

#include <QFile>

namespace {

const QLatin1String GeneratedMarker("File Generated :");

} // namespace

CPublishRun::CPublishRun(QObject* parent)
    : QObject(parent)
{
}

CPublishRun::~CPublishRun()
{
    if (m_Process) {
        // No signal may reach a half-destroyed run.
        m_Process->disconnect(this);
        if (m_Process->state() != QProcess::NotRunning) {
            m_Process->kill();
            // The wait is bounded, so destruction waits at most five seconds for the killed child.
            m_Process->waitForFinished(5000);
        }
        delete m_Process;
        m_Process = nullptr;
    }
    RemoveRunFiles();
}

bool CPublishRun::Start(const SProcessCommand& command, int timeoutMs)
{
    // Start() cannot be called twice: m_Process stays set even after a failed start.
    Q_ASSERT(!m_Process);
    m_Process = new QProcess(this);
    m_Process->setProgram(command.m_Program);
    m_Process->setArguments(command.m_Arguments);
    m_Process->setWorkingDirectory(command.m_WorkingDirectory);
    m_Process->setProcessEnvironment(command.m_Environment);
    // Error messages are shown with the output, in the order written.
    m_Process->setProcessChannelMode(QProcess::MergedChannels);
    // The child reads from the null device, so any read of its input gets end of input at once.
    m_Process->setStandardInputFile(QProcess::nullDevice());
    connect(m_Process, &QProcess::readyReadStandardOutput, this, [this] { TakeOutput(false); });
    connect(m_Process, &QProcess::finished, this, &CPublishRun::OnFinished);

    m_Process->start(QIODevice::ReadOnly);
    if (m_Process->waitForStarted(timeoutMs))
        return true;

    m_Error = m_Process->errorString();
    m_Process->disconnect(this);
    if (m_Process->state() != QProcess::NotRunning) {
        m_Process->kill();
        m_Process->waitForFinished(5000);
    }
    RemoveRunFiles();
    return false;
}

void CPublishRun::Kill()
{
    if (IsRunning())
        m_Process->kill();
}

bool CPublishRun::IsRunning() const
{
    return m_Process && !m_Finished && m_Process->state() != QProcess::NotRunning;
}

QString CPublishRun::ReadLine()
{
    return m_Lines.isEmpty() ? QString() : m_Lines.dequeue();
}

bool CPublishRun::Succeeded() const
{
    return m_Finished && m_ExitStatus == QProcess::NormalExit && m_ExitCode == 0;
}

int CPublishRun::ExitCode() const
{
    // A crash reported with code 0 becomes -1, so a crashed or killed run never reports 0; a
    // nonzero crash code passes through unchanged.
    if (m_ExitStatus == QProcess::CrashExit && m_ExitCode == 0)
        return -1;
    return m_ExitCode;
}

bool CPublishRun::GeneratedFileOfLine(const QString& line, QString* file)
{
    const int at = line.indexOf(GeneratedMarker);
    if (at < 0)
        return false;
    // The marker is followed by one separating character, then the path.
    QString path = line.mid(at + GeneratedMarker.size() + 1);
    path.remove(QLatin1Char('"'));
#ifdef Q_OS_WIN
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
#endif
    *file = path;
    return true;
}

void CPublishRun::AddLine(QByteArray bytes)
{
    // The trailing CR is dropped so that CR LF output gives the same lines as LF output.
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    const QString line = QString::fromLocal8Bit(bytes);
    QString file;
    if (GeneratedFileOfLine(line, &file)) {
        m_GeneratedFile = file;
        // When several lines carry the marker, the last one wins.
        m_HasGeneratedFile = true;
    }
    m_Lines.enqueue(line);
}

void CPublishRun::TakeOutput(bool atEnd)
{
    if (!m_Process)
        return;
    m_Pending += m_Process->readAllStandardOutput();
    const int before = m_Lines.size();
    int start = 0;
    for (int end = m_Pending.indexOf('\n'); end >= 0; end = m_Pending.indexOf('\n', start)) {
        AddLine(m_Pending.mid(start, end - start));
        start = end + 1;
    }
    // Example: pending "ab\ncd" queues "ab" and keeps "cd" for the next read.
    m_Pending.remove(0, start);
    // A last line without a line end counts once the generator has ended.
    if (atEnd && !m_Pending.isEmpty()) {
        AddLine(m_Pending);
        m_Pending.clear();
    }
    if (m_Lines.size() != before)
        emit ReadyReadLines();
}

void CPublishRun::OnFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // A second finished signal does nothing.
    if (m_Finished)
        return;
    // The output is drained before m_Finished is set, so the last lines are queued and announced
    // before Finished().
    TakeOutput(true);
    m_Finished = true;
    m_ExitCode = exitCode;
    m_ExitStatus = exitStatus;
    // The files are gone before Finished() is emitted, because a handler may schedule this
    // object's deletion.
    RemoveRunFiles();
    emit Finished();
}

void CPublishRun::RemoveRunFiles()
{
    for (const QString& file : std::as_const(m_RunFiles)) {
        if (!file.isEmpty())
            QFile::remove(file);
    }
    // The list is cleared, so the destructor's call after OnFinished() removes nothing twice.
    m_RunFiles.clear();
}
