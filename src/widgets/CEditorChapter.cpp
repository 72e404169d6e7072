#include "widgets/CEditorChapter.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

CEditorChapter::CEditorChapter(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EditorChapter"));
    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("EditorChapterLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_LineEdit = new QLineEdit(this);
    m_LineEdit->setObjectName(QStringLiteral("LineEdit"));
    m_LineEdit->setEnabled(false);
    m_Button = new QToolButton(this);
    m_Button->setObjectName(QStringLiteral("Button"));
    m_Button->setText(QStringLiteral("..."));
    layout->addWidget(m_LineEdit, 0, 0);
    layout->addWidget(m_Button, 0, 2);
    connect(m_Button, &QToolButton::clicked, this, &CEditorChapter::SltButtonChapterClick);
}

void CEditorChapter::SltButtonChapterClick()
{
    emit DoEditChapters(m_LineEdit->text());
}
