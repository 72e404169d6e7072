/*
 * Stores a number and a text; the cell is never edited and sets no text itself.
 */
#include "widgets/CTableCellExtra.h"

CTableCellExtra::CTableCellExtra(int number, const QString& extra)
    : CTableCell(LINE_EXTRA, EditNever)
    , m_Number(number)
    , m_Extra(extra)
{
}
