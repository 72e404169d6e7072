#pragma once

#include "document/DocumentTypes.h"
#include "widgets/CTableCell.h"

// A file name with the filter its file dialog offers.
class CTableCellFilename : public CTableCell
{
    Q_OBJECT

public:
    CTableCellFilename(const QString& fileName, TFileFilter filter,
                       TEditType editType = EditWhenCurrent);

    QWidget* createEditor(QWidget* parent) override;
    void setContentFromEditor(QWidget* editor) override;

    QString KeptText() const { return m_KeptText; }
    void SetKeptText(const QString& text) { m_KeptText = text; }
    TFileFilter Filter() const { return m_Filter; }
    // Also reaches an open editor, so its next dialog offers the new filter.
    void SetFilter(TFileFilter filter);

signals:
    void DoValueChanged();

private slots:
    void SltEditorChanged();

private:
    QString m_KeptText;
    TFileFilter m_Filter;
};
