#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

// The dialog of a text cell's "..." button: a text edit with "OK", "Load"
// and "Cancel" under it. "Load" replaces the text edit's content with a text
// file; a file that cannot be read (missing, not a regular file, over
// 16 MiB) is said in an error box and changes nothing.
class CEditorTextPopup : public QDialog
{
    Q_OBJECT

public:
    explicit CEditorTextPopup(QWidget* parent);

    QTextEdit* TextEdit() const { return m_TextEdit; }

private slots:
    void SltLoad();

private:
    QTextEdit* m_TextEdit = nullptr;
    QPushButton* m_Ok = nullptr;
    QPushButton* m_Load = nullptr;
    QPushButton* m_Cancel = nullptr;
};
