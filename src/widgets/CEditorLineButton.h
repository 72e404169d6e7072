#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Common part of the cell editors made of a line edit and a "..." button:
// both in a margin-less grid (the line edit in column 0, the button in
// column 2), the line edit taking the focus. The object name is given; the
// layout's is the object name followed by "Layout". The kind connects the
// button and emits ValueChanged() when it changed the text.
class CEditorLineButton : public QWidget
{
    Q_OBJECT

public:
    QLineEdit* LineEdit() const { return m_LineEdit; }
    QToolButton* Button() const { return m_Button; }

signals:
    void ValueChanged();

protected:
    CEditorLineButton(QWidget* parent, const QString& name);

    QLineEdit* m_LineEdit = nullptr;
    QToolButton* m_Button = nullptr;
};
