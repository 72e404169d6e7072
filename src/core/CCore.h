#pragma once

#include "document/SProjectOptions.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

class CObjectsManager;
class CPage;
class CPagesManager;
class CProgressDialog;
class CProjectOptions;
class CPropertiesEditor;
class QAction;
class QApplication;
class QDockWidget;
class QEvent;
class QMainWindow;
class QMdiArea;
class QMenu;
class CPublishRun;
class QTextEdit;
class QToolBar;

// The application controller. It holds the whole state of the application:
// the main window's workspace, menus and toolbar, the open project with its
// panels and page windows, the settings read at start-up, the publish and
// batch runs and the master volume. Everything the author does reaches one of
// its slots, from the menus, from the panels or from the open pages.
//
// Its operations are split over several files by concern:
// - CCore.cpp: construction, start-up, menus and toolbar, close handling,
//   the "Windows" and "Help" commands;
// - CCorePanels.cpp: the dock panels, the log window, the page windows in the
//   workspace and their wiring, caption, project options, master volume;
// - CCoreProject.cpp: settings, recent files, templates, dock layout, project
//   new, load, save and close;
// - CCorePublish.cpp: script generation, text export, generator
//   configuration, the publish and preview pipeline;
// - CCoreBatch.cpp: batch publishing and the power-off.
//
// The controller is a plain object without a parent; the main window keeps it
// for the whole run.
class CCore : public QObject
{
    Q_OBJECT

public:
    explicit CCore(QMainWindow* mainWindow);
    ~CCore() override;

    CCore(const CCore&) = delete;
    CCore& operator=(const CCore&) = delete;

    // Start-up, called by the main window once it is shown.
    void Init(QApplication* app);
    void ShowWorkspace();
    void OpenCommandLineProject();

    // Close handling of the main window.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The main window's caption without a project: product and version,
    // not translated.
    static QString BaseCaption();

signals:
    void AddPage(int PageType, QDomElement* elem);
    void ChangeBackButton(const QString& normal, const QString& over, const QString& click);
    void ChangePrevButton(const QString& normal, const QString& over, const QString& click);
    void ChangeNextButton(const QString& normal, const QString& over, const QString& click);
    void ChangeResolution(const QSize& size);
    // A query: every receiver fills the list before the emission returns.
    void GetTabOrders(QStringList* TabOrder);
    void Refresh();

public slots:
    void SltOpenPage(int PageType, const QString& Title, QDomElement* elem);
    void SltDeletePage(const QString& Title);
    void SltRenamePage(const QString& OldName, const QString& NewName);
    void SltGetMasterVolume(int* volume);
    void SltSetMasterVolume(int volume);

private slots:
    void SltAboutToQuit();
    void SltProjectNew();
    void SltProjectLoad();
    void SltProjectSave();
    void SltProjectSaveAs();
    void SltProjectClose();
    void SltProjectOptions();
    void SltProjectPreview();
    void SltProjectPublish();
    void SltProjectBatchPublish();
    void SltWindowsCascade();
    void SltWindowsTile();
    void SltWindowsRefresh();
    void SltHelpAbout();
    void SltUpdateOptions(CProjectOptions* dialog);
    void SltPublishProcessEnded();
    void SltPublishProcessStdout();
    void SltRecentClick(int id);
    void SltTemplateClick(int id);
    void SltShowOptionsGalleries();
    void SltProgressAborted();
    void SltModified();

private:
    // ---- Shell (CCore.cpp) ------------------------------------------------
    void CreateMenus();

    // ---- Settings, recent files, templates (CCoreProject.cpp) -------------
    void ReadInstallPaths();
    void LoadSettings();
    void SaveSettings();
    void SaveDockLayout();
    void RestoreDockLayout();
    void AddRecent();

    // ---- Project files (CCoreProject.cpp) ----------------------------------
    QString ProjectFileDialog(const QString& start, bool save, const QString& caption);
    // A project that cannot be loaded is refused with an error box naming the
    // file and the reason; when failure is given the reason goes there
    // instead and no box is shown (the batch run logs it).
    bool LoadAndRemember(const QString& path, QString* failure = nullptr);
    bool LoadProject(const QString& path, QString* failure = nullptr);
    void BuildProject(QDomDocument* doc);
    QDomElement WriteConfigElement(QDomDocument* doc);
    void ReadConfigElement(QDomDocument* doc);
    bool SaveProject(const QString& path);
    bool CloseProject(bool noQuestion);

    // ---- Panels and page windows (CCorePanels.cpp) --------------------------
    // A new dock of the main window in the left area (top and bottom
    // forbidden), without close button, appended to the dock windows list.
    // objectName is the dock's fixed, untranslated name under which the dock
    // layout stores it.
    QDockWidget* NewDockWindow(const QString& objectName);
    void CreatePropertiesEditorDock();
    void CreateObjectsManagerDock();
    // Creates the pages manager dock and wires it, then emits AddPage for
    // every page element of doc in document order (the progress dialog, when
    // there is one, shows each child's tag) and marks the pages manager
    // loaded. doc may be null: no page is asked for.
    void CreatePagesManagerDock(QDomDocument* doc);
    // The log dock: bottom area only, hidden until a layout or a run shows it.
    void CreateLogWindow();
    // A line for the log about what the load of the project changed; kept
    // until the log exists, which is created after the pages.
    void AddLoadNote(const QString& text);
    // Shows the log when the load left notes in it, then forgets them.
    void ShowLoadNotes();
    // Moves a dock of the left area to its first (top) position.
    void MoveDockFirst(QDockWidget* dock);
    // Wires a new page window to the panels and to the controller; only the
    // connections the page's kind declares are made.
    void ConnectPage(CPage* page, int PageType);
    // Compares the child elements of a page's element with what the page
    // writes back and notes in the log every kind of element of which fewer
    // are kept (unknown object kinds, a second text on a page that holds
    // one), so the author learns before the next save drops them.
    void NoteElementsNotKept(CPage* page, const QDomElement& element);
    // The last page window whose caption equals name, or null.
    CPage* FindPage(const QString& name) const;
    // Deletes a page window: its frame in the workspace goes with the page,
    // and the page leaves the page windows list.
    void DeletePageWindow(CPage* page);
    // Deletes every page window, first to last; the list ends empty.
    void DeleteAllPageWindows();
    void UpdateCaption(bool modified);
    bool ShowOptions(int tab);

    // ---- Script generator, text export, configuration (CCorePublish.cpp) ---
    QStringList GenerateScriptLines();
    void FlattenElement(const QDomElement& element, QStringList* out, QString prefix);
    QDomElement MakeCallElement(QDomDocument* doc, QString text);
    bool ExportTextPages(QString tmpDir, QStringList* lines);
    bool WriteTextFile(QString path, QString text);
    bool AppendTextFile(QString path, QString text);
    bool WriteLines(QString path, QStringList lines);
    // A write of the three above failed: said on the log view and stderr, or
    // kept for the end of the batch when it was the batch log's.
    void NoteWriteFailure(const QString& path, const QString& reason);
    bool WriteCompilerConfig(QString base, bool publish, QStringList* lines,
                             QStringList* sources, QStringList* targets);
    void Publish(bool publish);
    // Pieces of the pipeline: the batch state of a single run, a log line,
    // a batch log line ("   - " + text + end, only while logging), a step
    // (progress label, log line, batch line), the end of the progress window
    // and the start of the player (false when it cannot be started).
    void ResetBatchState();
    void PublishLog(const QString& text);
    void PublishBatchLine(const QString& text, const QString& end);
    void PublishStep(const QString& text);
    void ClosePublishProgress();
    bool StartPlayer();

    // ---- Batch publishing (CCoreBatch.cpp) ---------------------------------
    void RunBatchPublish();
    void BatchStep(bool first);
    void ShutDownComputer();
    // Publishes one project of the batch list; true when its generator runs,
    // whose end then takes the next step.
    bool BatchPublishProject(const QString& path);
    // The end of a batch run: abort and end lines, power-off or final message.
    void EndBatch();

    // ---- State, in the order of the controller's data model -----------------
    QMainWindow* m_MainWindow = nullptr;           // not owned
    QMdiArea* m_Workspace = nullptr;               // the main window's central widget
    CPropertiesEditor* m_PropertiesEditor = nullptr; // only while a project is open
    CObjectsManager* m_ObjectsManager = nullptr;   // only while a project is open
    CPagesManager* m_PagesManager = nullptr;       // only while a project is open
    QTextEdit* m_LogView = nullptr;                // only while a project is open
    QDockWidget* m_LogDock = nullptr;
    QToolBar* m_ToolBar = nullptr;
    QMenu* m_ProjectMenu = nullptr;
    QMenu* m_WindowsMenu = nullptr;
    QMenu* m_HelpMenu = nullptr;
    QMenu* m_RecentMenu = nullptr;     // items: text and the id in the action's data
    QMenu* m_TemplatesMenu = nullptr;  // items: text and the id in the action's data
    QList<CPage*> m_PageWindows;       // in opening order; never holds a deleted page
    QApplication* m_Application = nullptr;
    SProjectOptions m_ProjectOptions;
    QList<QDockWidget*> m_DockWindows; // the open project's docks, in creation order
    QString m_ProjectPath;             // empty while the project is untitled
    QString m_ApplicationDir;          // with a trailing "/"
    QString m_ToolsDir;                // application directory + "tools/"
    QString m_ViewerSystemDir;
    QString m_PlayerDir;
    QString m_CommandLineFile;
    bool m_Open = false;
    bool m_Publish = false;
    bool m_LogHidden = false;
    CPublishRun* m_GeneratorProcess = nullptr; // the running (or last) generator run
    QString m_OutputDir;
    QString m_GeneratedFile;
    QStringList m_RecentFiles;         // at most 8, most recent first
    QStringList m_Templates;
    CProgressDialog* m_ProgressDialog = nullptr;
    int m_MasterVolume = 255;
    bool m_Batch = false;
    bool m_PowerOff = false;
    bool m_BatchLog = false;
    QString m_BatchLogPath;
    // Why the batch log of the running batch could not be written (the first
    // failure), said when the batch ends; empty while all went well.
    QString m_BatchLogError;
    QStringList m_BatchList;
    bool m_Aborted = false;
    int m_BatchStepCounter = 0;        // the batch list entry being published
    int m_BatchPublished = 0;          // projects of the batch run published so far
    bool m_Modified = false;
    QStringList m_LoadNotes;           // log lines of the project being loaded

    // The menu actions, for the tests and for enabling.
    QList<QAction*> m_Actions;
    // The docks of the left area from the top, as placed at creation.
    QList<QDockWidget*> m_LeftDocks;

    // Tests reach the state and the private operations directly.
    friend class TestMainWindow;
    friend class TestExtremeValues;
    friend class TestPageWindows;
    friend class TestPublish;
    friend class TestBatch;
    friend class TestProjectFiles;
    friend class TestReceivedProjects;
    friend class TestSettings;
    friend class TestTemplates;
    friend class CMainWindowFixture;
    friend class CProjectFilesBench;
    friend class CPublishBench;
    friend class CLargeProject;
    friend class CLargePagesBench;
    friend class CSessionDriver;
};
