#pragma once

#include <QTableWidget>

// The chapter table of the chapters editor: one text column, one row per
// chapter, single-row selection. Ctrl+Up and Ctrl+Down swap the current row
// with its neighbour and report it through RowsSwapped; while they do, the
// notify flag is off so that the editor ignores the selection changes.
class CCETable : public QTableWidget
{
    Q_OBJECT

public:
    explicit CCETable(QWidget* parent = nullptr);

    // Clears the selection and selects the single cell (row, 0), making it
    // current. Rows out of range only clear the selection.
    void SelectRow(int row);
    bool Notify() const { return m_Notify; }

signals:
    void RowsSwapped(int from, int to);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SwapRows(int a, int b);

    bool m_Notify = true;
};
