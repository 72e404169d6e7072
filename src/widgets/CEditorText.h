#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Editor of a text cell: a line edit and a "..." button that opens the text
// dialog for longer texts.
class CEditorText : public QWidget
{
    Q_OBJECT

public:
    explicit CEditorText(QWidget* parent);

    QLineEdit* LineEdit() const { return m_LineEdit; }
    QToolButton* Button() const { return m_Button; }

signals:
    void ValueChanged();

private slots:
    void SltButtonEditClick();

private:
    QLineEdit* m_LineEdit = nullptr;
    QToolButton* m_Button = nullptr;
};
