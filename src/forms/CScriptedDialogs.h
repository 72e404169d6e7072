#pragma once

#include "forms/CUserDialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

// Dialogs that answer from a script instead of asking anyone: tests queue the
// answers, run the code under test and then read what was asked. While it
// exists it is the process's dialogs (CUserDialogs::Instance()); its
// destructor puts back what was installed before.
//
// A question without a queued answer is dismissed (it returns its escape
// button, or -1) and a file dialog without one is cancelled; both are counted
// in UnansweredCount().
class CScriptedDialogs : public CUserDialogs
{
public:
    enum TKind
    {
        KindQuestion,
        KindMessage,
        KindFile
    };

    // One dialog that was asked for, with everything it was asked with.
    struct SAsked
    {
        TKind m_Kind = KindQuestion;
        TIcon m_Icon = IconNone;
        QString m_Caption;
        QString m_Text;
        QStringList m_Buttons;
        int m_DefaultButton = -1;
        int m_EscapeButton = -1;
        TFileMode m_FileMode = FileOpen;
        SFileDialogRequest m_Request;
    };

    explicit CScriptedDialogs(bool install = true);
    ~CScriptedDialogs() override;
    CScriptedDialogs(const CScriptedDialogs&) = delete;
    CScriptedDialogs& operator=(const CScriptedDialogs&) = delete;

    // Queues the answer of the next question: the button of that index.
    void AnswerQuestion(int buttonIndex);
    // Queues the answer of the next question: the button with that text
    // (-1 when the question has no such button).
    void AnswerQuestion(const QString& buttonText);
    // Queues the answer of the next file dialog: path chosen (empty cancels);
    // shownDirectory is the directory the dialog reports having shown, by
    // default the directory of path (the start directory when cancelled).
    void AnswerFile(const QString& path, const QString& shownDirectory = QString());

    // Everything asked so far, oldest first, and the last one.
    const QList<SAsked>& Asked() const { return m_Asked; }
    SAsked LastAsked() const { return m_Asked.isEmpty() ? SAsked() : m_Asked.last(); }
    // Number of questions and file dialogs that found no queued answer.
    int UnansweredCount() const { return m_Unanswered; }
    // Answers queued but not used yet.
    int PendingCount() const { return m_Questions.size() + m_Files.size(); }
    void Clear();

    int Ask(TIcon icon, const QString& caption, const QString& text,
            const QStringList& buttons, int defaultButton = 0,
            int escapeButton = -1) override;
    void Message(TIcon icon, const QString& caption, const QString& text) override;
    QString ChooseFile(TFileMode mode, const SFileDialogRequest& request,
                       QString* shownDirectory = nullptr) override;

private:
    struct SQuestionAnswer
    {
        int m_Index = -1;
        QString m_Text;
        bool m_ByText = false;
    };
    struct SFileAnswer
    {
        QString m_Path;
        QString m_ShownDirectory;
    };

    QQueue<SQuestionAnswer> m_Questions;
    QQueue<SFileAnswer> m_Files;
    QList<SAsked> m_Asked;
    int m_Unanswered = 0;
    bool m_Installed = false;
    CUserDialogs* m_Previous = nullptr;
};
