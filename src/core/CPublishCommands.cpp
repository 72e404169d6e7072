/*
 * Builds the program, arguments, working directory and environment for two publish runs: the
 * generator, started in the tools directory, and the player, started in the output directory. Each
 * gets PATH extended with the viewer's system directory when that directory is absolute. The
 * generator gets only that variable; the player gets the caller's whole environment.
 */
#include "core/CPublishCommands.h"

#include <QDir>

QString CPublishCommands::ExecutableSuffix()
{
#ifdef Q_OS_WIN
    return QStringLiteral(".exe");
#else
    return QString();
#endif
}

QString CPublishCommands::ExtendedPath(const QString& path, const QString& viewerSystemDir)
{
    // An empty or relative directory adds nothing: PATH is returned unchanged.
    if (viewerSystemDir.isEmpty() || !QDir::isAbsolutePath(viewerSystemDir))
        return path;
    if (path.isEmpty())
        return QDir::toNativeSeparators(viewerSystemDir);
    // Appended after the existing entries with the platform's list separator, so they are searched
    // first; "/usr/bin" and "/opt/v" give "/usr/bin:/opt/v" on Unix.
    return path + QDir::listSeparator() + QDir::toNativeSeparators(viewerSystemDir);
}

QProcessEnvironment CPublishCommands::GeneratorEnvironment(const QProcessEnvironment& own,
                                                           const QString& viewerSystemDir)
{
    // Starts empty: the generator sees PATH and no other variable of this process.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"),
                       ExtendedPath(own.value(QStringLiteral("PATH")), viewerSystemDir));
    return environment;
}

QProcessEnvironment CPublishCommands::PlayerEnvironment(const QProcessEnvironment& own,
                                                        const QString& viewerSystemDir)
{
    QProcessEnvironment environment = own;
    environment.insert(QStringLiteral("PATH"),
                       ExtendedPath(own.value(QStringLiteral("PATH")), viewerSystemDir));
    return environment;
}

SProcessCommand CPublishCommands::GeneratorCommand(const QString& toolsDir,
                                                   const QString& configPath,
                                                   const QString& viewerSystemDir,
                                                   const QProcessEnvironment& own)
{
    SProcessCommand command;
    // toolsDir is joined without a separator, so it must end with one.
    command.m_Program = toolsDir + QStringLiteral("vdnrc") + ExecutableSuffix();
    // The config path is wrapped in single quotes inside one argument.
    command.m_Arguments = {QStringLiteral("-v"),
                           QLatin1Char('\'') + configPath + QLatin1Char('\'')};
    command.m_WorkingDirectory = toolsDir;
    command.m_Environment = GeneratorEnvironment(own, viewerSystemDir);
    return command;
}

QString CPublishCommands::PlayerProgram(const QString& playerDir, const QString& applicationDir)
{
    const QString program = QStringLiteral("tovix") + ExecutableSuffix();
    // With no player directory, applicationDir is joined as it stands; otherwise a slash is added
    // between directory and program.
    if (playerDir.isEmpty())
        return applicationDir + program;
    return playerDir + QLatin1Char('/') + program;
}

SProcessCommand CPublishCommands::PlayerCommand(const QString& playerDir,
                                                const QString& applicationDir,
                                                const QString& file, const QString& outputDir,
                                                const QString& viewerSystemDir,
                                                const QProcessEnvironment& own)
{
    SProcessCommand command;
    command.m_Program = PlayerProgram(playerDir, applicationDir);
    command.m_Arguments = {file};
    command.m_WorkingDirectory = outputDir;
    command.m_Environment = PlayerEnvironment(own, viewerSystemDir);
    return command;
}
