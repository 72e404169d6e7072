#include "widgets/CEditorFilename.h"

#include "forms/CUserDialogs.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

CEditorFilename::CEditorFilename(QWidget* parent, TFileFilter filter)
    : CEditorLineButton(parent, QStringLiteral("EditorFilename"))
    , m_Filter(filter)
{
    connect(m_Button, &QToolButton::clicked, this, &CEditorFilename::SltButtonFileClick);
}

QString CEditorFilename::FilterText(qint32 filter)
{
    switch (filter) {
    case FILTER_NONE:
        return tr("None", "file dialog") + " ()";
    case FILTER_PROJECTS:
        return tr("Projects", "file dialog") + " (*.zkp)";
    case FILTER_PUBLISHED:
        return tr("Published files", "file dialog") + " (*.zkv)";
    case FILTER_TEXT:
        return tr("Text files", "file dialog") + " (*.txt *.text)";
    case FILTER_IMAGES:
        return tr("Images", "file dialog") + " (*.png *.jpg *.jpeg *.jpe *.bmp *.gif)";
    case FILTER_VIDEOS:
        return tr("Videos", "file dialog") + " (*.mpg *.mpeg *.mpe *.avi)";
    case FILTER_SCENES:
        return tr("Scenes", "file dialog") + " (*.scn)";
    default:
        return tr("All files", "file dialog") + " (*.*)";
    }
}

void CEditorFilename::SltButtonFileClick()
{
    SFileDialogRequest request;
    request.m_Directory = QDir::currentPath();
    request.m_Filters << FilterText(m_Filter);
    QString shownDirectory;
    // The editor may be closed while the dialog runs.
    QPointer<CEditorFilename> self(this);
    const QString fileName = CUserDialogs::Instance().OpenFileName(request, &shownDirectory);
    if (!self || fileName.isEmpty())
        return;
    m_LineEdit->setText(fileName);
    if (!shownDirectory.isEmpty())
        QDir::setCurrent(shownDirectory);
    emit ValueChanged();
}
