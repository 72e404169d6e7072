/*
 * Builds a modal tool dialog around a plain-text edit. OK accepts and Cancel rejects, so the
 * caller's exec result tells whether to take the text. Load replaces the text with a file read
 * through ReadWholeFile under a 16 MiB cap.
 */
#include "widgets/CEditorTextPopup.h"

#include "base/FileAccess.h"
#include "base/FileFilters.h"
#include "forms/CUserDialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// A text for one cell; a larger file is no text to edit here.
constexpr qint64 MaxTextFileSize = 16 * 1024 * 1024;

} // namespace

CEditorTextPopup::CEditorTextPopup(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("EditorTextPopup"));
    setModal(true);
    resize(320, 240);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_TextEdit = new QTextEdit(this);
    m_TextEdit->setObjectName(QStringLiteral("TextEdit"));
    // Pasted rich text comes in as plain text, matching the plain text the cell stores.
    m_TextEdit->setAcceptRichText(false);
    layout->addWidget(m_TextEdit);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(1, 1, 1, 1);
    buttons->setSpacing(3);
    m_Ok = new QPushButton(tr("OK", "dialog"), this);
    m_Ok->setObjectName(QStringLiteral("Ok"));
    m_Load = new QPushButton(tr("Load", "dialog"), this);
    m_Load->setObjectName(QStringLiteral("Load"));
    m_Cancel = new QPushButton(tr("Cancel", "dialog"), this);
    m_Cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(m_Ok);
    buttons->addWidget(m_Load);
    buttons->addWidget(m_Cancel);
    // The stretch keeps the three buttons packed at the left.
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(m_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_Load, &QPushButton::clicked, this, &CEditorTextPopup::SltLoad);
}

void CEditorTextPopup::SltLoad()
{
    SFileDialogRequest request;
    request.m_Filters = WithAllFiles({tr("Text files", "file dialog") + " (*.txt *.text)"},
                                     tr("All files", "file dialog"));
    const QString fileName = CUserDialogs::Instance().OpenFileName(request);
    // An empty name means the file dialog was cancelled, and the text stays as it was.
    if (fileName.isEmpty())
        return;
    QByteArray bytes;
    QString reason;
    // ReadWholeFile refuses files over MaxTextFileSize and gives the reason, which the error box
    // shows under the native-separator path.
    if (!ReadWholeFile(fileName, MaxTextFileSize, &bytes, &reason)) {
        CUserDialogs::Instance().Error(tr("Error", "error dialog"),
                                       tr("Could not load the text file\n%1\n\n%2", "error dialog")
                                           .arg(QDir::toNativeSeparators(fileName), reason));
        return;
    }
    // The bytes are decoded with QTextStream's default encoding, and the whole content replaces
    // the edit's text.
    QTextStream stream(&bytes, QIODevice::ReadOnly);
    m_TextEdit->setPlainText(stream.readAll());
}
