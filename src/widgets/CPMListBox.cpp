/*
 * Turns a left press, or a context request made with the mouse, into one pick. The row under the
 * point gets the current flag, every other row loses it, and OpenPage is emitted with that row.
 */
#include "widgets/CPMListBox.h"

#include "widgets/CPMListBoxItem.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

CPMListBox::CPMListBox(QWidget* parent)
    : CPanelListBox(parent)
{
}

CPMListBoxItem* CPMListBox::Row(int index) const
{
    // The cast relies on every row being a CPMListBoxItem; out-of-range indexes give null from
    // item.
    return static_cast<CPMListBoxItem*>(item(index));
}

void CPMListBox::SetCurrentRow(CPMListBoxItem* row)
{
    // Clearing every flagged row, not just the first found, leaves at most one current row
    // afterwards.
    for (int i = 0; i < count(); ++i) {
        CPMListBoxItem* other = Row(i);
        if (other->IsCurrent())
            other->SetCurrent(false);
    }
    if (row)
        row->SetCurrent(true);
}

void CPMListBox::mousePressEvent(QMouseEvent* event)
{
    // Accepted for every button, so QListWidget's own press handling never runs.
    event->accept();
    if (event->button() == Qt::LeftButton)
        PickRowAt(event->position().toPoint());
}

void CPMListBox::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu asked for from the keyboard acts on the current row as it is.
    if (event->reason() == QContextMenuEvent::Mouse)
        PickRowAt(event->pos());
    // Ignoring passes the event on to the parent panel, which opens the menu.
    event->ignore();
}

void CPMListBox::PickRowAt(const QPoint& position)
{
    auto* row = static_cast<CPMListBoxItem*>(itemAt(position));
    if (!row)
        return;
    SetCurrentRow(row);
    emit OpenPage(row);
}
