/*
 * A list-choice cell that shows the entry at its index and writes back each activated entry at
 * once, not only when the edit ends.
 */
#include "widgets/CTableCellCombo.h"

#include <QComboBox>

CTableCellCombo::CTableCellCombo(const QStringList& entries, int currentIndex,
                                 TEditType editType)
    : CTableCell(LINE_COMBO, editType)
    , m_Entries(entries)
    , m_CurrentIndex(currentIndex)
{
    // An index outside the list shows empty text.
    setText(m_Entries.value(currentIndex));
}

QWidget* CTableCellCombo::createEditor(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("EditorCombo"));
    combo->setEditable(false);
    combo->addItems(m_Entries);
    combo->setCurrentIndex(m_CurrentIndex);
    SetEditor(combo);
    // Activation comes only from the user; index changes made in code do not write back.
    connect(combo, &QComboBox::activated, this, &CTableCellCombo::SltEditorChanged);
    return combo;
}

void CTableCellCombo::setContentFromEditor(QWidget* editor)
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        CTableCell::setContentFromEditor(editor);
        return;
    }
    setText(combo->currentText());
    m_CurrentIndex = combo->currentIndex();
    CallBack();
}

void CTableCellCombo::SltEditorChanged(int)
{
    QPointer<CTableCellCombo> self(this);
    // The write-back callback may rebuild the sheet and delete this cell, hence the guard.
    setContentFromEditor(Editor());
    if (self)
        emit DoValueChanged();
}
