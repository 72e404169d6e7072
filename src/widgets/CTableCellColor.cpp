/*
 * Stores a colour; the cell is never edited and sets no text itself.
 */
#include "widgets/CTableCellColor.h"

CTableCellColor::CTableCellColor(const QColor& color)
    : CTableCell(LINE_COLOR, EditNever)
    , m_Color(color)
{
}
