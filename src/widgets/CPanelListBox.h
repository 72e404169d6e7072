#pragma once

#include <QListWidget>

// Common part of the lists of the pages and objects managers: rows painted by
// CPanelRowDelegate, at least 40 pixels high, always a vertical scroll bar
// and never a horizontal one, no Qt selection, no editing, rows of one size.
// The kinds replace the press handling; double clicks count only through
// their presses.
class CPanelListBox : public QListWidget
{
    Q_OBJECT

protected:
    explicit CPanelListBox(QWidget* parent);

    // The presses of a double click arrive as presses already; the list's own
    // handler would send a further one.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
