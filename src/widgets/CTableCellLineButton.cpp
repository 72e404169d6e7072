/*
 * Shared editing for cells with a line edit and a button. The editor opens on the kept text. Both
 * its change signal and the end of the edit copy the line edit's text into the shown and kept
 * text, then call back.
 */
#include "widgets/CTableCellLineButton.h"

#include "widgets/CEditorLineButton.h"

#include <QLineEdit>

CTableCellLineButton::CTableCellLineButton(TLineKind kind, TEditType editType,
                                           const QString& keptText)
    : CTableCell(kind, editType)
    , m_KeptText(keptText)
{
}

QWidget* CTableCellLineButton::AdoptEditor(CEditorLineButton* editor)
{
    editor->LineEdit()->setText(m_KeptText);
    SetEditor(editor);
    connect(editor, &CEditorLineButton::ValueChanged, this,
            &CTableCellLineButton::SltEditorChanged);
    return editor;
}

void CTableCellLineButton::setContentFromEditor(QWidget* editor)
{
    auto* lineEditor = qobject_cast<CEditorLineButton*>(editor);
    if (!lineEditor) {
        CTableCell::setContentFromEditor(editor);
        return;
    }
    setText(lineEditor->LineEdit()->text());
    // Read back from text(), so the kept and shown text are the same after a write-back.
    m_KeptText = text();
    CallBack();
}

void CTableCellLineButton::SltEditorChanged()
{
    // The write-back may have the sheet rebuilt, and this cell deleted.
    QPointer<CTableCellLineButton> self(this);
    setContentFromEditor(Editor());
    if (self)
        emit DoValueChanged();
}
