#pragma once

#include <QDialog>

class QLabel;

// The window shown while a project loads or is published: a message, the
// current step and a detail line, each repainted at once when set, so the
// texts show while the caller keeps the GUI thread busy. Escape does not
// close it; it emits Abort() instead.
//
// The labels start 400 pixels wide. A longer line (a file name, a path in
// the generator's output) widens the dialog up to the screen's width; a line
// still too long is shortened in the middle, keeping its start and its file
// name, and the label's tool tip holds the whole text.
//
// Callers create it modal, without a close box, for example with the flags
// Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, call show()
// and delete it when their work is done.
class CProgressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CProgressDialog(QWidget* parent = nullptr, const char* name = nullptr,
                             bool modal = false, Qt::WindowFlags flags = {});

    void SetCaption(const QString& text);
    void SetMessage(const QString& text);
    void SetStep(const QString& text);
    void SetDetail(const QString& text);

signals:
    void Abort();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ShowText(QLabel* label, const QString& text);
    void ShowWithin(QLabel* label);
    bool FitWidth();
    int WidestAllowed() const;

    QLabel* m_Message = nullptr;
    QLabel* m_Step = nullptr;
    QLabel* m_Detail = nullptr;
};
