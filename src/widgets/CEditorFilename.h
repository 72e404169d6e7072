#pragma once

#include "document/DocumentTypes.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

// Editor of a file cell: a line edit and a "..." button that runs a file
// dialog with the filter of the cell.
class CEditorFilename : public QWidget
{
    Q_OBJECT

public:
    CEditorFilename(QWidget* parent, TFileFilter filter);

    QLineEdit* LineEdit() const { return m_LineEdit; }
    QToolButton* Button() const { return m_Button; }
    TFileFilter Filter() const { return m_Filter; }
    void SetFilter(TFileFilter filter) { m_Filter = filter; }

    // The file-dialog filter text of a TFileFilter value.
    static QString FilterText(qint32 filter);

signals:
    void ValueChanged();

public slots:
    // Runs the file dialog in the current directory; when a file is chosen
    // it becomes the line edit's text, the directory the dialog showed
    // becomes the current directory, and ValueChanged() is emitted.
    void SltButtonFileClick();

private:
    QLineEdit* m_LineEdit = nullptr;
    QToolButton* m_Button = nullptr;
    TFileFilter m_Filter = FILTER_NONE;
};
