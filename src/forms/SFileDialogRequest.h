#pragma once

#include <QString>
#include <QStringList>

// What a file or directory dialog is asked to show. Every field may stay at
// its default.
struct SFileDialogRequest
{
    // Window caption; empty keeps the dialog's own.
    QString m_Caption;
    // Directory the dialog opens in; empty opens the process's current directory.
    QString m_Directory;
    // File selected when the dialog opens (a name in m_Directory or a full path).
    QString m_Selection;
    // Name filters such as "Projects (*.zkp)", the first one selected.
    QStringList m_Filters;
    // Detail view (size, type and date columns) instead of the list view.
    bool m_DetailView = false;
    // Ask before an existing file is chosen for saving. The application asks
    // its own questions where it needs them, so the dialog does not by default.
    bool m_ConfirmOverwrite = false;
};
