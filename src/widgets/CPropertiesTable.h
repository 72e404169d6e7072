#pragma once

#include <QTableWidget>

class CTableCell;

// The table of the property sheet. Editable value cells open their editor as
// soon as they become current; presses report the pressed cell with the
// position in content coordinates (the expand zone of a row is x < 20).
class CPropertiesTable : public QTableWidget
{
    Q_OBJECT

public:
    explicit CPropertiesTable(QWidget* parent);

    CTableCell* Cell(int row, int column) const;
    // Opens the editor of the current cell when it is edited when current.
    void EditCurrentCell();

signals:
    void CellPressed(int row, int column, int button, const QPoint& position);
    void CurrentCellMoved(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};
