// The project life of the controller: new, load, save, save as, close with
// the save question, the "Config" element applied to the page windows, load
// failures that must leave nothing open and the file untouched, and saves
// that fail without losing the old file or the changed mark.

#include "core/CCore.h"
#include "core/CProjectDocument.h"
#include "core/PageFactory.h"
#include "core/ProjectPaths.h"
#include "document/CObjectPropertyFile.h"
#include "document/CObjectScreen.h"
#include "forms/CScriptedDialogs.h"
#include "pages/CPage.h"
#include "pages/TPageType.h"
#include "widgets/CPagesManager.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QtTest>

#include <memory>

#include "../support/FileFaults.h"
#include "../support/MainWindowFixture.h"
#include "../support/TestFiles.h"

namespace {

// Tag, attributes sorted by name, children: a text of an element that does
// not depend on the DOM's attribute order.
QString Canonical(const QDomElement& element)
{
    // Attributes go through a QMap, which iterates in key order, so two elements that differ only
    // in attribute order give the same text. For example, tag X with b="2" a="1" gives <X a="1"
    // b="2"></X>. The recursion follows child elements only, so text and comment nodes take no
    // part in a comparison.
    QMap<QString, QString> attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes.insert(map.item(i).toAttr().name(), map.item(i).toAttr().value());
    QString text = QLatin1Char('<') + element.tagName();
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        text += QLatin1Char(' ') + it.key() + QStringLiteral("=\"") + it.value() + QLatin1Char('"');
    text += QLatin1Char('>');
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        text += Canonical(child);
    return text + QStringLiteral("</") + element.tagName() + QLatin1Char('>');
}

// The result of Read is not checked. A failed read therefore shows up in the callers' later
// comparisons, such as RootTags, and not here.
QDomDocument ReadDocument(const QString& path)
{
    QDomDocument doc;
    CProjectDocument::Read(path, doc);
    return doc;
}

// Returns the tag names of the root's direct children in document order. Tests compare this list
// to check element order, such as Config, then Options, then one element per page.
QStringList RootTags(const QDomDocument& doc)
{
    QStringList tags;
    for (QDomElement child = doc.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        tags << child.tagName();
    return tags;
}

// Maps a page kind to the tag its element carries in the saved file. Any other kind falls back to
// "Page", which projectWithoutPagesOpens shows does not produce a page window on load. It also
// labels failures in QVERIFY2.
const char* PageElementTag(int kind)
{
    switch (kind) {
    case PAGE_INTRODUCTION: return "PageIntro";
    case PAGE_MENU: return "PageMenu";
    case PAGE_LINKS: return "PageLink";
    case PAGE_TEXT: return "PageText";
    case PAGE_READ_ME: return "PageReadMe";
    case PAGE_GALLERY: return "PageGallery";
    case PAGE_CHAPTERS: return "PageChapters";
    case PAGE_PREVIEW: return "PagePreview";
    default: return "Page";
    }
}

} // namespace

// QTest runs the private slots, each framed by init and cleanup. The fixture base supplies m_Core,
// m_Window, m_Dialogs and the file helpers. Each slot gets a fresh temporary directory, a fresh
// dialog script and a fresh core.
class TestProjectFiles : public QObject, private CMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newProjectFromDefaultTemplate();
    void newProjectWithoutUsableTemplate();
    void roundTripKeepsPagesValuesAndWindows();
    void documentOrderAndConfig();
    void saveAsNames_data();
    void saveAsNames();
    void saveAsOverwriteQuestion_data();
    void saveAsOverwriteQuestion();
    void closeQuestion_data();
    void closeQuestion();
    void closeWithoutQuestion();
    void loadFailuresLeaveNothingOpen_data();
    void loadFailuresLeaveNothingOpen();
    void projectWithoutPagesOpens();
    void failedSaveKeepsFileAndChangedMark();
    void failedSaveAsKeepsProjectPath();
    void relativeCommandLinePath();
    void duplicateNamesKeepEveryPage_data();
    void duplicateNamesKeepEveryPage();
    void savesGiveTheSameBytes();
    void invalidUtf8IsLogged_data();
    void invalidUtf8IsLogged();

public:
    // The child process of savesGiveTheSameBytes: opens the project at from
    // and saves it as to, with a hash seed of its own. Returns the exit code.
    static int Resave(const QString& from, const QString& to);

private:
    // Gives every page window a background picture named after the page in
    // dir "m": what a page's content is recognised by after a reload.
    void MarkPages(const QString& projectDir);
    // Page name of every page window by the marker of its content.
    QMap<QString, QString> NamesByMarker() const;
    // A project with every page kind, each as often as the pages manager
    // allows, some windows moved.
    void BuildEveryKind();
    // The fixture's core, by default on the source tree, in a window that
    // carries the editor's caption as the main window does.
    void MakeCore(const QString& applicationDir = QString());
    QStringList PageNames() const;
    // Returns the page's parent widget cast to QMdiSubWindow, or null if the page does not sit in
    // one. Moves, hiding, minimizing and positions are all done on this frame, not on the page.
    QMdiSubWindow* Frame(CPage* page) const
    {
        return qobject_cast<QMdiSubWindow*>(page->parentWidget());
    }
    // A saved project with a menu, a read-me and an introduction page.
    QString WriteSampleProject(const QString& name);
    // Marks the open project as changed the way the author does: a new page.
    void ChangeProject();

    // Recreated in each init and reset last in cleanup, after the core and the dialogs are gone,
    // so every slot starts in an empty directory.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestProjectFiles::initTestCase()
{
    // Runs once before all slots. The fixture switches to settings of its own, which the checks on
    // an empty m_RecentFiles rely on. The default template must exist in the source tree because
    // MakeCore roots the core there by default.
    QVERIFY(UseOwnSettings());
    QVERIFY(QFileInfo::exists(SourceTreeDir() + "templates/default/default.zkp"));
}

void TestProjectFiles::init()
{
    // Each slot gets a new directory, a new dialog script and a new core, so no slot sees files,
    // queued answers or recent files left by another.
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    m_Dialogs = std::make_unique<CScriptedDialogs>();
    MakeCore();
}

void TestProjectFiles::cleanup()
{
    // Tears down in the reverse order of init: the core goes first, while the dialog script and
    // the directory still exist.
    DestroyCore();
    m_Dialogs.reset();
    m_Dir.reset();
}

void TestProjectFiles::MakeCore(const QString& applicationDir)
{
    // An empty argument means the source tree. The directory is joined to "templates/..." by plain
    // concatenation, as initTestCase shows, so a caller passing its own directory must end it with
    // a slash.
    CMainWindowFixture::MakeCore(applicationDir.isEmpty() ? SourceTreeDir() : applicationDir);
    // Later checks compare the caption with BaseCaption alone, with " - name" appended, or with "
    // *" at the end, so the window starts from the bare base caption.
    m_Window->setWindowTitle(CCore::BaseCaption()); // as the main window does
}

// Names are returned in m_PageWindows order, which documentOrderAndConfig shows is also the order
// of the page elements in the saved file.
QStringList TestProjectFiles::PageNames() const
{
    QStringList names;
    for (CPage* page : m_Core->m_PageWindows)
        names << page->GetName();
    return names;
}

// Opens the default template, adds one introduction page, saves, and closes with true, which asks
// no question. The core is left with nothing open and the caller loads the returned path itself.
// The result of SaveProject is not checked here.
QString TestProjectFiles::WriteSampleProject(const QString& name)
{
    m_Core->SltProjectNew();
    m_Core->m_PagesManager->InsertPage(PAGE_INTRODUCTION, nullptr);
    const QString path = m_Dir->filePath(name);
    m_Core->SaveProject(path);
    m_Core->CloseProject(true);
    return path;
}

// Inserting a page is a real edit that goes through the core's own path to set m_Modified. If it
// does not set the mark, the test fails here and not in a later close or save check.
void TestProjectFiles::ChangeProject()
{
    m_Core->m_PagesManager->InsertPage(PAGE_TEXT, nullptr);
    QVERIFY(m_Core->m_Modified);
}

void TestProjectFiles::newProjectFromDefaultTemplate()
{
    // The default template opens as an untitled project with nothing to save, and it is not added
    // to the recent files.
    m_Core->SltProjectNew();
    QVERIFY(m_Core->m_Open);
    QVERIFY(!m_Core->m_Modified);
    QVERIFY(m_Core->m_ProjectPath.isEmpty());
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - Untitled");
    QVERIFY(m_Core->m_RecentFiles.isEmpty());
    // The pages a project must always have: those the pages manager never
    // lets the author delete when they are the only one of their kind.
    const QList<int> kinds = m_Core->m_PagesManager->PageKinds();
    QVERIFY(kinds.contains(PAGE_MENU));
    QVERIFY(kinds.contains(PAGE_READ_ME));
    QVERIFY(kinds.contains(PAGE_CHAPTERS));
    for (int kind : kinds)
        QVERIFY2(!m_Core->m_PagesManager->CanDeletePageType(kind), PageElementTag(kind));
    // PageKinds and PageTitles are parallel lists. The expected window names are the titles at the
    // indexes of kinds that have a page class, since only those kinds get a window.
    QStringList expected;
    for (int i = 0; i < kinds.size(); ++i) {
        if (HasPageClass(kinds.at(i)))
            expected << m_Core->m_PagesManager->PageTitles().at(i);
    }
    QCOMPARE(PageNames(), expected);
    // The opened template shows four dock windows. closeQuestion and loadFailuresLeaveNothingOpen
    // check that this list is empty again once nothing is open.
    QCOMPARE(m_Core->m_DockWindows.size(), 4);

    // Every shipped template opens as an untitled project.
    QVERIFY(!m_Core->m_Templates.isEmpty());
    // Each template id is clicked in turn with no close in between. Each click must replace the
    // project opened by the previous one without asking anything, which the zero count of Asked at
    // the end holds.
    for (int id = 0; id < m_Core->m_Templates.size(); ++id) {
        m_Core->SltTemplateClick(id);
        QVERIFY2(m_Core->m_Open, qPrintable(m_Core->m_Templates.at(id)));
        QVERIFY(m_Core->m_ProjectPath.isEmpty());
        QVERIFY(!m_Core->m_Modified);
        QVERIFY(m_Core->m_PagesManager->PageKinds().contains(PAGE_MENU));
        // Without stored positions the windows stand in cascade, not one
        // on top of another.
        QList<QPoint> positions;
        // Each frame's position is checked against those already seen, so any two frames at the
        // same place fail the test.
        for (CPage* page : m_Core->m_PageWindows) {
            QVERIFY(!positions.contains(Frame(page)->pos()));
            positions << Frame(page)->pos();
        }
    }
    QCOMPARE(m_Dialogs->Asked().size(), 0);
}

void TestProjectFiles::newProjectWithoutUsableTemplate()
{
    // No templates directory at all.
    DestroyCore();
    // The temporary directory has no templates folder yet. SltProjectNew therefore opens nothing,
    // shows one message naming the missing default.zkp path, and leaves the caption bare.
    MakeCore(m_Dir->path() + QLatin1Char('/'));
    m_Core->SltProjectNew();
    QVERIFY(!m_Core->m_Open);
    QVERIFY(m_Core->m_DockWindows.isEmpty());
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption());
    QCOMPARE(m_Dialogs->Asked().size(), 1);
    QVERIFY(m_Dialogs->LastAsked().m_Text.contains(
        m_Dir->filePath("templates/default/default.zkp")));

    // An unreadable default project (here: not a project).
    QVERIFY(WriteBytes(m_Dir->filePath("templates/default/default.zkp"), "<nothing"));
    m_Core->SltProjectNew();
    QVERIFY(!m_Core->m_Open);

    // A default project without pages opens untitled and empty.
    QVERIFY(WriteBytes(m_Dir->filePath("templates/default/default.zkp"),
                       "<ZKP-Document><Config/><Options/></ZKP-Document>"));
    // A root holding only Config and Options is enough to open a project: it is untitled and has
    // no page windows.
    m_Core->SltProjectNew();
    QVERIFY(m_Core->m_Open);
    QVERIFY(m_Core->m_PageWindows.isEmpty());
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - Untitled");
}

void TestProjectFiles::roundTripKeepsPagesValuesAndWindows()
{
    m_Core->SltProjectNew();
    CPagesManager* pm = m_Core->m_PagesManager;
    // Every kind that exists, as often as the pages manager allows.
    const QList<int> addable = {PAGE_INTRODUCTION, PAGE_LINKS, PAGE_TEXT, PAGE_GALLERY,
                                PAGE_CHAPTERS, PAGE_PREVIEW};
    // The template already supplies the menu and read-me pages. Each other kind is inserted until
    // CanAddPageType refuses, and HasPageClass is tested first so a kind without a class is never
    // inserted.
    for (int kind : addable) {
        while (HasPageClass(kind) && pm->CanAddPageType(kind))
            pm->InsertPage(kind, nullptr);
    }
    // Frames up to index 4 are moved, hidden or minimized below, and the extra pages give the
    // round trip more page writers to cover.
    QVERIFY(m_Core->m_PageWindows.size() >= 8);

    const QString projectDir = m_Dir->filePath("project");
    QVERIFY(QDir().mkpath(projectDir));
    // The title mixes a non-ASCII letter, the XML specials &, <, > and ", and a newline. Each must
    // survive escaping on save and unescaping on load, which the comparison after the reload
    // checks.
    m_Core->m_ProjectOptions.Title = QString::fromUtf8("T\xc3\xaftle & <x> \"q\"\nline 2");
    m_Core->m_ProjectOptions.Author = "A. Author";
    // BackNormal lies inside the project directory and BackOver beside it. The saved file must
    // therefore hold one plain relative name and one that starts with "../".
    m_Core->m_ProjectOptions.BackNormal = projectDir + "/img/back.png";
    m_Core->m_ProjectOptions.BackOver = m_Dir->filePath("shared/over.png");
    // As a confirmed options dialog does: the open pages follow.
    emit m_Core->ChangeBackButton(m_Core->m_ProjectOptions.BackNormal,
                                  m_Core->m_ProjectOptions.BackOver,
                                  m_Core->m_ProjectOptions.BackClick);
    CPage* first = m_Core->m_PageWindows.at(0);
    CPage* last = m_Core->m_PageWindows.last();
    // The first and last pages' background pictures repeat the inside and outside split of the
    // back buttons, so both the page writers and the options writer are checked.
    static_cast<CObjectPropertyFile*>(first->GetScreen()->GetPropertyByKey("BkgPicture"))
        ->m_Filename = projectDir + "/img/bg.png";
    static_cast<CObjectPropertyFile*>(last->GetScreen()->GetPropertyByKey("BkgPicture"))
        ->m_Filename = m_Dir->filePath("shared/bg2.png");

    // Windows: negative and positive positions, one hidden, one minimized.
    QList<CPage*> pages = m_Core->m_PageWindows;
    Frame(pages.at(0))->move(-40, -25);
    Frame(pages.at(1))->move(123, 45);
    Frame(pages.at(2))->hide();
    Frame(pages.at(3))->move(60, 70);
    Frame(pages.at(4))->move(7, 300);
    // Positions are taken before showMinimized, because a minimized frame stands elsewhere. After
    // the reload, the minimized frame is shown normally to compare it with this earlier place, and
    // the hidden frame keeps its position while hidden.
    QMap<QString, QPoint> positions;
    for (CPage* page : pages)
        positions.insert(page->GetName(), Frame(page)->pos());
    Frame(pages.at(3))->showMinimized();
    const QString hiddenName = pages.at(2)->GetName();
    const QString minimizedName = pages.at(3)->GetName();
    const QStringList names = PageNames();

    // The answer has no extension. SltProjectSaveAs appends ".zkp", so the file written is
    // demo.zkp, the case that saveAsNames covers too.
    m_Dialogs->AnswerFile(projectDir + "/demo");
    m_Core->SltProjectSaveAs();
    const QString saved = projectDir + "/demo.zkp";
    QVERIFY(QFileInfo::exists(saved));
    QCOMPARE(m_Core->m_ProjectPath, saved);
    QVERIFY(!m_Core->m_Modified);
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - demo");
    QCOMPARE(m_Core->m_RecentFiles, QStringList {saved});

    // File names are stored relative to the project file, "../" included.
    const QStringList values = AllAttributeValues(ReadDocument(saved).documentElement());
    QVERIFY(values.contains("img/back.png"));
    QVERIFY(values.contains("../shared/over.png"));
    QVERIFY(values.contains("img/bg.png"));
    QVERIFY(values.contains("../shared/bg2.png"));
    QVERIFY(!values.contains(projectDir + "/img/back.png"));

    // The save just cleared the changed mark, so closing with false asks nothing, and Asked still
    // holds only the file dialog.
    m_Core->CloseProject(false);
    QVERIFY(!m_Core->m_Open);
    QVERIFY(m_Core->m_PageWindows.isEmpty());
    QCOMPARE(m_Dialogs->Asked().size(), 1); // only the file dialog

    // The load must turn the stored relative names back into absolute paths against the file's
    // directory, as the comparisons below expect.
    QVERIFY(m_Core->LoadAndRemember(saved));
    QVERIFY(m_Core->m_Open);
    QVERIFY(!m_Core->m_Modified);
    QCOMPARE(PageNames(), names);
    QCOMPARE(m_Core->m_ProjectOptions.Title, QString::fromUtf8("T\xc3\xaftle & <x> \"q\"\nline 2"));
    QCOMPARE(m_Core->m_ProjectOptions.Author, QString("A. Author"));
    QCOMPARE(m_Core->m_ProjectOptions.BackNormal, projectDir + "/img/back.png");
    QCOMPARE(m_Core->m_ProjectOptions.BackOver, m_Dir->filePath("shared/over.png"));
    QCOMPARE(static_cast<CObjectPropertyFile*>(
                 m_Core->m_PageWindows.at(0)->GetScreen()->GetPropertyByKey("BkgPicture"))
                 ->m_Filename,
             projectDir + "/img/bg.png");
    QCOMPARE(static_cast<CObjectPropertyFile*>(
                 m_Core->m_PageWindows.last()->GetScreen()->GetPropertyByKey("BkgPicture"))
                 ->m_Filename,
             m_Dir->filePath("shared/bg2.png"));
    for (CPage* page : m_Core->m_PageWindows) {
        QMdiSubWindow* frame = Frame(page);
        if (page->GetName() == minimizedName) {
            QVERIFY(frame->isMinimized());
            // Restored, it stands where it stood before it was minimized.
            frame->showNormal();
            QCOMPARE(frame->pos(), positions.value(page->GetName()));
            frame->showMinimized();
        } else if (page->GetName() == hiddenName) {
            QVERIFY(frame->isHidden());
            QCOMPARE(frame->pos(), positions.value(page->GetName()));
        } else {
            QVERIFY2(!frame->isHidden() && !frame->isMinimized(), qPrintable(page->GetName()));
            QCOMPARE(frame->pos(), positions.value(page->GetName()));
        }
    }

    // Saving the reloaded project again writes the same pages and options.
    QVERIFY(m_Core->SaveProject(projectDir + "/again.zkp"));
    const QDomDocument before = ReadDocument(saved);
    const QDomDocument after = ReadDocument(projectDir + "/again.zkp");
    // Tags are compared first so that the pairwise walk, which stops at the shorter list, cannot
    // hide a missing element. Canonical ignores attribute order but not values or child order.
    QCOMPARE(RootTags(after), RootTags(before));
    QDomElement a = before.documentElement().firstChildElement();
    QDomElement b = after.documentElement().firstChildElement();
    for (; !a.isNull() && !b.isNull(); a = a.nextSiblingElement(), b = b.nextSiblingElement())
        QCOMPARE(Canonical(b), Canonical(a));
}

void TestProjectFiles::documentOrderAndConfig()
{
    m_Core->SltProjectNew();
    m_Core->m_PagesManager->InsertPage(PAGE_LINKS, nullptr);
    m_Core->m_PagesManager->InsertPage(PAGE_TEXT, nullptr);
    const QString path = m_Dir->filePath("order.zkp");
    QVERIFY(m_Core->SaveProject(path));
    const QByteArray bytes = ReadBytes(path);
    // The layout is fixed: there is no XML declaration, the root opens the file, and children are
    // indented by eight spaces, the same indent savesGiveTheSameBytes gives QDom's writer.
    QVERIFY(bytes.startsWith("<ZKP-Document>\n        <Config>\n"));
    QVERIFY(!bytes.contains("<?xml"));

    const QDomDocument doc = ReadDocument(path);
    // Config and Options come first, then one element per window. Each page's tag comes from its
    // kind, which is found by looking up the window's name in PageTitles and reading PageKinds at
    // the same index.
    QStringList expected = {"Config", "Options"};
    for (CPage* page : m_Core->m_PageWindows) {
        const int kind = m_Core->m_PagesManager->PageKinds().at(
            m_Core->m_PagesManager->PageTitles().indexOf(page->GetName()));
        expected << PageElementTag(kind);
    }
    QCOMPARE(RootTags(doc), expected);
    // Config holds one entry per window in window order. Each entry is in the normal state, since
    // no frame was hidden or minimized.
    const QList<SPageConfig> entries = CProjectDocument::ReadConfigEntries(doc);
    QCOMPARE(entries.size(), m_Core->m_PageWindows.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries.at(i).Name, m_Core->m_PageWindows.at(i)->GetName());
        QCOMPARE(entries.at(i).State, int(SPageConfig::StateNormal));
    }
    // The page elements follow the order of the windows.
    QDomElement page = doc.documentElement().firstChildElement("Options").nextSiblingElement();
    for (CPage* window : m_Core->m_PageWindows) {
        QCOMPARE(page.attribute("Name"), window->GetName());
        page = page.nextSiblingElement();
    }
}

// ".zkp" is appended only when the name has no extension or a different one. The check ignores
// case: "Demo.ZKP" is written as chosen, while "Demo.txt" becomes "Demo.txt.zkp".
void TestProjectFiles::saveAsNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "Demo" << "Demo.zkp";
    QTest::newRow("upper case extension") << "Demo.ZKP" << "Demo.ZKP";
    QTest::newRow("other extension") << "Demo.txt" << "Demo.txt.zkp";
    QTest::newRow("extension") << "Demo.zkp" << "Demo.zkp";
}

void TestProjectFiles::saveAsNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    m_Core->SltProjectNew();
    m_Dialogs->AnswerFile(m_Dir->filePath(chosen));
    m_Core->SltProjectSaveAs();
    // QList::value returns a default SAsked when nothing was asked, so a missing dialog fails the
    // kind check instead of reading past the list's end.
    const CScriptedDialogs::SAsked asked = m_Dialogs->Asked().value(0);
    QCOMPARE(asked.m_Kind, CScriptedDialogs::KindFile);
    QCOMPARE(asked.m_FileMode, CUserDialogs::FileSave);
    QCOMPARE(asked.m_Caption, QString("Save project"));
    QCOMPARE(asked.m_Request.m_Filters, (QStringList {"Projects (*.zkp)", "All files (*)"}));
    // The directory must hold exactly the one written file, with no temporary copy and no copy
    // under the unextended name.
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files), QStringList {written});
    QCOMPARE(m_Core->m_ProjectPath, m_Dir->filePath(written));

    // Cancelling the dialog writes nothing and keeps the name.
    m_Dialogs->AnswerFile(QString());
    m_Core->SltProjectSaveAs();
    QCOMPARE(m_Core->m_ProjectPath, m_Dir->filePath(written));
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files), QStringList {written});
}

void TestProjectFiles::saveAsOverwriteQuestion_data()
{
    // The answer is an index into {"Yes", "Cancel"}. With -1 no answer is queued, so the box is
    // dismissed, which counts as its escape button, Cancel.
    QTest::addColumn<int>("answer"); // -1: dismissed
    QTest::addColumn<bool>("written");
    QTest::newRow("yes") << 0 << true;
    QTest::newRow("cancel") << 1 << false;
    QTest::newRow("escape") << -1 << false;
}

void TestProjectFiles::saveAsOverwriteQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    const QString path = m_Dir->filePath("Existing.zkp");
    // The target already exists with known bytes, so a written file shows up as changed content.
    // The question must come after the file dialog and before any write.
    QVERIFY(WriteBytes(path, "old"));
    m_Core->SltProjectNew();
    m_Dialogs->AnswerFile(m_Dir->filePath("Existing"));
    if (answer >= 0)
        m_Dialogs->AnswerQuestion(answer);
    m_Core->SltProjectSaveAs();
    const CScriptedDialogs::SAsked question = m_Dialogs->LastAsked();
    QCOMPARE(question.m_Kind, CScriptedDialogs::KindQuestion);
    QCOMPARE(question.m_Caption, QString("Warning"));
    QCOMPARE(question.m_Text, QString("Overwrite existing file ?"));
    QCOMPARE(question.m_Buttons, (QStringList {"Yes", "Cancel"}));
    QCOMPARE(question.m_DefaultButton, 1);
    QCOMPARE(question.m_EscapeButton, 1);
    // Only Yes replaces the old bytes. After Cancel or Escape the project stays untitled and stays
    // off the recent list.
    QCOMPARE(ReadBytes(path) != QByteArray("old"), written);
    QCOMPARE(m_Core->m_ProjectPath.isEmpty(), !written);
    QCOMPARE(m_Core->m_RecentFiles.size(), written ? 1 : 0);
}

// The answer indexes Yes, No and Cancel. Yes on an untitled project opens Save As: "new" saves to
// new.zkp, while an empty answer cancels both the save and the close. A failing write also stops
// the close. No closes without saving, and Cancel or Escape keeps everything.
void TestProjectFiles::closeQuestion_data()
{
    QTest::addColumn<bool>("titled");
    QTest::addColumn<int>("answer");      // -1: dismissed (Escape)
    QTest::addColumn<QString>("saveAs");  // the Save As dialog's answer, "-" when not asked
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("yes titled") << true << 0 << "-" << false << true << true;
    QTest::newRow("yes untitled") << false << 0 << "new" << false << true << true;
    QTest::newRow("yes untitled, save as cancelled") << false << 0 << "" << false << false << false;
    QTest::newRow("yes, write fails") << true << 0 << "-" << true << false << false;
    QTest::newRow("no") << true << 1 << "-" << false << true << false;
    QTest::newRow("cancel") << true << 2 << "-" << false << false << false;
    QTest::newRow("escape") << true << -1 << "-" << false << false << false;
}

void TestProjectFiles::closeQuestion()
{
    QFETCH(bool, titled);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, writeFails);
    QFETCH(bool, closed);
    QFETCH(bool, saved);

    QString path;
    QByteArray old;
    // A titled project is written and its bytes kept for the rows that must not save. It is then
    // loaded so that m_ProjectPath is set. An untitled project is simply a fresh template.
    if (titled) {
        path = WriteSampleProject("p.zkp");
        old = ReadBytes(path);
        QVERIFY(m_Core->LoadAndRemember(path));
    } else {
        m_Core->SltProjectNew();
    }
    ChangeProject();
    const QStringList names = PageNames();
    // Clear drops what the sample write and the load recorded, so entry 0 below is the close
    // question itself.
    m_Dialogs->Clear();
    if (answer >= 0)
        m_Dialogs->AnswerQuestion(answer);
    if (saveAs != "-")
        m_Dialogs->AnswerFile(saveAs.isEmpty() ? QString() : m_Dir->filePath(saveAs));

    // The size limit is the one failedSaveKeepsFileAndChangedMark uses, under which the project
    // file cannot be written. It is lifted right after the close so the checks below can read
    // files.
    std::unique_ptr<CFileSizeLimit> limit;
    if (writeFails)
        limit = std::make_unique<CFileSizeLimit>(16);
    const bool result = m_Core->CloseProject(false);
    limit.reset();

    const CScriptedDialogs::SAsked question = m_Dialogs->Asked().value(0);
    QCOMPARE(question.m_Kind, CScriptedDialogs::KindQuestion);
    QCOMPARE(question.m_Caption, QString("Warning"));
    QCOMPARE(question.m_Text, QString("Current project is not saved.\n\nSave before closing ?"));
    QCOMPARE(question.m_Buttons, (QStringList {"Yes", "No", "Cancel"}));
    QCOMPARE(question.m_DefaultButton, 0);
    QCOMPARE(question.m_EscapeButton, 2);
    // Every queued answer must have been used. A leftover file answer would mean that Save As was
    // expected but never asked.
    QCOMPARE(m_Dialogs->PendingCount(), 0);

    QCOMPARE(result, closed);
    QCOMPARE(m_Core->m_Open, !closed);
    // A closed project leaves no page windows, no docks and no pages manager, and the caption goes
    // back to its base.
    if (closed) {
        QVERIFY(m_Core->m_PageWindows.isEmpty());
        QVERIFY(m_Core->m_DockWindows.isEmpty());
        QVERIFY(!m_Core->m_PagesManager);
        QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption());
    } else {
        // Nothing changed: the work is still there and still marked.
        QVERIFY(m_Core->m_Modified);
        QCOMPARE(PageNames(), names);
        QVERIFY(m_Window->windowTitle().endsWith(" *"));
    }
    // An untitled Yes writes new.zkp in the temporary directory. The PageText tag shows that the
    // changed project was written, not the unchanged sample.
    const QString target = titled ? path : m_Dir->filePath("new.zkp");
    if (saved) {
        QVERIFY(QFileInfo::exists(target));
        QVERIFY(RootTags(ReadDocument(target)).contains("PageText"));
    } else if (titled) {
        QCOMPARE(ReadBytes(path), old);
    } else {
        QVERIFY(!QFileInfo::exists(target));
    }
    // After a failed write, the last box is an error message that names the project file with
    // native separators.
    if (writeFails) {
        QCOMPARE(m_Dialogs->LastAsked().m_Kind, CScriptedDialogs::KindMessage);
        QVERIFY(m_Dialogs->LastAsked().m_Text.contains(QDir::toNativeSeparators(path)));
    }
}

void TestProjectFiles::closeWithoutQuestion()
{
    m_Core->SltProjectNew();
    ChangeProject();
    // With true, a changed project is discarded without a question and its changed mark is
    // cleared.
    QVERIFY(m_Core->CloseProject(true));
    QVERIFY(!m_Core->m_Open);
    QVERIFY(!m_Core->m_Modified);
    QCOMPARE(m_Dialogs->Asked().size(), 0);

    // An unchanged project closes without a question too.
    m_Core->SltProjectNew();
    m_Core->SltProjectClose();
    QVERIFY(!m_Core->m_Open);
    QCOMPARE(m_Dialogs->Asked().size(), 0);

    // Closing with nothing open does nothing and succeeds.
    QVERIFY(m_Core->CloseProject(false));
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption());
}

// The kind decides how bad.zkp is made: "file" writes the bytes, and the other kinds make a
// directory, a named pipe, a device path or a sparse file over the size limit. The reason is a
// fragment of the error box's text. Parse errors are matched only up to their column.
void TestProjectFiles::loadFailuresLeaveNothingOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason"); // part of what the error box says
    QTest::newRow("missing") << "missing" << QByteArray() << "does not exist";
    QTest::newRow("unreadable (a directory)") << "directory" << QByteArray()
                                               << "not a regular file";
    QTest::newRow("named pipe") << "pipe" << QByteArray() << "not a regular file";
    QTest::newRow("device") << "device" << QByteArray() << "not a regular file";
    QTest::newRow("too large") << "huge" << QByteArray() << "too large";
    QTest::newRow("empty") << "file" << QByteArray() << "empty";
    // Config is closed by a mismatched </Options> tag.
    QTest::newRow("malformed")
        << "file" << QByteArray("<ZKP-Document><Config></Options><PageMenu Name=\"Menu\"/>")
        << "not well-formed XML (line 1, column ";
    QTest::newRow("truncated")
        << "file"
        << QByteArray("<ZKP-Document>\n        <Config/>\n        <Options SizeWidth=\"352\"/>\n"
                      "        <PageMenu Name=\"Menu\">\n                <ObjectScreen Na")
        << "not well-formed XML (line 5, column ";
    QTest::newRow("wrong root")
        << "file" << QByteArray("<Document><PageMenu Name=\"Menu\"/></Document>")
        << "root element is not \"ZKP-Document\"";
    // One page holding 20000 nested elements must be refused with a message that contains "too
    // deeply".
    QByteArray deep = "<ZKP-Document><PageMenu Name=\"Menu\">";
    for (int i = 0; i < 20000; ++i)
        deep += "<ObjectScreen>";
    for (int i = 0; i < 20000; ++i)
        deep += "</ObjectScreen>";
    deep += "</PageMenu></ZKP-Document>";
    QTest::newRow("nested too deep") << "file" << deep << "too deeply";

    // Characters that XML allows nowhere, some of which the reader lets
    // through in attribute names: the file is refused at the character.
    const QByteArray head = "<ZKP-Document>\n        <Config/>\n        <Options ";
    const QByteArray nul(1, '\0');
    QTest::newRow("NUL in an attribute name")
        << "file" << head + "Prev" + nul + "Normal=\"p.png\"/>\n</ZKP-Document>\n"
        << "not well-formed XML (line 3, column 22: Invalid XML character U+0000)";
    QTest::newRow("NUL in an attribute value")
        << "file" << head + "Title=\"ab" + nul + "c\"/>\n</ZKP-Document>\n"
        << "not well-formed XML (line 3, column 27: Invalid XML character U+0000)";
    QTest::newRow("NUL between elements")
        << "file" << QByteArray("<ZKP-Document>\r\n<Config/>") + nul + "<Options/>\r\n</ZKP-Document>"
        << "not well-formed XML (line 2, column 10: Invalid XML character U+0000)";
    // The lone byte 0xE9 counts as one column, so the NUL after " A" lands at column 32.
    QTest::newRow("NUL in an attribute name of a Windows-1252 file")
        << "file" << head + "Title=\"Caf\xe9\" A" + nul + "=\"1\"/>\n</ZKP-Document>\n"
        << "not well-formed XML (line 3, column 32: Invalid XML character U+0000)";
    QTest::newRow("control character in an attribute name")
        << "file" << head + "Prev\x01Normal=\"p.png\"/>\n</ZKP-Document>\n"
        << "not well-formed XML (line 3, column 22: Invalid XML character U+0001)";
    QTest::newRow("U+FFFF in an attribute name")
        << "file" << head + "Prev\xef\xbf\xbfNormal=\"p.png\"/>\n</ZKP-Document>\n"
        << "not well-formed XML (line 3, column 22: Invalid XML character U+FFFF)";
    // UTF-16 with a byte order mark; a surrogate without its partner would
    // be written back as "?".
    const QString utf16 = QStringLiteral("<ZKP-Document>\n<Options Title=\"ab") + QChar(0xD800)
                          + QStringLiteral("\"/>\n</ZKP-Document>\n");
    QByteArray utf16Bytes("\xff\xfe", 2);
    for (const QChar c : utf16) {
        utf16Bytes += char(c.unicode() & 0xFF);
        utf16Bytes += char(c.unicode() >> 8);
    }
    QTest::newRow("lone surrogate in a UTF-16 file")
        << "file" << utf16Bytes
        << "not well-formed XML (line 2, column 19: Invalid XML character U+D800)";
}

void TestProjectFiles::loadFailuresLeaveNothingOpen()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString path = m_Dir->filePath("bad.zkp");
    if (kind == "file") {
        QVERIFY(WriteBytes(path, bytes));
    } else if (kind == "directory") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "pipe") {
        QVERIFY(MakeFifo(path));
    } else if (kind == "device") {
        path = QStringLiteral("/dev/zero"); // would fill the memory for good
    } else if (kind == "huge") {
        // Sparse: refused by its size before a byte is read.
        QFile huge(path);
        // Resizing a file opened for writing extends it without writing its bytes, to one byte
        // over MaxFileSize.
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(CProjectDocument::MaxFileSize + 1));
    }
    // The watch is on the pipe only in the pipe case; otherwise it is given a path that does not
    // exist. Opened() is checked at the end to show that the load never opened the pipe.
    CPipeWatch watch(kind == "pipe" ? path : m_Dir->filePath("no-pipe"));

    // A previous project path and recent list are planted so the checks below can show that a
    // failed load changes neither and creates no file at the previous path.
    m_Core->m_ProjectPath = m_Dir->filePath("previous.zkp");
    m_Core->m_RecentFiles = QStringList {"/x/one.zkp"};
    QVERIFY(!m_Core->LoadAndRemember(path));
    QVERIFY(!m_Core->m_Open);
    QVERIFY(m_Core->m_PageWindows.isEmpty());
    QVERIFY(m_Core->m_DockWindows.isEmpty());
    QVERIFY(!m_Core->m_PagesManager);
    QVERIFY(!m_Core->m_ProgressDialog);
    QCOMPARE(m_Core->m_ProjectPath, m_Dir->filePath("previous.zkp"));
    QCOMPARE(m_Core->m_RecentFiles, QStringList {"/x/one.zkp"});
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption());
    if (kind == "file")
        QCOMPARE(ReadBytes(path), bytes);
    QVERIFY(!QFileInfo::exists(m_Dir->filePath("previous.zkp")));
    // One error box naming the file and the reason.
    QCOMPARE(m_Dialogs->Asked().size(), 1);
    const CScriptedDialogs::SAsked box = m_Dialogs->LastAsked();
    QCOMPARE(box.m_Kind, CScriptedDialogs::KindMessage);
    QCOMPARE(box.m_Icon, CUserDialogs::IconCritical);
    QCOMPARE(box.m_Caption, QString("Error"));
    // The text starts with a fixed first line, then the path exactly as given, then a blank line;
    // the reason follows.
    QVERIFY2(box.m_Text.startsWith("The project could not be loaded from\n" + path + "\n\n"),
             qPrintable(box.m_Text));
    QVERIFY2(box.m_Text.contains(reason), qPrintable(box.m_Text));

    // Through the menu: the open project is closed first, then nothing opens.
    const QString good = WriteSampleProject("good.zkp");
    QVERIFY(m_Core->LoadAndRemember(good));
    m_Dialogs->Clear();
    m_Dialogs->AnswerFile(path);
    m_Core->SltProjectLoad();
    QVERIFY(!m_Core->m_Open);
    QVERIFY(m_Core->m_DockWindows.isEmpty());
    QCOMPARE(m_Dialogs->LastAsked().m_Text, box.m_Text);
    if (kind == "file")
        QCOMPARE(ReadBytes(path), bytes);
    QVERIFY2(!watch.Opened(), "the load waited on a pipe");
}

void TestProjectFiles::projectWithoutPagesOpens()
{
    const QString path = m_Dir->filePath("empty.zkp");
    // The file has a comment, an Options element, a bare "Page" element and an unknown element,
    // but no Config and no known page tag. It still opens, with no page windows.
    QVERIFY(WriteBytes(path, "<ZKP-Document>\n<!-- c -->\n<Options SizeWidth=\"640\"/>\n"
                             "<Page/><Unknown/></ZKP-Document>"));
    // Opened through "&Load...": the dialog starts at the last project path.
    m_Core->m_ProjectPath = m_Dir->filePath("earlier.zkp");
    m_Dialogs->AnswerFile(path);
    m_Core->SltProjectLoad();
    const CScriptedDialogs::SAsked asked = m_Dialogs->LastAsked();
    QCOMPARE(asked.m_Kind, CScriptedDialogs::KindFile);
    QCOMPARE(asked.m_FileMode, CUserDialogs::FileOpen);
    QCOMPARE(asked.m_Caption, QString("Load project"));
    // The file dialog preselects the current project path even though no file exists there.
    QCOMPARE(asked.m_Request.m_Selection, m_Dir->filePath("earlier.zkp"));
    QCOMPARE(asked.m_Request.m_Filters, (QStringList {"Projects (*.zkp)", "All files (*)"}));
    QVERIFY(asked.m_Request.m_DetailView);
    QVERIFY(m_Core->m_Open);
    QCOMPARE(m_Core->m_ProjectPath, path);
    QVERIFY(m_Core->m_PageWindows.isEmpty());
    QCOMPARE(m_Core->m_RecentFiles, QStringList {path});
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - empty");
    // A comment ahead of "Options" is stepped over.
    QCOMPARE(m_Core->m_ProjectOptions.SizeWidth, 640);
}

void TestProjectFiles::failedSaveKeepsFileAndChangedMark()
{
    const QString path = WriteSampleProject("keep.zkp");
    const QByteArray old = ReadBytes(path);
    QVERIFY(m_Core->LoadAndRemember(path));
    ChangeProject();
    m_Dialogs->Clear();
    {
        // The disk is full: not even the new file's first bytes fit.
        CFileSizeLimit limit(16);
        m_Core->SltProjectSave();
    }
    // The failed write leaves the project file byte for byte as it was.
    QCOMPARE(ReadBytes(path), old);
    QVERIFY(m_Core->m_Modified);
    QVERIFY(m_Window->windowTitle().endsWith(" *"));
    QCOMPARE(m_Core->m_ProjectPath, path);
    QCOMPARE(m_Dialogs->Asked().size(), 1);
    const CScriptedDialogs::SAsked box = m_Dialogs->LastAsked();
    QCOMPARE(box.m_Kind, CScriptedDialogs::KindMessage);
    QCOMPARE(box.m_Icon, CUserDialogs::IconCritical);
    QCOMPARE(box.m_Caption, QString("Error"));
    QVERIFY(box.m_Text.contains(QDir::toNativeSeparators(path)));
    // No temporary file is left behind.
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files), QStringList {"keep.zkp"});

    // Once there is room again the save goes through.
    m_Core->SltProjectSave();
    QVERIFY(!m_Core->m_Modified);
    QVERIFY(RootTags(ReadDocument(path)).contains("PageText"));
}

void TestProjectFiles::failedSaveAsKeepsProjectPath()
{
    const QString path = WriteSampleProject("first.zkp");
    QVERIFY(m_Core->LoadAndRemember(path));
    ChangeProject();
    // A file stands where the target's directory would be.
    QVERIFY(WriteBytes(m_Dir->filePath("blocker"), "a file"));
    m_Dialogs->Clear();
    // The target lies under a plain file, so it cannot be created. ".zkp" is still appended, as
    // the expected message shows.
    m_Dialogs->AnswerFile(m_Dir->filePath("blocker/second"));
    m_Core->SltProjectSaveAs();
    // The path, the recent list and the changed mark all stay as they were before the failed Save
    // As, and the blocking file keeps its content.
    QCOMPARE(m_Core->m_ProjectPath, path);
    QCOMPARE(m_Core->m_RecentFiles, QStringList {path});
    QVERIFY(m_Core->m_Modified);
    QCOMPARE(m_Dialogs->LastAsked().m_Kind, CScriptedDialogs::KindMessage);
    QVERIFY(m_Dialogs->LastAsked().m_Text.contains(
        QDir::toNativeSeparators(m_Dir->filePath("blocker/second.zkp"))));
    QCOMPARE(ReadBytes(m_Dir->filePath("blocker")), QByteArray("a file"));
}

void TestProjectFiles::relativeCommandLinePath()
{
    QVERIFY(WriteBytes(m_Dir->filePath("rel/p.zkp"),
                       "<ZKP-Document><Config/><Options BackNormal=\"img/b.png\"/>"
                       "</ZKP-Document>"));
    const QString previous = QDir::currentPath();
    // The current directory is restored right after the open and before any check, so an early
    // failing check cannot leave it changed for later slots.
    QVERIFY(QDir::setCurrent(m_Dir->path()));
    // The name arrives in quotes. The open below succeeds only if they are removed and the rest is
    // resolved against the current directory.
    m_Core->m_CommandLineFile = "\"rel/p.zkp\"";
    m_Core->OpenCommandLineProject();
    QDir::setCurrent(previous);
    QVERIFY(m_Core->m_Open);
    // The expected paths use the canonical form of the temporary directory. BackNormal is resolved
    // against the file's own rel/ directory, not the current directory.
    QCOMPARE(m_Core->m_ProjectPath, QDir(m_Dir->path()).canonicalPath() + "/rel/p.zkp");
    QCOMPARE(m_Core->m_ProjectOptions.BackNormal,
             QDir(m_Dir->path()).canonicalPath() + "/rel/img/b.png");
    // Unlike a load through the menu, a command-line open adds nothing to the recent files.
    QVERIFY(m_Core->m_RecentFiles.isEmpty());
    QCOMPARE(m_Window->windowTitle(), CCore::BaseCaption() + " - p");
}

// Gives each page a background file named after itself in projectDir/m, so the page can be
// recognised by its content after a reload renames it. For example, page "Text (1)" gets
// projectDir/m/Text (1).png.
void TestProjectFiles::MarkPages(const QString& projectDir)
{
    for (CPage* page : m_Core->m_PageWindows) {
        static_cast<CObjectPropertyFile*>(page->GetScreen()->GetPropertyByKey("BkgPicture"))
            ->m_Filename = projectDir + "/m/" + page->GetName() + ".png";
    }
}

// completeBaseName drops only the last suffix, so "Text (1) copy.png" gives the marker "Text (1)
// copy". Map keys are sorted, so comparing two maps ignores window order.
QMap<QString, QString> TestProjectFiles::NamesByMarker() const
{
    QMap<QString, QString> names;
    for (CPage* page : m_Core->m_PageWindows) {
        const QString file =
            static_cast<CObjectPropertyFile*>(page->GetScreen()->GetPropertyByKey("BkgPicture"))
                ->m_Filename;
        names.insert(QFileInfo(file).completeBaseName(), page->GetName());
    }
    return names;
}

void TestProjectFiles::duplicateNamesKeepEveryPage_data()
{
    // Edits of the saved file: "old=new" renames a page, "+name" appends a
    // copy of the page (its content marked "name copy").
    QTest::addColumn<QStringList>("edits");
    // The name of every changed page after the load, by its content's marker.
    QTest::addColumn<QStringList>("renamed");
    // The names that the log reports as given to later duplicates.
    QTest::addColumn<QStringList>("logged");
    // Renaming Text (1) to Text (2) leaves two pages named Text (2). The edited one comes earlier
    // in the file and keeps that name. The later one, marker Text (2), gets the free name Text
    // (1), and that name is logged.
    QTest::newRow("numbered kind")
        << QStringList{"Text (1)=Text (2)"}
        << QStringList{"Text (1)=Text (2)", "Text (2)=Text (1)"} << QStringList{"Text (1)"};
    QTest::newRow("another kind's numbered name")
        << QStringList{"Text (1)=Links (1)"}
        << QStringList{"Text (1)=Links (1)", "Links (1)=Links (2)"} << QStringList{"Links (2)"};
    // The copy is appended after every other page, so the original keeps "Introduction" and the
    // copy becomes "Introduction (2)".
    QTest::newRow("single kind twice")
        << QStringList{"+Introduction"} << QStringList{"Introduction copy=Introduction (2)"}
        << QStringList{"Introduction (2)"};
    QTest::newRow("a single kind's name")
        << QStringList{"Introduction=Menu"} << QStringList{"Introduction=Introduction"}
        << QStringList{"Introduction"};
    // After the rename there are two pages named Text (1), and the copy of the first makes three.
    // The earliest keeps Text (1), marker Text (2) gets Text (2) and the copy gets Text (3); both
    // new names are logged.
    QTest::newRow("three of a kind")
        << QStringList{"Text (2)=Text (1)", "+Text (1)"}
        << QStringList{"Text (2)=Text (2)", "Text (1) copy=Text (3)"}
        << QStringList{"Text (2)", "Text (3)"};
}

void TestProjectFiles::duplicateNamesKeepEveryPage()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, renamed);
    QFETCH(QStringList, logged);
    m_Core->SltProjectNew();
    CPagesManager* pm = m_Core->m_PagesManager;
    // The two text pages carry the numbered names that the rows edit. The links and introduction
    // pages add one page each of other kinds.
    for (int kind : {PAGE_TEXT, PAGE_TEXT, PAGE_LINKS, PAGE_INTRODUCTION})
        pm->InsertPage(kind, nullptr);
    const QString projectDir = m_Dir->path();
    MarkPages(projectDir);
    // Before any edit, each marker maps to its own page's name. Copies and renames below add or
    // overwrite entries.
    QMap<QString, QString> expected = NamesByMarker();
    const QString path = m_Dir->filePath("dup.zkp");
    QVERIFY(m_Core->SaveProject(path));
    m_Core->CloseProject(true);

    // The hand edit.
    QDomDocument doc = ReadDocument(path);
    QDomElement root = doc.documentElement();
    for (const QString& edit : std::as_const(edits)) {
        // The first page element with the name is copied. The copy goes through text so that its
        // marker can get " copy" and be told apart from the original.
        if (edit.startsWith('+')) {
            const QString name = edit.mid(1);
            for (QDomElement page = root.firstChildElement(); !page.isNull();
                 page = page.nextSiblingElement()) {
                if (page.tagName().startsWith("Page") && page.attribute("Name") == name) {
                    QDomElement copy = page.cloneNode(true).toElement();
                    QByteArray text;
                    QTextStream stream(&text);
                    copy.save(stream, 0);
                    stream.flush();
                    // The stored background path is relative to the project file, so the text
                    // holds "m/name.png" as MarkPages set it.
                    text.replace("m/" + name.toUtf8() + ".png",
                                 "m/" + name.toUtf8() + " copy.png");
                    QDomDocument copied;
                    QVERIFY(copied.setContent(text));
                    // importNode is needed because the copied element belongs to another document.
                    // Appended last, the copy is the later duplicate.
                    root.appendChild(doc.importNode(copied.documentElement(), true));
                    expected.insert(name + " copy", name);
                    break;
                }
            }
        } else {
            // The old name is the part before the first '=', and the new name is everything after
            // it.
            const QString from = edit.section('=', 0, 0);
            const QString to = edit.section('=', 1);
            for (QDomElement page = root.firstChildElement(); !page.isNull();
                 page = page.nextSiblingElement()) {
                if (page.tagName().startsWith("Page") && page.attribute("Name") == from) {
                    page.setAttribute("Name", to);
                    break;
                }
            }
        }
    }
    QVERIFY(CProjectDocument::Write(path, doc));
    // Each row's entries overwrite the expected names of the pages it changed; untouched markers
    // keep their original names.
    for (const QString& entry : std::as_const(renamed))
        expected.insert(entry.section('=', 0, 0), entry.section('=', 1));

    // Every page is there, each under a name of its own; the first of two
    // keeps its name and the log tells of the others.
    QVERIFY(m_Core->LoadAndRemember(path));
    QCOMPARE(NamesByMarker(), expected);
    // The subwindow and title counts must equal the number of markers, so no duplicate was dropped
    // or merged.
    QCOMPARE(m_Core->m_Workspace->subWindowList().size(), expected.size());
    QCOMPARE(m_Core->m_PagesManager->PageTitles().size(), expected.size());
    const QString log = m_Core->m_LogView->toPlainText();
    // The log has one "Two pages are named" line per renamed duplicate.
    QCOMPARE(int(log.count("Two pages are named")), int(logged.size()));
    for (const QString& name : std::as_const(logged))
        QVERIFY2(log.contains("now named \"" + name + "\""), qPrintable(log));
    // A load that renamed pages leaves the log dock visible.
    QVERIFY(m_Core->m_LogDock->isVisible());

    // Saved and opened again, nothing more changes.
    const QString again = m_Dir->filePath("again.zkp");
    QVERIFY(m_Core->SaveProject(again));
    m_Core->CloseProject(true);
    QVERIFY(m_Core->LoadAndRemember(again));
    QCOMPARE(NamesByMarker(), expected);
    QVERIFY(!m_Core->m_LogView->toPlainText().contains("Two pages are named"));
}

void TestProjectFiles::BuildEveryKind()
{
    m_Core->SltProjectNew();
    CPagesManager* pm = m_Core->m_PagesManager;
    for (int kind : {PAGE_INTRODUCTION, PAGE_LINKS, PAGE_TEXT, PAGE_GALLERY, PAGE_CHAPTERS,
                     PAGE_PREVIEW}) {
        while (HasPageClass(kind) && pm->CanAddPageType(kind))
            pm->InsertPage(kind, nullptr);
    }
    // This adds a tab and "]]>" to the escaping cases of the round trip, and the comment is a bare
    // CR LF. All of these must come out of the writer in the same bytes every time.
    m_Core->m_ProjectOptions.Title = QString::fromUtf8("T\xc3\xaftle & <x> \"q\"\nline 2\t]]>");
    m_Core->m_ProjectOptions.Comment = "\r\n";
    MarkPages(m_Dir->path());
    Frame(m_Core->m_PageWindows.at(1))->move(-5, 40);
    Frame(m_Core->m_PageWindows.at(2))->hide();
}

void TestProjectFiles::savesGiveTheSameBytes()
{
    BuildEveryKind();
    // The set check proves that BuildEveryKind reached every stored kind, so the byte comparisons
    // below cover each page writer.
    const QList<int> kinds = m_Core->m_PagesManager->PageKinds();
    // Every kind that a project file holds (the video page is not stored).
    QCOMPARE(QSet<int>(kinds.cbegin(), kinds.cend()),
             (QSet<int>{PAGE_INTRODUCTION, PAGE_MENU, PAGE_LINKS, PAGE_TEXT, PAGE_READ_ME,
                        PAGE_GALLERY, PAGE_CHAPTERS, PAGE_PREVIEW}));
    const QString first = m_Dir->filePath("first.zkp");
    QVERIFY(m_Core->SaveProject(first));
    const QByteArray bytes = ReadBytes(first);

    // The written form reads back as QDom's own writer's form of the same
    // document would.
    const QString projectDir = DirNameOfPath(first);
    QDomDocument doc;
    QDomElement root = doc.createElement(CProjectDocument::RootTag);
    root.appendChild(m_Core->WriteConfigElement(&doc));
    root.appendChild(ProjectOptionsToXML(doc, m_Core->m_ProjectOptions, false, projectDir));
    for (CPage* page : std::as_const(m_Core->m_PageWindows))
        root.appendChild(page->ToXML(&doc, page->GetName(), false, projectDir));
    doc.appendChild(root);
    const QByteArray written = CProjectDocument::ToBytes(doc);
    QByteArray qdomBytes;
    {
        QTextStream stream(&qdomBytes);
        doc.save(stream, 8);
    }
    QDomDocument fromOld;
    QDomDocument fromNew;
    // Both byte forms must parse to the same canonical tree and have the same number of lines and
    // the same size.
    QVERIFY(CProjectDocument::Parse(qdomBytes, fromOld));
    QVERIFY(CProjectDocument::Parse(written, fromNew));
    QCOMPARE(Canonical(fromNew.documentElement()), Canonical(fromOld.documentElement()));
    QCOMPARE(written.count('\n'), qdomBytes.count('\n'));
    QCOMPARE(written.size(), qdomBytes.size());

    // Opened and saved again, here and in processes of other hash seeds.
    m_Core->CloseProject(true);
    // A reload followed by a save in this process must reproduce the first file byte for byte.
    QVERIFY(m_Core->LoadAndRemember(first));
    const QString second = m_Dir->filePath("second.zkp");
    QVERIFY(m_Core->SaveProject(second));
    QCOMPARE(ReadBytes(second), bytes);
    // One child runs with seed 0 and one with no QT_HASH_SEED. Equal bytes from both show that the
    // output does not depend on hash iteration order.
    for (const QByteArray& seed : {QByteArray("0"), QByteArray()}) {
        const QString out = m_Dir->filePath("child" + seed + ".zkp");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QAZVEL_RESAVE_FROM", first);
        environment.insert("QAZVEL_RESAVE_TO", out);
        // The child gets a config directory of its own, so it neither reads nor writes the
        // settings this process uses.
        environment.insert("XDG_CONFIG_HOME", m_Dir->filePath("child-config"));
        if (seed.isEmpty())
            environment.remove("QT_HASH_SEED"); // a random seed
        else
            environment.insert("QT_HASH_SEED", seed);
        QProcess child;
        child.setProcessEnvironment(environment);
        // The child is this test binary. main sees QAZVEL_RESAVE_FROM and runs Resave instead of
        // the tests.
        child.setProgram(QCoreApplication::applicationFilePath());
        child.start();
        // The child has two minutes to finish. A timeout, a crash or a nonzero exit fails the
        // test, with the child's stderr as the message.
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAllStandardError().constData());
        QCOMPARE(ReadBytes(out), bytes);
    }
}

// Runs without the fixture: a shown window and a core built on it. It returns 0 only if both the
// load and the save succeed. The project is closed without a question before the core is deleted.
int TestProjectFiles::Resave(const QString& from, const QString& to)
{
    QMainWindow window;
    window.resize(1024, 768);
    window.show();
    auto* core = new CCore(&window);
    const bool done = core->LoadProject(from) && core->SaveProject(to);
    core->CloseProject(true);
    delete core;
    return done ? 0 : 1;
}

// In the stray-byte rows the whole file falls back to Windows-1252. Each two-byte UTF-8 letter in
// the title and page name then becomes two characters, while the lone byte becomes one. A UTF-8
// byte order mark does not stop the fallback.
void TestProjectFiles::invalidUtf8IsLogged_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QByteArray>("author"); // the bytes of the author's name in the file
    QTest::addColumn<bool>("byteOrderMark"); // the file begins with UTF-8's
    QTest::addColumn<bool>("logged");
    // The texts as they are after the load.
    QTest::addColumn<QString>("loadedTitle");
    QTest::addColumn<QString>("loadedPageName");
    QTest::addColumn<QString>("loadedAuthor");
    // The title and the page name are valid UTF-8; the byte 0xE9 alone is
    // not: the whole file is read as Windows-1252.
    QTest::newRow("stray byte")
        << QString::fromUtf8("Caf\xc3\xa9") << QString::fromUtf8("\xc3\x89t\xc3\xa9")
        << QByteArray("Stray \xe9") << false << true << QStringLiteral("Caf\u00C3\u00A9")
        << QStringLiteral("\u00C3\u2030t\u00C3\u00A9") << QStringLiteral("Stray \u00E9");
    QTest::newRow("stray byte after a byte order mark")
        << QString::fromUtf8("Caf\xc3\xa9") << QString::fromUtf8("\xc3\x89t\xc3\xa9")
        << QByteArray("Stray \xe9") << true << true << QStringLiteral("Caf\u00C3\u00A9")
        << QStringLiteral("\u00C3\u2030t\u00C3\u00A9") << QStringLiteral("Stray \u00E9");
    QTest::newRow("valid UTF-8")
        << QString::fromUtf8("Caf\xc3\xa9") << QString::fromUtf8("\xc3\x89t\xc3\xa9")
        << QByteArray("Stray \xc3\xa9") << false << false << QString::fromUtf8("Caf\xc3\xa9")
        << QString::fromUtf8("\xc3\x89t\xc3\xa9") << QString::fromUtf8("Stray \xc3\xa9");
    // An ASCII-only file triggers no fallback and no log line.
    QTest::newRow("ASCII") << "Cafe" << "Ete" << QByteArray("Stray e") << false << false << "Cafe"
                           << "Ete" << "Stray e";
}

void TestProjectFiles::invalidUtf8IsLogged()
{
    QFETCH(QString, title);
    QFETCH(QString, pageName);
    QFETCH(QByteArray, author);
    QFETCH(bool, byteOrderMark);
    QFETCH(bool, logged);
    QFETCH(QString, loadedTitle);
    QFETCH(QString, loadedPageName);
    QFETCH(QString, loadedAuthor);
    m_Core->SltProjectNew();
    m_Core->m_PagesManager->InsertPage(PAGE_TEXT, nullptr);
    // The inserted text page is last, and its default name is replaced by hand below.
    const QString oldName = m_Core->m_PageWindows.last()->GetName();
    const QString path = m_Dir->filePath("encoding.zkp");
    QVERIFY(m_Core->SaveProject(path));
    m_Core->CloseProject(true);

    // The texts put in by hand: the page's name (in "Config" too), the title
    // and a marker for the author, which the bytes then replace.
    QDomDocument doc = ReadDocument(path);
    QDomElement root = doc.documentElement();
    // The name is changed in Config and in the page element alike, so the two still agree when the
    // file is loaded.
    for (QDomElement entry = root.firstChildElement("Config").firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        if (entry.attribute("Name") == oldName)
            entry.setAttribute("Name", pageName);
    }
    for (QDomElement page = root.firstChildElement(); !page.isNull();
         page = page.nextSiblingElement()) {
        if (page.tagName().startsWith("Page") && page.attribute("Name") == oldName)
            page.setAttribute("Name", pageName);
    }
    QDomElement options = root.firstChildElement("Options");
    options.setAttribute("Title", title);
    // An ASCII marker is written through QDom and then replaced in the raw bytes, since bytes that
    // are not valid UTF-8 cannot pass through a QString.
    options.setAttribute("Author", "@AUTHOR@");
    QVERIFY(CProjectDocument::Write(path, doc));
    QByteArray bytes = ReadBytes(path);
    const qsizetype at = bytes.indexOf("@AUTHOR@");
    QVERIFY(at > 0);
    bytes.replace("@AUTHOR@", author);
    // The UTF-8 byte order mark is prepended after the replace. It adds no newline, so the line
    // computed below stays right.
    if (byteOrderMark)
        bytes.prepend("\xEF\xBB\xBF");
    QVERIFY(WriteBytes(path, bytes));
    // The page name, in "Config", stands on an earlier line than the
    // author's name.
    const int line = int(bytes.left(at).count('\n')) + 1;
    const qsizetype firstName = bytes.indexOf(pageName.toUtf8());
    QVERIFY(firstName >= 0 && bytes.left(firstName).count('\n') + 1 < line);

    QVERIFY(m_Core->LoadAndRemember(path));
    QCOMPARE(m_Core->m_ProjectOptions.Title, loadedTitle);
    QCOMPARE(m_Core->m_ProjectOptions.Author, loadedAuthor);
    QVERIFY2(PageNames().contains(loadedPageName), qPrintable(PageNames().join(", ")));
    const QStringList log = m_Core->m_LogView->toPlainText().split('\n');
    const QString note = QDir::toNativeSeparators(path) + " is not valid UTF-8 (line "
                         + QString::number(line) + "): it was read as Windows-1252";
    // The exact note appears only in the fallback rows. In the other rows, no log text mentions
    // UTF-8 at all.
    QCOMPARE(log.contains(note), logged);
    QVERIFY2(logged || !m_Core->m_LogView->toPlainText().contains("UTF-8"),
             qPrintable(log.join('\n')));
    if (logged)
        QVERIFY(m_Core->m_LogDock->isVisible());
    // The encoding fallback is only logged; no box is shown.
    QCOMPARE(m_Dialogs->Asked().size(), 0);
    // The load left the file as it was.
    QCOMPARE(ReadBytes(path), bytes);
}

// A main of its own, instead of QTEST_MAIN, lets the same binary act as the resave child. The
// environment is read after QApplication exists, because Resave builds widgets.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Fixed 96 DPI, so DPI-dependent sizes match in the parent and in the child processes.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QString from = qEnvironmentVariable("QAZVEL_RESAVE_FROM");
    if (!from.isEmpty())
        return TestProjectFiles::Resave(from, qEnvironmentVariable("QAZVEL_RESAVE_TO"));
    TestProjectFiles test;
    // Records the source path for QFINDTESTDATA lookups, as QTEST_MAIN would.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectfiles.moc"
