/*
 * Builds the layout shared by the line-and-button cell editors: a margin-less grid with column 1
 * left empty, so the button sits at column 2 right after the line edit.
 */
#include "widgets/CEditorLineButton.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

CEditorLineButton::CEditorLineButton(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QGridLayout(this);
    layout->setObjectName(name + QStringLiteral("Layout"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_LineEdit = new QLineEdit(this);
    m_LineEdit->setObjectName(QStringLiteral("LineEdit"));
    m_Button = new QToolButton(this);
    m_Button->setObjectName(QStringLiteral("Button"));
    m_Button->setText(QStringLiteral("..."));
    layout->addWidget(m_LineEdit, 0, 0);
    layout->addWidget(m_Button, 0, 2);
    // Focusing the editor focuses the line edit; CEditorChapter clears this again.
    setFocusProxy(m_LineEdit);
}
