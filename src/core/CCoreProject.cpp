#include "core/CCore.h"

#include "core/CPageFrame.h"
#include "core/CProjectDocument.h"
#include "core/CSettingsStore.h"
#include "core/ProjectPaths.h"
#include "core/ProjectTemplates.h"
#include "core/RecentFiles.h"
#include "core/TemplatePictures.h"
#include "base/FileFilters.h"
#include "base/PathFunctions.h"
#include "forms/CProgressDialog.h"
#include "forms/CUserDialogs.h"
#include "pages/CPage.h"
#include "widgets/CObjectsManager.h"
#include "widgets/CPagesManager.h"
#include "widgets/CPropertiesEditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QTextEdit>
#include <QtDebug>

namespace {

// A path as the project path holds it: absolute, so that the project
// directory never comes out empty for a file named relative to the working
// directory (command line, batch list).
QString AbsoluteProjectPath(const QString& path)
{
    if (path.isEmpty() || IsAbsoluteFileName(path) || QFileInfo(path).isAbsolute())
        return path;
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

} // namespace

// ---- Settings, recent files, templates, dock layout -----------------------------

void CCore::ReadInstallPaths()
{
    const CSettingsStore store;
    // No viewer installation, no system directory (rather than "/system").
    const QString viewer = store.ReadViewerInstallPath();
#ifdef Q_OS_WIN
    m_ViewerSystemDir = viewer.isEmpty() ? QString() : viewer + QStringLiteral("\\system");
#else
    m_ViewerSystemDir = viewer.isEmpty() ? QString() : viewer + QStringLiteral("/system");
#endif
    m_PlayerDir = store.ReadPlayerInstallPath();
}

void CCore::LoadSettings()
{
    const CSettingsStore store;
    m_RecentFiles = store.ReadRecentFiles();
    FillRecentMenu(m_RecentMenu, m_RecentFiles);

    m_Templates = ScanTemplates(m_ApplicationDir + QStringLiteral("templates/"));
    FillTemplatesMenu(m_TemplatesMenu, m_Templates);

    m_MasterVolume = store.ReadMasterVolume();
}

void CCore::SaveSettings()
{
    CSettingsStore store;
    store.WriteRecentFiles(m_RecentFiles);
    store.WriteMasterVolume(m_MasterVolume);
    store.Sync();
}

void CCore::SaveDockLayout()
{
    CSettingsStore store;
    store.WriteDockInfo(QString::fromLatin1(m_MainWindow->saveState().toBase64()));
    store.Sync();
}

void CCore::RestoreDockLayout()
{
    const CSettingsStore store;
    const QString layout = store.ReadDockInfo();
    if (layout.isEmpty())
        return;
    // Docks that the layout does not name keep the place they were given.
    m_MainWindow->restoreState(QByteArray::fromBase64(layout.toLatin1()));
}

void CCore::AddRecent()
{
    AddRecentFile(m_RecentFiles, m_ProjectPath);
    FillRecentMenu(m_RecentMenu, m_RecentFiles);
    m_MainWindow->setWindowTitle(
        BaseCaption() + QStringLiteral(" - ")
        + FileNameOfPath(m_ProjectPath).remove(CProjectDocument::Extension, Qt::CaseInsensitive));
}

void CCore::SltRecentClick(int id)
{
    if (id < 0 || id >= m_RecentFiles.size())
        return;
    // Taken before the close: saving the open project there reorders the list.
    const QString path = m_RecentFiles.at(id);
    if (m_Open)
        CloseProject(false);
    if (m_Open)
        return;
    if (LoadProject(path))
        AddRecent();
}

void CCore::SltTemplateClick(int id)
{
    if (id < 0 || id >= m_Templates.size())
        return;
    if (m_Open)
        CloseProject(false);
    if (m_Open)
        return;
    m_ProjectPath.clear();
    LoadProject(m_ApplicationDir + QStringLiteral("templates/") + m_Templates.at(id));
    m_ProjectPath.clear();
    UpdateCaption(false);
}

// ---- Project files ---------------------------------------------------------------

QString CCore::ProjectFileDialog(const QString& start, bool save, const QString& caption)
{
    SFileDialogRequest request;
    request.m_Caption = caption;
    request.m_Directory = DirNameOfPath(start);
    request.m_Selection = start;
    request.m_Filters = WithAllFiles(
        {QCoreApplication::translate("QObject", "Projects", "file dialog") + QStringLiteral(" (*.zkp)")},
        QCoreApplication::translate("QObject", "All files", "file dialog"));
    request.m_DetailView = true;
    return CUserDialogs::Instance().ChooseFile(save ? CUserDialogs::FileSave
                                                    : CUserDialogs::FileOpen,
                                               request);
}

void CCore::SltProjectNew()
{
    if (m_Open)
        CloseProject(false);
    if (m_Open)
        return;
    m_ProjectPath.clear();
    LoadProject(m_ApplicationDir + DefaultTemplatePath());
    m_ProjectPath.clear();
    UpdateCaption(false);
}

void CCore::SltProjectLoad()
{
    const QString file = ProjectFileDialog(m_ProjectPath, false, tr("Load project", "file dialog"));
    if (file.isEmpty())
        return;
    if (m_Open)
        CloseProject(false);
    LoadAndRemember(file);
}

bool CCore::LoadAndRemember(const QString& path, QString* failure)
{
    if (m_Open)
        return false;
    const bool loaded = LoadProject(path, failure);
    if (loaded)
        AddRecent();
    return loaded;
}

bool CCore::LoadProject(const QString& path, QString* failure)
{
    if (m_Open)
        return false;
    const QString absolutePath = AbsoluteProjectPath(path);

    // The load has its own progress window; one that is up already (a batch
    // run's) is left alone and is the controller's again afterwards.
    CProgressDialog* const outerProgress = m_ProgressDialog;
    m_ProgressDialog = new CProgressDialog(
        nullptr, nullptr, true, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_ProgressDialog->SetCaption(tr("Please wait", "progress dialog"));
    m_ProgressDialog->SetMessage(tr("Loading", "progress dialog") + QLatin1Char(' ')
                                 + FileNameOfPath(absolutePath));
    m_ProgressDialog->show();

    m_ProgressDialog->SetStep(tr("Loading file", "progress dialog"));
    QDomDocument doc;
    QString reason;
    qsizetype windows1252Line = 0;
    // Only a file that parses completely and whose root is "ZKP-Document"
    // opens: a partial tree of a damaged file must never become the project
    // that the next save writes over the real file.
    const bool loaded = CProjectDocument::Read(absolutePath, doc, &reason, &windows1252Line);

    m_ProgressDialog->SetStep(tr("Parsing data", "progress dialog"));
    if (loaded) {
        m_ProjectPath = absolutePath;
        // A file of UTF-8 text with a stray byte reads as Windows-1252: its
        // accented texts change, and the next save writes them so.
        if (windows1252Line > 0)
            AddLoadNote(tr("%1 is not valid UTF-8 (line %2): it was read as Windows-1252", "log")
                            .arg(QDir::toNativeSeparators(absolutePath),
                                 QString::number(windows1252Line)));
        BuildProject(&doc);
    } else {
        qWarning().noquote() << "Project not loaded:" << absolutePath << "-" << reason;
    }

    delete m_ProgressDialog;
    m_ProgressDialog = outerProgress;
    if (loaded) {
        UpdateCaption(false);
    } else if (failure) {
        *failure = reason;
    } else {
        // After the progress window has gone, so the box is not behind it.
        CUserDialogs::Instance().Error(
            tr("Error", "error dialog"),
            tr("The project could not be loaded from\n%1\n\n%2", "error dialog")
                .arg(QDir::toNativeSeparators(absolutePath), reason));
    }
    return loaded;
}

void CCore::BuildProject(QDomDocument* doc)
{
    auto detail = [this](const QString& text) {
        if (m_ProgressDialog)
            m_ProgressDialog->SetDetail(text);
    };

    detail(tr("Options", "progress dialog"));
    ProjectOptionsFromXML(m_ProjectOptions, doc, DirNameOfPath(m_ProjectPath));

    detail(tr("Properties editor", "progress dialog"));
    CreatePropertiesEditorDock();

    detail(tr("Objects", "progress dialog"));
    CreateObjectsManagerDock();

    detail(tr("Pages", "progress dialog"));
    CreatePagesManagerDock(doc);

    detail(QString());
    if (m_ProgressDialog)
        m_ProgressDialog->SetStep(tr("Creating log", "progress dialog"));
    CreateLogWindow();

    detail(tr("Configuration", "progress dialog"));
    RestoreDockLayout();
    ReadConfigElement(doc);
    ShowLoadNotes();

    m_Open = true;
}

QDomElement CCore::WriteConfigElement(QDomDocument* doc)
{
    QList<SPageConfig> entries;
    for (CPage* page : std::as_const(m_PageWindows)) {
        SPageConfig entry;
        entry.Name = page->GetName();
        const QWidget* frame = page->parentWidget() ? page->parentWidget() : page;
        // A minimized window is stored where it stands as a normal window,
        // not where the workspace put its icon.
        const auto* pageFrame = qobject_cast<const CPageFrame*>(frame);
        const QPoint position = pageFrame ? pageFrame->NormalPosition() : frame->pos();
        entry.X = position.x();
        entry.Y = position.y();
        if (frame->isMinimized())
            entry.State = SPageConfig::StateMinimized;
        else if (frame->isHidden() || page->isHidden())
            entry.State = SPageConfig::StateHidden;
        else
            entry.State = SPageConfig::StateNormal;
        entries.append(entry);
    }
    return CProjectDocument::CreateConfigElement(*doc, entries);
}

void CCore::ReadConfigElement(QDomDocument* doc)
{
    if (!doc)
        return;
    const QList<SPageConfig> entries = CProjectDocument::ReadConfigEntries(*doc);
    for (CPage* page : std::as_const(m_PageWindows)) {
        const SPageConfig* entry = CProjectDocument::FindConfigEntry(entries, page->GetName());
        if (!entry)
            continue;
        QWidget* frame = page->parentWidget() ? page->parentWidget() : page;
        frame->move(entry->X, entry->Y);
        if (entry->State == SPageConfig::StateHidden)
            frame->hide();
        else if (entry->State == SPageConfig::StateMinimized)
            frame->showMinimized();
    }
}

void CCore::SltProjectSave()
{
    if (!m_Open)
        return;
    if (m_ProjectPath.isEmpty()) {
        SltProjectSaveAs();
        return;
    }
    if (SaveProject(m_ProjectPath))
        AddRecent();
}

void CCore::SltProjectSaveAs()
{
    if (!m_Open)
        return;
    QString name = ProjectFileDialog(m_ProjectPath, true, tr("Save project", "file dialog"));
    if (name.isEmpty())
        return;
    name = CProjectDocument::WithProjectExtension(name);
    if (QFileInfo::exists(name)) {
        const QStringList buttons = {tr("Yes", "dialog"), tr("Cancel", "dialog")};
        const int answer = CUserDialogs::Instance().Ask(
            CUserDialogs::IconWarning, tr("Warning", "dialog"),
            tr("Overwrite existing file ?", "dialog"), buttons, 1, 1);
        if (answer != 0)
            return;
    }
    if (SaveProject(name))
        AddRecent();
}

bool CCore::SaveProject(const QString& path)
{
    const QString projectDir = DirNameOfPath(path);
    QDomDocument doc;
    QDomElement root = doc.createElement(CProjectDocument::RootTag);
    root.appendChild(WriteConfigElement(&doc));
    root.appendChild(ProjectOptionsToXML(doc, m_ProjectOptions, false, projectDir));
    for (CPage* page : std::as_const(m_PageWindows))
        root.appendChild(page->ToXML(&doc, page->GetName(), false, projectDir));
    doc.appendChild(root);
    const QStringList carryErrors =
        CarryTemplatePictures(&doc, projectDir, m_ApplicationDir + QStringLiteral("templates"));

    // The old file stays in place until the new one is complete.
    QString reason;
    if (!CProjectDocument::Write(path, doc, &reason)) {
        CUserDialogs::Instance().Error(
            tr("Error", "error dialog"),
            tr("The project could not be saved to\n%1\n\n%2", "error dialog")
                .arg(QDir::toNativeSeparators(path), reason));
        // The changes are not on disk: the project stays marked as changed.
        return false;
    }
    m_ProjectPath = path;
    UpdateCaption(false);
    if (!carryErrors.isEmpty())
        CUserDialogs::Instance().Message(
            CUserDialogs::IconWarning, tr("Warning", "dialog"),
            tr("The project was saved, but it still uses these pictures from the program's "
               "templates folder:\n\n%1", "template pictures")
                .arg(carryErrors.join(QLatin1Char('\n'))));
    return true;
}

bool CCore::CloseProject(bool noQuestion)
{
    if (!m_Open) {
        // Nothing to close. The stored dock layout is kept: written now it
        // would only hold the toolbar and lose the panels' placement.
        UpdateCaption(false);
        return true;
    }
    if (!noQuestion && m_Modified) {
        const QStringList buttons = {tr("Yes", "dialog"), tr("No", "dialog"),
                                     tr("Cancel", "dialog")};
        const int answer = CUserDialogs::Instance().Ask(
            CUserDialogs::IconWarning, tr("Warning", "dialog"),
            tr("Current project is not saved.\n\nSave before closing ?", "project dialog"),
            buttons, 0, 2);
        if (answer == 0) {
            SltProjectSave();
            // Save As cancelled or the write failed: closing now would lose
            // the work, so the close stops as if cancelled.
            if (m_Modified)
                return false;
        } else if (answer != 1) {
            return false;
        }
    }

    SaveDockLayout();

    delete m_LogView;
    m_LogView = nullptr;
    delete m_PagesManager;
    m_PagesManager = nullptr;
    delete m_ObjectsManager;
    m_ObjectsManager = nullptr;
    delete m_PropertiesEditor;
    m_PropertiesEditor = nullptr;
    DeleteAllPageWindows();
    const QList<QDockWidget*> docks = m_DockWindows;
    m_DockWindows.clear();
    m_LogDock = nullptr;
    for (QDockWidget* dock : docks) {
        m_MainWindow->removeDockWidget(dock);
        delete dock;
    }

    m_Open = false;
    m_Modified = false;
    m_MainWindow->setWindowTitle(BaseCaption());
    return true;
}

void CCore::SltProjectClose()
{
    CloseProject(false);
}
