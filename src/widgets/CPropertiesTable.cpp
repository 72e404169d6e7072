/*
 * The property sheet's QTableWidget. Cells never open editors from the view's triggers, only
 * through EditCurrentCell, which currentChanged calls for the newly current cell. Presses are
 * reported after the base handling, with row, column, button and a position in content
 * coordinates.
 */
#include "widgets/CPropertiesTable.h"

#include "widgets/CTableCell.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

CPropertiesTable::CPropertiesTable(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CTableCell* CPropertiesTable::Cell(int row, int column) const
{
    return dynamic_cast<CTableCell*>(item(row, column));
}

void CPropertiesTable::EditCurrentCell()
{
    const QModelIndex current = currentIndex();
    CTableCell* cell = Cell(current.row(), current.column());
    // Skips cells that are not edited when current, and cells whose editor is already open.
    if (!cell || cell->EditType() != CTableCell::EditWhenCurrent || cell->Editor())
        return;
    edit(current);
}

void CPropertiesTable::mousePressEvent(QMouseEvent* event)
{
    // The index and positions are taken before the base handler runs, because it may move the
    // current cell and let receivers rebuild the table.
    const QPoint viewportPosition = event->position().toPoint();
    const QModelIndex pressed = indexAt(viewportPosition);
    const QPoint contentPosition(viewportPosition.x() + horizontalOffset(),
                                 viewportPosition.y() + verticalOffset());
    const int button = int(event->button());
    QPointer<CPropertiesTable> self(this);
    QTableWidget::mousePressEvent(event);
    if (self && pressed.isValid())
        emit CellPressed(pressed.row(), pressed.column(), button, contentPosition);
}

void CPropertiesTable::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base ends the edit of the previous cell, taking its content.
    QTableWidget::currentChanged(current, previous);
    if (!current.isValid())
        return;
    emit CurrentCellMoved(current.row(), current.column());
    // A receiver may have moved the current cell on; only the cell that is
    // still current opens its editor.
    if (currentIndex() == current)
        EditCurrentCell();
}
