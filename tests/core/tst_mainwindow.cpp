/*
 * Checks the editor's main window as a user first meets it: menu titles and entries, named actions
 * and their shortcuts, the project toolbar, and what closing does with and without unsaved work.
 * Each test gets a fresh window, a fresh set of scripted dialogs and a fresh temporary directory
 * from init, and cleanup destroys the window first, then the dialogs and the directory. The
 * scripted dialogs hand out answers that were queued in advance and record every box they show. A
 * test queues its answers, performs the action, then reads Asked() or LastAsked(). Settings are
 * kept apart by pointing XDG_CONFIG_HOME at a directory of this test alone before any window is
 * built.
 */
#include "core/CCore.h"
#include "core/zkveditorMainWindow.h"
#include "forms/CAbout.h"
#include "forms/CScriptedDialogs.h"

#include <QAction>
#include <QDockWidget>
#include <QDomDocument>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// A menu's entries from the top: the texts, "-" for a separator and
// ">" + title for a submenu.
QStringList Entries(const QMenu* menu)
{
    QStringList entries;
    // The checks run in a fixed order: a separator is recorded as "-", a submenu as ">" plus its
    // menu's title rather than the action's text, and any other action as its text exactly as
    // shown, ampersands and dots included.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else if (action->menu())
            entries << QLatin1Char('>') + action->menu()->title();
        else
            entries << action->text();
    }
    return entries;
}

// The smallest project the tests load: a root with empty Config and Options and one menu page
// named Menu. Loading it gives one page window, which commandLineProject and
// closeWithModifiedProject count on.
const char* const MenuProject =
    "<ZKP-Document><Config/><Options/><PageMenu Name=\"Menu\"/></ZKP-Document>";

} // namespace

// The main window as the author first sees it: menus, accelerators, toolbar,
// the empty workspace, and what happens when it is closed.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsEmpty();
    void menus();
    void accelerators_data();
    void accelerators();
    void acceleratorsAreUnique();
    void shortcutsFire();
    void toolbar();
    void closeWithoutProject();
    void closeWithModifiedProject_data();
    void closeWithModifiedProject();
    void exitIsTheCloseBox();
    void commandLineProject();
    void windowsCommandsWithoutPages();
    void aboutBox();

private:
    // Lives for the whole run; initTestCase points XDG_CONFIG_HOME here.
    QTemporaryDir m_Config;
    // Rebuilt for each test, so a file such as project.zkp saved by one row does not exist in the
    // next.
    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<zkveditorMainWindow> m_Window;
    std::unique_ptr<CScriptedDialogs> m_Dialogs;
    // Taken from the window in init and set to null in cleanup once the window is gone; it must
    // not be used after m_Window is reset.
    CCore* m_Core = nullptr;

    // Searches the window's children by object name and returns null when no action has that name,
    // so callers that use the result directly rely on the name existing.
    QAction* Action(const char* name) const
    {
        return m_Window->findChild<QAction*>(QLatin1String(name));
    }

    // An open, untitled project with a menu page and unsaved changes.
    void OpenModifiedProject()
    {
        QDomDocument doc;
        // A failing QVERIFY inside this helper only returns from the helper. The failure is still
        // recorded, but the calling test goes on running.
        QVERIFY(doc.setContent(QByteArray(MenuProject)));
        // Builds the project straight from the parsed document, without any file, so the project
        // stays untitled.
        m_Core->BuildProject(&doc);
        QVERIFY(m_Core->m_Open);
        // Marking the project modified is what makes a close ask first, and per
        // closeWithModifiedProject it adds " *" to the caption.
        m_Core->SltModified();
        QVERIFY(m_Core->m_Modified);
    }

    void ShowWindow()
    {
        m_Window->show();
        // Key clicks and visibility checks need a window that is really on screen, so this waits
        // for it to be exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    }
};

void TestMainWindow::initTestCase()
{
    // Settings go to a store of this test alone.
    QVERIFY(m_Config.isValid());
    // Set before init builds any window, so whatever settings the window reads or writes on
    // platforms that follow XDG_CONFIG_HOME land in this test's own directory.
    qputenv("XDG_CONFIG_HOME", m_Config.path().toLocal8Bit());
}

void TestMainWindow::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    m_Dialogs = std::make_unique<CScriptedDialogs>();
    m_Window = std::make_unique<zkveditorMainWindow>();
    m_Window->resize(1000, 700);
    m_Core = m_Window->Controller();
}

void TestMainWindow::cleanup()
{
    // The window goes first, while the scripted dialogs still exist.
    m_Window.reset();
    m_Core = nullptr;
    m_Dialogs.reset();
    m_Dir.reset();
}

void TestMainWindow::startsEmpty()
{
    QCOMPARE(m_Window->windowTitle(), QStringLiteral("Qazvel 0.73 BETA"));
    auto* workspace = qobject_cast<QMdiArea*>(m_Window->centralWidget());
    QVERIFY(workspace);
    QCOMPARE(workspace->objectName(), QStringLiteral("workspace"));
    QVERIFY(workspace->subWindowList().isEmpty());
    QVERIFY(m_Window->findChildren<QDockWidget*>().isEmpty());
    QVERIFY(!m_Core->m_Open);
    QVERIFY(!m_Core->m_Modified);
    // The starting master volume is checked as a literal, so any change to the default shows up
    // here.
    QCOMPARE(m_Core->m_MasterVolume, 255);
    QVERIFY(m_Core->m_CommandLineFile.isEmpty());
}

void TestMainWindow::menus()
{
    QStringList titles;
    for (QAction* action : m_Window->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, QStringList({"&Project", "&Windows", "&Help"}));

    QCOMPARE(Entries(m_Core->m_ProjectMenu),
             QStringList({"&New", "&Load...", "&Save", "&Save As...", "&Close...", "-",
                          ">&Templates", "-", ">&Recent Files", "-", "&Project Options...",
                          "Pre&view...", "Pu&blish...", "Batch Publish...", "-", "E&xit"}));
    QCOMPARE(Entries(m_Core->m_WindowsMenu),
             QStringList({"&Cascade", "&Tile", "-", "&Refresh"}));
    QCOMPARE(Entries(m_Core->m_HelpMenu), QStringList({"&About"}));

    // Counting from 0 in the list above: the five commands are 0 to 4, separators sit at 5 and 7,
    // and 6 and 8 are Templates and Recent Files. These two checks tie those entries to the core's
    // own submenus.
    QCOMPARE(m_Core->m_ProjectMenu->actions().at(6)->menu(), m_Core->m_TemplatesMenu);
    QCOMPARE(m_Core->m_ProjectMenu->actions().at(8)->menu(), m_Core->m_RecentMenu);

    // Every entry is enabled at all times.
    for (QAction* action : m_Core->m_ProjectMenu->actions())
        QVERIFY(action->isEnabled());
}

void TestMainWindow::accelerators_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("New") << "ActionNew" << QKeySequence(QStringLiteral("Ctrl+N"));
    QTest::newRow("Load") << "ActionLoad" << QKeySequence(QStringLiteral("Ctrl+L"));
    QTest::newRow("Save") << "ActionSave" << QKeySequence(QStringLiteral("Ctrl+S"));
    // Here Ctrl+A, Ctrl+C and Ctrl+V belong to Save As, Close and Preview, not to select, copy and
    // paste.
    QTest::newRow("Save As") << "ActionSaveAs" << QKeySequence(QStringLiteral("Ctrl+A"));
    QTest::newRow("Close") << "ActionClose" << QKeySequence(QStringLiteral("Ctrl+C"));
    QTest::newRow("Project Options")
        << "ActionProjectOptions" << QKeySequence(QStringLiteral("Ctrl+O"));
    QTest::newRow("Preview") << "ActionPreview" << QKeySequence(QStringLiteral("Ctrl+V"));
    QTest::newRow("Publish") << "ActionPublish" << QKeySequence(QStringLiteral("Ctrl+B"));
    // An empty QKeySequence means the action must have no shortcut at all.
    QTest::newRow("Batch Publish") << "ActionBatchPublish" << QKeySequence();
    QTest::newRow("Exit") << "ActionExit" << QKeySequence();
    QTest::newRow("Cascade") << "ActionCascade" << QKeySequence();
    QTest::newRow("Tile") << "ActionTile" << QKeySequence();
    QTest::newRow("Refresh") << "ActionRefresh" << QKeySequence();
    QTest::newRow("About") << "ActionAbout" << QKeySequence(QStringLiteral("F1"));
}

void TestMainWindow::accelerators()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, shortcut);
    QAction* found = Action(action.toLatin1().constData());
    // A missing action fails here, instead of dereferencing null in the comparison below.
    QVERIFY(found);
    QCOMPARE(found->shortcut(), shortcut);
}

void TestMainWindow::acceleratorsAreUnique()
{
    // Two actions with one shortcut are ambiguous: neither would fire.
    QSet<QString> seen;
    for (QAction* action : m_Window->findChildren<QAction*>()) {
        if (action->shortcut().isEmpty())
            continue;
        // Shortcuts are compared as text. If two actions both give Ctrl+A, the second fails with
        // the key as its message.
        const QString key = action->shortcut().toString();
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
    }
    // Stops the loop from passing vacuously: at least Ctrl+A must be among the shortcuts found.
    QVERIFY(seen.contains(QStringLiteral("Ctrl+A")));
}

void TestMainWindow::shortcutsFire()
{
    ShowWindow();
    m_Window->activateWindow();
    // Key events are delivered through the active window's shortcut handling, so the window must
    // be shown and active before any key click.
    QVERIFY(QTest::qWaitForWindowActive(m_Window.get()));

    QSignalSpy saveAs(Action("ActionSaveAs"), &QAction::triggered);
    QSignalSpy refresh(m_Core, &CCore::Refresh);
    // The key goes to the window rather than to the action, so the test proves the shortcut is
    // actually routed to Save As.
    QTest::keyClick(m_Window.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(saveAs.size(), 1);
    // Without a project, Save As asks nothing.
    QCOMPARE(m_Dialogs->Asked().size(), 0);

    QSignalSpy about(Action("ActionAbout"), &QAction::triggered);
    QTest::keyClick(m_Window.get(), Qt::Key_F1);
    QCOMPARE(about.size(), 1);
    // The about box has no parent, so it is searched for among the application's top-level widgets
    // rather than among the window's children.
    const QList<CAbout*> boxes = [] {
        QList<CAbout*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<CAbout*>(widget))
                found << box;
        return found;
    }();
    QCOMPARE(boxes.size(), 1);
    QPointer<CAbout> box = boxes.first();
    box->close();
    // A QPointer turns null only once its object is deleted. Sending the posted DeferredDelete
    // events lets any deletion scheduled by closing take place before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!box);
    // Neither Save As without a project nor About emits the core's Refresh signal.
    QCOMPARE(refresh.size(), 0);
}

void TestMainWindow::toolbar()
{
    QToolBar* bar = m_Window->findChild<QToolBar*>(QStringLiteral("ProjectToolBar"));
    QVERIFY(bar);
    QCOMPARE(bar, m_Core->m_ToolBar);
    QCOMPARE(bar->windowTitle(), QStringLiteral("Project"));
    QCOMPARE(m_Window->toolBarArea(bar), Qt::TopToolBarArea);
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextOnly);

    QStringList texts;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) {
            texts << QStringLiteral("-");
            continue;
        }
        // Every action that is not a separator must be shown as a text-only tool button. The
        // expected texts lack the menu's ampersands and dots, for example "Save As" here against
        // "&Save As..." in the menu.
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        QVERIFY(button);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
        texts << button->text();
    }
    QCOMPARE(texts, QStringList({"New", "Load", "Save", "Save As", "Close", "-",
                                 "Project Options", "Preview", "Publish", "Batch Publish"}));
}

void TestMainWindow::closeWithoutProject()
{
    ShowWindow();
    // With no project open, close() succeeds at once and no box is shown.
    QVERIFY(m_Window->close());
    QVERIFY(!m_Window->isVisible());
    QVERIFY(m_Dialogs->Asked().isEmpty());
}

void TestMainWindow::closeWithModifiedProject_data()
{
    // answer is the button the warning box receives, where an empty answer means nothing is queued
    // and the box is dismissed. saveAs is the file name picked in the save dialog, where empty
    // means the dialog is cancelled. closes says whether the window closes, and saved whether
    // project.zkp exists afterwards.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Cancel") << "Cancel" << QString() << false << false;
    QTest::newRow("dismissed") << QString() << QString() << false << false;
    // No throws the changes away: the window closes and nothing is written.
    QTest::newRow("No") << "No" << QString() << true << false;
    QTest::newRow("Yes, saved") << "Yes" << "project.zkp" << true << true;
    // The save did not happen: the work stays open rather than being lost.
    QTest::newRow("Yes, Save As cancelled") << "Yes" << QString() << false << false;
}

void TestMainWindow::closeWithModifiedProject()
{
    QFETCH(QString, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    ShowWindow();
    OpenModifiedProject();
    const QString caption = m_Window->windowTitle();
    QVERIFY(caption.endsWith(QStringLiteral(" *")));

    // With no queued answer the box counts as dismissed, which must keep the window open just as
    // Cancel does.
    if (!answer.isEmpty())
        m_Dialogs->AnswerQuestion(answer);
    // A file answer is queued only after Yes, because saving an untitled project asks for a path;
    // an empty path makes the save dialog report a cancel.
    if (answer == QLatin1String("Yes"))
        m_Dialogs->AnswerFile(saveAs.isEmpty() ? QString() : m_Dir->filePath(saveAs));

    QCOMPARE(m_Window->close(), closes);
    QCOMPARE(m_Window->isVisible(), !closes);
    QCOMPARE(m_Core->m_Open, !closes);
    QCOMPARE(m_Dialogs->Asked().first().m_Caption, QStringLiteral("Warning"));
    // Only the row whose save goes to project.zkp in this test's directory leaves the file behind.
    QCOMPARE(QFile::exists(m_Dir->filePath(QStringLiteral("project.zkp"))), saved);
    if (closes) {
        QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption());
        QVERIFY(m_Window->findChildren<QDockWidget*>().isEmpty());
        QVERIFY(m_Core->m_PageWindows.isEmpty());
    } else {
        // Nothing changed: the project, its pages and its mark stay.
        QCOMPARE(m_Window->windowTitle(), caption);
        QVERIFY(m_Core->m_Modified);
        // The one page is the menu page from MenuProject.
        QCOMPARE(m_Core->m_PageWindows.size(), 1);
    }
}

void TestMainWindow::exitIsTheCloseBox()
{
    ShowWindow();
    OpenModifiedProject();
    m_Dialogs->AnswerQuestion(QStringLiteral("Cancel"));
    // Exit takes the same path as the close box: after Cancel, the window and the project stay and
    // exactly one question has been asked.
    Action("ActionExit")->trigger();
    QVERIFY(m_Window->isVisible());
    QVERIFY(m_Core->m_Open);
    QCOMPARE(m_Dialogs->Asked().size(), 1);

    // The second answer is queued after the first has been used; No discards the changes and the
    // window closes.
    m_Dialogs->AnswerQuestion(QStringLiteral("No"));
    Action("ActionExit")->trigger();
    QVERIFY(!m_Window->isVisible());
    QVERIFY(!m_Core->m_Open);
}

void TestMainWindow::commandLineProject()
{
    const QString path = m_Dir->filePath(QStringLiteral("cmd.zkp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(MenuProject);
    file.close();

    // Quotes around the path, and inside it, are removed before loading.
    const QString quoted = QLatin1Char('"') + m_Dir->path() + QStringLiteral("/\"cmd.zkp\"");
    m_Core->m_CommandLineFile = quoted;
    m_Core->OpenCommandLineProject();
    QCOMPARE(m_Core->m_CommandLineFile, path);
    QVERIFY(m_Core->m_Open);
    QCOMPARE(m_Core->m_ProjectPath, path);
    // A project opened from the command line is not added to the recent files list.
    QVERIFY(!m_Core->m_RecentFiles.contains(path));
    QCOMPARE(m_Core->m_PageWindows.size(), 1);

    // A file that cannot be loaded opens nothing; an error box names it and
    // says why, and the file stays as it was.
    m_Core->CloseProject(true);
    const QString damaged = m_Dir->filePath(QStringLiteral("damaged.zkp"));
    QFile damagedFile(damaged);
    QVERIFY(damagedFile.open(QIODevice::WriteOnly));
    // The first three tags take 14 + 9 + 10 = 33 bytes, so 40 bytes stop 7 bytes into the PageMenu
    // tag and the parser reports a line number.
    const QByteArray cut = QByteArray(MenuProject).left(40); // cut short mid-element
    damagedFile.write(cut);
    damagedFile.close();
    const QString missing = m_Dir->filePath(QStringLiteral("missing.zkp"));
    for (const QString& bad : {damaged, missing}) {
        // Clear forgets the boxes from the previous round, so the count of one belongs to this
        // file alone.
        m_Dialogs->Clear();
        m_Core->m_CommandLineFile = bad;
        m_Core->OpenCommandLineProject();
        QVERIFY(!m_Core->m_Open);
        QCOMPARE(m_Dialogs->Asked().size(), 1);
        const CScriptedDialogs::SAsked box = m_Dialogs->LastAsked();
        QCOMPARE(box.m_Kind, CScriptedDialogs::KindMessage);
        QCOMPARE(box.m_Icon, CUserDialogs::IconCritical);
        QCOMPARE(box.m_Caption, QStringLiteral("Error"));
        QVERIFY2(box.m_Text.contains(bad), qPrintable(box.m_Text));
        QVERIFY2(box.m_Text.contains(bad == missing ? QStringLiteral("does not exist")
                                                    : QStringLiteral("not well-formed XML (line ")),
                 qPrintable(box.m_Text));
    }
    // Reading the damaged file back shows the failed load left its bytes unchanged.
    QVERIFY(damagedFile.open(QIODevice::ReadOnly));
    QCOMPARE(damagedFile.readAll(), cut);
}

void TestMainWindow::windowsCommandsWithoutPages()
{
    QSignalSpy refresh(m_Core, &CCore::Refresh);
    Action("ActionCascade")->trigger();
    Action("ActionTile")->trigger();
    Action("ActionRefresh")->trigger();
    // With no subwindows, Cascade and Tile have nothing to arrange; only Refresh emits the core's
    // Refresh signal, and it does so once.
    QCOMPARE(refresh.size(), 1);
    QVERIFY(m_Core->m_Workspace->subWindowList().isEmpty());
}

void TestMainWindow::aboutBox()
{
    ShowWindow();
    Action("ActionAbout")->trigger();
    CAbout* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<CAbout*>(widget))
            box = found;
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(box->isModal());
    // The box is modal yet has no parent widget, which is why both about tests look for it among
    // the top-level widgets.
    QVERIFY(!box->parentWidget());
    QPointer<CAbout> guard = box;
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
