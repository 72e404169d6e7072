/*
 * A chapter cell edited like the other line-button cells, whose editor can also ask for the
 * chapters to be edited.
 */
#include "widgets/CTableCellChapterId.h"

#include "widgets/CEditorChapter.h"

CTableCellChapterId::CTableCellChapterId(const QString& chapterName, TEditType editType)
    : CTableCellLineButton(LINE_CHAPTER_ID, editType, chapterName)
{
    setText(QStringLiteral("%1").arg(chapterName));
}

QWidget* CTableCellChapterId::createEditor(QWidget* parent)
{
    auto* editor = new CEditorChapter(parent);
    // The editor's request reaches the sheet through the cell's own DoEditChapters.
    connect(editor, &CEditorChapter::DoEditChapters, this,
            &CTableCellChapterId::SltDoEditChapters);
    return AdoptEditor(editor);
}

void CTableCellChapterId::SltDoEditChapters(const QString& chapterName)
{
    emit DoEditChapters(chapterName);
}
