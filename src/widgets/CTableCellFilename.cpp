/*
 * A file name cell whose editor offers the cell's filter in its file dialog.
 */
#include "widgets/CTableCellFilename.h"

#include "widgets/CEditorFilename.h"

CTableCellFilename::CTableCellFilename(const QString& fileName, TFileFilter filter,
                                       TEditType editType)
    : CTableCellLineButton(LINE_FILENAME, editType, fileName)
    , m_Filter(filter)
{
    setText(fileName);
}

QWidget* CTableCellFilename::createEditor(QWidget* parent)
{
    // The editor opens on the kept text and reports changes through the base class.
    return AdoptEditor(new CEditorFilename(parent, m_Filter));
}

void CTableCellFilename::SetFilter(TFileFilter filter)
{
    m_Filter = filter;
    if (auto* editor = qobject_cast<CEditorFilename*>(Editor()))
        editor->SetFilter(filter);
}
