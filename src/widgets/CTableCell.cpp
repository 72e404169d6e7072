/*
 * The base cell of the property sheet holds the cell's kind, edit type, read-only state, picture
 * and write-back callback, and paints itself with the sheet's colours. Subclasses supply editors
 * and read them back; the base makes no editor and reads back only a QLineEdit.
 */
#include "widgets/CTableCell.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionViewItem>

CTableCell::CTableCell(TLineKind kind, TEditType editType)
    : m_Kind(kind)
{
    SetEditType(editType);
}

CTableCell::~CTableCell() = default;

QWidget* CTableCell::createEditor(QWidget*)
{
    return nullptr;
}

void CTableCell::setContentFromEditor(QWidget* editor)
{
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
        setText(lineEdit->text());
}

void CTableCell::SetEditType(TEditType editType)
{
    m_EditType = editType;
    Qt::ItemFlags itemFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_EditType == EditWhenCurrent)
        itemFlags |= Qt::ItemIsEditable;
    setFlags(itemFlags);
}

void CTableCell::SetCallback(TValueChangedCallback callback, CTableItem* context)
{
    m_Callback = callback;
    m_Context = context;
}

void CTableCell::CallBack()
{
    if (m_Callback)
        m_Callback(m_Context);
}

void CTableCell::SetPicture(const QPixmap& picture)
{
    m_Picture = picture;
    // Any change of the item's data has the table repaint the cell.
    setData(Qt::UserRole, picture.cacheKey());
}

void CTableCell::SetReadOnly(bool readOnly)
{
    m_ReadOnly = readOnly;
    // The value is stored as item data too, so a change repaints the cell.
    setData(Qt::UserRole + 1, readOnly);
}

QColor CTableCell::BaseColor(bool readOnly)
{
    return readOnly ? QColor(0xCC, 0xCC, 0xCC) : QColor(0xDA, 0xEA, 0xFA);
}

QColor CTableCell::HighlightColor(bool readOnly)
{
    return readOnly ? QColor(0xDD, 0xDD, 0xDD) : QColor(0xFA, 0xEA, 0xDA);
}

Qt::Alignment CTableCell::alignment() const
{
    bool number = false;
    const QString shown = text();
    // For example, "42" reads as an int and "3.5" as a double, so both are right-aligned; "" and
    // "abc" are left-aligned.
    shown.toInt(&number);
    if (!number)
        shown.toDouble(&number);
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void CTableCell::paint(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const QRect rect = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(rect, selected ? HighlightColor(m_ReadOnly) : BaseColor(m_ReadOnly));
    int x = rect.x();
    if (!m_Picture.isNull()) {
        painter->drawPixmap(x, rect.y() + (rect.height() - m_Picture.height()) / 2, m_Picture);
        x += m_Picture.width() + 2;
    }
    const QString shown = text();
    if (!shown.isEmpty()) {
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        // In a 100-pixel cell at x 0 with no picture, the text gets x 2 and width 96; a 16-pixel
        // picture moves it to x 20 with width 78.
        const QRect textRect(x + 2, rect.y(), rect.right() - x - 3, rect.height());
        painter->drawText(textRect, int(alignment()), shown);
    }
    painter->restore();
}
