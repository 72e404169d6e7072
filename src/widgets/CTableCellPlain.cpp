/*
 * Builds a never-editable plain cell from a text and a picture.
 */
#include "widgets/CTableCellPlain.h"

CTableCellPlain::CTableCellPlain(const QString& text, const QPixmap& picture)
    : CTableCell(LINE_PLAIN, EditNever)
{
    setText(text);
    SetPicture(picture);
}
