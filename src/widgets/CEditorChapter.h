#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Editor of a chapter cell: the chapter name (not editable here) and a "..."
// button that asks for the chapters to be edited.
class CEditorChapter : public QWidget
{
    Q_OBJECT

public:
    explicit CEditorChapter(QWidget* parent);

    QLineEdit* LineEdit() const { return m_LineEdit; }
    QToolButton* Button() const { return m_Button; }

signals:
    void ValueChanged();
    void DoEditChapters(const QString& chapterName);

private slots:
    void SltButtonChapterClick();

private:
    QLineEdit* m_LineEdit = nullptr;
    QToolButton* m_Button = nullptr;
};
