#pragma once

#include <QStyledItemDelegate>

class CPropertiesTable;
class CTableCell;

// Hands painting and editing of the sheet's cells to the cells themselves,
// and ends an edit on Enter or Return with whatever the editor holds, also
// text that its validator does not accept, moving on to the next row.
class CPropertiesDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CPropertiesDelegate(CPropertiesTable* table);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    CTableCell* Cell(const QModelIndex& index) const;

    CPropertiesTable* m_Table;
};
