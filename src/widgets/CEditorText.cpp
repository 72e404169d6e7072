#include "widgets/CEditorText.h"

#include "widgets/CEditorTextPopup.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>

CEditorText::CEditorText(QWidget* parent)
    : CEditorLineButton(parent, QStringLiteral("EditorText"))
{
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
