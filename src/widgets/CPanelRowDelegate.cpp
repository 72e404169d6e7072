/*
 * Paints each panel row as a filled, framed band with its text, reading both from the item's
 * custom roles. Row width follows the list's width less its scroll bar, and the height is the
 * fixed RowHeight.
 */
#include "widgets/CPanelRowDelegate.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>

CPanelRowDelegate::CPanelRowDelegate(QListWidget* list)
    : QStyledItemDelegate(list)
    , m_List(list)
{
}

int CPanelRowDelegate::RowWidth(const QListWidget* list)
{
    // A list 300 wide with a 16-wide scroll bar gives 276. A narrow list can give a negative
    // width, which callers clamp to 0.
    return list->width() - list->verticalScrollBar()->width() - 8;
}

QColor CPanelRowDelegate::FillColor(bool flag)
{
    // A flagged row gets the warm fill, an unflagged row the cool one.
    return flag ? QColor(0xFA, 0xEA, 0xDA) : QColor(0xDA, 0xEA, 0xFA);
}

QColor CPanelRowDelegate::FrameColor(bool flag)
{
    const QColor fill = FillColor(flag);
    // Each channel is darkened by 0x30; 0xFA becomes 0xCA. The lowest channel is 0xDA, so no value
    // goes below zero.
    return QColor(fill.red() - 0x30, fill.green() - 0x30, fill.blue() - 0x30);
}

void CPanelRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const bool flag = index.data(RowFlagRole).toBool();
    const QString text = index.data(RowTextRole).toString();
    const int width = qMax(0, RowWidth(m_List));

    painter->save();
    // After this translation, the drawing coordinates are relative to the row's top left corner.
    painter->translate(option.rect.topLeft());
    painter->setBrush(QBrush(FillColor(flag), Qt::SolidPattern));
    painter->setPen(QPen(FrameColor(flag), 0, Qt::SolidLine));
    // An outlined rectangle covers one pixel more than its size in each
    // direction: this one covers x -1 to width + 6 and y 4 to 23, the last
    // 20 pixel rows of the row.
    painter->drawRect(-1, 4, width + 8 - 1, RowHeight - 4 - 1);
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    // Text baseline at 18, indented 8 pixels.
    painter->drawText(QPoint(8, 18), text);
    painter->restore();
}

QSize CPanelRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The style option and index are unused: every row gets the same size, which matches the
    // uniform sizes the list is set to.
    return QSize(qMax(0, RowWidth(m_List)), RowHeight);
}
