#pragma once

#include "widgets/CTableCellLineButton.h"

// A text value, edited in a line edit or, through its "..." button, in the
// text dialog.
class CTableCellText : public CTableCellLineButton
{
    Q_OBJECT

public:
    explicit CTableCellText(const QString& text, TEditType editType = EditWhenCurrent);

    QWidget* createEditor(QWidget* parent) override;
};
