#pragma once

#include "document/DocumentTypes.h"
#include "widgets/CEditorLineButton.h"

// Editor of a file cell: a line edit and a "..." button that runs a file
// dialog with the filter of the cell.
class CEditorFilename : public CEditorLineButton
{
    Q_OBJECT

public:
    CEditorFilename(QWidget* parent, TFileFilter filter);

    TFileFilter Filter() const { return m_Filter; }
    void SetFilter(TFileFilter filter) { m_Filter = filter; }

    // The file-dialog filter text of a TFileFilter value.
    static QString FilterText(qint32 filter);

public slots:
    // Runs the file dialog in the current directory; when a file is chosen
    // it becomes the line edit's text, the directory the dialog showed
    // becomes the current directory, and ValueChanged() is emitted.
    void SltButtonFileClick();

private:
    TFileFilter m_Filter = FILTER_NONE;
};
