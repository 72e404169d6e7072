// A long editing session driven at random: the real main window and its
// controller, with pages added and deleted through the pages manager's
// context menu, renumbering, clicks, double clicks, drags, rubber bands and
// arrow keys on the canvases, edits in the property sheet (rows expanded,
// values typed or pasted, Enter, Escape, another row, or another object, a
// deleted page, a page window, the screen size or a closed project while the
// editor is open), page windows closed, minimized, maximized, moved,
// cascaded and tiled, new screen sizes, the chapters editor worked in and
// closed with OK, Cancel or Escape, gallery pictures and grid pages, saves
// (some failing, some into folders with spaces and accents), closes with each
// answer of the save question, a cancelled close of the main window, loads,
// New over an open project, preview and publish with our generator (aborted
// now and then) and batch publishing. Blocking questions and file dialogs
// are answered by the scripted dialogs; the project options, colour and font
// dialogs are confirmed or cancelled; any other modal window is a fault.
//
// After every step: the panels, page windows, pages manager and menu buttons
// agree, the caption is right, and a project without the changed mark holds
// what it held when it was last unchanged. Every "save and reload" saves,
// loads and saves again, and both files must hold the same pages, objects and
// values. The first fault stops the seed with its list of steps, from which
// a reduced test starts. Sanitizer reports stop the process by themselves
// (the steps are in the log file); a step that does not return within the
// hang limit aborts the process.
//
// This is a developer tool, not a test: it is not registered with CTest.
// Usage: bench_core_session [first seed] [seed count] [steps] [work directory]
//   (defaults 1, 20, 300, a temporary directory)
// Run it from the sanitizer build (build/test/bin), several processes on
// different seed ranges at once if wanted: QT_QPA_PLATFORM=offscreen is set
// when absent; each seed writes its steps to <work directory>/seed-<n>.log
// and prints one line; the exit code is 1 when a seed found a fault.

#include "canvas/CCanvasObjectItem.h"
#include "core/CCore.h"
#include "core/CProjectDocument.h"
#include "core/CPublishRun.h"
#include "core/CRecordingPowerOff.h"
#include "core/PageFactory.h"
#include "core/zkveditorMainWindow.h"
#include "document/CObjects.h"
#include "document/SProjectOptions.h"
#include "forms/CBatchPublish.h"
#include "forms/CProgressDialog.h"
#include "forms/CProjectOptions.h"
#include "forms/CScriptedDialogs.h"
#include "pages/CPage.h"
#include "pages/CPageChapters.h"
#include "pages/CPageGallery.h"
#include "pages/CPageGrid.h"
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
#include "widgets/CTableCell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Milliseconds since the start of the process at the last finished step; the
// watchdog thread aborts when it stands still too long.
std::atomic<qint64> g_LastProgress {0};
std::atomic<bool> g_Busy {false};
// Started in main before the watchdog thread starts. Step and the generator waits store its
// elapsed time in g_LastProgress.
QElapsedTimer g_Clock;
// The current seed's log file, opened and closed by CSessionDriver::Run. It is null between seeds,
// and Log then writes nothing.
FILE* g_Log = nullptr;
// The watchdog aborts when g_LastProgress lags g_Clock by more than 60 s. The generator waits
// refresh g_LastProgress every 20 ms, so their own limits of 45 s and 90 s end them first.
constexpr qint64 HangLimitMs = 60000;

// Flushes after every line, so the log holds each step up to an abort by the watchdog or a
// sanitizer.
void Log(const QString& line)
{
    if (g_Log) {
        std::fprintf(g_Log, "%s\n", qPrintable(line));
        std::fflush(g_Log);
    }
}

// Tag, attributes sorted by name, children and texts: an element's text that
// does not depend on the attribute order.
QString Canonical(const QDomElement& element)
{
    // QMap keeps its keys sorted, so elements that differ only in attribute order give the same
    // text: <A y="2" x="1"> and <A x="1" y="2"> both become <A x="1" y="2">.
    QMap<QString, QString> attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.insert(map.item(i).toAttr().name(), map.item(i).toAttr().value());
    QString text = QLatin1Char('<') + element.tagName();
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        text += QLatin1Char(' ') + it.key() + QStringLiteral("=\"") + it.value() + QLatin1Char('"');
    text += QLatin1Char('>');
    // Only element and text children are added; any other node kind is left out of the text.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            text += Canonical(child.toElement());
        else if (child.isText())
            text += child.nodeValue();
    }
    // The closing tag makes nesting part of the text, so a child moved to another parent changes
    // the result.
    return text + QStringLiteral("</") + element.tagName() + QLatin1Char('>');
}

// The project file without what belongs to the transient video page: its
// bare "Page" element and its window entry (named skipped) in "Config",
// both of which a load leaves out.
QString CanonicalFile(const QString& path, const QStringList& skipped)
{
    // An unreadable file gives a text that names its path. Two unreadable files therefore never
    // compare equal, and the caller reports a difference.
    QDomDocument doc;
    if (!CProjectDocument::Read(path, doc))
        return QStringLiteral("<unreadable %1>").arg(path);
    QDomElement root = doc.documentElement();
    // Elements are collected first and removed after the walk, so the sibling walk never continues
    // from a node that has already been detached.
    QList<QDomElement> drop;
    for (QDomElement child = root.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // Only a Page element with neither attributes nor children is dropped; every other Page
        // element stays in the comparison.
        if (child.tagName() == QLatin1String("Page") && !child.hasAttributes()
            && !child.hasChildNodes())
            drop << child;
        // Config entries whose Name is in skipped are dropped; SaveAndReload passes the names of
        // the transient video pages.
        if (child.tagName() == QLatin1String("Config")) {
            for (QDomElement entry = child.firstChildElement(); !entry.isNull();
                 entry = entry.nextSiblingElement())
                if (skipped.contains(entry.attribute(QStringLiteral("Name"))))
                    drop << entry;
        }
    }
    for (QDomElement& element : drop)
        element.parentNode().removeChild(element);
    return Canonical(root);
}

} // namespace

// Runs one seed's session. Run builds the main window, controller and scripted dialogs, then picks
// weighted random actions and wraps each in Step, which logs it, runs it, flushes events and
// checks the state. Every random choice goes through Pick and Chance on m_Random, which is seeded
// with the seed, so one seed gives one sequence of draws.
class CSessionDriver
{
public:
    CSessionDriver(const QString& workDir, quint32 seed, int steps)
        : m_WorkDir(workDir), m_Seed(seed), m_Steps(steps), m_Random(seed)
    {
    }

    // 0 when the whole session ran without a fault.
    int Run();

private:
    using TAction = std::function<void()>;

    // Returns a number in [0, count): Pick(4) gives 0 to 3. A count of 0 or less gives 0, so
    // callers on empty lists still check before indexing.
    int Pick(int count) { return count > 0 ? int(m_Random.bounded(quint32(count))) : 0; }
    // True for the given percent: Pick(100) gives 0 to 99, so Chance(30) holds for the 30 values 0
    // to 29. Chance(0) is never true and Chance(100) always is.
    bool Chance(int percent) { return Pick(100) < percent; }
    void Fail(const QString& what);
    void Step(const QString& name, const TAction& action);
    void CheckState();

    CPage* RandomPage();
    QString RandomFile();
    void ProcessEvents();

    // The actions.
    void AddPage();
    void DeletePage();
    void RenumberPages();
    void ClickRow();
    void ClickCanvas();
    void DragCanvas();
    void RubberBand();
    void ArrowKeys();
    void SelectObjectRow();
    void EditProperty();
    void WindowState();
    void WindowsMenu();
    void ChangeScreenSize();
    void EditChapters();
    void AddGalleryPicture();
    void RemoveGalleryPicture();
    void TurnGridPage();
    void Save();
    void SaveAndReload();
    void CloseWithAnswer();
    void Load();
    void NewProject();
    void CloseMainWindowCancelled();
    void PreparePublish();
    void PublishWithGenerator();
    void BatchPublish();

    // The folder where seeds write their logs, projects, tools and media.
    QString m_WorkDir;
    quint32 m_Seed;
    int m_Steps;
    QRandomGenerator m_Random;
    std::unique_ptr<zkveditorMainWindow> m_Window;
    CCore* m_Core = nullptr;
    std::unique_ptr<CScriptedDialogs> m_Dialogs;
    // The choices offered to file dialogs, filled in Run before the first step. The list is never
    // empty, since a text file, a missing file and the media folder are always added.
    QStringList m_Files;
    // Each path this session saved to, held once. Load and BatchPublish choose from it.
    QStringList m_Saved;
    // The first fault only. The step loop stops once it is set.
    QString m_Fault;
    // The project's content (options and pages, without window places) when
    // it was last unchanged; empty when unknown.
    QString m_Unchanged;
    // The project's options and non-video pages as canonical XML; Step compares it across steps
    // while the changed mark is off.
    QString ProjectContent() const;
    // Numbers the logged steps. After the loop it is one past the last step that ran, so the
    // summary prints m_StepNumber - 1.
    int m_StepNumber = 0;
    // UnansweredCount as it stood after the last step, which CheckState compares against. A rise
    // means the application asked something that no action scripted.
    int m_Unexpected = 0;
};

// Keeps only the first fault for the summary but logs every one, so later faults still show in the
// log.
void CSessionDriver::Fail(const QString& what)
{
    if (m_Fault.isEmpty())
        m_Fault = what;
    Log(QStringLiteral("FAULT: ") + what);
}

// Deferred deletions are sent explicitly, so objects released with deleteLater during an action
// are gone before CheckState looks at the panels and windows.
void CSessionDriver::ProcessEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CSessionDriver::Step(const QString& name, const TAction& action)
{
    // Logged before the action runs, so after a crash or hang the step that caused it is the last
    // line of the log.
    Log(QStringLiteral("%1: %2").arg(m_StepNumber).arg(name));
    // Progress is stamped before and after the action, so the watchdog measures the action itself.
    // The checks that follow count towards the next step's stamp.
    g_LastProgress = g_Clock.elapsed();
    action();
    ProcessEvents();
    g_LastProgress = g_Clock.elapsed();
    // Checks run only while no fault is known, so one fault does not cascade into many.
    if (m_Fault.isEmpty())
        CheckState();
    // A project that is not marked as changed holds what it held when it
    // was last unchanged: otherwise closing it would not ask and lose work.
    // Steps that save, load or open a project start afresh.
    static const QStringList afresh = {"new", "save", "save and reload", "load", "close",
                                       "publish or preview", "batch publish",
                                       "final save and reload"};
    // A closed or changed project has no reference content. The next unchanged state becomes the
    // new reference.
    if (!m_Core->m_Open || m_Core->m_Modified) {
        m_Unchanged.clear();
    } else {
        const QString content = ProjectContent();
        // The comparison needs a reference from an earlier step. It is skipped for the afresh
        // steps, whose names must match those in Run's action table.
        if (m_Fault.isEmpty() && !m_Unchanged.isEmpty() && !afresh.contains(name)
            && content != m_Unchanged) {
            // Finds the first differing character and logs 300 characters of both texts, starting
            // 150 before it. A difference at 40 shows characters 0 to 299, because qMax clamps the
            // start at 0.
            int at = 0;
            while (at < content.size() && at < m_Unchanged.size()
                   && content.at(at) == m_Unchanged.at(at))
                ++at;
            Fail(QStringLiteral("changed without the changed mark at %1:\n  %2\n  %3").arg(at)
                     .arg(m_Unchanged.mid(qMax(0, at - 150), 300), content.mid(qMax(0, at - 150), 300)));
        }
        // Updated even after a fault or an afresh step, so the next step compares against the
        // current content.
        m_Unchanged = content;
    }
    // Answers a step queued but did not use must not answer the next one.
    m_Dialogs->Clear();
    // Taken after Clear, so the next CheckState counts only the questions left unanswered during
    // that step.
    m_Unexpected = m_Dialogs->UnansweredCount();
}

// Skips the CPageVideo windows, as CanonicalFile does. The options and pages get the project's
// folder, as a save gives them. Canonical keeps attribute order out of the comparison.
QString CSessionDriver::ProjectContent() const
{
    // As a save writes it, without the window places, which the changed mark
    // does not follow, and without the transient video page.
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Content"));
    const QString projectDir = QFileInfo(m_Core->m_ProjectPath).absolutePath();
    root.appendChild(ProjectOptionsToXML(doc, m_Core->m_ProjectOptions, false, projectDir));
    for (CPage* page : m_Core->m_PageWindows)
        if (!page->inherits("CPageVideo"))
            root.appendChild(page->ToXML(&doc, page->GetName(), false, projectDir));
    return Canonical(root);
}

void CSessionDriver::CheckState()
{
    // When the unanswered count differs from the baseline, it is reported as a fault. The baseline
    // is then moved, so the same dialog is reported only once.
    const int unanswered = m_Dialogs->UnansweredCount();
    if (unanswered != m_Unexpected) {
        Fail(QStringLiteral("a dialog without a scripted answer: %1 \"%2\"")
                 .arg(m_Dialogs->LastAsked().m_Caption, m_Dialogs->LastAsked().m_Text));
        m_Unexpected = unanswered;
    }
    // A closed project must leave no page windows and no panels behind. The checks after this need
    // an open project, so they stop here.
    if (!m_Core->m_Open) {
        if (!m_Core->m_PageWindows.isEmpty())
            Fail(QStringLiteral("page windows without a project"));
        if (m_Core->m_PagesManager || m_Core->m_PropertiesEditor || m_Core->m_ObjectsManager)
            Fail(QStringLiteral("panels without a project"));
        return;
    }
    // The caption names the project and shows the changed mark.
    const QString title = m_Core->m_ProjectPath.isEmpty()
        ? QStringLiteral("Untitled")
        : QFileInfo(m_Core->m_ProjectPath).fileName().remove(QStringLiteral(".zkp"), Qt::CaseInsensitive);
    // The expected caption is BaseCaption plus " - " plus the file name without ".zkp", plus " *"
    // when changed. A changed project saved as p3/s1.zkp expects BaseCaption() + " - s1 *"; an
    // untitled one ends in " - Untitled".
    const QString caption = CCore::BaseCaption() + QStringLiteral(" - ") + title
                            + (m_Core->m_Modified ? QStringLiteral(" *") : QString());
    // A maximized page window adds " - [its title]" (the workspace does).
    QString shown = m_Window->windowTitle();
    // Cuts off the last " - [" part when the title ends in "]", so "Base - s1 - [Text 2]" compares
    // as "Base - s1".
    if (shown.endsWith(QLatin1Char(']')) && shown.contains(QStringLiteral(" - [")))
        shown.truncate(shown.lastIndexOf(QStringLiteral(" - [")));
    if (shown != caption)
        Fail(QStringLiteral("caption \"%1\", expected \"%2\"").arg(m_Window->windowTitle(), caption));
    // The checks below use all three panels, so a missing one ends the checks here instead of
    // dereferencing null.
    CPagesManager* pm = m_Core->m_PagesManager;
    if (!pm || !m_Core->m_PropertiesEditor || !m_Core->m_ObjectsManager) {
        Fail(QStringLiteral("an open project without its panels"));
        return;
    }
    // Every page window is listed, once, under its own name, and every listed
    // kind with a class has its window.
    QStringList windows;
    // Names must be unique and must equal the page titles. Each page must also sit in an MDI
    // sub-window, which WindowState needs.
    for (CPage* page : m_Core->m_PageWindows) {
        if (windows.contains(page->GetName()))
            Fail(QStringLiteral("two page windows named %1").arg(page->GetName()));
        windows << page->GetName();
        if (page->GetName() != page->GetTitle())
            Fail(QStringLiteral("page name %1 and title %2").arg(page->GetName(), page->GetTitle()));
        if (!qobject_cast<QMdiSubWindow*>(page->parentWidget()))
            Fail(QStringLiteral("page %1 without its frame").arg(page->GetName()));
    }
    // Only rows whose kind has a page class are compared. Both lists are sorted, so row order does
    // not matter but a missing or extra window does.
    QStringList listed;
    const QStringList titles = pm->PageTitles();
    // value(i) gives 0 past the end when the pages manager returns fewer kinds than titles.
    const QList<int> kinds = pm->PageKinds();
    for (int i = 0; i < titles.size(); ++i)
        if (HasPageClass(kinds.value(i)))
            listed << titles.at(i);
    QStringList sortedWindows = windows;
    sortedWindows.sort();
    listed.sort();
    if (sortedWindows != listed)
        Fail(QStringLiteral("page windows %1 but pages manager %2")
                 .arg(sortedWindows.join('|'), listed.join('|')));
    // Every menu button leads to a listed page, and no two alike.
    for (CPage* page : m_Core->m_PageWindows) {
        auto* menu = qobject_cast<CPageMenu*>(page);
        if (!menu)
            continue;
        // Collects this menu's targets to catch duplicate buttons.
        QStringList buttons;
        for (int i = 0; i < menu->ButtonCount(); ++i) {
            QString target = menu->Button(i)->GetName();
            if (buttons.contains(target))
                Fail(QStringLiteral("two menu buttons %1").arg(target));
            buttons << target;
            // The first 8 characters are removed whatever they are, and a "ViewAll [...]" wrapper
            // is then unpacked. For example, "Link to ViewAll [Gallery 2]" becomes "Gallery 2",
            // which must be one of the listed titles.
            target.remove(0, QStringLiteral("Link to ").size());
            if (target.startsWith(QStringLiteral("ViewAll [")) && target.endsWith(QLatin1Char(']')))
                target = target.mid(9, target.size() - 10);
            if (!titles.contains(target))
                Fail(QStringLiteral("menu button %1 leads to no page").arg(menu->Button(i)->GetName()));
        }
    }
    // The panels show a page that exists.
    if (CVisualObjectsEditor* shown = m_Core->m_PropertiesEditor->ShownEditor()) {
        // A page that was deleted while the property sheet showed it must not stay shown.
        if (!m_Core->m_PageWindows.contains(static_cast<CPage*>(shown)))
            Fail(QStringLiteral("the property sheet shows a page that is gone"));
    }
    // Any objects-manager row that names an editor must name a page that still exists.
    COMListBox* objects = m_Core->m_ObjectsManager->ListBox();
    for (int i = 0; i < objects->count(); ++i) {
        CVisualObjectsEditor* editor = objects->Row(i)->GetEditor();
        if (editor && !m_Core->m_PageWindows.contains(static_cast<CPage*>(editor)))
            Fail(QStringLiteral("the objects manager lists a page that is gone"));
    }
    // The selection holds items of the page only.
    for (CPage* page : m_Core->m_PageWindows) {
        // Every selection record must point to an item the page still owns, for example after
        // drags, deletes or grid page turns.
        for (const SSelectedItem& record : page->GetSelection()) {
            if (!page->GetItems().contains(record.m_Item))
                Fail(QStringLiteral("page %1 selects an item it does not have")
                         .arg(page->GetName()));
        }
    }
}

// Null when no project is open or it has no page windows. Every caller checks for null.
CPage* CSessionDriver::RandomPage()
{
    if (!m_Core->m_Open || m_Core->m_PageWindows.isEmpty())
        return nullptr;
    return m_Core->m_PageWindows.at(Pick(int(m_Core->m_PageWindows.size())));
}

// m_Files is never empty once Run has set it up, so the index is always in range.
QString CSessionDriver::RandomFile()
{
    return m_Files.at(Pick(int(m_Files.size())));
}

// Adds a page through the pages manager's context menu: every entry that is neither a separator
// nor the delete action counts as an add, and one is chosen at random.
void CSessionDriver::AddPage()
{
    if (!m_Core->m_Open)
        return;
    // The unique_ptr deletes the menu when the method returns, after the chosen action has run.
    std::unique_ptr<QMenu> menu = m_Core->m_PagesManager->CreateContextMenu();
    QList<QAction*> adds;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toInt() != CPagesManager::DeletePageAction)
            adds << action;
    if (adds.isEmpty())
        return;
    QAction* action = adds.at(Pick(int(adds.size())));
    Log(QStringLiteral("   add %1").arg(action->text()));
    action->trigger();
}

void CSessionDriver::DeletePage()
{
    if (!m_Core->m_Open)
        return;
    CPMListBox* list = m_Core->m_PagesManager->ListBox();
    if (list->count() == 0)
        return;
    // The row is made current before the menu is built and its delete action triggered. When the
    // menu has no delete action, nothing is deleted.
    CPMListBoxItem* row = list->Row(Pick(list->count()));
    Log(QStringLiteral("   delete %1").arg(row->GetTitle()));
    list->SetCurrentRow(row);
    std::unique_ptr<QMenu> menu = m_Core->m_PagesManager->CreateContextMenu();
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->data().toInt() == CPagesManager::DeletePageAction) {
            action->trigger();
            return;
        }
    }
}

void CSessionDriver::RenumberPages()
{
    if (!m_Core->m_Open)
        return;
    // One of six page kinds is picked, and its title word is passed to RenumberPages.
    const QList<int> kinds = {PAGE_LINKS, PAGE_TEXT, PAGE_GALLERY, PAGE_CHAPTERS, PAGE_PREVIEW,
                              PAGE_INTRODUCTION};
    const QString base = CPagesManager::PageTitleWord(kinds.at(Pick(int(kinds.size()))));
    Log(QStringLiteral("   renumber %1").arg(base));
    m_Core->m_PagesManager->RenumberPages(base);
}

void CSessionDriver::ClickRow()
{
    if (!m_Core->m_Open)
        return;
    CPMListBox* list = m_Core->m_PagesManager->ListBox();
    if (list->count() == 0)
        return;
    const int index = Pick(list->count());
    Log(QStringLiteral("   row %1").arg(list->Row(index)->GetTitle()));
    // Scrolled into view first, so visualItemRect gives a point inside the viewport and the click
    // lands on the row.
    list->scrollToItem(list->item(index));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(index)).center());
}

void CSessionDriver::ClickCanvas()
{
    CPage* page = RandomPage();
    if (!page || !page->isVisible())
        return;
    // Picks a canvas point in scene coordinates and maps it to the viewport. qMax keeps Pick's
    // bound at least 1, so a canvas of width 0 gives x = 0.
    const QPoint point(Pick(qMax(1, page->CanvasWidth())), Pick(qMax(1, page->CanvasHeight())));
    const QPoint at = page->mapFromScene(point);
    // A quarter of clicks hold Shift, and 15% are double clicks. A double click can open the
    // project options dialog, which the modal watcher in Run answers.
    const Qt::KeyboardModifiers modifiers = Chance(25) ? Qt::ShiftModifier : Qt::NoModifier;
    Log(QStringLiteral("   click %1 at %2,%3%4").arg(page->GetName()).arg(point.x()).arg(point.y())
            .arg(modifiers ? " shift" : ""));
    if (Chance(15))
        QTest::mouseDClick(page->viewport(), Qt::LeftButton, modifiers, at);
    else
        QTest::mouseClick(page->viewport(), Qt::LeftButton, modifiers, at);
}

void CSessionDriver::DragCanvas()
{
    CPage* page = RandomPage();
    if (!page || !page->isVisible() || page->GetItems().isEmpty())
        return;
    // The press starts on the centre of a random item of the page.
    CCanvasObjectItem* item = page->GetItems().at(Pick(int(page->GetItems().size())));
    const QPoint from = page->mapFromScene(item->sceneBoundingRect().center());
    // The offset is -100 to 99 on each axis, reached in four equal moves. With by (80, -40) the
    // moves reach (20, -10), (40, -20), (60, -30) and (80, -40) from the start.
    const QPoint by(Pick(200) - 100, Pick(200) - 100);
    Log(QStringLiteral("   drag on %1 from %2,%3 by %4,%5").arg(page->GetName())
            .arg(from.x()).arg(from.y()).arg(by.x()).arg(by.y()));
    // The events may delete the page. The QPointer then turns null, and the remaining moves and
    // the release are skipped.
    QPointer<CPage> alive(page);
    QTest::mousePress(page->viewport(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4 && alive; ++i) {
        // Moves are built by hand with the left button held in the button state, so the page sees
        // a drag while the button is down.
        QMouseEvent move(QEvent::MouseMove, from + by * i / 4,
                         page->viewport()->mapToGlobal(from + by * i / 4), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page->viewport(), &move);
    }
    if (alive)
        QTest::mouseRelease(page->viewport(), Qt::LeftButton, {}, from + by);
}

void CSessionDriver::RubberBand()
{
    CPage* page = RandomPage();
    if (!page || !page->isVisible())
        return;
    // Two random scene points become the rubber band's corners. For a = (0, 0) and b = (90, 30),
    // the moves reach (30, 10) and (60, 20), and the release comes at b.
    const QPoint a = page->mapFromScene(QPointF(Pick(qMax(1, page->CanvasWidth())), Pick(qMax(1, page->CanvasHeight()))));
    const QPoint b = page->mapFromScene(QPointF(Pick(qMax(1, page->CanvasWidth())), Pick(qMax(1, page->CanvasHeight()))));
    Log(QStringLiteral("   rubber band on %1 %2,%3 - %4,%5").arg(page->GetName())
            .arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()));
    QPointer<CPage> alive(page);
    QTest::mousePress(page->viewport(), Qt::LeftButton, {}, a);
    for (int i = 1; i <= 3 && alive; ++i) {
        const QPoint p = a + (b - a) * i / 3;
        QMouseEvent move(QEvent::MouseMove, p, page->viewport()->mapToGlobal(p), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page->viewport(), &move);
    }
    if (alive)
        QTest::mouseRelease(page->viewport(), Qt::LeftButton, {}, b);
}

void CSessionDriver::ArrowKeys()
{
    CPage* page = RandomPage();
    if (!page)
        return;
    static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    // One arrow key is pressed 1 to 30 times, with Shift in 30% of runs. The presses stop if the
    // page goes away.
    const Qt::Key key = keys[Pick(4)];
    const int count = 1 + Pick(30);
    const Qt::KeyboardModifiers modifiers = Chance(30) ? Qt::ShiftModifier : Qt::NoModifier;
    Log(QStringLiteral("   arrow %1 x%2 on %3").arg(int(key)).arg(count).arg(page->GetName()));
    QPointer<CPage> alive(page);
    for (int i = 0; i < count && alive; ++i)
        QTest::keyClick(page->viewport(), key, modifiers);
}

void CSessionDriver::SelectObjectRow()
{
    if (!m_Core->m_Open)
        return;
    COMListBox* list = m_Core->m_ObjectsManager->ListBox();
    if (list->count() == 0)
        return;
    const int index = Pick(list->count());
    Log(QStringLiteral("   object row %1").arg(list->Row(index)->GetObjectName()));
    list->scrollToItem(list->item(index));
    QTest::mouseClick(list->viewport(), Qt::LeftButton,
                      Chance(20) ? Qt::ControlModifier : Qt::NoModifier,
                      list->visualItemRect(list->item(index)).center());
}

void CSessionDriver::EditProperty()
{
    if (!m_Core->m_Open)
        return;
    // Picks a visible row of the property sheet. In 30% of runs it clicks the name column;
    // otherwise it opens the value editor, types or pastes a sample text, and ends with Enter,
    // Escape, another cell or another action while the editor is open.
    CPropertiesTable* table = m_Core->m_PropertiesEditor->Table();
    const int rows = table->rowCount();
    QList<int> visible;
    for (int i = 0; i < rows; ++i)
        if (!table->isRowHidden(i))
            visible << i;
    if (visible.isEmpty())
        return;
    const int row = visible.at(Pick(int(visible.size())));
    if (Chance(30)) {
        // A click in the name column: expands or collapses a block.
        Log(QStringLiteral("   name click row %1").arg(row));
        // x falls in the first 30 pixels and y 5 pixels below the row's top, so the click lands
        // inside that row at its left edge.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          QPoint(Pick(30), table->rowViewportPosition(row) + 5));
        return;
    }
    Log(QStringLiteral("   edit row %1 \"%2\"").arg(row).arg(
        table->item(row, 0) ? table->item(row, 0)->text() : QString()));
    // File rows ask for a file; colour and font rows may open their dialogs.
    m_Dialogs->AnswerFile(Chance(80) ? RandomFile() : QString());
    // The file answer is queued before the cell is entered, so a file row that asks at once finds
    // it waiting.
    table->setCurrentCell(row, 1);
    CTableCell* cell = table->Cell(row, 1);
    QWidget* editor = cell ? cell->Editor() : nullptr;
    // A cell without an editor uses no answer. The queued file is cleared and the baseline reset,
    // so it cannot answer a later dialog.
    if (!editor) {
        m_Dialogs->Clear();
        m_Unexpected = m_Dialogs->UnansweredCount();
        return;
    }
    // Edge values for number and text fields: zero, negative, very large, decimal, letters, empty,
    // leading spaces, an exponent, and a text with non-ASCII bytes and XML signs.
    static const char* const texts[] = {"0", "-1", "7", "123456789", "99999999999", "3.5",
                                        "abc", "", "  12", "-0", "1e9", "Name 2",
                                        "\xc3\xa9t\xc3\xa9 <&> \"q\"", "Chapter 1"};
    // The editor may itself be a line edit or may hold one as a child.
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        line = editor->findChild<QLineEdit*>();
    QPointer<QWidget> alive(editor);
    if (line) {
        const QString text = QString::fromUtf8(texts[Pick(int(std::size(texts)))]);
        Log(QStringLiteral("   type \"%1\"").arg(text));
        line->selectAll();
        // Typed keys are Latin-1 only; other texts arrive as a paste would.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        // Non-ASCII texts are always set directly. ASCII texts are typed key by key half the time,
        // so both ways of entering text get exercised.
        if (!ascii || Chance(50))
            line->setText(text);
        else
            QTest::keyClicks(line, text);
    }
    // Drawn before the alive check, so the sequence of random draws does not depend on whether the
    // editor survived the typing.
    const int ending = Pick(4);
    // Typing can close and delete the editor. Without this check the endings below would reach a
    // deleted widget.
    if (!alive)
        return;
    if (ending == 0) {
        Log("   Enter");
        QTest::keyClick(line ? static_cast<QWidget*>(line) : editor, Qt::Key_Return);
    } else if (ending == 1) {
        Log("   Escape");
        QTest::keyClick(line ? static_cast<QWidget*>(line) : editor, Qt::Key_Escape);
    } else if (ending == 2) {
        Log("   another row");
        // The next cell may be in any row, hidden rows included, and in either of the two columns.
        table->setCurrentCell(Pick(rows), Pick(2));
    } else {
        // Something else while the editor is open.
        switch (Pick(7)) {
        // Cases 0 and 1 both select another object row, so that ending comes twice as often as
        // each of the others.
        case 0:
        case 1:
            Log("   another object while editing");
            SelectObjectRow();
            break;
        case 2:
            Log("   canvas click while editing");
            ClickCanvas();
            break;
        case 3:
            Log("   page deleted while editing");
            DeletePage();
            break;
        case 4:
            Log("   page window changed while editing");
            WindowState();
            break;
        case 5:
            Log("   screen size while editing");
            ChangeScreenSize();
            break;
        default:
            Log("   project closed while editing");
            // Answer 1 is No in the Yes, No, Cancel order that CloseWithAnswer uses, so a changed
            // project is closed without saving.
            m_Dialogs->AnswerQuestion(1);
            m_Core->SltProjectClose();
            break;
        }
    }
    // Whatever the ending, queued answers are dropped and the baseline moved, since the nested
    // action may have used some answers or left others unused.
    m_Dialogs->Clear();
    m_Unexpected = m_Dialogs->UnansweredCount();
}

void CSessionDriver::WindowState()
{
    CPage* page = RandomPage();
    if (!page)
        return;
    // Pages sit in MDI sub-windows. A page without its frame is skipped here; CheckState reports
    // it.
    auto* frame = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    if (!frame)
        return;
    switch (Pick(5)) {
    case 0:
        Log(QStringLiteral("   close %1").arg(page->GetName()));
        frame->close();
        break;
    case 1:
        Log(QStringLiteral("   minimize %1").arg(page->GetName()));
        frame->showMinimized();
        break;
    case 2:
        Log(QStringLiteral("   maximize %1").arg(page->GetName()));
        frame->showMaximized();
        break;
    case 3:
        Log(QStringLiteral("   normal %1").arg(page->GetName()));
        frame->showNormal();
        break;
    default:
        Log(QStringLiteral("   move %1").arg(page->GetName()));
        // x ranges from -100 to 499 and y from -50 to 349, so frames also move partly off the
        // workspace.
        frame->move(Pick(600) - 100, Pick(400) - 50);
        break;
    }
}

void CSessionDriver::WindowsMenu()
{
    // Calls one of the controller's three window-menu slots, each with a one-in-three chance.
    switch (Pick(3)) {
    case 0:
        Log("   cascade");
        m_Core->SltWindowsCascade();
        break;
    case 1:
        Log("   tile");
        m_Core->SltWindowsTile();
        break;
    default:
        Log("   refresh");
        m_Core->SltWindowsRefresh();
        break;
    }
}

void CSessionDriver::ChangeScreenSize()
{
    if (!m_Core->m_Open)
        return;
    // Common screen sizes plus the extremes 16x16 and 1x1.
    static const QSize sizes[] = {{640, 480}, {800, 600}, {320, 240}, {1024, 768},
                                  {16, 16},   {720, 576}, {1, 1},     {1920, 1080}};
    const QSize size = sizes[Pick(int(std::size(sizes)))];
    // Copies the current options with a new size. In 30% of runs the background is also set to a
    // random file, which may be a text file, a missing file or a folder.
    SProjectOptions options = m_Core->m_ProjectOptions;
    options.SizeWidth = size.width();
    options.SizeHeight = size.height();
    if (Chance(30))
        options.BackNormal = RandomFile();
    Log(QStringLiteral("   screen %1x%2 back %3").arg(size.width()).arg(size.height())
            .arg(options.BackNormal));
    // The dialog is filled but never executed; it carries the options to SltUpdateOptions.
    CProjectOptions dialog;
    dialog.SetOptions(options);
    m_Core->SltUpdateOptions(&dialog);
}

void CSessionDriver::EditChapters()
{
    // Each later chapters page replaces the earlier choice with a 50% chance. With three pages the
    // chances are 25%, 25% and 50%.
    CPageChapters* chapters = nullptr;
    for (CPage* page : m_Core->m_PageWindows)
        if (auto* found = qobject_cast<CPageChapters*>(page))
            if (!chapters || Chance(50))
                chapters = found;
    if (!chapters)
        return;
    // The ending is 0 for OK, 1 for Escape, 2 for Cancel and 3 for a new chapter followed by OK.
    const int ending = Pick(4);
    Log(QStringLiteral("   chapters editor on %1, %2").arg(chapters->GetName())
            .arg(QStringList {"OK", "Escape", "Cancel", "new chapter and OK"}.at(ending)));
    bool ran = false;
    // SltEditChapters runs the editor modally, so the work inside it comes from this timer. The
    // timer fires every 10 ms in the editor's own event loop until it finds the visible modal
    // window.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped at once, so the nested work and its events cannot start the handler a second
        // time.
        timer.stop();
        ran = true;
        auto click = [modal](const char* name) {
            if (auto* button = modal->findChild<QPushButton*>(QLatin1String(name)))
                QTest::mouseClick(button, Qt::LeftButton);
        };
        // Ending 3 adds a chapter before the random work and then reaches the OK branch below.
        if (ending == 3)
            click("BtnNew");
        // Some work in the editor first: new and deleted chapters, another
        // chapter chosen or moved, a file and times typed.
        for (int i = Pick(8); i > 0 && modal->isVisible(); --i) {
            // Looked up each round. When the table is not found, the row and field cases do
            // nothing with it.
            auto* table = modal->findChild<QTableWidget*>(QStringLiteral("TableChapters"));
            switch (Pick(5)) {
            case 0:
                Log("     new chapter");
                click("BtnNew");
                break;
            case 1:
                Log("     delete chapter");
                click("BtnDelete");
                break;
            case 2:
                if (table && table->rowCount() > 0) {
                    const int row = Pick(table->rowCount());
                    Log(QStringLiteral("     chapter row %1").arg(row));
                    table->setCurrentCell(row, 0);
                    if (Chance(50))
                        QTest::keyClick(table, Chance(50) ? Qt::Key_Up : Qt::Key_Down,
                                        Qt::ControlModifier);
                }
                break;
            default: {
                // The fields are read-only: files come from the file button,
                // times from the time bar through their buttons.
                if (table && table->rowCount() > 0)
                    table->setCurrentCell(Pick(table->rowCount()), 0);
                static const char* const buttons[] = {"BtnFilename", "BtnCStart", "BtnCEnd",
                                                      "BtnPStart", "BtnPEnd"};
                // Button 0 is the file button, so only it queues a file answer.
                const int which = Pick(int(std::size(buttons)));
                auto* button = modal->findChild<QAbstractButton*>(QLatin1String(buttons[which]));
                if (!button || !button->isEnabled())
                    break;
                if (which == 0)
                    m_Dialogs->AnswerFile(Chance(80) ? RandomFile() : QString());
                // Before a time button is clicked, the time bar gets 0 to 19 arrow presses, so the
                // button takes a moved time.
                if (auto* bar = modal->findChild<QWidget*>(QStringLiteral("TimeBar"))) {
                    if (bar->isEnabled())
                        for (int k = Pick(20); k > 0; --k)
                            QTest::keyClick(bar, Chance(50) ? Qt::Key_Right : Qt::Key_Left);
                }
                Log(QStringLiteral("     %1").arg(QLatin1String(buttons[which])));
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
            }
        }
        if (!modal->isVisible())
            return;
        if (ending == 1)
            QTest::keyClick(modal, Qt::Key_Escape);
        else if (ending == 2)
            click("BtnCancel");
        else
            click("BtnOk");
        // A dialog still visible after its closing action is a fault. It is rejected so that
        // SltEditChapters returns and the session goes on.
        if (modal->isVisible()) {
            Fail(QStringLiteral("the chapters editor stayed open"));
            static_cast<QDialog*>(modal)->reject();
        }
    });
    timer.start();
    // Returns when the editor closes. If no visible modal window appeared during the call, ran
    // stays false.
    chapters->SltEditChapters();
    if (!ran)
        Fail(QStringLiteral("the chapters editor did not open"));
}

// Picks a gallery the same way EditChapters picks a chapters page. 15% of adds get an empty file
// answer and the rest a random file, bad ones included.
void CSessionDriver::AddGalleryPicture()
{
    CPageGallery* gallery = nullptr;
    for (CPage* page : m_Core->m_PageWindows)
        if (auto* found = qobject_cast<CPageGallery*>(page))
            if (!gallery || Chance(50))
                gallery = found;
    if (!gallery)
        return;
    const QString file = Chance(85) ? RandomFile() : QString();
    Log(QStringLiteral("   picture on %1: %2").arg(gallery->GetName(), file));
    m_Dialogs->AnswerFile(file);
    gallery->SltAddImage();
    m_Dialogs->Clear();
    m_Unexpected = m_Dialogs->UnansweredCount();
}

// Works on the first gallery in window order only; SltRemoveImage decides which picture goes.
void CSessionDriver::RemoveGalleryPicture()
{
    for (CPage* page : m_Core->m_PageWindows) {
        if (auto* gallery = qobject_cast<CPageGallery*>(page)) {
            Log(QStringLiteral("   remove picture on %1").arg(gallery->GetName()));
            gallery->SltRemoveImage();
            return;
        }
    }
}

void CSessionDriver::TurnGridPage()
{
    QList<CPageGrid*> grids;
    for (CPage* page : m_Core->m_PageWindows)
        if (auto* grid = qobject_cast<CPageGrid*>(page))
            grids << grid;
    if (grids.isEmpty())
        return;
    // On a random grid page, turns to the next page in 60% of runs and to the previous one
    // otherwise.
    CPageGrid* grid = grids.at(Pick(int(grids.size())));
    const bool next = Chance(60);
    Log(QStringLiteral("   %1 grid page on %2").arg(next ? "next" : "previous", grid->GetName()));
    if (next)
        grid->SltNextPage();
    else
        grid->SltPreviousPage();
}

void CSessionDriver::Save()
{
    if (!m_Core->m_Open)
        return;
    if (Chance(10)) {
        // A folder where a file is expected: the save fails, says so and
        // keeps the project as it was.
        const bool modified = m_Core->m_Modified;
        const QString path = m_Core->m_ProjectPath;
        // Questions asked before this save are skipped when looking for its error message.
        const int asked = int(m_Dialogs->Asked().size());
        // notes.txt is a file, so no folder can be made under it, and saving into it must fail.
        const QString blocked = m_WorkDir + QStringLiteral("/media/notes.txt/inside");
        Log(QStringLiteral("   save as %1 (fails)").arg(blocked));
        m_Dialogs->AnswerFile(blocked);
        m_Core->SltProjectSaveAs();
        if (m_Core->m_Modified != modified || m_Core->m_ProjectPath != path)
            Fail(QStringLiteral("a failed save changed the project's state"));
        bool said = false;
        // At least one message must have appeared since the save began.
        for (int i = asked; i < m_Dialogs->Asked().size(); ++i)
            said = said || m_Dialogs->Asked().at(i).m_Kind == CScriptedDialogs::KindMessage;
        if (!said)
            Fail(QStringLiteral("a failed save was not said"));
        m_Dialogs->Clear();
        m_Unexpected = m_Dialogs->UnansweredCount();
        return;
    }
    // Uses Save As when the project is untitled, and otherwise in 30% of runs. Names sit under
    // p<seed>, some in new folders and one beside it through "..". Seed 3 with "deep/er/x.y" gives
    // <work>/p3/deep/er/x.y.
    if (m_Core->m_ProjectPath.isEmpty() || Chance(30)) {
        // Plain names, and folders and names with spaces, accents and
        // signs, deeper or beside the pictures.
        static const char* const names[] = {"s0", "s1", "s2", "dir with space/\xc3\xa9t\xc3\xa9 1",
                                            "a&b/q'uote", "deep/er/x.y", "../media/beside"};
        const QString path = QStringLiteral("%1/p%2/%3").arg(m_WorkDir).arg(m_Seed)
                                 .arg(QString::fromUtf8(names[Pick(int(std::size(names)))]));
        // The seed's folder too: the system resolves "p<seed>/.." through it.
        QDir().mkpath(QStringLiteral("%1/p%2").arg(m_WorkDir).arg(m_Seed));
        QDir().mkpath(QFileInfo(path).absolutePath());
        Log(QStringLiteral("   save as %1").arg(path));
        m_Dialogs->AnswerFile(path);
        m_Dialogs->AnswerQuestion(0); // overwrite
        m_Core->SltProjectSaveAs();
        m_Dialogs->Clear();
        m_Unexpected = m_Dialogs->UnansweredCount();
    } else {
        Log(QStringLiteral("   save %1").arg(m_Core->m_ProjectPath));
        m_Core->SltProjectSave();
    }
    // Every save that reaches here must leave the project unchanged. The path then joins m_Saved
    // once, for Load and BatchPublish.
    if (m_Core->m_Modified)
        Fail(QStringLiteral("still changed after a save"));
    if (!m_Core->m_ProjectPath.isEmpty() && !m_Saved.contains(m_Core->m_ProjectPath))
        m_Saved << m_Core->m_ProjectPath;
}

// Saves to round-a, closes, and loads the file back. It then compares page names in order, item
// counts and screen size, saves to round-b, and compares both files in canonical form.
void CSessionDriver::SaveAndReload()
{
    if (!m_Core->m_Open)
        return;
    const QString first = QStringLiteral("%1/p%2/round-a.zkp").arg(m_WorkDir).arg(m_Seed);
    const QString second = QStringLiteral("%1/p%2/round-b.zkp").arg(m_WorkDir).arg(m_Seed);
    QDir().mkpath(QFileInfo(first).absolutePath());
    // The video page is transient: a load leaves it out.
    QStringList names;
    QStringList transient;
    for (CPage* page : m_Core->m_PageWindows) {
        if (page->inherits("CPageVideo"))
            transient << page->GetName();
        else
            names << page->GetName();
    }
    // Holds the item counts by page name. A page missing from the map reads as -1 and so always
    // fails the comparison below.
    QMap<QString, int> objects;
    for (CPage* page : m_Core->m_PageWindows)
        objects.insert(page->GetName(), int(page->GetItems().size()));
    const SProjectOptions options = m_Core->m_ProjectOptions;
    Log(QStringLiteral("   save and reload %1").arg(first));
    if (!m_Core->SaveProject(first)) {
        Fail(QStringLiteral("save to %1 failed").arg(first));
        return;
    }
    m_Core->CloseProject(true);
    if (!m_Core->LoadAndRemember(first)) {
        Fail(QStringLiteral("the saved project %1 did not load").arg(first));
        return;
    }
    QStringList after;
    for (CPage* page : m_Core->m_PageWindows)
        after << page->GetName();
    // Names must come back in the same order, with the transient pages absent.
    if (after != names)
        Fail(QStringLiteral("pages %1 came back as %2").arg(names.join('|'), after.join('|')));
    for (CPage* page : m_Core->m_PageWindows)
        if (objects.value(page->GetName(), -1) != int(page->GetItems().size()))
            Fail(QStringLiteral("page %1 had %2 items, has %3").arg(page->GetName())
                     .arg(objects.value(page->GetName(), -1)).arg(page->GetItems().size()));
    if (m_Core->m_ProjectOptions.SizeWidth != options.SizeWidth
        || m_Core->m_ProjectOptions.SizeHeight != options.SizeHeight)
        Fail(QStringLiteral("the screen size changed over a reload"));
    if (!m_Core->SaveProject(second)) {
        Fail(QStringLiteral("save to %1 failed").arg(second));
        return;
    }
    // The transient names drop the matching Config window entries from both files before the
    // comparison.
    const QString a = CanonicalFile(first, transient);
    const QString b = CanonicalFile(second, transient);
    if (a != b) {
        int at = 0;
        while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
            ++at;
        Fail(QStringLiteral("save, load and save differ at %1:\n  %2\n  %3").arg(at)
                 .arg(a.mid(qMax(0, at - 150), 300), b.mid(qMax(0, at - 150), 300)));
    }
}

void CSessionDriver::CloseWithAnswer()
{
    if (!m_Core->m_Open)
        return;
    const bool modified = m_Core->m_Modified;
    // 0 is Yes, 1 No, 2 Cancel, and 3 a dismissed question, which gets answer 2 just like Cancel.
    const int answer = Pick(4); // Yes, No, Cancel, dismissed
    Log(QStringLiteral("   close, answer %1%2").arg(answer).arg(modified ? "" : " (unchanged)"));
    if (modified) {
        if (answer < 3)
            m_Dialogs->AnswerQuestion(answer);
        else
            m_Dialogs->AnswerQuestion(2); // the escape button
        // Yes on an untitled project also queues a file answer: a path under p<seed> half the
        // time, an empty answer otherwise.
        if (answer == 0 && m_Core->m_ProjectPath.isEmpty())
            m_Dialogs->AnswerFile(Chance(50) ? QStringLiteral("%1/p%2/closed").arg(m_WorkDir).arg(m_Seed)
                                             : QString());
    }
    // The seed's folder must exist for that path to be usable.
    QDir().mkpath(QStringLiteral("%1/p%2").arg(m_WorkDir).arg(m_Seed));
    const QString path = m_Core->m_ProjectPath;
    m_Core->SltProjectClose();
    // Cancel or dismiss must keep the project open, and No must close it. A Yes is not checked
    // here.
    if (modified && (answer == 2 || answer == 3) && !m_Core->m_Open)
        Fail(QStringLiteral("closed although cancelled"));
    if (modified && answer == 1 && m_Core->m_Open)
        Fail(QStringLiteral("still open after No"));
    // A Yes that closed a changed project with a path had saved it, so the path becomes a choice
    // for loading.
    if (!m_Core->m_Open && answer == 0 && modified && !path.isEmpty() && !m_Saved.contains(path))
        m_Saved << path;
    m_Dialogs->Clear();
    m_Unexpected = m_Dialogs->UnansweredCount();
}

// Loads one of the paths saved in this session. The question about the open project gets No, and
// the file dialog gets the path; a failure message includes the last question's text.
void CSessionDriver::Load()
{
    if (m_Saved.isEmpty())
        return;
    const QString path = m_Saved.at(Pick(int(m_Saved.size())));
    Log(QStringLiteral("   load %1").arg(path));
    m_Dialogs->AnswerQuestion(1); // do not save the open one
    m_Dialogs->AnswerFile(path);
    m_Core->SltProjectLoad();
    if (!m_Core->m_Open)
        Fail(QStringLiteral("%1 did not load: %2").arg(path, m_Dialogs->LastAsked().m_Text));
    m_Dialogs->Clear();
    m_Unexpected = m_Dialogs->UnansweredCount();
}

void CSessionDriver::CloseMainWindowCancelled()
{
    // Only a changed project asks, and the author keeps it: Cancel or the
    // close box of the question.
    if (!m_Core->m_Open || !m_Core->m_Modified)
        return;
    Log("   close the main window, cancelled");
    m_Dialogs->AnswerQuestion(2);
    m_Window->close();
    // After a cancelled close, the window must still be shown and the project open and changed.
    if (!m_Window->isVisible() || !m_Core->m_Open || !m_Core->m_Modified)
        Fail(QStringLiteral("a cancelled close of the main window went on"));
}

void CSessionDriver::NewProject()
{
    // One of the first three answers goes to a possible save question. Answer 0 also queues an
    // empty file answer. Both are dropped if nothing asks.
    const int answer = Pick(3);
    Log(QStringLiteral("   new, answer %1").arg(answer));
    m_Dialogs->AnswerQuestion(answer);
    if (answer == 0)
        m_Dialogs->AnswerFile(QString());
    m_Core->SltProjectNew();
    m_Dialogs->Clear();
    m_Unexpected = m_Dialogs->UnansweredCount();
}

// Runs the script generation, text export and configuration writing without timing them. The
// second argument of WriteCompilerConfig is drawn at random.
void CSessionDriver::PreparePublish()
{
    if (!m_Core->m_Open)
        return;
    Log("   script, text pages and configuration");
    QStringList lines = m_Core->GenerateScriptLines();
    const QString tmp = m_Core->m_ToolsDir + QStringLiteral("tmp/");
    QDir().mkpath(tmp);
    m_Core->ExportTextPages(tmp, &lines);
    QStringList sources;
    QStringList targets;
    m_Core->WriteCompilerConfig(m_Core->m_ToolsDir + QStringLiteral("session"), Chance(50),
                                &lines, &sources, &targets);
}

void CSessionDriver::PublishWithGenerator()
{
    if (!m_Core->m_Open)
        return;
    const bool publish = Chance(50);
    Log(QStringLiteral("   %1 with the generator").arg(publish ? "publish" : "preview"));
    // An untitled project is saved first; a published one asks whether to
    // view it (answered No: the player here only records).
    if (m_Core->m_ProjectPath.isEmpty())
        m_Dialogs->AnswerFile(Chance(80) ? QStringLiteral("%1/p%2/published").arg(m_WorkDir).arg(m_Seed)
                                         : QString());
    QDir().mkpath(QStringLiteral("%1/p%2").arg(m_WorkDir).arg(m_Seed));
    // For a publish, the view question gets a random answer of 0 or 1.
    if (publish)
        m_Dialogs->AnswerQuestion(Pick(2));
    if (publish)
        m_Core->SltProjectPublish();
    else
        m_Core->SltProjectPreview();
    // The progress window is modal: all the author can do meanwhile is
    // abort with Escape.
    if (Chance(30) && m_Core->m_ProgressDialog) {
        Log("   Escape on the progress window");
        QTest::keyClick(m_Core->m_ProgressDialog, Qt::Key_Escape);
    }
    QElapsedTimer waited;
    waited.start();
    // Waits in 20 ms steps while the progress window or a running generator process exists. Each
    // round stamps progress for the watchdog; after 45 s the wait ends with a fault.
    while (m_Core->m_ProgressDialog
           || (m_Core->m_GeneratorProcess && m_Core->m_GeneratorProcess->IsRunning())) {
        if (waited.elapsed() > 45000) {
            Fail(QStringLiteral("the generator run did not end"));
            break;
        }
        QTest::qWait(20);
        g_LastProgress = g_Clock.elapsed();
    }
    // Copies the last eight lines of the log view into the seed log, to show how the run ended.
    if (m_Core->m_LogView) {
        const QStringList lines = m_Core->m_LogView->toPlainText().split(QLatin1Char('\n'));
        for (const QString& line : lines.mid(qMax(0, int(lines.size()) - 8)))
            Log(QStringLiteral("   log: ") + line);
    }
    m_Dialogs->Clear();
    m_Unexpected = m_Dialogs->UnansweredCount();
}

void CSessionDriver::BatchPublish()
{
    // The batch dialog is modal: it is filled and started (or cancelled)
    // from the timer below while it runs. The power-off box stays clear, and
    // the recording power-off installed for the run answers anyway.
    const bool start = Chance(80);
    const bool writeLog = Chance(50);
    QStringList projects;
    // Adds 0 to 3 projects: each is a saved path, or a missing file when nothing has been saved
    // yet or in 20% of picks.
    for (int i = Pick(4); i > 0; --i)
        projects << (m_Saved.isEmpty() || Chance(20)
                         ? m_WorkDir + QStringLiteral("/media/missing.zkp")
                         : m_Saved.at(Pick(int(m_Saved.size()))));
    Log(QStringLiteral("   batch %1 log %2: %3").arg(start ? "start" : "cancel")
            .arg(writeLog).arg(projects.join(' ')));
    bool ran = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        auto* dialog = qobject_cast<CBatchPublish*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer.stop();
        ran = true;
        // Each project goes in through the add button, whose file dialog takes the queued path.
        for (const QString& project : projects) {
            m_Dialogs->AnswerFile(project);
            dialog->SltBtnAddClick();
        }
        // Every check box is cleared. The first one is then checked when writeLog was drawn.
        const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>();
        for (QCheckBox* box : boxes)
            box->setChecked(false);
        if (writeLog && !boxes.isEmpty())
            boxes.first()->setChecked(true);
        // With every box clear, the dialog must not report a power-off. If it does, that is a
        // fault and the batch is cancelled.
        if (dialog->GetTurnOff()) {
            Fail(QStringLiteral("the batch would turn the computer off"));
            dialog->SltBtnCancelClick();
            return;
        }
        // The open project: not saved.
        m_Dialogs->AnswerQuestion(1);
        if (start)
            dialog->SltBtnOkClick();
        else
            dialog->SltBtnCancelClick();
    });
    timer.start();
    // Runs the modal batch dialog; the timer fills it in from inside the dialog's event loop.
    m_Core->SltProjectBatchPublish();
    if (!ran)
        Fail(QStringLiteral("the batch dialog did not open"));
    QElapsedTimer waited;
    waited.start();
    // The same wait as in PublishWithGenerator, with a 90 s limit.
    while (m_Core->m_ProgressDialog
           || (m_Core->m_GeneratorProcess && m_Core->m_GeneratorProcess->IsRunning())) {
        if (waited.elapsed() > 90000) {
            Fail(QStringLiteral("the batch did not end"));
            break;
        }
        QTest::qWait(20);
        g_LastProgress = g_Clock.elapsed();
    }
    // Whatever the batch left open is closed without a question.
    m_Core->CloseProject(true);
    m_Dialogs->Clear();
    m_Unexpected = m_Dialogs->UnansweredCount();
}

int CSessionDriver::Run()
{
    g_Log = std::fopen(qPrintable(QStringLiteral("%1/seed-%2.log").arg(m_WorkDir).arg(m_Seed)), "w");
    Log(QStringLiteral("seed %1, %2 steps").arg(m_Seed).arg(m_Steps));
    m_Dialogs = std::make_unique<CScriptedDialogs>();
    // Lives until Run returns, so it covers every batch in the seed.
    CRecordingPowerOff powerOff(CPowerOff::RequestRefused);
    m_Window = std::make_unique<zkveditorMainWindow>();
    m_Window->resize(1100, 800);
    // The controller is the main window's own, reached through Controller.
    m_Core = m_Window->Controller();
    m_Core->Init(qApp);
    // An application directory of the run's own (the batch log is written
    // there), with the built templates.
    const QString applicationDir = m_WorkDir + QStringLiteral("/app/");
    QDir().mkpath(applicationDir);
    // The application folder gets a link to the built templates, so new projects find their
    // template.
    QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/templates"),
                applicationDir + QStringLiteral("templates"));
    m_Core->m_ApplicationDir = applicationDir;
    // Our generator in a tools directory of the seed's own, and a player
    // that does nothing.
    m_Core->m_ToolsDir = QStringLiteral("%1/tools-%2/").arg(m_WorkDir).arg(m_Seed);
    QDir().mkpath(m_Core->m_ToolsDir + QStringLiteral("tmp"));
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/tools/vdnrc"),
                m_Core->m_ToolsDir + QStringLiteral("vdnrc"));
    m_Core->m_PlayerDir = m_WorkDir + QStringLiteral("/player");
    QDir().mkpath(m_Core->m_PlayerDir);
    // The player is a shell script that exits at once with 0, made executable for its owner. An
    // existing script is kept.
    QFile player(m_Core->m_PlayerDir + QStringLiteral("/tovix"));
    if (!player.exists() && player.open(QIODevice::WriteOnly)) {
        player.write("#!/bin/sh\nexit 0\n");
        player.close();
        player.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    m_Core->m_ViewerSystemDir.clear();
    m_Window->show();
    if (!QTest::qWaitForWindowExposed(m_Window.get()))
        Fail(QStringLiteral("the main window was not shown"));

    // Files the author picks: pictures, a video when the ffmpeg tool is
    // there, a text file, a missing file and a directory.
    const QString media = m_WorkDir + QStringLiteral("/media");
    QDir().mkpath(media);
    for (int i = 0; i < 3; ++i) {
        // picture1 is a JPEG and the others are PNG files, sized 64x48, 264x198 and 464x348.
        const QString file = QStringLiteral("%1/picture%2.%3").arg(media).arg(i).arg(i == 1 ? "jpg" : "png");
        if (!QFileInfo::exists(file)) {
            QImage image(QSize(64 + 200 * i, 48 + 150 * i), QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 100, 200, 200));
            image.save(file);
        }
        m_Files << file;
    }
    const QString video = media + QStringLiteral("/clip.avi");
    // When the ffmpeg tool is found, it writes a one-second 160x120 clip once; later seeds reuse
    // it.
    if (!QFileInfo::exists(video))
        QProcess::execute(QStringLiteral("ffmpeg"),
                          {"-v", "quiet", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10",
                           "-t", "1", video});
    // The clip is added twice, which doubles its chance in RandomFile.
    if (QFileInfo::exists(video))
        m_Files << video << video;
    QFile text(media + QStringLiteral("/notes.txt"));
    if (text.open(QIODevice::WriteOnly))
        text.write("not a picture\n");
    // The text file, a missing file and the media folder itself are choices as well, so file rows
    // and dialogs also get bad answers.
    m_Files << text.fileName() << media + QStringLiteral("/missing.png") << media;

    // The application's own dialogs (project options from a double click on
    // the screen, colour and font choosers) are confirmed or cancelled; any
    // other modal window outside the scripted dialogs would wait for an
    // author forever: it is a fault, and it is closed.
    QTimer modals;
    modals.setInterval(20);
    QObject::connect(&modals, &QTimer::timeout, [this]() {
        QWidget* modal = QApplication::activeModalWidget();
        // Modal windows that the actions drive themselves are left alone.
        if (!modal || !modal->isVisible() || modal->inherits("CChaptersEditor")
            || modal->inherits("CProgressDialog") || modal->inherits("CBatchPublish"))
            return;
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog && (modal->inherits("CProjectOptions") || modal->inherits("QColorDialog")
                       || modal->inherits("QFontDialog"))) {
            // Half of these dialogs are accepted: the project options dialog through its SltOk
            // slot, the others through accept. The rest get Escape. Any dialog still visible
            // afterwards is rejected.
            const bool accept = Chance(50);
            Log(QStringLiteral("   %1 %2").arg(QString::fromLatin1(modal->metaObject()->className()),
                                              accept ? "OK" : "Escape"));
            if (accept && modal->inherits("CProjectOptions"))
                QMetaObject::invokeMethod(dialog, "SltOk");
            else if (accept)
                dialog->accept();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
            if (dialog->isVisible())
                dialog->reject();
            return;
        }
        {
            // Any other modal window is a fault, and it is rejected or closed so the session does
            // not wait forever.
            Fail(QStringLiteral("an unexpected modal window: %1 \"%2\"")
                     .arg(QString::fromLatin1(modal->metaObject()->className()),
                          modal->windowTitle()));
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    modals.start();

    // A step name, its weight, and the method it runs. The chance of an action is its weight
    // divided by the sum of all weights.
    struct SEntry
    {
        const char* m_Name;
        int m_Weight;
        void (CSessionDriver::*m_Action)();
    };
    // The weights sum to 124, so "edit property" runs in about one step in five, and "close" in
    // one step in 124.
    static const SEntry actions[] = {
        {"add page", 10, &CSessionDriver::AddPage},
        {"delete page", 6, &CSessionDriver::DeletePage},
        {"renumber pages", 2, &CSessionDriver::RenumberPages},
        {"click page row", 8, &CSessionDriver::ClickRow},
        {"click canvas", 12, &CSessionDriver::ClickCanvas},
        {"drag", 8, &CSessionDriver::DragCanvas},
        {"rubber band", 4, &CSessionDriver::RubberBand},
        {"arrow keys", 6, &CSessionDriver::ArrowKeys},
        {"select object row", 8, &CSessionDriver::SelectObjectRow},
        {"edit property", 24, &CSessionDriver::EditProperty},
        {"window state", 6, &CSessionDriver::WindowState},
        {"windows menu", 3, &CSessionDriver::WindowsMenu},
        {"screen size", 2, &CSessionDriver::ChangeScreenSize},
        {"chapters editor", 4, &CSessionDriver::EditChapters},
        {"gallery picture", 4, &CSessionDriver::AddGalleryPicture},
        {"remove gallery picture", 1, &CSessionDriver::RemoveGalleryPicture},
        {"grid page", 2, &CSessionDriver::TurnGridPage},
        {"save", 2, &CSessionDriver::Save},
        {"save and reload", 3, &CSessionDriver::SaveAndReload},
        {"close", 1, &CSessionDriver::CloseWithAnswer},
        {"load", 1, &CSessionDriver::Load},
        {"new", 2, &CSessionDriver::NewProject},
        {"close main window", 1, &CSessionDriver::CloseMainWindowCancelled},
        {"publish preparation", 1, &CSessionDriver::PreparePublish},
        {"publish or preview", 2, &CSessionDriver::PublishWithGenerator},
        {"batch publish", 1, &CSessionDriver::BatchPublish},
    };
    int total = 0;
    for (const SEntry& entry : actions)
        total += entry.m_Weight;

    // The first step opens a new project directly, so the session starts with one open.
    Step("new", [this] { m_Core->SltProjectNew(); });
    for (m_StepNumber = 1; m_StepNumber <= m_Steps && m_Fault.isEmpty(); ++m_StepNumber) {
        // With no project open, 70% of steps open a new one, so most steps work on an open
        // project.
        if (!m_Core->m_Open && Chance(70)) {
            Step("new", [this] { NewProject(); });
            continue;
        }
        // Walks the table, subtracting each weight from the roll until the roll falls below one.
        // Roll 17 passes "add page" (10) and "delete page" (6), leaving 1, which is below the 2 of
        // "renumber pages", so that action is chosen.
        int roll = Pick(total);
        const SEntry* chosen = &actions[0];
        for (const SEntry& entry : actions) {
            if (roll < entry.m_Weight) {
                chosen = &entry;
                break;
            }
            roll -= entry.m_Weight;
        }
        Step(QString::fromLatin1(chosen->m_Name), [this, chosen] { (this->*(chosen->m_Action))(); });
    }
    // The final save and reload runs only after a session without a fault.
    if (m_Fault.isEmpty())
        Step("final save and reload", [this] { SaveAndReload(); });

    // Teardown: the modal watcher is stopped first, then the project is closed, the window and
    // dialogs are released, and deferred deletions run before the summary.
    modals.stop();
    m_Core->CloseProject(true);
    m_Window.reset();
    m_Dialogs.reset();
    ProcessEvents();
    if (!m_Fault.isEmpty()) {
        std::printf("seed %u: FAULT at step %d: %s\n", m_Seed, m_StepNumber - 1,
                    qPrintable(m_Fault));
    } else {
        std::printf("seed %u: ok\n", m_Seed);
    }
    std::fflush(stdout);
    // Closed and set to null, so Log and the watchdog no longer write to it.
    std::fclose(g_Log);
    g_Log = nullptr;
    return m_Fault.isEmpty() ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The first seed is read as unsigned; count and steps are at least 1. The arguments "5 3" run
    // seeds 5, 6 and 7 with 300 steps each.
    const quint32 first = argc > 1 ? quint32(std::strtoul(argv[1], nullptr, 10)) : 1;
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const int steps = argc > 3 ? std::max(1, std::atoi(argv[3])) : 300;
    std::unique_ptr<QTemporaryDir> temporary;
    QString workDir = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    if (workDir.isEmpty()) {
        temporary = std::make_unique<QTemporaryDir>();
        workDir = temporary->path();
    }
    QDir().mkpath(workDir);
    workDir = QDir(workDir).absolutePath();
    // Set before QApplication is created, so the settings store lies under the work directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(workDir + "/config"));

    QApplication app(argc, argv);
    // Started before the watchdog thread first reads it.
    g_Clock.start();
    // Checks once a second. A gap over HangLimitMs writes HANG to the open log and aborts the
    // whole process. The thread is detached and lives until the process ends.
    std::thread watchdog([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            if (g_Clock.elapsed() - g_LastProgress > HangLimitMs) {
                std::fprintf(stderr, "HANG: a step did not return within %lld ms\n",
                             static_cast<long long>(HangLimitMs));
                if (g_Log)
                    std::fprintf(g_Log, "HANG\n");
                std::abort();
            }
        }
    });
    watchdog.detach();

    int faults = 0;
    // Runs the seeds one after another in one process, each with a new driver. The exit code is 1
    // when any seed found a fault.
    for (int i = 0; i < count; ++i) {
        CSessionDriver driver(workDir, first + quint32(i), steps);
        faults += driver.Run();
    }
    std::printf("%d of %d seeds with a fault\n", faults, count);
    return faults ? 1 : 0;
}
