#pragma once

#include "forms/SFileDialogRequest.h"

#include <QString>
#include <QStringList>

// The one road through which the application asks the author something in a
// blocking dialog: questions, message boxes and file or directory dialogs.
// The application uses the widget dialogs (CWidgetDialogs); tests install a
// scripted implementation (CScriptedDialogs) so no modal loop ever runs.
class CUserDialogs
{
public:
    enum TIcon
    {
        IconNone,
        IconInformation,
        IconWarning,
        IconCritical,
        IconQuestion
    };

    enum TFileMode
    {
        FileOpen,      // one existing file
        FileSave,      // any file name, existing or not
        FileDirectory  // one existing directory
    };

    virtual ~CUserDialogs() = default;

    // Asks a question with the given button texts, in this order, and returns
    // the index of the chosen button; escapeButton when the box is dismissed
    // (Escape or its close box), or -1 when escapeButton is -1.
    virtual int Ask(TIcon icon, const QString& caption, const QString& text,
                    const QStringList& buttons, int defaultButton = 0,
                    int escapeButton = -1) = 0;

    // Shows a message box with a single OK button.
    virtual void Message(TIcon icon, const QString& caption, const QString& text) = 0;

    // Runs a file or directory dialog; returns the chosen path, empty when
    // cancelled. When shownDirectory is given it receives the directory the
    // dialog showed last, also when cancelled.
    virtual QString ChooseFile(TFileMode mode, const SFileDialogRequest& request,
                               QString* shownDirectory = nullptr) = 0;

    // Shorthands.
    void Information(const QString& caption, const QString& text)
    {
        Message(IconInformation, caption, text);
    }
    void Error(const QString& caption, const QString& text)
    {
        Message(IconCritical, caption, text);
    }
    QString OpenFileName(const SFileDialogRequest& request, QString* shownDirectory = nullptr)
    {
        return ChooseFile(FileOpen, request, shownDirectory);
    }
    QString SaveFileName(const SFileDialogRequest& request, QString* shownDirectory = nullptr)
    {
        return ChooseFile(FileSave, request, shownDirectory);
    }
    QString DirectoryName(const SFileDialogRequest& request, QString* shownDirectory = nullptr)
    {
        return ChooseFile(FileDirectory, request, shownDirectory);
    }

    // The process-wide implementation: the widget dialogs unless another one
    // was installed.
    static CUserDialogs& Instance();
    // Installs dialogs (not owned; nullptr restores the widget dialogs) and
    // returns what was installed before, nullptr for the widget dialogs.
    static CUserDialogs* SetInstance(CUserDialogs* dialogs);
};
