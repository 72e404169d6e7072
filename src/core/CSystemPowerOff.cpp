/*
 * Asks systemd to power the machine off and turns the result of the systemctl child process into a
 * CPowerOff outcome. A test run, a platform other than Linux, or a system without systemctl gives
 * PrivilegeRefused and no process is started. A process that fails to start, runs past its timeout
 * or ends with an error gives RequestRefused and sets errorCode. Only a normal exit with code 0
 * gives Requested.
 */
#include "core/CSystemPowerOff.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

// systemctl hands the request to systemd and returns; it does not wait for the
// shutdown itself.
constexpr int StartTimeoutMs = 5000;
constexpr int FinishTimeoutMs = 30000;

} // namespace

bool CSystemPowerOff::IsTestRun()
{
    return qEnvironmentVariableIsSet("QAZVEL_TEST_RUN");
}

CPowerOff::TOutcome CSystemPowerOff::PowerOff(int* errorCode)
{
    if (errorCode)
        *errorCode = 0;
    if (IsTestRun())
        return PrivilegeRefused;

#if defined(Q_OS_LINUX)
    const QString program = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (program.isEmpty())
        return PrivilegeRefused;

    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("--no-ask-password"), QStringLiteral("poweroff")});
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted(StartTimeoutMs)) {
        if (errorCode)
            *errorCode = static_cast<int>(process.error());
        return RequestRefused;
    }
    // If the wait runs out, the process is killed and then given up to the start timeout to end
    // before process goes out of scope.
    if (!process.waitForFinished(FinishTimeoutMs)) {
        process.kill();
        process.waitForFinished(StartTimeoutMs);
        if (errorCode)
            *errorCode = static_cast<int>(QProcess::Timedout);
        return RequestRefused;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (errorCode)
            *errorCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return RequestRefused;
    }
    return Requested;
#else
    return PrivilegeRefused;
#endif
}
