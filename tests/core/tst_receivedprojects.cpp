// Project files received from elsewhere: hand-edited, merged, written by an
// older or newer version or made to do harm, yet well-formed. Each one is
// opened through the controller, every object of every page is selected
// through the objects manager (which fills the property sheet), the script is
// generated, and the project is saved, opened again and saved again: nothing
// may crash, the author's pages and texts must survive, and the second save
// must give the bytes of the first.

#include "core/CCore.h"
#include "core/CProjectDocument.h"
#include "forms/CScriptedDialogs.h"
#include "pages/CPage.h"
#include "widgets/COMListBox.h"
#include "widgets/CObjectsManager.h"
#include "widgets/CPagesManager.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "../support/FileFaults.h"
#include "../support/MainWindowFixture.h"
#include "../support/TestFiles.h"

namespace {

// The pieces the rows are built from.
const QByteArray Options = "<Options SizeWidth=\"352\" SizeHeight=\"288\" Title=\"T\"/>";
// The screen object that most of the generated pages start with.
const QByteArray Screen = "<ObjectScreen ID=\"Screen\" Name=\"Screen\"/>";

// Wraps pages in the document root; head defaults to an empty Config followed by Options, and rows
// replace it to test missing, broken or repeated configuration and options.
QByteArray Project(const QByteArray& pages, const QByteArray& head = "<Config/>" + Options)
{
    return "<ZKP-Document>" + head + pages + "</ZKP-Document>";
}

// The caption is pasted in raw, so callers can pass entity references that the loader has to
// decode.
QByteArray Caption(const QByteArray& caption)
{
    return "<ObjectPropertyText Name=\"Text\" Caption=\"" + caption
           + "\" FontName=\"Arial\" FontSize=\"12\"/>";
}

// Attribute values are inserted without escaping; an empty name gives Name="".
QByteArray TextObject(const QByteArray& id, const QByteArray& name, const QByteArray& inner)
{
    return "<ObjectText ID=\"" + id + "\" Name=\"" + name + "\">" + inner + "</ObjectText>";
}

// Builds a page element whose tag names the page kind; inner holds its objects, pasted in
// unchanged.
QByteArray Page(const QByteArray& tag, const QByteArray& name, const QByteArray& inner)
{
    return "<" + tag + " Name=\"" + name + "\">" + inner + "</" + tag + ">";
}

// A menu page with its screen followed by the given objects.
QByteArray Menu(const QByteArray& inner = QByteArray())
{
    return Page("PageMenu", "Menu", Screen + inner);
}

// A readme page holding one screen and one text object named "Text".
QByteArray ReadMe(const QByteArray& textInner)
{
    return Page("PageReadMe", "Readme", Screen + TextObject("Text", "Text", textInner));
}

// Every button shares the ID "ButtonsX" and differs only by name and by the Order value it is
// given.
QByteArray Button(const QByteArray& name, const QByteArray& order)
{
    return "<ObjectButton ID=\"ButtonsX\" Name=\"" + name
           + "\"><ObjectPropertyInteger Name=\"Order\" Value=\"" + order
           + "\"/><ObjectPropertyBoolean Name=\"Link\" Value=\"0\"/></ObjectButton>";
}

// A chapter is a video object with a Title caption and a Filename property, all sharing the ID
// "VideosX".
QByteArray Chapter(const QByteArray& name, const QByteArray& title, const QByteArray& file)
{
    return "<ObjectVideo ID=\"VideosX\" Name=\"" + name
           + "\"><ObjectPropertyText Name=\"Title\" Caption=\"" + title
           + "\"/><ObjectPropertyFile Name=\"Filename\" Filename=\"" + file
           + "\" Filter=\"5\"/></ObjectVideo>";
}

// An image object whose Description caption lets the saved file be searched for it.
QByteArray Image(const QByteArray& name, const QByteArray& description)
{
    return "<ObjectImage ID=\"ImagesX\" Name=\"" + name
           + "\"><ObjectPropertyText Name=\"Description\" Caption=\"" + description
           + "\"/></ObjectImage>";
}


} // namespace

// The fixture base class supplies m_Core, m_Dialogs, MakeCore and DestroyCore, and the rows test
// through them.
class TestReceivedProjects : public QObject, private CMainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void receivedFileOpensAndSurvivesASave_data();
    void receivedFileOpensAndSurvivesASave();

private:
    // Activates every page window in turn and clicks every row of the objects
    // manager, as an author looking through the project does.
    void SelectEveryObject();
    QStringList PageNames() const;

    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestReceivedProjects::initTestCase()
{
    // UseOwnSettings runs once before all rows, so settings the test writes stay apart from the
    // user's.
    QVERIFY(UseOwnSettings());
}

void TestReceivedProjects::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    // Scripted dialogs are installed before the core is built; any question the core asks is
    // recorded in Asked(), and the test requires that none is asked.
    m_Dialogs = std::make_unique<CScriptedDialogs>();
    MakeCore(SourceTreeDir());
}

void TestReceivedProjects::cleanup()
{
    // Teardown runs opposite to init: the core goes first while the dialogs and the directory it
    // may still use exist, and the directory goes last.
    DestroyCore();
    m_Dialogs.reset();
    m_Dir.reset();
}

// Names are given in the order of the core's page windows, which the rows compare against the
// file's page order.
QStringList TestReceivedProjects::PageNames() const
{
    QStringList names;
    for (CPage* page : m_Core->m_PageWindows)
        names << page->GetName();
    return names;
}

void TestReceivedProjects::SelectEveryObject()
{
    COMListBox* list = m_Core->m_ObjectsManager->ListBox();
    // Scrolls first so that visualItemRect returns a rectangle inside the viewport, then clicks at
    // its centre as a user would.
    const auto click = [list](int row, Qt::KeyboardModifiers modifiers) {
        list->scrollToItem(list->item(row));
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    };
    // On pages of thousands of objects the first and last rows stand for
    // the rest.
    const auto rows = [list] {
        QList<int> rows;
        const int count = list->count();
        for (int i = 0; i < count; ++i) {
            if (i < 50 || i >= count - 50)
                rows << i;
        }
        return rows;
    };
    // The list of pages is copied before the loop, and the loop runs over that copy.
    const QList<CPage*> pages = m_Core->m_PageWindows;
    for (CPage* page : pages) {
        // Each page lives in an MDI subwindow, which is what the workspace activates.
        auto* frame = qobject_cast<QMdiSubWindow*>(page->parentWidget());
        QVERIFY(frame);
        // showNormal restores a window that the file's configuration may have minimized or
        // maximized.
        frame->showNormal();
        page->show();
        m_Core->m_Workspace->setActiveSubWindow(frame);
        // Activating an already active window sends nothing: ask for the
        // page's objects the way the pages manager does.
        m_Core->m_PagesManager->SltWindowActivated(page);
        QCoreApplication::processEvents();
        // The count is checked again on every click, because it may change after a selection.
        for (int row : rows()) {
            if (row < list->count())
                click(row, {});
        }
        // All of them at once as well.
        for (int row : rows()) {
            if (row > 0 && row < list->count())
                click(row, Qt::ShiftModifier);
        }
        QCoreApplication::processEvents();
    }
}

void TestReceivedProjects::receivedFileOpensAndSurvivesASave_data()
{
    QTest::addColumn<QByteArray>("file");
    // The page windows the project must have (their names, in order).
    QTest::addColumn<QStringList>("pages");
    // Texts of the author's that the saved file must still hold.
    QTest::addColumn<QStringList>("kept");
    // What the log tells the author about the load: one line each.
    QTest::addColumn<QStringList>("notes");

    // A readme page with a known caption, reused by several rows that check it survives.
    const QByteArray readMe = ReadMe(Caption("kept text"));

    // Every attribute is missing, pages and objects have no names, and Options is empty; the
    // nameless readme page is named "Readme", and that renaming is the one note.
    QTest::newRow("missing attributes")
        << Project("<PageReadMe><ObjectScreen/><ObjectText ID=\"Text\">"
                   "<ObjectPropertyText Name=\"Text\"/><ObjectPropertyPosition2D/>"
                   "<ObjectPropertySize2D Name=\"Size\"/><ObjectPropertySelect Name=\"Align\"/>"
                   "</ObjectText><ObjectButton/></PageReadMe>"
                   + Page("PageChapters", "Chapters (1)",
                          "<ObjectVideo><ObjectPropertyText Caption=\"no name\"/></ObjectVideo>"
                          "<ObjectCompositing/>"),
                   "<Config><Page/><Page Name=\"Readme\"/></Config><Options/>")
        << QStringList {"Readme", "Chapters (1)"} << QStringList {}
        << QStringList {"A page had no name: it is now named \"Readme\"."};

    // One page of each kind without any children, plus a text object with no properties; all nine
    // load in file order and no note is written.
    QTest::newRow("missing children")
        << Project("<PageMenu Name=\"Menu\"/><PageReadMe Name=\"Readme\"/>"
                   "<PageIntro Name=\"Introduction\"/><PageLink Name=\"Links (1)\"/>"
                   "<PageText Name=\"Text (1)\"/><PageGallery Name=\"Gallery (1)\"/>"
                   "<PageChapters Name=\"Chapters (1)\"/><PagePreview Name=\"Preview\"/>"
                   + Page("PageText", "Text (2)", TextObject("Text", "Text", QByteArray())))
        << QStringList {"Menu", "Readme", "Introduction", "Links (1)", "Text (1)",
                        "Gallery (1)", "Chapters (1)", "Preview", "Text (2)"}
        << QStringList {}
        << QStringList {};

    // Comments and processing instructions are skipped silently; the unknown top-level tag and the
    // unknown object kind are each reported, while unknown attributes and children are dropped and
    // the caption after a comment survives.
    QTest::newRow("unknown tags, attributes and other nodes")
        << Project("<!-- remark --><Future Name=\"Menu\"/><?pi data?>"
                   + Page("PageReadMe", "Readme",
                          "<!-- c -->" + Screen
                              + "<ObjectWidget ID=\"Text\" Name=\"W\"/>"
                                "<ObjectText ID=\"Text\" Name=\"Text\" Extra=\"1\">"
                                "<!-- c -->text<Unknown Name=\"Text\"/>"
                              + Caption("after a remark")
                              + "<ObjectPropertyBoolean Name=\"WordWrap\" Value=\"1\" "
                                "Unit=\"x\"/></ObjectText>")
                   + Menu(),
                   "<Config><Future/><!-- c --><Page Name=\"Menu\" X=\"1\" Y=\"2\" State=\"0\"/>"
                   "</Config>" + Options)
        << QStringList {"Readme", "Menu"} << QStringList {"after a remark"}
        << QStringList {"\"Future\"", "Page \"Readme\": 1 \"ObjectWidget\""};

    // Each property element has a kind that does not match its key; the page must still load, with
    // no note.
    QTest::newRow("property of the wrong kind for its key")
        << Project(Page("PageReadMe", "Readme",
                        "<ObjectScreen ID=\"Screen\" Name=\"Screen\">"
                        "<ObjectPropertyFont Name=\"BkgColor\" FontName=\"Arial\" Size=\"3\"/>"
                        "<ObjectPropertyText Name=\"BkgPicture\" Caption=\"pic.png\"/>"
                        "<ObjectPropertyColor Name=\"Font\" Red=\"1\"/></ObjectScreen>"
                        + TextObject("Text", "Text",
                                     "<ObjectPropertyText Name=\"Filename\" Caption=\"x\"/>"
                                     "<ObjectPropertySelect Name=\"Position\" Entries=\"a\"/>"
                                     "<ObjectPropertyFile Name=\"Text\" Filename=\"f.txt\"/>"
                                     "<ObjectPropertyInteger Name=\"Align\" Value=\"9\"/>"
                                     "<ObjectPropertyPosition2D Name=\"WordWrap\" X=\"1\"/>")))
        << QStringList {"Readme"} << QStringList {}
        << QStringList {};

    // A page that takes one screen and one text gets two of each; every extra object gives its own
    // note, and the saved file must hold the second caption.
    QTest::newRow("more objects than the page holds")
        << Project(Page("PageText", "Text (1)",
                        Screen + TextObject("Text", "Text", Caption("first text"))
                            + "<ObjectScreen ID=\"Screen\" Name=\"Second\"/>"
                            + TextObject("Text", "Text", Caption("second text"))))
        << QStringList {"Text (1)"} << QStringList {"second text"}
        << QStringList {"Page \"Text (1)\": 1 \"ObjectScreen\"",
                        "Page \"Text (1)\": 1 \"ObjectText\""};

    // Repeated property keys on one object: the later caption is the one that must be in the saved
    // file.
    QTest::newRow("duplicate property keys")
        << Project(ReadMe(Caption("first") + Caption("second")
                          + "<ObjectPropertySelect Name=\"Align\" Entries=\"Left,Center,Right\" "
                            "Selected=\"1\"/><ObjectPropertySelect Name=\"Align\"/>"))
        << QStringList {"Readme"} << QStringList {"second"}
        << QStringList {};

    // Objects with the same or empty names must neither be merged nor dropped: every caption,
    // description and chapter title has to be saved.
    QTest::newRow("duplicate and empty object names")
        << Project(Menu(Button("Same", "1") + Button("Same", "2") + Button("", "3")
                        + Button("", "4")
                        + TextObject("TextOne", "Same", Caption("one"))
                        + TextObject("TextTwo", "", Caption("two")))
                   + Page("PageGallery", "Gallery (1)",
                          Screen + Image("Twin", "a") + Image("Twin", "b") + Image("", "c")
                              + Image("", "d"))
                   + Page("PageChapters", "Chapters (1)",
                          Screen + Chapter("Twin", "first chapter", "")
                              + Chapter("Twin", "second chapter", "")
                              + Chapter("", "third chapter", "")))
        << QStringList {"Menu", "Gallery (1)", "Chapters (1)"}
        << QStringList {"one", "two", "a", "b", "c", "d", "first chapter", "second chapter",
                        "third chapter"}
        << QStringList {};

    // Pages without names are named after their kind, with numbers counting within that kind, and
    // each renaming gives one note.
    QTest::newRow("empty page names")
        << Project(Page("PageText", "", Screen + TextObject("Text", "Text", Caption("t1")))
                   + Page("PageText", "", Screen + TextObject("Text", "Text", Caption("t2")))
                   + Page("PageMenu", "", Screen))
        << QStringList {"Text (1)", "Text (2)", "Menu"} << QStringList {"t1", "t2"}
        << QStringList {"now named \"Text (1)\"", "now named \"Text (2)\"", "now named \"Menu\""};

    // Entity forms of control characters, XML-special characters, line separators and a byte-order
    // mark, followed by raw UTF-8 bytes and a "]]>" sequence.
    const QByteArray odd = "a&#xa;b&#xd;&#x9;c &lt;PM&gt;None &quot;q&quot; x=y '&amp;' "
                           "&#x2028;&#x85;&#xfeff;\xf0\x9f\x98\x80 ]]&gt;";
    // The same text as odd after decoding; loading must turn odd into exactly this string.
    const QString oddText = QString::fromUtf8("a\nb\r\tc <PM>None \"q\" x=y '&' "
                                              "\u2028\u0085\ufeff\xf0\x9f\x98\x80 ]]>");
    // The odd text is used as page, screen, object and image names and as captions; the page name
    // must come back decoded.
    QTest::newRow("odd characters in names and captions")
        << Project(Page("PageText", odd,
                        "<ObjectScreen ID=\"Screen\" Name=\"" + odd + "\"/>"
                            + TextObject("Text", odd, Caption(odd)))
                   + Page("PageGallery", "&lt;PM&gt;3dText",
                          Screen + Image(odd, odd) + Image("&lt;PM&gt;None", "p"))
                   + Menu(Button("Link to " + odd, "1") + TextObject("TextOne", odd,
                                                                      Caption(odd))))
        << QStringList {oddText, "<PM>3dText", "Menu"} << QStringList {oddText}
        << QStringList {};

    // One mebibyte (1 << 20 = 1048576 bytes) of 'x', used as page name, object name and caption.
    const QByteArray huge(1 << 20, 'x');
    // The readme caption is 1048576 newline entities, so decoding and re-escaping work on a very
    // large text.
    QTest::newRow("very long texts")
        << Project(Page("PageText", huge, Screen + TextObject("Text", huge, Caption(huge)))
                   + ReadMe(Caption(QByteArray(1 << 20, '\n').replace("\n", "&#xa;"))))
        << QStringList {QString::fromLatin1(huge), "Readme"}
        << QStringList {QString::fromLatin1(huge)}
        << QStringList {};

    // Choice lists with no entries, a selection past the three entries, empty entries between
    // commas, and a selection of -1; the script check below rejects any choice that ends with no
    // entries.
    QTest::newRow("choice lists")
        << Project(ReadMe(Caption("align") + "<ObjectPropertySelect Name=\"Align\"/>")
                   + Page("PageText", "Text (1)",
                          Screen
                              + TextObject("Text", "Text",
                                           "<ObjectPropertySelect Name=\"Align\" "
                                           "Entries=\"Left,Center,Right\" Selected=\"7\"/>"))
                   + Page("PageLink", "Links (1)",
                          Screen
                              + TextObject("Links", "Links",
                                           "<ObjectPropertySelect Name=\"Align\" "
                                           "Entries=\",Left,,Center,Right,\" Selected=\"2\"/>"))
                   + Page("PageChapters", "Chapters (1)",
                          Screen
                              + "<ObjectVideo Name=\"V\"><ObjectPropertySelect "
                                "Name=\"ViewEffect\" Entries=\"a,b\" Selected=\"-1\"/>"
                                "</ObjectVideo>"))
        << QStringList {"Readme", "Text (1)", "Links (1)", "Chapters (1)"} << QStringList {}
        << QStringList {};

    // 1500 chapters with names C0 to C1499 and titles T0 to T1499; the first and last titles must
    // be saved, and SelectEveryObject clicks only 100 of them.
    QByteArray manyChapters;
    for (int i = 0; i < 1500; ++i)
        manyChapters += Chapter("C" + QByteArray::number(i), "T" + QByteArray::number(i), "");
    // The first chapters page has no children at all, not even a screen.
    QTest::newRow("chapters pages: none, thousands")
        << Project(Page("PageChapters", "Chapters (1)", QByteArray())
                   + Page("PageChapters", "Chapters (2)", Screen + manyChapters))
        << QStringList {"Chapters (1)", "Chapters (2)"} << QStringList {"T0", "T1499"}
        << QStringList {};

    // The file names point at the directory and the pipe the test makes in its directory, at a
    // device and at a missing file; the pipe watch checks that the pipe is never opened.
    QTest::newRow("chapter videos that are no files")
        << Project(Page("PageChapters", "Chapters (1)",
                        Screen + Chapter("dir", "a directory", "sub")
                            + Chapter("pipe", "a pipe", "fifo")
                            + Chapter("dev", "a device", "/dev/zero")
                            + Chapter("missing", "missing", "nothing.avi")))
        << QStringList {"Chapters (1)"} << QStringList {"a directory", "a pipe", "a device"}
        << QStringList {};

    // Gallery pages holding only a screen, or a screen and a compositing object, with no pictures.
    QTest::newRow("gallery without pictures")
        << Project(Page("PageGallery", "Gallery (1)", Screen)
                   + Page("PageGallery", "Gallery (2)",
                          Screen + "<ObjectCompositing ID=\"Compositing\" Name=\"C\"/>"))
        << QStringList {"Gallery (1)", "Gallery (2)"} << QStringList {}
        << QStringList {};

    QByteArray intros;
    QStringList introNames;
    for (int i = 0; i < 50; ++i) {
        intros += Page("PageIntro", "Intro " + QByteArray::number(i),
                       Screen + TextObject("Text", "Text", Caption("i" + QByteArray::number(i))));
        introNames << "Intro " + QString::number(i);
    }
    // Fifty intro pages and four text pages keep their names; second Menu, Readme and Preview
    // pages get " (2)" and each gives one note.
    QTest::newRow("more pages of a kind than allowed")
        << Project(intros + Menu(Button("Link to Readme", "1")) + Menu() + readMe + readMe
                   + Page("PageText", "Text (1)", Screen) + Page("PageText", "Text (2)", Screen)
                   + Page("PageText", "Text (3)", Screen) + Page("PageText", "Text (4)", Screen)
                   + Page("PagePreview", "Preview", Screen)
                   + Page("PagePreview", "Preview", Screen))
        << (introNames
            + QStringList {"Menu", "Menu (2)", "Readme", "Readme (2)", "Text (1)", "Text (2)",
                           "Text (3)", "Text (4)", "Preview", "Preview (2)"})
        << QStringList {"i0", "i49", "kept text"}
        << QStringList {"Two pages are named \"Menu\"", "Two pages are named \"Readme\"", "Two pages are named \"Preview\""};

    // The menu comes last in the file and stays last: pages keep the file's order.
    QTest::newRow("menu last")
        << Project(Page("PageText", "Text (1)", Screen) + readMe
                   + Page("PageChapters", "Chapters (1)", Screen)
                   + Menu(Button("Link to Readme", "5")))
        << QStringList {"Text (1)", "Readme", "Chapters (1)", "Menu"}
        << QStringList {"kept text"}
        << QStringList {};

    // Without an Options element the project still loads, with no note.
    QTest::newRow("options missing")
        << Project(readMe + Menu(), "<Config/>") << QStringList {"Readme", "Menu"}
        << QStringList {"kept text"}
        << QStringList {};
    // When Options appears twice, the first one wins: its title "first" must be in the saved file.
    QTest::newRow("options twice")
        << Project(readMe,
                   "<Options SizeWidth=\"640\" SizeHeight=\"480\" Title=\"first\"/><Config/>"
                   "<Options SizeWidth=\"100\" Title=\"second\"/>")
        << QStringList {"Readme"} << QStringList {"first"}
        << QStringList {};

    // Configuration entries for a page that does not exist, with bad numbers and states, and
    // repeated entries in two Config elements load with no note.
    QTest::newRow("config entries")
        << Project(readMe,
                   "<Config><Page Name=\"Nowhere\" X=\"5\" Y=\"5\" State=\"2\"/>"
                   "<Page Name=\"Readme\" X=\"a\" Y=\"\" State=\"9\"/>"
                   "<Page Name=\"Readme\" X=\"5\" Y=\"5\" State=\"1\"/></Config>"
                   "<Config><Page Name=\"Readme\" X=\"1\" Y=\"1\" State=\"2\"/></Config>"
                   + Options)
        << QStringList {"Readme"} << QStringList {"kept text"}
        << QStringList {};
}

void TestReceivedProjects::receivedFileOpensAndSurvivesASave()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, notes);

    // The subdirectory and the pipe are made for every row, because the chapter row refers to them
    // by these relative names.
    QVERIFY(QDir(m_Dir->path()).mkdir("sub"));
    QVERIFY(MakeFifo(m_Dir->filePath("fifo")));
    // The watch records whether anything opens the pipe; it is checked at the very end, after
    // every load and save.
    CPipeWatch watch(m_Dir->filePath("fifo"));

    const QString received = m_Dir->filePath("received.zkp");
    QVERIFY(WriteBytes(received, file));
    QVERIFY(m_Core->LoadAndRemember(received));
    // Loading a received file must never stop to ask the author anything.
    QCOMPARE(m_Dialogs->Asked().size(), 0);
    QCOMPARE(PageNames(), pages);
    QCOMPARE(m_Core->m_PagesManager->PageTitles().size(), pages.size());
    // The page windows, the pages manager's titles and the workspace's subwindows must all agree
    // on the number of pages.
    QCOMPARE(m_Core->m_Workspace->subWindowList().size(), pages.size());

    const QStringList log =
        m_Core->m_LogView->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Comparing the count too means each expected note fills exactly one log line, with no extra
    // lines.
    QCOMPARE(log.size(), notes.size());
    for (const QString& note : std::as_const(notes)) {
        QVERIFY2(std::any_of(log.cbegin(), log.cend(),
                             [&note](const QString& line) { return line.contains(note); }),
                 qPrintable(note + " / " + log.join(" | ")));
    }
    if (!notes.isEmpty())
        QVERIFY(m_Core->m_LogDock->isVisible());

    SelectEveryObject();
    const QStringList lines = m_Core->GenerateScriptLines();
    QVERIFY(!lines.isEmpty());
    // Any character that would split a script line: control characters other than tab, NEL, and
    // the Unicode line and paragraph separators.
    const auto breaksLine = [](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x85
               || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    // Every line must be a single line in the "name=value" or call form, and no choice may end
    // with an empty entry list.
    for (const QString& line : lines) {
        // One line each, in the "name=value" or call form; every choice
        // names one of its entries.
        if (std::any_of(line.cbegin(), line.cend(), breaksLine)
            || !(line.endsWith("()") || line.contains('=')) || line.endsWith("ENTRIES=\"\""))
            QFAIL(qPrintable("script line: " + line.left(200)));
    }

    const QString first = m_Dir->filePath("first.zkp");
    // The first save is read back as a DOM, and every attribute value in it is collected to look
    // for the author's texts.
    QVERIFY(m_Core->SaveProject(first));
    QDomDocument saved;
    QString reason;
    QVERIFY2(CProjectDocument::Read(first, saved, &reason), qPrintable(reason));
    const QStringList values = AllAttributeValues(saved.documentElement());
    for (const QString& text : std::as_const(kept))
        QVERIFY2(values.contains(text), qPrintable(text.left(100)));

    QVERIFY(m_Core->CloseProject(true));
    QVERIFY(m_Core->LoadAndRemember(first));
    // Loading the saved file must rebuild the same pages in the same order.
    QCOMPARE(PageNames(), pages);
    // What the first load changed is in the saved file: nothing more to say.
    QCOMPARE(m_Core->m_LogView->toPlainText(), QString());
    const QString second = m_Dir->filePath("second.zkp");
    QVERIFY(m_Core->SaveProject(second));
    // After the first load has normalised the project, save and load change nothing: the second
    // save must match the first byte for byte.
    QCOMPARE(ReadBytes(second), ReadBytes(first));
    QCOMPARE(m_Dialogs->Asked().size(), 0);
    QVERIFY2(!watch.Opened(), "a pipe was opened");
}

int main(int argc, char* argv[])
{
    // A full QApplication is needed because the test drives widgets: the MDI workspace, the list
    // box and the docks.
    QApplication app(argc, argv);
    // Fixes the logical DPI at 96, so sizes that depend on the screen stay the same on every
    // machine.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestReceivedProjects test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_receivedprojects.moc"
