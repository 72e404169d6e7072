/*
 * Maps the abstract dialog calls onto QMessageBox and QFileDialog objects on the stack, each run
 * with exec() so every call blocks until the author answers. A question gets one push button per
 * caller text, and its result is the position of the clicked button in that list, not a standard
 * button code. File dialogs are configured field by field from the request, and the directory last
 * shown is read back after exec whatever the outcome.
 */
#include "forms/CWidgetDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon ToBoxIcon(CUserDialogs::TIcon icon)
{
    // IconNone, and any value outside the enum, fall through to NoIcon.
    switch (icon) {
    case CUserDialogs::IconInformation:
        return QMessageBox::Information;
    case CUserDialogs::IconWarning:
        return QMessageBox::Warning;
    case CUserDialogs::IconCritical:
        return QMessageBox::Critical;
    case CUserDialogs::IconQuestion:
        return QMessageBox::Question;
    case CUserDialogs::IconNone:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int CWidgetDialogs::Ask(TIcon icon, const QString& caption, const QString& text,
                        const QStringList& buttons, int defaultButton, int escapeButton)
{
    QMessageBox box(ToBoxIcon(icon), caption, text, QMessageBox::NoButton);
    QList<QPushButton*> pushButtons;
    // All buttons share one role, so none carries a standard meaning and the caller's index is the
    // only answer.
    for (const QString& buttonText : buttons)
        pushButtons.append(box.addButton(buttonText, QMessageBox::ActionRole));
    // Out-of-range indexes are ignored, leaving Qt's own default and escape choices in place.
    if (defaultButton >= 0 && defaultButton < pushButtons.size())
        box.setDefaultButton(pushButtons.at(defaultButton));
    if (escapeButton >= 0 && escapeButton < pushButtons.size())
        box.setEscapeButton(pushButtons.at(escapeButton));
    box.exec();
    // A close that went through none of the added buttons leaves chosen at -1 and falls back to
    // the escape index below.
    const int chosen = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    if (chosen >= 0)
        return chosen;
    return escapeButton >= 0 && escapeButton < pushButtons.size() ? escapeButton : -1;
}

void CWidgetDialogs::Message(TIcon icon, const QString& caption, const QString& text)
{
    QMessageBox box(ToBoxIcon(icon), caption, text, QMessageBox::Ok);
    box.exec();
}

QString CWidgetDialogs::ChooseFile(TFileMode mode, const SFileDialogRequest& request,
                                   QString* shownDirectory)
{
    QFileDialog dialog;
    // Qt's own dialog is always forced; overwrite confirmation stays off unless the request asks
    // for it.
    QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
    if (!request.m_ConfirmOverwrite)
        options |= QFileDialog::DontConfirmOverwrite;
    switch (mode) {
    case FileOpen:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileSave:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileDirectory:
        dialog.setFileMode(QFileDialog::Directory);
        // ShowDirsOnly hides plain files so only directories can be picked.
        options |= QFileDialog::ShowDirsOnly;
        break;
    }
    dialog.setOptions(options);
    if (!request.m_Caption.isEmpty())
        dialog.setWindowTitle(request.m_Caption);
    dialog.setDirectory(request.m_Directory.isEmpty() ? QDir::currentPath() : request.m_Directory);
    if (!request.m_Filters.isEmpty())
        dialog.setNameFilters(request.m_Filters);
    if (!request.m_Selection.isEmpty())
        dialog.selectFile(request.m_Selection);
    dialog.setViewMode(request.m_DetailView ? QFileDialog::Detail : QFileDialog::List);

    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Read before the cancel check so callers learn the shown directory even when the author
    // cancels.
    if (shownDirectory)
        *shownDirectory = dialog.directory().absolutePath();
    if (!accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    // Only the first selected path is returned; an accepted dialog with no selection yields an
    // empty string, like a cancel.
    return files.isEmpty() ? QString() : files.first();
}
