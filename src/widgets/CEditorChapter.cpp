#include "widgets/CEditorChapter.h"

#include <QLineEdit>
#include <QToolButton>

CEditorChapter::CEditorChapter(QWidget* parent)
    : CEditorLineButton(parent, QStringLiteral("EditorChapter"))
{
    // The name is not edited here, so the line edit neither takes input nor
    // stands in for the editor's focus.
    m_LineEdit->setEnabled(false);
    setFocusProxy(nullptr);
    connect(m_Button, &QToolButton::clicked, this, &CEditorChapter::SltButtonChapterClick);
}

void CEditorChapter::SltButtonChapterClick()
{
    emit DoEditChapters(m_LineEdit->text());
}
