/*
 * Stores a font; the cell is never edited and sets no text itself.
 */
#include "widgets/CTableCellFont.h"

CTableCellFont::CTableCellFont(const QFont& font)
    : CTableCell(LINE_FONT, EditNever)
    , m_Font(font)
{
}
