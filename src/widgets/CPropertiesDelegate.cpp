/*
 * Hands painting and editing of the property table's cells to the CTableCell objects behind them,
 * and uses the standard delegate for any other item. Editors come from the cell, and their content
 * goes back through the cell's setContentFromEditor rather than through the model. The event
 * filter ends an edit on Enter or Return itself, then makes the value column of the next visible
 * row current, which opens that row's editor.
 */
#include "widgets/CPropertiesDelegate.h"

#include "widgets/CPropertiesTable.h"
#include "widgets/CTableCell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

CPropertiesDelegate::CPropertiesDelegate(CPropertiesTable* table)
    : QStyledItemDelegate(table)
    , m_Table(table)
{
}

CTableCell* CPropertiesDelegate::Cell(const QModelIndex& index) const
{
    // Invalid indexes, and items that are not CTableCell objects, give nullptr.
    return index.isValid() ? m_Table->Cell(index.row(), index.column()) : nullptr;
}

void CPropertiesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    if (const CTableCell* cell = Cell(index)) {
        QStyleOptionViewItem cellOption(option);
        // The cell draws with the table's font, not with the font the option carries.
        cellOption.font = m_Table->font();
        cell->paint(painter, cellOption);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

QWidget* CPropertiesDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const
{
    CTableCell* cell = Cell(index);
    // Returning nullptr leaves the cell without an editor even when the view asks for one.
    if (!cell || cell->EditType() != CTableCell::EditWhenCurrent)
        return nullptr;
    return cell->createEditor(parent);
}

void CPropertiesDelegate::setEditorData(QWidget*, const QModelIndex&) const
{
    // Each cell fills its editor when it creates it.
}

void CPropertiesDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                       const QModelIndex& index) const
{
    if (CTableCell* cell = Cell(index))
        cell->setContentFromEditor(editor);
}

void CPropertiesDelegate::updateEditorGeometry(QWidget* editor,
                                               const QStyleOptionViewItem& option,
                                               const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool CPropertiesDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);

    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The row is read before committing, because the write-back may rebuild the sheet; the
            // guards below tell whether the table and the editor still exist afterwards.
            const int row = m_Table->currentRow();
            QPointer<CPropertiesTable> table(m_Table);
            QPointer<QWidget> guard(editor);
            emit commitData(editor);
            if (guard)
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // On to the value cell of the next visible row, as a table does.
            if (table && row >= 0) {
                for (int next = row + 1; next < table->rowCount(); ++next) {
                    if (!table->isRowHidden(next)) {
                        table->setCurrentCell(next, 1);
                        break;
                    }
                }
            }
            // The key is consumed here, so it never reaches the editor or the base filter.
            return true;
        }
    }
    // A dialog that an editor runs (a file dialog) takes the focus: the edit
    // goes on meanwhile.
    if (event->type() == QEvent::FocusOut && QApplication::activeModalWidget())
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}
