/*
 * Sets up the chapter table as a headerless single-column list with whole-row single selection,
 * and handles Ctrl+Up and Ctrl+Down itself. A swap moves the two cells with the table's signals
 * blocked, then emits RowsSwapped and selects the moved row. The notify flag is off for the whole
 * swap, so a listener that checks Notify() during the selection change can skip it.
 */
#include "chapters/CCETable.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>

CCETable::CCETable(QWidget* parent)
    : QTableWidget(0, 1, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The one column fills the visible width.
    horizontalHeader()->setStretchLastSection(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void CCETable::SelectRow(int row)
{
    clearSelection();
    // Checking the range first means model()->index is only asked for an existing row, so a row of
    // -1 or one past the end just leaves the table unselected.
    if (row < 0 || row >= rowCount())
        return;
    // ClearAndSelect with Rows selects the whole row, which is the single cell of the one column,
    // and makes it the current index.
    selectionModel()->setCurrentIndex(model()->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect
                                          | QItemSelectionModel::Rows);
}

void CCETable::SwapRows(int a, int b)
{
    // Moving items is not an edit of a chapter name: no cellChanged.
    const QSignalBlocker blocker(this);
    QTableWidgetItem* first = takeItem(a, 0);
    QTableWidgetItem* second = takeItem(b, 0);
    setItem(a, 0, second);
    setItem(b, 0, first);
}

void CCETable::keyPressEvent(QKeyEvent* event)
{
    // With no current row r is -1, so both key tests fail and the key goes to the default
    // handling. Ctrl+Up on row 0 and Ctrl+Down on the last row also keep other at -1.
    const int r = currentRow();
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    int other = -1;
    if (control && event->key() == Qt::Key_Up && r > 0)
        other = r - 1;
    else if (control && event->key() == Qt::Key_Down && r >= 0 && r < rowCount() - 1)
        other = r + 1;
    if (other < 0) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    m_Notify = false;
    SwapRows(r, other);
    // Emitted before the new row is selected, so the receiver's data already follows the swap when
    // the selection moves. Example: Ctrl+Down on row 2 gives RowsSwapped(2, 3), then row 3 is
    // selected.
    emit RowsSwapped(r, other);
    SelectRow(other);
    viewport()->update();
    m_Notify = true;
    event->accept();
}
