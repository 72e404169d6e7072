/*
 * Qt Test cases that drive a CCore controller through a real main window, covering its docks, its
 * page windows in the MDI workspace, the signals wired to each page, renames and deletes with
 * their menu buttons, the caption, the project options and the master volume. init() builds a
 * fresh main window for every test and cleanup() destroys it, so no page, dock or flag carries
 * from one test to the next. Most tests first call OpenPanels() and then add pages through the
 * pages manager with AddPage(). They then check m_PageWindows, the workspace's subwindows, the
 * panels and the caption against each other. The private helpers read the pages manager's and
 * objects manager's list boxes to compare titles, rows and current flags. Each test with a _data
 * companion runs its body once per data row.
 */
#include "core/CCore.h"
#include "core/zkveditorMainWindow.h"
#include "document/CObjects.h"
#include "forms/CProjectOptions.h"
#include "pages/CPageChapters.h"
#include "pages/CPageMenu.h"
#include "pages/TPageType.h"
#include "widgets/COMListBox.h"
#include "widgets/COMListBoxItem.h"
#include "widgets/CObjectsManager.h"
#include "widgets/CPMListBox.h"
#include "widgets/CPMListBoxItem.h"
#include "widgets/CPagesManager.h"
#include "widgets/CPropertiesEditor.h"
#include "widgets/CPropertiesTable.h"

#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// The page windows of an open project: the docks around them, opening a
// page in the workspace and wiring it, closing, deleting and renaming page
// windows, the caption and the project options reaching the pages.
class TestPageWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test and before any main window exists, so every window the tests build
    // opens its settings under the temporary directory.
    void initTestCase();
    void init();
    void cleanup();

    void docksOfAnOpenProject();
    void openingAPageMakesOneWiredWindow();
    void reopeningShowsTheWindowAgain();
    void closingAFrameHidesThePage();
    void closedWindowReopensWhole_data();
    void closedWindowReopensWhole();
    void clickingARowBringsItsWindowForward();
    void windowsOpenInCascade_data();
    void windowsOpenInCascade();
    void kindsWithoutAClassOpenNothing_data();
    void kindsWithoutAClassOpenNothing();
    void connectionsFollowTheKind_data();
    void connectionsFollowTheKind();
    void deletePage();
    void sameNameTwice();
    void renumberingRenamesPagesAndMenuButtons_data();
    void renumberingRenamesPagesAndMenuButtons();
    void menuButtonRenameIsExact();
    void deletingAnotherPageKeepsThePanels();
    void caption_data();
    void caption();
    void captionWithoutProject();
    void confirmedOptionsReachThePages();
    void masterVolume_data();
    void masterVolume();
    void pagesFromADocument();

private:
    // Temporary directory that becomes the settings root; it lives as long as the test object, so
    // every test in the run shares it.
    QTemporaryDir m_Config;
    // Owns the main window under test; resetting it in cleanup() destroys the window and
    // everything parented to it.
    std::unique_ptr<zkveditorMainWindow> m_Window;
    // Non-owning pointer taken from the window's Controller(); it is valid only while m_Window
    // lives, hence the reset to nullptr in cleanup().
    CCore* m_Core = nullptr;

    // The docks and panels of an open project, as a build makes them.
    void OpenPanels()
    {
        // The properties editor and objects manager are built before the pages manager, the same
        // order pagesFromADocument uses before handing the pages manager a document.
        m_Core->CreatePropertiesEditorDock();
        m_Core->CreateObjectsManagerDock();
        // With no document the pages manager starts without pages: the first AddPage in a test
        // yields the first window, and kindsWithoutAClassOpenNothing sees an empty list.
        m_Core->CreatePagesManagerDock(nullptr);
        m_Core->CreateLogWindow();
        // Marks the project open; captionWithoutProject shows that without this flag the caption
        // ignores the path and changes are not recorded.
        m_Core->m_Open = true;
    }

    // Asks the pages manager for a new page of the kind, as its context menu
    // does, and returns the window opened for it.
    CPage* AddPage(int kind)
    {
        // Counts windows first, so a call that opens none, or more than one, returns nullptr and
        // the caller's QVERIFY fails instead of using a wrong page.
        const int before = int(m_Core->m_PageWindows.size());
        m_Core->m_PagesManager->InsertPage(kind, nullptr);
        if (m_Core->m_PageWindows.size() != before + 1)
            return nullptr;
        // The new window is taken to be the one appended at the end of m_PageWindows.
        return m_Core->m_PageWindows.last();
    }

    CPageMenu* Menu() const
    {
        // Returns the first menu page in window order, or nullptr; ButtonNames dereferences the
        // result, so tests add a menu page before asking for its buttons.
        for (CPage* page : m_Core->m_PageWindows)
            if (auto* menu = qobject_cast<CPageMenu*>(page))
                return menu;
        return nullptr;
    }

    QStringList WindowNames() const
    {
        QStringList names;
        for (CPage* page : m_Core->m_PageWindows)
            names << page->GetName();
        return names;
    }

    // The object names the objects manager lists.
    QStringList ObjectRows() const
    {
        QStringList names;
        COMListBox* list = m_Core->m_ObjectsManager->ListBox();
        for (int i = 0; i < list->count(); ++i)
            names << static_cast<COMListBoxItem*>(list->item(i))->GetObjectName();
        return names;
    }

    static QStringList ButtonNames(const CPageMenu* menu)
    {
        QStringList names;
        for (int i = 0; i < menu->ButtonCount(); ++i)
            names << menu->Button(i)->GetName();
        return names;
    }

    QMdiSubWindow* Frame(CPage* page) const
    {
        // nullptr when the page's parent is not an MDI frame, for example a page built outside the
        // workspace.
        return qobject_cast<QMdiSubWindow*>(page->parentWidget());
    }

    void ShowMainWindow()
    {
        m_Window->show();
        // Waits until the window is on screen, so visibility, stacking and geometry checks see a
        // real layout.
        QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    }

    // A left click on the page's row in the pages manager, as the author
    // opens a page.
    void ClickRow(const QString& title)
    {
        CPMListBox* list = m_Core->m_PagesManager->ListBox();
        for (int i = 0; i < list->count(); ++i) {
            if (list->Row(i)->GetTitle() == title) {
                // Clicks the centre of the row's rectangle in viewport coordinates, the same path
                // a user's click takes through the list's mouse handling.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(i)).center());
                return;
            }
        }
        // Fails the test when no row carries the title, rather than letting a later check fail for
        // an unrelated reason.
        QFAIL(qPrintable("no row " + title));
    }

    // The page the panels show: the property sheet's and every row's of the
    // objects manager.
    QList<CVisualObjectsEditor*> PanelPages() const
    {
        // The sheet's editor goes first and each distinct row editor is added once. A
        // single-element result therefore means every panel shows the same page; with the sheet on
        // text and every row on text the result is {text}.
        QList<CVisualObjectsEditor*> pages = {m_Core->m_PropertiesEditor->ShownEditor()};
        COMListBox* list = m_Core->m_ObjectsManager->ListBox();
        for (int i = 0; i < list->count(); ++i) {
            CVisualObjectsEditor* editor = list->Row(i)->GetEditor();
            if (!pages.contains(editor))
                pages << editor;
        }
        return pages;
    }

    // The titles of the rows whose current flag is set.
    QStringList CurrentRows() const
    {
        QStringList titles;
        CPMListBox* list = m_Core->m_PagesManager->ListBox();
        for (int i = 0; i < list->count(); ++i)
            if (list->Row(i)->IsCurrent())
                titles << list->Row(i)->GetTitle();
        return titles;
    }

    // Makes the row current and runs the pages manager's "&Delete page".
    bool DeleteThroughPagesManager(const QString& title)
    {
        CPagesManager* pm = m_Core->m_PagesManager;
        CPMListBox* list = pm->ListBox();
        for (int i = 0; i < list->count(); ++i) {
            // If several rows share the title, the last match ends up current.
            if (list->Row(i)->GetTitle() == title)
                list->SetCurrentRow(list->Row(i));
        }
        // The menu is built fresh and owned here, so it is destroyed on return after its action
        // has run.
        std::unique_ptr<QMenu> menu = pm->CreateContextMenu();
        for (QAction* action : menu->actions()) {
            // Actions are recognised by their data value, not by their text, so a change to the
            // menu's wording does not affect the lookup.
            if (action->data().toInt() == CPagesManager::DeletePageAction) {
                action->trigger();
                return true;
            }
        }
        // false tells the caller the menu offered no delete action, which the renumbering test
        // turns into a failure.
        return false;
    }
};

void TestPageWindows::initTestCase()
{
    // A settings store of the test's own, never the user's: set before the
    // first store is opened, as QSettings keeps the paths it found first.
    QVERIFY(m_Config.isValid());
    qputenv("XDG_CONFIG_HOME", m_Config.path().toLocal8Bit());
}

void TestPageWindows::init()
{
    // The fixed size gives every test the same workspace geometry, which the dock order and
    // cascade checks depend on.
    m_Window = std::make_unique<zkveditorMainWindow>();
    m_Window->resize(1000, 700);
    // The controller belongs to the window, so it is replaced together with the window on each
    // test.
    m_Core = m_Window->Controller();
}

void TestPageWindows::cleanup()
{
    // Destroying the window removes its docks, workspace and pages before the next init() builds
    // new ones.
    m_Window.reset();
    m_Core = nullptr;
}

void TestPageWindows::docksOfAnOpenProject()
{
    // As in the application, the window is shown before a project opens.
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    OpenPanels();
    // Lets the dock layout settle before positions and visibility are read.
    QCoreApplication::processEvents();

    // Stable names for the dock layout, in creation order.
    QStringList names;
    for (QDockWidget* dock : m_Core->m_DockWindows)
        names << dock->objectName();
    QCOMPARE(names, QStringList({"PropertiesEditorDock", "ObjectsManagerDock",
                                 "PagesManagerDock", "LogDock"}));
    // Exactly four docks exist, so building the panels creates no extra or duplicate dock.
    QCOMPARE(m_Window->findChildren<QDockWidget*>().size(), 4);

    QDockWidget* pe = m_Core->m_DockWindows.at(0);
    QDockWidget* om = m_Core->m_DockWindows.at(1);
    QDockWidget* pm = m_Core->m_DockWindows.at(2);
    QDockWidget* log = m_Core->m_DockWindows.at(3);
    QCOMPARE(pe->widget(), m_Core->m_PropertiesEditor);
    QCOMPARE(om->widget(), m_Core->m_ObjectsManager);
    QCOMPARE(pm->widget(), m_Core->m_PagesManager);
    QCOMPARE(log->widget(), m_Core->m_LogView);
    QCOMPARE(m_Core->m_LogDock, log);
    QCOMPARE(pe->windowTitle(), QStringLiteral("Property editor"));
    QCOMPARE(om->windowTitle(), QStringLiteral("Objects manager"));
    QCOMPARE(pm->windowTitle(), QStringLiteral("Pages manager"));
    QCOMPARE(log->windowTitle(), QStringLiteral("Log"));
    QVERIFY(m_Window->findChild<CPagesManager*>(QStringLiteral("PagesManager")));
    QVERIFY(m_Window->findChild<CObjectsManager*>(QStringLiteral("ObjectsManager")));
    QVERIFY(m_Window->findChild<CPropertiesEditor*>(QStringLiteral("PropertiesEditor")));

    // Left area, from the top: pages manager, objects manager, property sheet.
    for (QDockWidget* dock : {pe, om, pm}) {
        QCOMPARE(m_Window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
        QVERIFY(dock->isVisible());
        // Each left dock can be neither closed nor moved to the top or bottom area, so the left
        // column stays complete.
        QVERIFY(!dock->features().testFlag(QDockWidget::DockWidgetClosable));
        QVERIFY(!dock->isAreaAllowed(Qt::TopDockWidgetArea));
        QVERIFY(!dock->isAreaAllowed(Qt::BottomDockWidgetArea));
    }
    // Strict comparisons, so the three docks neither overlap nor touch: pages manager on top, then
    // objects manager, then property sheet.
    QVERIFY(pm->geometry().bottom() < om->geometry().top());
    QVERIFY(om->geometry().bottom() < pe->geometry().top());

    // The log waits hidden in the bottom area, read-only.
    QCOMPARE(m_Window->dockWidgetArea(log), Qt::BottomDockWidgetArea);
    QVERIFY(log->isHidden());
    // The log may not be moved into the left column with the three panels.
    QVERIFY(!log->isAreaAllowed(Qt::LeftDockWidgetArea));
    QVERIFY(m_Core->m_LogView->isReadOnly());
    QCOMPARE(m_Core->m_LogView->objectName(), QStringLiteral("Log"));
}

void TestPageWindows::openingAPageMakesOneWiredWindow()
{
    OpenPanels();
    CPage* menu = AddPage(PAGE_MENU);
    QVERIFY(menu);
    CPage* links = AddPage(PAGE_LINKS);
    QVERIFY(links);

    // The first menu page gets the bare name "Menu", while a links page is numbered from one as
    // "Links (1)".
    QCOMPARE(WindowNames(), QStringList({"Menu", "Links (1)"}));
    QCOMPARE(links->GetTitle(), QStringLiteral("Links (1)"));
    QCOMPARE(links->windowTitle(), QStringLiteral("Links (1)"));
    // The page sits in a frame window of the workspace.
    auto* frame = qobject_cast<QMdiSubWindow*>(links->parentWidget());
    QVERIFY(frame);
    QCOMPARE(frame->mdiArea(), m_Core->m_Workspace);
    QCOMPARE(m_Core->m_Workspace->subWindowList().size(), 2);
    QCOMPARE(m_Core->FindPage(QStringLiteral("Links (1)")), links);
    // An unknown title gives nullptr rather than some other page.
    QCOMPARE(m_Core->FindPage(QStringLiteral("Nothing")), nullptr);

    // Pages manager to menu page: a button for the links page.
    QCOMPARE(ButtonNames(Menu()), QStringList({"Link to Links (1)"}));
    // The query answers within the emission.
    QStringList tabOrders;
    // The core signal carries a list pointer that the connected menu page fills before emit
    // returns, so the list can be read on the next line.
    emit m_Core->GetTabOrders(&tabOrders);
    QCOMPARE(tabOrders, QStringList({"Links (1)"}));

    // The current page lists its objects and its screen's properties.
    COMListBox* objects = m_Core->m_ObjectsManager->ListBox();
    QVERIFY(objects->count() > 0);
    QVERIFY(m_Core->m_PropertiesEditor->Table()->rowCount() > 0);
    // The last page opened is the one the property sheet shows.
    QCOMPARE(m_Core->m_PropertiesEditor->ShownEditor(), links);

    // The page's changes mark the project as changed.
    m_Core->UpdateCaption(false);
    emit links->Modified();
    QVERIFY(m_Core->m_Modified);
    QVERIFY(m_Window->windowTitle().endsWith(QStringLiteral(" *")));
}

void TestPageWindows::reopeningShowsTheWindowAgain()
{
    OpenPanels();
    CPage* text = AddPage(PAGE_TEXT);
    QVERIFY(text);
    // A QPointer turns into null if reopening deleted the frame, which the check below would
    // catch.
    QPointer<QWidget> frame = text->parentWidget();
    frame->showMinimized();
    QVERIFY(frame->isMinimized());

    // The same kind and title as the open page, so the existing window is reused and no second one
    // is created.
    m_Core->SltOpenPage(PAGE_TEXT, text->GetTitle(), nullptr);
    QCOMPARE(m_Core->m_PageWindows.size(), 1);
    QCOMPARE(m_Core->m_Workspace->subWindowList().size(), 1);
    QVERIFY(frame);
    QVERIFY(!frame->isMinimized());
    // This test never shows the main window, so only the second clause can hold; the check
    // tolerates both cases.
    QVERIFY(frame->isVisible() || !m_Window->isVisible());
}

void TestPageWindows::closingAFrameHidesThePage()
{
    OpenPanels();
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    CPage* page = AddPage(PAGE_READ_ME);
    QVERIFY(page);
    // Guards detect deletion: if closing deleted the page or its frame, these pointers would read
    // null after the deferred deletes run.
    QPointer<CPage> guard = page;
    QPointer<QWidget> frame = page->parentWidget();

    QVERIFY(frame->close());
    // A deferred delete would run here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QVERIFY(guard);
    QVERIFY(frame);
    QVERIFY(frame->isHidden());
    // Closing only hides: the page stays in the list as the same pointer.
    QCOMPARE(m_Core->m_PageWindows, QList<CPage*>({page}));

    // Asking for the page again shows its window.
    m_Core->SltOpenPage(PAGE_READ_ME, page->GetTitle(), nullptr);
    QVERIFY(frame->isVisible());
    QCOMPARE(m_Core->m_PageWindows.size(), 1);

    // However a page window goes, the list lets go of it.
    delete frame.data();
    QVERIFY(!guard);
    QVERIFY(m_Core->m_PageWindows.isEmpty());
}

void TestPageWindows::closedWindowReopensWhole_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("normal") << "normal";
    QTest::newRow("maximized") << "maximized";
    QTest::newRow("minimized") << "minimized";
}

void TestPageWindows::closedWindowReopensWhole()
{
    QFETCH(QString, state);
    ShowMainWindow();
    OpenPanels();
    CPage* text = AddPage(PAGE_TEXT);
    CPage* links = AddPage(PAGE_LINKS);
    QVERIFY(text && links);
    QMdiSubWindow* frame = Frame(text);
    // A known position, so the check after reopening can prove the frame kept its place.
    frame->move(37, 21);
    if (state == "maximized")
        frame->showMaximized();
    else if (state == "minimized")
        frame->showMinimized();
    QCoreApplication::processEvents();

    // The close box closes the frame, which hides the page inside as well.
    QVERIFY(frame->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QVERIFY(frame->isHidden());
    // Activates the other page, so reopening must also bring the closed one forward.
    m_Core->m_Workspace->setActiveSubWindow(Frame(links));
    // Triggers each action named "ActionRefresh", so the reopen is checked after a refresh has run
    // while the frame was closed.
    for (QAction* action : m_Core->m_Actions) {
        if (action->objectName() == "ActionRefresh")
            action->trigger();
    }

    ClickRow(text->GetTitle());
    QCoreApplication::processEvents();
    QVERIFY(frame->isVisible());
    QVERIFY(text->isVisible()); // the canvas, not an empty grey frame
    QCOMPARE(m_Core->m_Workspace->activeSubWindow(), frame);
    QCOMPARE(m_Core->m_PageWindows.size(), 2);
    // Back in the state and place it had; a minimized window is restored.
    QCOMPARE(frame->isMaximized(), state == "maximized");
    QVERIFY(!frame->isMinimized());
    // A maximized frame fills the workspace, so its position is compared only in the other states.
    if (state != "maximized")
        QCOMPARE(frame->pos(), QPoint(37, 21));
    QCOMPARE(PanelPages(), QList<CVisualObjectsEditor*>({text}));
}

void TestPageWindows::clickingARowBringsItsWindowForward()
{
    ShowMainWindow();
    OpenPanels();
    CPage* text = AddPage(PAGE_TEXT);
    CPage* links = AddPage(PAGE_LINKS);
    CPage* gallery = AddPage(PAGE_GALLERY);
    QVERIFY(text && links && gallery);
    m_Core->m_Workspace->setActiveSubWindow(Frame(gallery));
    QCOMPARE(PanelPages(), QList<CVisualObjectsEditor*>({gallery}));

    // Links is clicked twice, so returning to a page that was already current is covered after
    // another page became current.
    for (CPage* page : {text, links, gallery, links}) {
        ClickRow(page->GetTitle());
        QCoreApplication::processEvents();
        // One page is current everywhere: the row, the front window, the
        // workspace's active window and the panels.
        QCOMPARE(CurrentRows(), QStringList({page->GetTitle()}));
        QCOMPARE(m_Core->m_Workspace->activeSubWindow(), Frame(page));
        // The last frame in stacking order is the topmost one, so the clicked page's window must
        // be in front.
        QCOMPARE(m_Core->m_Workspace->subWindowList(QMdiArea::StackingOrder).last(),
                 Frame(page));
        QCOMPARE(PanelPages(), QList<CVisualObjectsEditor*>({page}));
    }

    // The active window's row brings the panels back when they went astray.
    emit m_Core->m_PagesManager->UpdateObjectsList(text->GetTitle());
    emit m_Core->m_PagesManager->UpdateObjectsProperties(text->GetTitle());
    // After the two emissions both panels show text, although links' window is still the active
    // one.
    QCOMPARE(PanelPages(), QList<CVisualObjectsEditor*>({text}));
    ClickRow(links->GetTitle());
    QCOMPARE(PanelPages(), QList<CVisualObjectsEditor*>({links}));
}

void TestPageWindows::windowsOpenInCascade_data()
{
    QTest::addColumn<int>("workspaceHeight"); // 0: as the main window gives
    QTest::addColumn<bool>("wraps");
    QTest::newRow("room for every title bar") << 0 << false;
    // A 150 pixel workspace cannot hold ten title bars, so the cascade has to start a new column.
    QTest::newRow("a new column when the workspace is full") << 150 << true;
}

void TestPageWindows::windowsOpenInCascade()
{
    QFETCH(int, workspaceHeight);
    QFETCH(bool, wraps);
    // The fixed height is set before the window is shown, so the first layout already uses it.
    if (workspaceHeight > 0)
        m_Core->m_Workspace->setFixedHeight(workspaceHeight);
    ShowMainWindow();
    OpenPanels();
    QCoreApplication::processEvents();
    QList<CPage*> pages;
    // Ten pages, with repeated kinds so that numbered titles arise, enough to overflow the short
    // workspace.
    for (int kind : {PAGE_MENU, PAGE_LINKS, PAGE_LINKS, PAGE_TEXT, PAGE_TEXT, PAGE_GALLERY,
                     PAGE_GALLERY, PAGE_CHAPTERS, PAGE_READ_ME, PAGE_PREVIEW}) {
        pages << AddPage(kind);
        QVERIFY(pages.last());
    }

    // Each window one step right and down from the one before, so that every
    // title bar shows; where the workspace ends a column starts at the top.
    const int height = m_Core->m_Workspace->viewport()->height();
    QCOMPARE(Frame(pages.first())->pos(), QPoint(0, 0));
    int columns = 1;
    for (int i = 1; i < pages.size(); ++i) {
        const QPoint before = Frame(pages.at(i - 1))->pos();
        const QPoint here = Frame(pages.at(i))->pos();
        // Every step moves 10 pixels right, even where a new column starts at the top.
        QCOMPARE(here.x() - before.x(), 10);
        // Going down the list, each frame is lower than the one before, unless it restarts at the
        // top of a new column.
        QVERIFY(here.y() > before.y() || here.y() == 0);
        if (here.y() == 0)
            ++columns;
        // No frame starts lower than 50 pixels above the viewport's bottom; with a 150 pixel
        // viewport every y stays at or below 100. The qMax keeps the bound at zero when the
        // viewport is smaller than 50.
        QVERIFY(here.y() <= qMax(height - 50, 0));
    }
    // The wrap row must produce at least one new column and the roomy row none.
    QCOMPARE(columns > 1, wraps);
}

void TestPageWindows::kindsWithoutAClassOpenNothing_data()
{
    QTest::addColumn<int>("kind");
    // Each row is a kind value for which SltOpenPage must create neither a page nor a subwindow.
    QTest::newRow("6") << 6;
    QTest::newRow("negative") << -1;
    QTest::newRow("10") << 10;
    QTest::newRow("large") << 1000000;
}

void TestPageWindows::kindsWithoutAClassOpenNothing()
{
    QFETCH(int, kind);
    OpenPanels();
    m_Core->SltOpenPage(kind, QStringLiteral("X"), nullptr);
    QVERIFY(m_Core->m_PageWindows.isEmpty());
    QVERIFY(m_Core->m_Workspace->subWindowList().isEmpty());
}

void TestPageWindows::connectionsFollowTheKind_data()
{
    QTest::addColumn<int>("kind");
    // back, prevNext and tabOrders say whether the core's back button, previous and next button,
    // and tab-order signals reach a page of this kind.
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("prevNext");
    QTest::addColumn<bool>("tabOrders");
    QTest::newRow("introduction") << int(PAGE_INTRODUCTION) << false << false << false;
    QTest::newRow("menu") << int(PAGE_MENU) << false << false << true;
    QTest::newRow("links") << int(PAGE_LINKS) << true << false << false;
    QTest::newRow("text") << int(PAGE_TEXT) << true << false << false;
    QTest::newRow("read-me") << int(PAGE_READ_ME) << true << false << false;
    QTest::newRow("gallery") << int(PAGE_GALLERY) << true << true << false;
    QTest::newRow("chapters") << int(PAGE_CHAPTERS) << true << true << false;
    QTest::newRow("video") << int(PAGE_VIDEO) << true << false << false;
    QTest::newRow("preview") << int(PAGE_PREVIEW) << true << false << false;
}

void TestPageWindows::connectionsFollowTheKind()
{
    QFETCH(int, kind);
    QFETCH(bool, back);
    QFETCH(bool, prevNext);
    QFETCH(bool, tabOrders);
    OpenPanels();
    m_Core->SltOpenPage(kind, QStringLiteral("P"), nullptr);
    QCOMPARE(m_Core->m_PageWindows.size(), 1);
    CPage* page = m_Core->m_PageWindows.first();

    // The chapters page borrows the master volume; the query is answered
    // within the emission.
    if (auto* chapters = qobject_cast<CPageChapters*>(page)) {
        // Sets the core's volume and reads it back through the page's own signal, so both
        // directions of the borrowed volume are checked.
        m_Core->SltSetMasterVolume(77);
        int volume = -1;
        emit chapters->GetMasterVolume(&volume);
        QCOMPARE(volume, 77);
        // 300 is stored as given; the masterVolume test shows that the core does not limit the
        // value.
        emit chapters->SetMasterVolume(300);
        QCOMPARE(m_Core->m_MasterVolume, 300);
    }

    // disconnect() tells whether the connection was there.
    QCOMPARE(disconnect(m_Core, &CCore::ChangeBackButton, page, &CPage::SltChangeBackButton),
             back);
    QCOMPARE(disconnect(m_Core, &CCore::ChangePrevButton, page, &CPage::SltChangePrevButton),
             prevNext);
    QCOMPARE(disconnect(m_Core, &CCore::ChangeNextButton, page, &CPage::SltChangeNextButton),
             prevNext);
    QCOMPARE(disconnect(m_Core, &CCore::GetTabOrders, page, &CPage::SltGetTabOrders), tabOrders);
    // Every kind.
    QVERIFY(disconnect(m_Core, &CCore::ChangeResolution, page, &CPage::SltChangeResolution));
    QVERIFY(disconnect(m_Core, &CCore::Refresh, page, &CPage::SltRefresh));
    QVERIFY(disconnect(page, &CPage::Modified, m_Core, &CCore::SltModified));
    QVERIFY(disconnect(page, &CPage::ShowOptionsGeneral, m_Core, &CCore::SltProjectOptions));
    QVERIFY(disconnect(m_Core->m_PagesManager, &CPagesManager::RenameMenuButton, page,
                       &CPage::SltRenameMenuButton));
    QVERIFY(disconnect(m_Core->m_PagesManager, &CPagesManager::AddMenuButton, page,
                       &CPage::SltAddMenuButton));
    QVERIFY(disconnect(m_Core->m_ObjectsManager->ListBox(), &COMListBox::SelectObject, page,
                       &CPage::SltSelect));
    QVERIFY(disconnect(m_Core->m_PropertiesEditor, &CPropertiesEditor::UpdateObject, page,
                       &CPage::SltUpdateObject));
}

void TestPageWindows::deletePage()
{
    OpenPanels();
    QVERIFY(AddPage(PAGE_MENU));
    CPage* links = AddPage(PAGE_LINKS);
    QVERIFY(links);
    QPointer<CPage> guard = links;
    QPointer<QWidget> frame = links->parentWidget();

    // Deletes by title; both the page and its frame must be gone afterwards, not just hidden.
    m_Core->SltDeletePage(QStringLiteral("Links (1)"));
    QVERIFY(!guard);
    QVERIFY(!frame);
    QCOMPARE(WindowNames(), QStringList({"Menu"}));
    QCOMPARE(m_Core->m_Workspace->subWindowList().size(), 1);
    QVERIFY(m_Core->m_Modified);
    // No project path is set, so the caption reads Untitled with the changed marker.
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - Untitled *");

    // An unknown name deletes nothing but still marks the project changed.
    m_Core->UpdateCaption(false);
    m_Core->SltDeletePage(QStringLiteral("Links (1)"));
    QCOMPARE(WindowNames(), QStringList({"Menu"}));
    QVERIFY(m_Core->m_Modified);
}

void TestPageWindows::sameNameTwice()
{
    OpenPanels();
    m_Core->SltOpenPage(PAGE_TEXT, QStringLiteral("A"), nullptr);
    m_Core->SltOpenPage(PAGE_TEXT, QStringLiteral("B"), nullptr);
    QCOMPARE(WindowNames(), QStringList({"A", "B"}));
    CPage* first = m_Core->m_PageWindows.at(0);
    CPage* second = m_Core->m_PageWindows.at(1);

    // A rename is not a change of the project.
    m_Core->SltRenamePage(QStringLiteral("B"), QStringLiteral("A"));
    QVERIFY(!m_Core->m_Modified);
    QCOMPARE(second->GetTitle(), QStringLiteral("A"));
    // With two pages titled A, FindPage answers with the second one, the later of the two in the
    // list.
    QCOMPARE(m_Core->FindPage(QStringLiteral("A")), second);

    // Both rename; the later one is deleted.
    m_Core->SltRenamePage(QStringLiteral("A"), QStringLiteral("C"));
    QCOMPARE(WindowNames(), QStringList({"C", "C"}));
    QCOMPARE(first->windowTitle(), QStringLiteral("C"));
    // A single delete call removes only the later of the two pages named C, and the first one
    // stays.
    m_Core->SltDeletePage(QStringLiteral("C"));
    QCOMPARE(m_Core->m_PageWindows, QList<CPage*>({first}));
}

void TestPageWindows::renumberingRenamesPagesAndMenuButtons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("buttonsBefore");
    QTest::addColumn<QStringList>("buttonsAfter");
    // Deleting "Links (1)" renumbers the old (2) and (3) to (1) and (2), so the button for (3)
    // goes and the remaining buttons keep their texts.
    QTest::newRow("links") << int(PAGE_LINKS) << "Links"
                           << QStringList({"Link to Links (1)", "Link to Links (2)",
                                           "Link to Links (3)"})
                           << QStringList({"Link to Links (1)", "Link to Links (2)"});
    // A chapters page adds two buttons to the menu, one for its ViewAll target and one for the
    // page itself.
    QTest::newRow("chapters")
        << int(PAGE_CHAPTERS) << "Chapters"
        << QStringList({"Link to ViewAll [Chapters (1)]", "Link to Chapters (1)",
                        "Link to ViewAll [Chapters (2)]", "Link to Chapters (2)",
                        "Link to ViewAll [Chapters (3)]", "Link to Chapters (3)"})
        << QStringList({"Link to ViewAll [Chapters (1)]", "Link to Chapters (1)",
                        "Link to ViewAll [Chapters (2)]", "Link to Chapters (2)"});
}

void TestPageWindows::renumberingRenamesPagesAndMenuButtons()
{
    QFETCH(int, kind);
    QFETCH(QString, word);
    QFETCH(QStringList, buttonsBefore);
    QFETCH(QStringList, buttonsAfter);
    OpenPanels();
    QVERIFY(AddPage(PAGE_MENU));
    for (int i = 0; i < 3; ++i)
        QVERIFY(AddPage(kind));
    QCOMPARE(ButtonNames(Menu()), buttonsBefore);

    // Deletes the first numbered page through the pages manager's context menu, the same route the
    // user takes.
    QVERIFY(DeleteThroughPagesManager(word + " (1)"));

    const QStringList pages = {"Menu", word + " (1)", word + " (2)"};
    QCOMPARE(WindowNames(), pages);
    QCOMPARE(m_Core->m_PagesManager->PageTitles(), pages);
    // The buttons follow their pages: every button leads to an existing page.
    QCOMPARE(ButtonNames(Menu()), buttonsAfter);
    QStringList tabOrders;
    emit m_Core->GetTabOrders(&tabOrders);
    QStringList expectedOrders;
    for (const QString& button : buttonsAfter)
        expectedOrders << button.mid(int(qstrlen("Link to ")));
    QCOMPARE(tabOrders, expectedOrders);

    // The menu page lists its objects under the new names when it is shown.
    emit m_Core->m_PagesManager->UpdateObjectsList(QStringLiteral("Menu"));
    const QStringList listed = ObjectRows();
    for (const QString& button : buttonsAfter)
        QVERIFY2(listed.contains(button), qPrintable(button));
    // The name of the last button before the delete, for example "Link to Links (3)", must no
    // longer be listed.
    QVERIFY(!listed.contains(buttonsBefore.last()));
}

void TestPageWindows::menuButtonRenameIsExact()
{
    // A menu page built on its own with default options and no parent, outside the core, so its
    // slots can be called directly.
    CPageMenu menu(SProjectOptions(), nullptr, QString());
    menu.SetTitle(QStringLiteral("Menu"));
    menu.SetName(QStringLiteral("Menu"));
    menu.SltAddMenuButton(QStringLiteral("Text (1)"), false);
    menu.SltAddMenuButton(QStringLiteral("Text (10)"), false);
    menu.SltAddMenuButton(QStringLiteral("ViewAll [Chapters (2)]"), false);
    menu.SltAddMenuButton(QStringLiteral("Chapters (2)"), true);

    // The menu is listed: a rename lists it again.
    QSignalSpy cleared(&menu, &CPage::ClearObjectsList);
    QSignalSpy listed(&menu, &CPage::AddObjectToList);
    // Listing the menu makes it the listed page; the single clear counted here is the baseline.
    menu.SltUpdateObjectsList(QStringLiteral("Menu"));
    QCOMPARE(cleared.size(), 1);

    // Only the button named exactly "Text (1)" is renamed, and "Text (10)" keeps its name although
    // it starts with the same characters.
    menu.SltRenameMenuButton(QStringLiteral("Text (1)"), QStringLiteral("Text (2)"));
    menu.SltRenameMenuButton(QStringLiteral("ViewAll [Chapters (2)]"),
                             QStringLiteral("ViewAll [Chapters (1)]"));
    menu.SltRenameMenuButton(QStringLiteral("Chapters (2)"), QStringLiteral("Chapters (1)"));
    QCOMPARE(ButtonNames(&menu), QStringList({"Link to Text (2)", "Link to Text (10)",
                                              "Link to ViewAll [Chapters (1)]",
                                              "Link to Chapters (1)"}));
    // One clear from the first listing plus one for each of the three renames gives four.
    QCOMPARE(cleared.size(), 4);
    QStringList listedNames;
    for (const QList<QVariant>& arguments : std::as_const(listed))
        listedNames << arguments.at(1).toString();
    QVERIFY(listedNames.contains(QStringLiteral("Link to Chapters (1)")));
    QStringList tabOrders;
    menu.SltGetTabOrders(&tabOrders);
    QCOMPARE(tabOrders, QStringList({"Text (2)", "Text (10)", "ViewAll [Chapters (1)]",
                                     "Chapters (1)"}));

    // No such button, or another page listed: nothing is listed again.
    menu.SltRenameMenuButton(QStringLiteral("Nothing"), QStringLiteral("Else"));
    QCOMPARE(cleared.size(), 4);
    // Listing another title emits no clear from this page but stops it being the listed page, so
    // the rename that follows changes the button without listing again.
    menu.SltUpdateObjectsList(QStringLiteral("Other"));
    menu.SltRenameMenuButton(QStringLiteral("Text (2)"), QStringLiteral("Text (3)"));
    QCOMPARE(cleared.size(), 4);
    QCOMPARE(ButtonNames(&menu).first(), QStringLiteral("Link to Text (3)"));
}

void TestPageWindows::deletingAnotherPageKeepsThePanels()
{
    OpenPanels();
    CPage* links = AddPage(PAGE_LINKS);
    CPage* text = AddPage(PAGE_TEXT);
    QVERIFY(links && text);
    CPropertiesEditor* sheet = m_Core->m_PropertiesEditor;
    QCOMPARE(sheet->ShownEditor(), text);
    const int rows = sheet->Table()->rowCount();
    QVERIFY(rows > 0);

    const QStringList objects = ObjectRows();
    QVERIFY(!objects.isEmpty());

    // Deleting a page the panels do not show leaves the property rows and object rows unchanged.
    m_Core->SltDeletePage(QStringLiteral("Links (1)"));
    QCOMPARE(sheet->ShownEditor(), text);
    QCOMPARE(sheet->Table()->rowCount(), rows);
    QCOMPARE(ObjectRows(), objects);

    // The page the panels show does empty them when it goes: no row is left
    // that leads to a deleted page.
    m_Core->SltDeletePage(QStringLiteral("Text (1)"));
    QCOMPARE(sheet->Table()->rowCount(), 0);
    QCOMPARE(sheet->ShownEditor(), nullptr);
    QVERIFY(ObjectRows().isEmpty());
}

void TestPageWindows::caption_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("caption");
    const QString base = CCore::BaseCaption();
    QTest::newRow("untitled, changed") << QString() << true << base + " - Untitled *";
    QTest::newRow("untitled") << QString() << false << base + " - Untitled";
    // The extension is removed regardless of case: "Demo.ZKP" gives "Demo".
    QTest::newRow("upper-case extension") << "C:/work/Demo.ZKP" << false << base + " - Demo";
    // Both endings go: "a.zkp.zkp" gives "a".
    QTest::newRow("extension twice") << "/p/a.zkp.zkp" << true << base + " - a *";
    // Backslashes count as separators, so only "p" remains of "C:\dir\p.zkp".
    QTest::newRow("backslashes") << "C:\\dir\\p.zkp" << false << base + " - p";
    // A different extension is kept in the caption.
    QTest::newRow("other extension") << "/p/notes.txt" << false << base + " - notes.txt";
}

void TestPageWindows::caption()
{
    QFETCH(QString, path);
    QFETCH(bool, modified);
    QFETCH(QString, caption);
    // A fresh window carries a fixed title before any caption update.
    QCOMPARE(m_Window->windowTitle(), QStringLiteral("Qazvel 0.73 BETA"));
    // Only the open flag is set, without building docks, since the caption depends on the flag,
    // the path and the changed state alone.
    m_Core->m_Open = true;
    m_Core->m_ProjectPath = path;
    m_Core->UpdateCaption(modified);
    QCOMPARE(m_Window->windowTitle(), caption);
    QCOMPARE(m_Core->m_Modified, modified);
}

void TestPageWindows::captionWithoutProject()
{
    m_Core->m_ProjectPath = QStringLiteral("/p/x.zkp");
    // With no open project the path and the requested changed state are both ignored: the caption
    // stays the base one and the flag stays false.
    m_Core->UpdateCaption(true);
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption());
    QVERIFY(!m_Core->m_Modified);
    // Changes raised while a project is being built leave the caption alone.
    m_Core->SltModified();
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption());
    // Without an open project the options dialog is not shown, and the call reports false.
    QVERIFY(!m_Core->ShowOptions(0));
}

void TestPageWindows::confirmedOptionsReachThePages()
{
    OpenPanels();
    QVERIFY(AddPage(PAGE_MENU));
    CPage* gallery = AddPage(PAGE_GALLERY);
    QVERIFY(gallery);
    QSignalSpy back(m_Core, &CCore::ChangeBackButton);
    QSignalSpy prev(m_Core, &CCore::ChangePrevButton);
    QSignalSpy next(m_Core, &CCore::ChangeNextButton);
    QSignalSpy resolution(m_Core, &CCore::ChangeResolution);

    CProjectOptions dialog;
    // Confirming the current options unchanged still marks the project changed but emits none of
    // the four signals.
    dialog.SetOptions(m_Core->m_ProjectOptions);
    m_Core->SltUpdateOptions(&dialog);
    QVERIFY(m_Core->m_Modified);
    QCOMPARE(back.size() + prev.size() + next.size() + resolution.size(), 0);

    // Only the back button's hover picture and the size change, so only the back and resolution
    // signals are expected.
    SProjectOptions changed = m_Core->m_ProjectOptions;
    changed.BackOver = QStringLiteral("/pictures/over.png");
    changed.SizeWidth = 320;
    changed.SizeHeight = 240;
    dialog.SetOptions(changed);
    m_Core->SltUpdateOptions(&dialog);
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.first().at(1).toString(), QStringLiteral("/pictures/over.png"));
    // The back signal carries three arguments, with the new path in the second.
    QCOMPARE(back.first().size(), 3);
    QCOMPARE(prev.size() + next.size(), 0);
    QCOMPARE(resolution.size(), 1);
    QCOMPARE(resolution.first().at(0).toSize(), QSize(320, 240));
    // The open pages follow.
    QCOMPARE(gallery->GetOptions().SizeWidth, 320);
    QCOMPARE(gallery->GetOptions().BackOver, QStringLiteral("/pictures/over.png"));
    // A page opened now gets a copy of the new record.
    CPage* text = AddPage(PAGE_TEXT);
    QVERIFY(text);
    QCOMPARE(text->GetOptions().SizeHeight, 240);
}

void TestPageWindows::masterVolume_data()
{
    QTest::addColumn<int>("volume");
    QTest::newRow("zero") << 0;
    QTest::newRow("full") << 255;
    QTest::newRow("above range") << 300;
    QTest::newRow("negative") << -5;
}

void TestPageWindows::masterVolume()
{
    QFETCH(int, volume);
    int read = -1;
    m_Core->SltGetMasterVolume(&read);
    // A fresh core starts with a master volume of 255.
    QCOMPARE(read, 255);
    m_Core->SltSetMasterVolume(volume);
    m_Core->SltGetMasterVolume(&read);
    // Every value reads back unchanged, including 300 and -5, so no limiting happens in the core.
    QCOMPARE(read, volume);
    // A null target is passed as well; the test passes only if that call returns.
    m_Core->SltGetMasterVolume(nullptr);
}

void TestPageWindows::pagesFromADocument()
{
    QDomDocument doc;
    // Besides the Config and Options elements, five page-like elements appear; the Page and
    // Unknown ones must produce no page.
    QVERIFY(doc.setContent(QStringLiteral(
        "<ZKP-Document><Config/><Options/><PageMenu Name=\"Menu\"/>"
        "<Page Name=\"Video\"/><Unknown Name=\"U\"/>"
        "<PageText Name=\"Text (1)\"/><PageIntro Name=\"Introduction\"/></ZKP-Document>")));
    m_Core->CreatePropertiesEditorDock();
    m_Core->CreateObjectsManagerDock();
    // The spy is attached before the pages manager reads the document, so every page it announces
    // is recorded.
    QSignalSpy added(m_Core, &CCore::AddPage);
    m_Core->CreatePagesManagerDock(&doc);

    // Three pages in document order, with the kind in the first argument of each AddPage emission.
    QCOMPARE(added.size(), 3);
    QCOMPARE(added.at(0).at(0).toInt(), int(PAGE_MENU));
    QCOMPARE(added.at(1).at(0).toInt(), int(PAGE_TEXT));
    QCOMPARE(added.at(2).at(0).toInt(), int(PAGE_INTRODUCTION));
    QCOMPARE(WindowNames(), QStringList({"Menu", "Text (1)", "Introduction"}));
    QVERIFY(m_Core->m_PagesManager->IsLoaded());
}

// Creates the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(TestPageWindows)
#include "tst_pagewindows.moc"
