/*
 * Sets up the application shell and its start-up. The constructor reads the install paths, puts a
 * workspace in the main window, initialises the project options, builds the menus and toolbar, and
 * starts watching the main window. Init then records the application directories and the
 * command-line file, loads settings and restores the dock layout; OpenCommandLineProject loads
 * that file afterwards. Closing the main window goes through the event filter, which asks to close
 * the open project and keeps the window while the project stays open. Quitting saves settings from
 * the aboutToQuit handler.
 */
#include "core/CCore.h"

#include "forms/CAbout.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QToolBar>

CCore::CCore(QMainWindow* mainWindow)
    : QObject(nullptr)
{
    ReadInstallPaths();

    m_MainWindow = mainWindow;
    // The main window is the parent, so Qt deletes the workspace with it; the controller only
    // keeps the pointer.
    m_Workspace = new QMdiArea(m_MainWindow);
    m_Workspace->setObjectName(QStringLiteral("workspace"));
    m_Workspace->setBackground(m_Workspace->palette().brush(QPalette::Dark));
    m_Workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_Workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // From here on the main window owns the workspace as its central widget.
    m_MainWindow->setCentralWidget(m_Workspace);

    InitProjectOptions(m_ProjectOptions);

    CreateMenus();

    // Installed last, once the window has its menus. The filter acts only on Close events of this
    // window.
    m_MainWindow->installEventFilter(this);
}

CCore::~CCore()
{
    // The main window and its children (workspace, docks, pages) are gone or
    // about to go with the main window; the controller only lets go of them.
    if (m_MainWindow)
        m_MainWindow->removeEventFilter(this);
}

QString CCore::BaseCaption()
{
    return QStringLiteral("Qazvel") + QLatin1Char(' ') + QStringLiteral("0.73")
           + QLatin1Char(' ') + QStringLiteral("BETA");
}

void CCore::Init(QApplication* app)
{
    m_Application = app;
    // m_ApplicationDir ends with "/", so m_ToolsDir ends with "tools/", which ConfigLines relies
    // on when it appends the script name.
    m_ApplicationDir = QApplication::applicationDirPath() + QLatin1Char('/');
    m_ToolsDir = m_ApplicationDir + QStringLiteral("tools/");

    // A null app gives no arguments. Only the first argument after the program is kept; any
    // further ones are ignored.
    const QStringList arguments = app ? app->arguments() : QStringList();
    if (arguments.size() >= 2)
        m_CommandLineFile = arguments.at(1);

    LoadSettings();
    RestoreDockLayout();
}

void CCore::ShowWorkspace()
{
    m_Workspace->show();
}

void CCore::OpenCommandLineProject()
{
    // Nothing was given on the command line, so nothing is opened.
    if (m_CommandLineFile.isEmpty())
        return;
    // Every double quote is removed, not only the surrounding ones, and the stored value itself
    // changes, so a later call loads the stripped path.
    m_CommandLineFile.remove(QLatin1Char('"'));
    LoadProject(m_CommandLineFile);
}

bool CCore::eventFilter(QObject* watched, QEvent* event)
{
    // Every event other than Close of the main window goes to the default filter.
    if (watched != m_MainWindow || event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);

    // CloseProject asks the author, because noQuestion is false. Its return value is ignored;
    // m_Open tells afterwards whether the project was closed.
    if (m_Open)
        CloseProject(false);
    if (m_Open) {
        // The author cancelled: the window stays. Returning true alone does
        // not keep it, the event must be refused as well.
        event->ignore();
        return true;
    }
    // No project open: the Close event goes on to the main window, which closes.
    return false;
}

void CCore::CreateMenus()
{
    // menuBar creates the main window's bar on first use.
    QMenuBar* menuBar = m_MainWindow->menuBar();

    m_ProjectMenu = new QMenu(tr("&Project", "menu"), m_MainWindow);
    m_ProjectMenu->setObjectName(QStringLiteral("ProjectMenu"));
    m_WindowsMenu = new QMenu(tr("&Windows", "menu"), m_MainWindow);
    m_WindowsMenu->setObjectName(QStringLiteral("WindowsMenu"));
    m_HelpMenu = new QMenu(tr("&Help", "menu"), m_MainWindow);
    m_HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    menuBar->addMenu(m_ProjectMenu);
    menuBar->addMenu(m_WindowsMenu);
    menuBar->addMenu(m_HelpMenu);

    // Their items carry the entry's id in the action's data.
    m_TemplatesMenu = new QMenu(tr("&Templates", "menu"), m_MainWindow);
    m_TemplatesMenu->setObjectName(QStringLiteral("TemplatesMenu"));
    // The menu's triggered signal fires for any item, so one connection serves every item added
    // later. An action without data gives id 0.
    connect(m_TemplatesMenu, &QMenu::triggered, this,
            [this](QAction* action) { SltTemplateClick(action->data().toInt()); });
    m_RecentMenu = new QMenu(tr("&Recent Files", "menu"), m_MainWindow);
    m_RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    connect(m_RecentMenu, &QMenu::triggered, this,
            [this](QAction* action) { SltRecentClick(action->data().toInt()); });

    m_ToolBar = new QToolBar(tr("Project", "toolbar"), m_MainWindow);
    // Fixed and untranslated: the dock layout stores the toolbar under it.
    m_ToolBar->setObjectName(QStringLiteral("ProjectToolBar"));
    m_ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_MainWindow->addToolBar(Qt::TopToolBarArea, m_ToolBar);

    // One action per command; a tool button shows the action's icon text,
    // which is the menu text without "&" and without a trailing "...".
    auto makeAction = [this](const QString& objectName, const QString& text,
                             const QKeySequence& shortcut) {
        auto* action = new QAction(text, m_MainWindow);
        action->setObjectName(objectName);
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        m_Actions.append(action);
        return action;
    };

    QAction* actionNew = makeAction(QStringLiteral("ActionNew"), tr("&New", "menu"),
                                    QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(actionNew, &QAction::triggered, this, &CCore::SltProjectNew);
    QAction* actionLoad = makeAction(QStringLiteral("ActionLoad"), tr("&Load...", "menu"),
                                     QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(actionLoad, &QAction::triggered, this, &CCore::SltProjectLoad);
    QAction* actionSave = makeAction(QStringLiteral("ActionSave"), tr("&Save", "menu"),
                                     QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(actionSave, &QAction::triggered, this, &CCore::SltProjectSave);
    QAction* actionSaveAs = makeAction(QStringLiteral("ActionSaveAs"),
                                       tr("&Save As...", "menu"),
                                       QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(actionSaveAs, &QAction::triggered, this, &CCore::SltProjectSaveAs);
    QAction* actionClose = makeAction(QStringLiteral("ActionClose"), tr("&Close...", "menu"),
                                      QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(actionClose, &QAction::triggered, this, &CCore::SltProjectClose);
    QAction* actionOptions = makeAction(QStringLiteral("ActionProjectOptions"),
                                        tr("&Project Options...", "menu"),
                                        QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(actionOptions, &QAction::triggered, this, &CCore::SltProjectOptions);
    QAction* actionPreview = makeAction(QStringLiteral("ActionPreview"),
                                        tr("Pre&view...", "menu"),
                                        QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(actionPreview, &QAction::triggered, this, &CCore::SltProjectPreview);
    QAction* actionPublish = makeAction(QStringLiteral("ActionPublish"),
                                        tr("Pu&blish...", "menu"),
                                        QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(actionPublish, &QAction::triggered, this, &CCore::SltProjectPublish);
    QAction* actionBatch = makeAction(QStringLiteral("ActionBatchPublish"),
                                      tr("Batch Publish...", "menu"), QKeySequence());
    connect(actionBatch, &QAction::triggered, this, &CCore::SltProjectBatchPublish);
    QAction* actionExit = makeAction(QStringLiteral("ActionExit"), tr("E&xit", "menu"),
                                     QKeySequence());
    // Closing all windows sends a Close event to the main window, so an open project is asked
    // about first. The quit itself then comes from lastWindowClosed.
    connect(actionExit, &QAction::triggered, this, [] { QApplication::closeAllWindows(); });

    QAction* actionCascade = makeAction(QStringLiteral("ActionCascade"),
                                        tr("&Cascade", "menu"), QKeySequence());
    connect(actionCascade, &QAction::triggered, this, &CCore::SltWindowsCascade);
    QAction* actionTile = makeAction(QStringLiteral("ActionTile"), tr("&Tile", "menu"),
                                     QKeySequence());
    connect(actionTile, &QAction::triggered, this, &CCore::SltWindowsTile);
    QAction* actionRefresh = makeAction(QStringLiteral("ActionRefresh"),
                                        tr("&Refresh", "menu"), QKeySequence());
    connect(actionRefresh, &QAction::triggered, this, &CCore::SltWindowsRefresh);

    // Ctrl+A belongs to "Save As..."; a second action with the same shortcut
    // would make both ambiguous, and neither would fire.
    QAction* actionAbout = makeAction(QStringLiteral("ActionAbout"), tr("&About", "menu"),
                                      QKeySequence(Qt::Key_F1));
    connect(actionAbout, &QAction::triggered, this, &CCore::SltHelpAbout);

    // The toolbar shares these action objects, so a shortcut or an enabled state set on one shows
    // in both places. The submenus, Exit, the window commands and About appear only in the menus.
    m_ProjectMenu->addAction(actionNew);
    m_ProjectMenu->addAction(actionLoad);
    m_ProjectMenu->addAction(actionSave);
    m_ProjectMenu->addAction(actionSaveAs);
    m_ProjectMenu->addAction(actionClose);
    m_ProjectMenu->addSeparator();
    m_ProjectMenu->addMenu(m_TemplatesMenu);
    m_ProjectMenu->addSeparator();
    m_ProjectMenu->addMenu(m_RecentMenu);
    m_ProjectMenu->addSeparator();
    m_ProjectMenu->addAction(actionOptions);
    m_ProjectMenu->addAction(actionPreview);
    m_ProjectMenu->addAction(actionPublish);
    m_ProjectMenu->addAction(actionBatch);
    m_ProjectMenu->addSeparator();
    m_ProjectMenu->addAction(actionExit);

    m_WindowsMenu->addAction(actionCascade);
    m_WindowsMenu->addAction(actionTile);
    m_WindowsMenu->addSeparator();
    m_WindowsMenu->addAction(actionRefresh);

    m_HelpMenu->addAction(actionAbout);

    m_ToolBar->addAction(actionNew);
    m_ToolBar->addAction(actionLoad);
    m_ToolBar->addAction(actionSave);
    m_ToolBar->addAction(actionSaveAs);
    m_ToolBar->addAction(actionClose);
    m_ToolBar->addSeparator();
    m_ToolBar->addAction(actionOptions);
    m_ToolBar->addAction(actionPreview);
    m_ToolBar->addAction(actionPublish);
    m_ToolBar->addAction(actionBatch);

    // Only a GUI application gets these two connections; the cast fails otherwise.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The application quits when its last window closes, and quitting emits aboutToQuit, which
        // saves the settings.
        connect(app, &QGuiApplication::lastWindowClosed, app, &QCoreApplication::quit);
        connect(app, &QCoreApplication::aboutToQuit, this, &CCore::SltAboutToQuit);
    }
}

void CCore::SltWindowsCascade()
{
    // Acts only on the sub-windows inside the workspace; the docks are left alone.
    m_Workspace->cascadeSubWindows();
}

void CCore::SltWindowsTile()
{
    m_Workspace->tileSubWindows();
}

void CCore::SltWindowsRefresh()
{
    // Only emits; the pages and panels connected to Refresh do the work.
    emit Refresh();
}

void CCore::SltHelpAbout()
{
    // Modal for the whole application but not run in a nested loop: it
    // deletes itself when closed, and nothing waits for its result.
    auto* about = new CAbout(nullptr, nullptr, true,
                             Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    about->setObjectName(QStringLiteral("About"));
    about->setAttribute(Qt::WA_DeleteOnClose);
    // ApplicationModal blocks input to every other window while the dialog is shown.
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
}

void CCore::SltAboutToQuit()
{
    // Runs on every quit that emits aboutToQuit, however the last window was closed.
    SaveSettings();
}
