/*
 * Builds text cells and hands each one a fresh CEditorText through AdoptEditor as its editor.
 */
#include "widgets/CTableCellText.h"

#include "widgets/CEditorText.h"

CTableCellText::CTableCellText(const QString& text, TEditType editType)
    : CTableCellLineButton(LINE_TEXT, editType, text)
{
    setText(text);
}

QWidget* CTableCellText::createEditor(QWidget* parent)
{
    return AdoptEditor(new CEditorText(parent));
}
