#pragma once

#include <QStyledItemDelegate>

class QListWidget;

// Paints the rows of the pages manager and of the objects manager: a framed
// band 20 pixels high at the bottom of a 24-pixel row, warm when the row's
// flag is set (the current page, a selected object), cool otherwise, with the
// row's text in black. The list draws no highlight of its own; the rows carry
// their text and flag in the roles below and keep Qt's display text empty.
class CPanelRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum TRole
    {
        RowTextRole = Qt::UserRole + 1, // QString shown in the row
        RowFlagRole = Qt::UserRole + 2  // bool: current page / selected object
    };

    static constexpr int RowHeight = 24;

    explicit CPanelRowDelegate(QListWidget* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The width of a row: the list's width less its vertical scroll bar, less 8.
    static int RowWidth(const QListWidget* list);

    // Fill and frame colours of a row with the given flag.
    static QColor FillColor(bool flag);
    static QColor FrameColor(bool flag);

private:
    QListWidget* m_List;
};
