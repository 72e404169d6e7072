#include "widgets/CTableCellNumber.h"

#include "widgets/CEditorNumber.h"

#include <QLineEdit>

#include <cmath>

CTableCellNumber::CTableCellNumber(const SNumberRecord& record, TEditType editType)
    : CTableCell(LINE_NUMBER, editType)
    , m_Record(record)
{
    setText(FormatNumber(m_Record.m_Value));
}

QString CTableCellNumber::FormatNumber(double value)
{
    return QString::number(value, 'g', 6);
}

QWidget* CTableCellNumber::createEditor(QWidget* parent)
{
    auto* editor = new CEditorNumber(parent, m_Record.m_Integer, m_Record.m_Minimum,
                                     m_Record.m_Maximum, m_Record.m_Decimals);
    editor->setText(FormatNumber(m_Record.m_Value));
    SetEditor(editor);
    return editor;
}

void CTableCellNumber::setContentFromEditor(QWidget* editor)
{
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (!lineEdit) {
        CTableCell::setContentFromEditor(editor);
        return;
    }
    // Any text is taken, also one the validator would refuse (Enter ends the
    // edit of an intermediate text too): no number reads as 0, and a number
    // outside the row's range stops at its nearer end.
    m_Record.m_Value = LimitedToRange(lineEdit->text().toDouble());
    setText(FormatNumber(m_Record.m_Value));
    CallBack();
}

double CTableCellNumber::LimitedToRange(double value) const
{
    if (std::isnan(value))
        return 0.0;
    if (m_Record.m_Minimum > m_Record.m_Maximum)
        return value;
    return qBound(m_Record.m_Minimum, value, m_Record.m_Maximum);
}

void CTableCellNumber::SetValueAndText(double value, const QString& text)
{
    m_Record.m_Value = value;
    setText(text);
    if (auto* lineEdit = qobject_cast<QLineEdit*>(Editor()))
        lineEdit->setText(text);
}
