#include "forms/CScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>

CScriptedDialogs::CScriptedDialogs(bool install)
    : m_Installed(install)
{
    // Only an installing instance remembers the previous dialogs, so a non-installing one never
    // touches the global on destruction.
    if (m_Installed)
        m_Previous = CUserDialogs::SetInstance(this);
}

CScriptedDialogs::~CScriptedDialogs()
{
    if (m_Installed)
        CUserDialogs::SetInstance(m_Previous);
}

void CScriptedDialogs::AnswerQuestion(int buttonIndex)
{
    SQuestionAnswer answer;
    answer.m_Index = buttonIndex;
    m_Questions.enqueue(answer);
}

void CScriptedDialogs::AnswerQuestion(const QString& buttonText)
{
    SQuestionAnswer answer;
    answer.m_Text = buttonText;
    answer.m_ByText = true;
    m_Questions.enqueue(answer);
}

void CScriptedDialogs::AnswerFile(const QString& path, const QString& shownDirectory)
{
    m_Files.enqueue({path, shownDirectory});
}

void CScriptedDialogs::Clear()
{
    // Resets queues, record and counter but leaves the installation as it is.
    m_Questions.clear();
    m_Files.clear();
    m_Asked.clear();
    m_Unanswered = 0;
}

int CScriptedDialogs::Ask(TIcon icon, const QString& caption, const QString& text,
                          const QStringList& buttons, int defaultButton, int escapeButton)
{
    SAsked asked;
    asked.m_Kind = KindQuestion;
    asked.m_Icon = icon;
    asked.m_Caption = caption;
    asked.m_Text = text;
    asked.m_Buttons = buttons;
    asked.m_DefaultButton = defaultButton;
    asked.m_EscapeButton = escapeButton;
    m_Asked.append(asked);

    // No queued answer: with buttons {Yes, No} and escapeButton 1 this returns 1; with
    // escapeButton -1 or 5 it returns -1.
    if (m_Questions.isEmpty()) {
        ++m_Unanswered;
        return escapeButton >= 0 && escapeButton < buttons.size() ? escapeButton : -1;
    }
    const SQuestionAnswer answer = m_Questions.dequeue();
    // The answer is consumed even when its text or index matches no button; the result is then -1.
    if (answer.m_ByText)
        return buttons.indexOf(answer.m_Text);
    return answer.m_Index >= 0 && answer.m_Index < buttons.size() ? answer.m_Index : -1;
}

void CScriptedDialogs::Message(TIcon icon, const QString& caption, const QString& text)
{
    SAsked asked;
    asked.m_Kind = KindMessage;
    asked.m_Icon = icon;
    asked.m_Caption = caption;
    asked.m_Text = text;
    m_Asked.append(asked);
}

QString CScriptedDialogs::ChooseFile(TFileMode mode, const SFileDialogRequest& request,
                                     QString* shownDirectory)
{
    SAsked asked;
    asked.m_Kind = KindFile;
    asked.m_Caption = request.m_Caption;
    asked.m_FileMode = mode;
    asked.m_Request = request;
    m_Asked.append(asked);

    // Same start directory the widget dialogs use, so a cancelled answer reports the place a real
    // dialog would have shown.
    const QString startDirectory =
        request.m_Directory.isEmpty() ? QDir::currentPath() : request.m_Directory;
    SFileAnswer answer;
    if (m_Files.isEmpty())
        ++m_Unanswered;
    else
        answer = m_Files.dequeue();

    // Example: AnswerFile("/a/b.png") in FileOpen mode reports "/a", in FileDirectory mode the
    // path itself; an empty path reports the start directory.
    if (shownDirectory) {
        if (!answer.m_ShownDirectory.isEmpty())
            *shownDirectory = answer.m_ShownDirectory;
        else if (answer.m_Path.isEmpty())
            *shownDirectory = startDirectory;
        else if (mode == FileDirectory)
            *shownDirectory = answer.m_Path;
        else
            *shownDirectory = QFileInfo(answer.m_Path).path();
    }
    return answer.m_Path;
}
