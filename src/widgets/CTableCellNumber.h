#pragma once

#include "widgets/CTableCell.h"
#include "widgets/SNumberRecord.h"

// An integer or real number with its range, shown and edited with 6
// significant digits.
class CTableCellNumber : public CTableCell
{
public:
    explicit CTableCellNumber(const SNumberRecord& record, TEditType editType = EditWhenCurrent);

    QWidget* createEditor(QWidget* parent) override;
    void setContentFromEditor(QWidget* editor) override;

    const SNumberRecord& Record() const { return m_Record; }
    double Value() const { return m_Record.m_Value; }
    // Sets the number only; the shown text stays.
    void SetValue(double value) { m_Record.m_Value = value; }
    // Sets the number and the shown text, and the text of an open editor.
    void SetValueAndText(double value, const QString& text);

    // The 6-significant-digit form in which numbers are shown and edited.
    static QString FormatNumber(double value);

private:
    // The value within the record's range; NaN gives 0, and a record whose
    // minimum lies above its maximum sets no limit.
    double LimitedToRange(double value) const;

    SNumberRecord m_Record;
};
