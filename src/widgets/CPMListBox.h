#pragma once

#include "widgets/CPanelListBox.h"

class CPMListBoxItem;

// The list of the pages manager. The current page is the row whose current
// flag is set; a left click on a row makes it current and asks for its page,
// and so does a right click before the panel shows its context menu, so that
// the menu acts on the row the author pointed at.
class CPMListBox : public CPanelListBox
{
    Q_OBJECT

public:
    explicit CPMListBox(QWidget* parent = nullptr);

    // The row at the index, or null.
    CPMListBoxItem* Row(int index) const;
    // Clears the current flag of every row that has it, then sets the flag
    // of the given row (none when null).
    void SetCurrentRow(CPMListBoxItem* row);

signals:
    void OpenPage(CPMListBoxItem* row);

protected:
    // Replaces the list's own press handling: only the left button counts.
    void mousePressEvent(QMouseEvent* event) override;
    // A request made with the mouse on a row picks that row first; the event
    // then goes on to the panel, which shows the menu.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Makes the row at the viewport position current and asks for its page;
    // nothing below the last row.
    void PickRowAt(const QPoint& position);
};
