#include "widgets/CTableCellText.h"

#include "widgets/CEditorText.h"

#include <QLineEdit>

CTableCellText::CTableCellText(const QString& text, TEditType editType)
    : CTableCell(LINE_TEXT, editType)
    , m_KeptText(text)
{
    setText(text);
}

QWidget* CTableCellText::createEditor(QWidget* parent)
{
    auto* editor = new CEditorText(parent);
    editor->LineEdit()->setText(m_KeptText);
    SetEditor(editor);
    connect(editor, &CEditorText::ValueChanged, this, &CTableCellText::SltEditorChanged);
    return editor;
}

void CTableCellText::setContentFromEditor(QWidget* editor)
{
    auto* textEditor = qobject_cast<CEditorText*>(editor);
    if (!textEditor) {
        CTableCell::setContentFromEditor(editor);
        return;
    }
    setText(textEditor->LineEdit()->text());
    m_KeptText = text();
    CallBack();
}

void CTableCellText::SltEditorChanged()
{
    // The write-back may have the sheet rebuilt, and this cell deleted.
    QPointer<CTableCellText> self(this);
    setContentFromEditor(Editor());
    if (self)
        emit DoValueChanged();
}
