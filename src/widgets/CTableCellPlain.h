#pragma once

#include "widgets/CTableCell.h"

// A cell that shows a text and a picture and is never edited: every name
// cell, and the value cell of plain rows.
class CTableCellPlain : public CTableCell
{
public:
    CTableCellPlain(const QString& text, const QPixmap& picture);
};
