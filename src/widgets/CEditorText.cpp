#include "widgets/CEditorText.h"

#include "widgets/CEditorTextPopup.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>

CEditorText::CEditorText(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EditorText"));
    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("EditorTextLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_LineEdit = new QLineEdit(this);
    m_LineEdit->setObjectName(QStringLiteral("LineEdit"));
    m_Button = new QToolButton(this);
    m_Button->setObjectName(QStringLiteral("Button"));
    m_Button->setText(QStringLiteral("..."));
    layout->addWidget(m_LineEdit, 0, 0);
    layout->addWidget(m_Button, 0, 2);
    setFocusProxy(m_LineEdit);
    connect(m_Button, &QToolButton::clicked, this, &CEditorText::SltButtonEditClick);
}

void CEditorText::SltButtonEditClick()
{
    // The dialog is a child of the editor, so focus inside it still counts
    // as focus inside the editor and the edit stays open meanwhile.
    CEditorTextPopup popup(this);
    popup.TextEdit()->setPlainText(m_LineEdit->text());
    if (popup.exec() != QDialog::Accepted)
        return;
    m_LineEdit->setText(popup.TextEdit()->toPlainText());
    emit ValueChanged();
}
