#include "widgets/CTableCellFilename.h"

#include "widgets/CEditorFilename.h"

#include <QLineEdit>

CTableCellFilename::CTableCellFilename(const QString& fileName, TFileFilter filter,
                                       TEditType editType)
    : CTableCell(LINE_FILENAME, editType)
    , m_KeptText(fileName)
    , m_Filter(filter)
{
    setText(fileName);
}

QWidget* CTableCellFilename::createEditor(QWidget* parent)
{
    auto* editor = new CEditorFilename(parent, m_Filter);
    editor->LineEdit()->setText(m_KeptText);
    SetEditor(editor);
    connect(editor, &CEditorFilename::ValueChanged, this, &CTableCellFilename::SltEditorChanged);
    return editor;
}

void CTableCellFilename::setContentFromEditor(QWidget* editor)
{
    auto* fileEditor = qobject_cast<CEditorFilename*>(editor);
    if (!fileEditor) {
        CTableCell::setContentFromEditor(editor);
        return;
    }
    setText(fileEditor->LineEdit()->text());
    m_KeptText = text();
    CallBack();
}

void CTableCellFilename::SetFilter(TFileFilter filter)
{
    m_Filter = filter;
    if (auto* editor = qobject_cast<CEditorFilename*>(Editor()))
        editor->SetFilter(filter);
}

void CTableCellFilename::SltEditorChanged()
{
    QPointer<CTableCellFilename> self(this);
    setContentFromEditor(Editor());
    if (self)
        emit DoValueChanged();
}
