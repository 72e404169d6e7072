#include "widgets/CTableCellChapterId.h"

#include "widgets/CEditorChapter.h"

#include <QLineEdit>

CTableCellChapterId::CTableCellChapterId(const QString& chapterName, TEditType editType)
    : CTableCell(LINE_CHAPTER_ID, editType)
    , m_KeptText(chapterName)
{
    setText(QStringLiteral("%1").arg(chapterName));
}

QWidget* CTableCellChapterId::createEditor(QWidget* parent)
{
    auto* editor = new CEditorChapter(parent);
    editor->LineEdit()->setText(m_KeptText);
    SetEditor(editor);
    connect(editor, &CEditorChapter::ValueChanged, this, &CTableCellChapterId::SltEditorChanged);
    connect(editor, &CEditorChapter::DoEditChapters, this,
            &CTableCellChapterId::SltDoEditChapters);
    return editor;
}

void CTableCellChapterId::setContentFromEditor(QWidget* editor)
{
    auto* chapterEditor = qobject_cast<CEditorChapter*>(editor);
    if (!chapterEditor) {
        CTableCell::setContentFromEditor(editor);
        return;
    }
    setText(chapterEditor->LineEdit()->text());
    m_KeptText = text();
    CallBack();
}

void CTableCellChapterId::SltEditorChanged()
{
    QPointer<CTableCellChapterId> self(this);
    setContentFromEditor(Editor());
    if (self)
        emit DoValueChanged();
}

void CTableCellChapterId::SltDoEditChapters(const QString& chapterName)
{
    emit DoEditChapters(chapterName);
}
