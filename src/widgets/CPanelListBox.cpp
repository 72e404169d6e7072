/*
 * Gives both panel lists their shared look and behaviour in the constructor, and swallows double
 * clicks.
 */
#include "widgets/CPanelListBox.h"

#include "widgets/CPanelRowDelegate.h"

#include <QMouseEvent>

CPanelListBox::CPanelListBox(QWidget* parent)
    : QListWidget(parent)
{
    // Parented to the list, so the delegate is destroyed with it.
    setItemDelegate(new CPanelRowDelegate(this));
    setMinimumSize(0, 40);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
}

void CPanelListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Accepted and nothing else, so no extra press or activation follows.
    event->accept();
}
