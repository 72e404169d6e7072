#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A child process to start: the program and its arguments (never a shell
// command line), its working directory and its whole environment.
struct SProcessCommand
{
    QString m_Program;
    QStringList m_Arguments;
    QString m_WorkingDirectory;
    QProcessEnvironment m_Environment;
};
