#pragma once

#include "document/DocumentTypes.h"
#include "widgets/CTableCellLineButton.h"

// A file name with the filter its file dialog offers.
class CTableCellFilename : public CTableCellLineButton
{
    Q_OBJECT

public:
    CTableCellFilename(const QString& fileName, TFileFilter filter,
                       TEditType editType = EditWhenCurrent);

    QWidget* createEditor(QWidget* parent) override;

    TFileFilter Filter() const { return m_Filter; }
    // Also reaches an open editor, so its next dialog offers the new filter.
    void SetFilter(TFileFilter filter);

private:
    TFileFilter m_Filter;
};
