// Batch publishing: the batch dialog, the run over the listed projects with
// its log file, and the power-off at the end.
#include "core/CCore.h"

#include "core/CPowerOff.h"
#include "core/CPublishRun.h"
#include "forms/CBatchPublish.h"
#include "forms/CProgressDialog.h"
#include "forms/CUserDialogs.h"

#include <QDateTime>
#include <QDir>

namespace {

QString BatchTime(const QDateTime& time)
{
    return time.toString(QStringLiteral("dd.MM.yyyy, hh:mm:ss"));
}

} // namespace

void CCore::SltProjectBatchPublish()
{
    RunBatchPublish();
}

void CCore::RunBatchPublish()
{
    // The dialog goes when this returns, whichever way the run starts or not.
    CBatchPublish dialog(nullptr, nullptr, true,
                         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (dialog.exec() != 1)
        return;

    const bool writeLog = dialog.GetWriteLog();
    const bool turnOff = dialog.GetTurnOff();
    const QStringList projects = dialog.GetProjects();
    const QDateTime started = QDateTime::currentDateTime();
    if (projects.isEmpty())
        return;

    if (m_Open)
        CloseProject(false);
    if (m_Open)
        return; // the author kept the open project: no batch

    // The batch state is taken over only once the run really starts.
    m_Aborted = false;
    m_BatchLog = writeLog;
    m_PowerOff = turnOff;
    m_BatchLogPath = m_ApplicationDir + QStringLiteral("batch.log");
    m_BatchList = projects;
    m_BatchLogError.clear();

    if (m_BatchLog)
        WriteTextFile(m_BatchLogPath, tr("batch publish started", "log") + QLatin1Char(' ')
                                          + BatchTime(started) + QStringLiteral("\n\n"));

    BatchStep(true);
}

void CCore::BatchStep(bool first)
{
    m_BatchStepCounter = first ? 0 : m_BatchStepCounter + 1;
    if (first)
        m_BatchPublished = 0;
    // A project whose generator could not be started (it did not load, or its
    // publish run failed before the generator) has no generator end to take
    // the next step, so the next project follows at once.
    while (!m_Aborted && m_BatchStepCounter < m_BatchList.size()) {
        if (BatchPublishProject(m_BatchList.at(m_BatchStepCounter)))
            return; // the generator's end takes the next step
        ++m_BatchStepCounter;
    }
    EndBatch();
}

bool CCore::BatchPublishProject(const QString& path)
{
    if (m_BatchLog)
        AppendTextFile(m_BatchLogPath, QStringLiteral(" * ") + tr("project", "log")
                                           + QStringLiteral(": ") + path + QLatin1Char('\n'));

    // Nobody is there to answer a box: the reason goes to the logs and the
    // run goes on with the next project.
    QString reason;
    if (!LoadAndRemember(path, &reason)) {
        if (m_BatchLog)
            AppendTextFile(m_BatchLogPath, tr("ERR- loading failed", "log") + QLatin1Char('\n')
                                               + QStringLiteral("   - ") + reason
                                               + QLatin1Char('\n'));
        return false;
    }

    if (m_BatchLog)
        AppendTextFile(m_BatchLogPath,
                       QStringLiteral("   - ") + tr("loaded", "log") + QLatin1Char('\n'));
    m_Batch = true;
    Publish(true);
    // The run is going on only when its progress window is up and the
    // generator has started; a run that failed earlier has already cleaned up.
    const bool generating =
        m_ProgressDialog && m_GeneratorProcess && m_GeneratorProcess->IsRunning();
    if (!generating)
        m_Batch = false; // a later single publish must ask its question again
    if (m_BatchLog)
        AppendTextFile(m_BatchLogPath,
                       QStringLiteral("   - ") + tr("published", "log") + QLatin1Char('\n'));
    if (CloseProject(true) && m_BatchLog)
        AppendTextFile(m_BatchLogPath,
                       QStringLiteral("   - ") + tr("closed", "log") + QLatin1Char('\n'));
    return generating;
}

void CCore::EndBatch()
{
    // After a single publish or preview there is no batch to end.
    if (!m_BatchLogPath.isEmpty()) {
        if (m_Aborted)
            AppendTextFile(m_BatchLogPath, QStringLiteral(" *** ")
                                               + tr("batch publish aborted by user.", "log")
                                               + QStringLiteral("\n\n"));
        if (m_BatchLog)
            AppendTextFile(m_BatchLogPath, tr("batch publish ended", "log") + QLatin1Char(' ')
                                               + BatchTime(QDateTime::currentDateTime())
                                               + QStringLiteral("\n\n"));
        // The author who aborted is at the computer: it stays on.
        const bool powerOff = m_PowerOff && !m_Aborted;
        // A run ends once: a stray step later must neither log nor power off.
        m_PowerOff = false;
        const QString batchLogPath = m_BatchLogPath;
        m_BatchLogPath.clear();
        if (powerOff) {
            ShutDownComputer();
        } else {
            // The end says how many projects were published, and where to
            // read about the others, when not all of them were.
            QString text = tr("Batch publishing ended.", "dialog");
            bool warn = false;
            const int total = int(m_BatchList.size());
            if (m_BatchPublished < total) {
                text += QStringLiteral("\n\n")
                        + tr("%1 of %2 projects were published.", "dialog")
                              .arg(m_BatchPublished)
                              .arg(total);
                if (m_BatchLog && m_BatchLogError.isEmpty())
                    text += QLatin1Char('\n')
                            + tr("The batch log says what became of the others:\n%1", "dialog")
                                  .arg(QDir::toNativeSeparators(batchLogPath));
                warn = true;
            }
            if (!m_BatchLogError.isEmpty()) {
                text += QStringLiteral("\n\n")
                        + tr("The batch log could not be written completely:\n%1\n\n%2",
                             "dialog")
                              .arg(QDir::toNativeSeparators(batchLogPath), m_BatchLogError);
                warn = true;
            }
            if (warn)
                CUserDialogs::Instance().Message(CUserDialogs::IconWarning,
                                                 tr("Batch publish", "dialog"), text);
            else
                CUserDialogs::Instance().Information(tr("Batch publish", "dialog"), text);
        }
        m_BatchLogError.clear();
    }
    m_BatchLog = false;
}

void CCore::ShutDownComputer()
{
    int errorCode = 0;
    switch (CPowerOff::Instance().PowerOff(&errorCode)) {
    case CPowerOff::Requested:
        break;
    case CPowerOff::PrivilegeRefused:
        CUserDialogs::Instance().Error(tr("Error", "error dialog"),
                                       tr("Could not exit Windows", "error dialog")
                                           + QStringLiteral(" (")
                                           + tr("privilege error", "error dialog")
                                           + QLatin1Char(')'));
        break;
    case CPowerOff::RequestRefused:
        CUserDialogs::Instance().Error(tr("Error", "error dialog"),
                                       tr("Could not exit Windows", "error dialog")
                                           + QStringLiteral("\n\n") + QStringLiteral("error ")
                                           + QString::number(errorCode));
        break;
    }
}
