/*
 * Connects the "..." button to a file dialog that uses the cell's filter and offers "All files" as
 * well; a chosen name fills the line edit and emits ValueChanged.
 */
#include "widgets/CEditorFilename.h"

#include "base/FileFilters.h"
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
        return NameFilter(tr("Images", "file dialog"), ImageFileSuffixes());
    case FILTER_VIDEOS:
        return NameFilter(tr("Videos", "file dialog"), VideoFileSuffixes());
    case FILTER_SCENES:
        return tr("Scenes", "file dialog") + " (*.scn)";
    default:
        // Any value not listed, including unknown numbers, gives the all-files filter.
        return AllFilesFilter(tr("All files", "file dialog"));
    }
}

void CEditorFilename::SltButtonFileClick()
{
    SFileDialogRequest request;
    // The dialog opens in the process's current directory, which each successful pick moves.
    request.m_Directory = QDir::currentPath();
    request.m_Filters = WithAllFiles({FilterText(m_Filter)}, tr("All files", "file dialog"));
    QString shownDirectory;
    // The editor may be closed while the dialog runs.
    QPointer<CEditorFilename> self(this);
    const QString fileName = CUserDialogs::Instance().OpenFileName(request, &shownDirectory);
    // The QPointer is null if the editor was destroyed during the dialog, so nothing of it is
    // touched; an empty name means no file was chosen.
    if (!self || fileName.isEmpty())
        return;
    m_LineEdit->setText(fileName);
    // The next dialog then opens where this one finished.
    if (!shownDirectory.isEmpty())
        QDir::setCurrent(shownDirectory);
    emit ValueChanged();
}
