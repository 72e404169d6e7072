/*
 * Tests of the chapters page: each test makes a CPageChapters with MakeChapters, usually fills it
 * through Rebuild, and then checks its objects, canvas items, emitted signals and saved XML.
 * Chapters travel in both directions between SChapter values and the page's video and caption
 * objects (WriteChapter, ChapterOfVideo), so many checks compare what the objects hold again. The
 * modal chapters editor is answered by a CEditorDriver, which has to be built before the call that
 * opens the editor, and context menus are answered by RunContextMenu. init gives each test a new
 * temporary directory, which holds the written pictures and videos and serves as the project
 * directory for relative file names.
 */
#include "PageTestSupport.h"
#include "VideoTestSupport.h"

#include "chapters/CChaptersEditor.h"
#include "document/CObjects.h"
#include "pages/CPageChapters.h"
#include "pages/CPageVideo.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace PageTest;
using namespace VideoTest;

namespace {

using TPage = std::unique_ptr<CPageChapters>;

// With no element the page is built new; with one it is loaded from that saved form, and
// projectDir is the base for the relative file names in it, as loadedChapters shows when
// media/a.mp4 comes back under the temporary directory.
TPage MakeChapters(const SProjectOptions& options = SProjectOptions(),
                   QDomElement* element = nullptr, const QString& projectDir = QString())
{
    return std::make_unique<CPageChapters>(options, element, projectDir);
}

// Gives (-1, -1) when the object has no 2D Position property, so a comparison against a real point
// fails instead of dereferencing null.
QPoint PositionOf(const CObject* object)
{
    const auto* position = dynamic_cast<const CObjectPropertyPosition2D*>(
            object->GetPropertyByKey("Position"));
    return position ? QPoint(position->m_X, position->m_Y) : QPoint(-1, -1);
}

// Only the name and file are set; every other field keeps SChapter's default, which is what tests
// such as editorRow compare against.
SChapter Chapter(const QString& name, const QString& file = QString())
{
    SChapter chapter;
    chapter.Name = name;
    chapter.Filename = file;
    return chapter;
}

// Rebuilds the page from the given chapters, as a confirmed editor does.
void Rebuild(CPageChapters& page, const TChaptersList& chapters)
{
    *page.GetChaptersList() = chapters;
    // The list is replaced before the slot runs because the page rebuilds from GetChaptersList;
    // the rebuild test checks that this call emits KillPageVideo while the old objects still exist
    // and then Modified.
    page.SltUpdateChapters(nullptr);
}

// Reads each chapter back from its video through ChapterOfVideo, so comparisons test what the
// objects hold and not only the stored list.
QList<SChapter> ChaptersOf(const CPageChapters& page)
{
    QList<SChapter> chapters;
    for (int i = 0; i < page.GetChapterCount(); ++i)
        chapters << CPageChapters::ChapterOfVideo(page.GetChapterVideo(i));
    return chapters;
}

// Takes the text the caption object reports through GetTextInfo, i.e. what the canvas shows, and
// not the chapter name.
QStringList CaptionTexts(const CPageChapters& page)
{
    QStringList texts;
    for (int i = 0; i < page.GetChapterCount(); ++i)
        texts << page.GetCaption(i)->GetTextInfo().m_Caption;
    return texts;
}

// Which chapter videos (numbered from 1) the canvas shows; captions must agree.
QList<int> ShownChapters(const CPageChapters& page)
{
    // Returns {-1} as soon as a video's own visibility disagrees with its canvas item or its
    // caption's item, so any mismatch fails against a real list; for example six chapters on the 2
    // x 2 grid give {5, 6} on grid page 1.
    QList<int> shown;
    for (int i = 0; i < page.GetChapterCount(); ++i) {
        const bool visible = page.GetChapterVideo(i)->IsVisible();
        if (visible != ItemOf(page.GetChapterVideo(i))->isVisible()
            || visible != ItemOf(page.GetCaption(i))->isVisible())
            return {-1};
        if (visible)
            shown << i + 1;
    }
    return shown;
}

// An empty name leaves nothing selected, which is the "nothing selected" row of editorRow.
void SelectOnly(CPageChapters& page, const QString& name)
{
    page.UnselectAll();
    if (!name.isEmpty())
        page.SltSelect(&page, name, true);
}

// Answers the chapters editor once it runs modally: act inspects and drives it
// (it must close it). Returns after start(): call the code that opens the
// editor next. The timer goes with the returned object.
class CEditorDriver : public QObject
{
public:
    // Polling starts at once every 10 ms; since the editor runs its own modal event loop, the
    // timer fires from inside that loop and waits until the active modal widget is a visible
    // CChaptersEditor, then stops so that act runs once.
    explicit CEditorDriver(std::function<void(CChaptersEditor*)> act) : m_Act(std::move(act))
    {
        m_Timer.setInterval(10);
        QObject::connect(&m_Timer, &QTimer::timeout, this, [this]() {
            auto* editor = qobject_cast<CChaptersEditor*>(QApplication::activeModalWidget());
            if (!editor || !editor->isVisible())
                return;
            m_Timer.stop();
            // Counts the openings so a test can check the editor appeared exactly once; it stays 0
            // if the editor never opened and act never ran.
            ++m_Runs;
            // Taken before act, which closes the editor, so the flags can be checked after the
            // call returns.
            m_Flags = editor->windowFlags();
            m_Act(editor);
        });
        m_Timer.start();
    }
    int Runs() const { return m_Runs; }
    Qt::WindowFlags Flags() const { return m_Flags; }

private:
    std::function<void(CChaptersEditor*)> m_Act;
    // A member, so polling ends when the driver goes out of scope even if no editor ever opened.
    QTimer m_Timer;
    int m_Runs = 0;
    // Empty until an editor is seen.
    Qt::WindowFlags m_Flags;
};

// Finds the push button by object name; QVERIFY returns only from this helper, so a missing button
// records a failure while the calling lambda goes on.
void Click(CChaptersEditor* editor, const char* button)
{
    auto* widget = editor->findChild<QPushButton*>(QLatin1String(button));
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace

// Each private slot is a QTest test case; init runs before each of them.
class TestChaptersPage : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void newPage();
    void loadedChapters();
    void mapping();
    void mappingLimitsTimes();
    void elementInBothForms();
    void projectRoundTrip();
    void rebuild();
    void rebuildKeepsGridPage();
    void editorRow_data();
    void editorRow();
    void editorCancelled();
    void editorConfirmed();
    void frames();
    void captionFollowsTitle();
    void viewPositionRelay();
    void videoReverse();
    void currentChapter();
    void resolutionChange();
    void doubleClicks_data();
    void doubleClicks();
    void contextMenu();

private:
    // Replaced in init, so each test starts with an empty directory and the previous one is
    // removed with its QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestChaptersPage::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

// Checks a new page's defaults: names, an empty chapter list, a 2 x 2 grid of 105 x 86 cells, a
// hidden screen colour and three locked buttons whose order property is hidden, placed from the
// given picture sizes.
void TestChaptersPage::newPage()
{
    SProjectOptions options;
    options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, 40);
    options.PrevNormal = WritePicture(m_Dir->path(), "prev.png", 20, 30);
    options.NextNormal = WritePicture(m_Dir->path(), "next.png", 24, 30);
    auto page = MakeChapters(options);

    QCOMPARE(page->GetName(), QString("ChaptersPage"));
    QCOMPARE(page->GetTitle(), QString("Chapters"));
    QCOMPARE(page->GetChapterCount(), 0);
    QVERIFY(page->GetChaptersList()->isEmpty());
    QCOMPARE(QSize(page->GetColumns(), page->GetRows()), QSize(2, 2));
    QCOMPARE(QSize(page->GetCellWidth(), page->GetCellHeight()), QSize(105, 86));
    QVERIFY(!page->GetScreen()->m_Color->m_Shown);
    QCOMPARE(page->GetCompositing()->GetName(), QString("Compositing"));

    const QList<QPair<CObjectButton*, QString>> buttons = {
            {page->GetBackButton(), "BackButton"},
            {page->GetPrevButton(), "PreviousButton"},
            {page->GetNextButton(), "NextButton"}};
    for (const auto& button : buttons) {
        QCOMPARE(button.first->GetName(), button.second);
        QVERIFY(button.first->IsLocked());
        QVERIFY(!button.first->m_Order->m_Shown);
    }
    QCOMPARE(PositionOf(page->GetBackButton()), QPoint(5, 243));
    QCOMPARE(PositionOf(page->GetPrevButton()), QPoint(5, 129));
    QCOMPARE(PositionOf(page->GetNextButton()), QPoint(323, 129));

    QSignalSpy add(page.get(), &CVisualObjectsEditor::AddObjectToList);
    // The call with a page title adds no rows here; only the page's own update lists its objects.
    page->SltUpdateObjectsList("Chapters (2)");
    QCOMPARE(add.count(), 0);
    page->SltOwnUpdateObjectsList();
    QStringList names;
    for (const QList<QVariant>& row : add)
        names << row.at(1).toString();
    // Each row's second argument is the object name; a new page lists exactly these five fixed
    // objects.
    QCOMPARE(names, QStringList({"Compositing", "NextButton", "PreviousButton", "BackButton",
                                 "Screen"}));
}

// Loads a hand-written element holding a comment, a stray image, a compositing with a three-column
// layout and two videos with the same ID; only the videos become chapters.
void TestChaptersPage::loadedChapters()
{
    QDomDocument holder;
    QVERIFY(holder.setContent(QString(
            "<PageChapters Name='C'>"
            " <ObjectVideo Name='Intro' ID='VideosX'>"
            "  <ObjectPropertyText Name='Title' Caption='Opening' FontName='Times' FontSize='20'"
            "   ColorRed='1' ColorGreen='2' ColorBlue='3'/>"
            "  <ObjectPropertyFile Name='Filename' Filename='media/a.mp4' Filter='5'/>"
            " </ObjectVideo>"
            " <!-- by hand -->"
            " <ObjectCompositing Name='Frame' ID='Compositing'>"
            "  <ObjectPropertySize2D Name='Layout' Width='3' Height='2'/></ObjectCompositing>"
            " <ObjectImage Name='Stray' ID='ImagesX'/>"
            " <ObjectVideo Name='Outro' ID='VideosX'/>"
            "</PageChapters>")));
    QDomElement element = holder.documentElement();
    auto page = MakeChapters(SProjectOptions(), &element, m_Dir->path());

    QCOMPARE(page->GetChapterCount(), 2);
    QCOMPARE(page->GetColumns(), 3);
    QCOMPARE(page->GetCompositing()->GetName(), QString("Frame"));
    // Five fixed objects (the same count an empty rebuild leaves) plus a video and a caption for
    // each of the two chapters, so the stray image gives no item.
    QCOMPARE(page->GetItems().size(), 1 + 4 + 2 * 2);
    for (int i = 0; i < 2; ++i) {
        CObjectVideo* video = page->GetChapterVideo(i);
        // Loaded videos are renamed in order whatever their saved names, and get locked positions,
        // the cell's rect and an imposed font while the saved colour stays.
        QCOMPARE(video->GetName(), QString("Chapter %1").arg(i + 1));
        QCOMPARE(page->GetCaption(i)->GetName(), QString("Chapter %1 text").arg(i + 1));
        QCOMPARE(video->GetRole(), 1);
        QCOMPARE(video->GetMode(), 1);
        QVERIFY(video->IsPositionLocked());
        QCOMPARE(video->m_Title->m_FontName, QString("arial"));
        QCOMPARE(video->m_Title->m_FontSize, 8);
        QVERIFY(!ItemOf(page->GetCaption(i))->GetHitTestFlag());
        QCOMPARE(page->GetCaption(i)->m_Align->m_Selected, 1);
        QCOMPARE(ItemOf(video)->CanvasRect(), QRect(page->CellRect(i)));
    }
    CObjectVideo* first = page->GetChapterVideo(0);
    QCOMPARE(first->m_Title->m_Caption, QString("Opening"));
    QCOMPARE(first->m_Title->m_Red, 1); // colour kept, font imposed
    QCOMPARE(first->m_Chapter->m_ChapterName, QString("Opening"));
    QCOMPARE(first->m_Filename->m_Filename, m_Dir->path() + "/media/a.mp4");
    // The second video has no Title element, so its caption shows "Undefined".
    QCOMPARE(CaptionTexts(*page), QStringList({"Opening", "Undefined"}));

    // A chapter video lists only its place and view settings.
    SelectOnly(*page, "Chapter 1");
    // Chapter 1 is selected, so the property list is that of the chapter video; it lists 8
    // properties and leaves out Title and Filename.
    QSignalSpy add(page.get(), &CVisualObjectsEditor::AddPropertyToList);
    page->SltUpdateObjectsProperties(page->GetTitle());
    QStringList keys;
    for (const QList<QVariant>& row : add)
        keys << row.at(1).value<CObjectProperty*>()->GetName();
    QCOMPARE(keys.size(), 8);
    QVERIFY(!keys.contains("Title") && !keys.contains("Filename"));

    // The objects list shows the file's base name beside each chapter.
    QSignalSpy list(page.get(), &CVisualObjectsEditor::AddObjectToList);
    page->SltOwnUpdateObjectsList();
    // The second row emitted is the first chapter, named with the base name of media/a.mp4.
    QCOMPARE(list.at(1).at(1).toString(), QString("Chapter 1 [a]"));
    QCOMPARE(list.at(1).at(2).value<TObjectType>(), OBJECT_VIDEO);
}

// WriteChapter copies each SChapter field into the video and caption, and ChapterOfVideo gives the
// same chapter back; the checks after that show what it leaves alone.
void TestChaptersPage::mapping()
{
    SChapter chapter;
    chapter.Name = "Harbour";
    chapter.Filename = m_Dir->path() + "/harbour.mp4";
    chapter.ChapterStart = 1.5f;
    chapter.ChapterEnd = 9.25f;
    chapter.PreviewStart = 2.0f;
    chapter.PreviewEnd = 4.0f;
    chapter.PreviewLoop = false;
    chapter.Crypted = false;
    chapter.SoloDecrypt = true;
    chapter.ViewText = "Read more";
    chapter.ViewURL = "http://example.org";
    chapter.ViewEffect = 4;
    chapter.ViewX = 11;
    chapter.ViewY = 12;
    chapter.ViewWidth = 13;
    chapter.ViewHeight = 14;
    chapter.ViewFilename = m_Dir->path() + "/view.png";

    CObjectVideo video("V", nullptr, QString());
    CObjectText caption("C", nullptr, QString());
    video.m_ViewText->m_FontName = "Courier";
    video.m_ViewText->m_Red = 200;
    video.m_ViewFilename->m_Filter = FILTER_TEXT;
    video.m_Chapter->SetChapter("old", 3);
    caption.m_Text->m_FontSize = 8;
    CPageChapters::WriteChapter(chapter, &video, &caption);

    QCOMPARE(CPageChapters::ChapterOfVideo(&video), chapter);
    QCOMPARE(caption.m_Text->m_Caption, QString("Harbour"));
    // Kept: the caption's font size, the chapter index 3 (only the name is replaced), the view
    // text's font and colour, the view file's filter and the video's own name; the video file's
    // filter becomes FILTER_VIDEOS and the view effect entries go back to the defaults.
    QCOMPARE(caption.m_Text->m_FontSize, 8);
    QCOMPARE(video.m_Chapter->m_ChapterName, QString("Harbour"));
    QCOMPARE(video.m_Chapter->m_ChapterIndex, 3);
    QCOMPARE(video.m_ViewText->m_FontName, QString("Courier"));
    QCOMPARE(video.m_ViewText->m_Red, 200);
    QCOMPARE(video.m_Filename->m_Filter, FILTER_VIDEOS);
    QCOMPARE(video.m_ViewFilename->m_Filter, FILTER_TEXT);
    QCOMPARE(video.m_ViewEffect->m_Entries, DefaultViewEffectEntries());
    QCOMPARE(video.GetName(), QString("V"));
}

// Times are limited only by a property whose range is on: the end 7 is cut to the maximum 5, while
// the preview start -1 stays although its minimum is 0, since its range is off; a null caption is
// accepted.
void TestChaptersPage::mappingLimitsTimes()
{
    CObjectVideo video("V", nullptr, QString());
    video.m_TimeEnd->m_RangeOn = true;
    video.m_TimeEnd->m_Min = 0.0f;
    video.m_TimeEnd->m_Max = 5.0f;
    video.m_PreviewStart->m_Min = 0.0f; // range off: not applied
    SChapter chapter = Chapter("A");
    chapter.ChapterStart = -2.0f;
    chapter.ChapterEnd = 7.0f;
    chapter.PreviewStart = -1.0f;
    CPageChapters::WriteChapter(chapter, &video, nullptr);
    QCOMPARE(video.m_TimeStart->m_Value, -2.0f);
    QCOMPARE(video.m_TimeEnd->m_Value, 5.0f);
    QCOMPARE(video.m_PreviewStart->m_Value, -1.0f);
}

// Writes the page in its file form and its script form and checks both carry the same children in
// the same order with the same values.
void TestChaptersPage::elementInBothForms()
{
    auto page = MakeChapters(SProjectOptions(), nullptr, m_Dir->path());
    SChapter first = Chapter("Sea", m_Dir->path() + "/media/sea.mp4");
    first.ChapterEnd = 3.5f;
    Rebuild(*page, {first, Chapter("Land")});

    const QStringList children = {"ObjectScreen#Screen",    "ObjectButton#ButtonBack",
                                  "ObjectButton#ButtonPrev", "ObjectButton#ButtonNext",
                                  "ObjectCompositing#Compositing", "ObjectVideo#VideosX",
                                  "ObjectVideo#VideosX"};
    QDomDocument doc;
    for (bool forScript : {false, true}) {
        QDomDocument holder;
        const QDomElement written = page->ToXML(&doc, "Chapters (1)", forScript, m_Dir->path());
        // The script form's attribute names are not XML names: read as a tree.
        const QDomElement element = forScript ? written : Reparse(written, holder);
        QCOMPARE(element.tagName(), QString("PageChapters"));
        QCOMPARE(Attributes(element), (QMap<QString, QString>{{"Name", "Chapters (1)"}}));
        QCOMPARE(ChildSummary(element), children);
        const QDomElement video = element.firstChildElement("ObjectVideo");
        QCOMPARE(video.attribute("Name"), QString("Chapter 1"));
        const QDomElement file = PropertyElement(video, "Filename");
        const QDomElement title = PropertyElement(video, "Title");
        const QDomElement end = PropertyElement(video, "TimeEnd");
        // Neither form writes the Chapter property.
        QVERIFY(PropertyElement(video, "Chapter").isNull());
        if (!forScript) {
            // The file form keeps the path relative to the project directory and plain values.
            QCOMPARE(file.attribute("Filename"), QString("media/sea.mp4"));
            QCOMPARE(title.attribute("Caption"), QString("Sea"));
            QCOMPARE(end.attribute("Value").toFloat(), 3.5f);
        } else {
            // The script form gives the absolute path and the caption in quotes, with "$" after
            // string attribute names and "!" after numeric ones.
            QCOMPARE(file.attribute("Filename$"), "\"" + m_Dir->path() + "/media/sea.mp4\"");
            QCOMPARE(title.attribute("Caption$"), QString("\"Sea\""));
            QCOMPARE(end.attribute("Value!").toFloat(), 3.5f);
        }
    }
}

// Saves a page of five chapters in a three-column layout, loads it into a second page and checks
// that the chapters, captions, layout and both written forms come back the same.
void TestChaptersPage::projectRoundTrip()
{
    auto first = MakeChapters(SProjectOptions(), nullptr, m_Dir->path());
    SChapter a = Chapter("One", m_Dir->path() + "/a.mp4");
    a.ChapterStart = 1.0f;
    a.ChapterEnd = 2.0f;
    a.PreviewLoop = false;
    a.ViewEffect = 2;
    a.ViewText = "more";
    SChapter b = Chapter("Two", m_Dir->path() + "/b.mp4");
    b.SoloDecrypt = true;
    b.ViewX = 40;
    Rebuild(*first, {a, b, Chapter("Three"), Chapter("Four"), Chapter("Five")});
    first->GetCompositing()->m_Layout->m_Width = 3;
    // The changed flag and RefreshObject make the page take up the new width before saving.
    first->GetCompositing()->m_Layout->m_Changed = true;
    first->RefreshObject(first->GetCompositing());

    QDomDocument doc;
    QDomDocument holder;
    QDomElement saved = Reparse(first->ToXML(&doc, "C", false, m_Dir->path()), holder);
    QVERIFY(!saved.isNull());
    auto second = MakeChapters(SProjectOptions(), &saved, m_Dir->path());

    QCOMPARE(second->GetChapterCount(), 5);
    QCOMPARE(second->GetColumns(), 3);
    QCOMPARE(ChaptersOf(*second), ChaptersOf(*first));
    QCOMPARE(CaptionTexts(*second), QStringList({"One", "Two", "Three", "Four", "Five"}));
    // With three columns all five chapters are shown on the first grid page.
    QCOMPARE(ShownChapters(*second), QList<int>({1, 2, 3, 4, 5}));
    for (bool forScript : {false, true}) {
        QDomDocument x;
        QDomDocument y;
        // Canonical sorts attributes by name, so the comparison does not depend on the DOM's
        // attribute order.
        QCOMPARE(Canonical(second->ToXML(&x, "C", forScript, m_Dir->path())),
                 Canonical(first->ToXML(&y, "C", forScript, m_Dir->path())));
    }

    // The editor opened on the loaded page lists the same chapters.
    TChaptersList listed;
    CEditorDriver driver([&](CChaptersEditor* editor) {
        listed = editor->GetWorkingList();
        Click(editor, "BtnCancel");
    });
    second->SltEditChapters();
    QCOMPARE(driver.Runs(), 1);
    QCOMPARE(listed, ChaptersOf(*first));
}

// Rebuilding from two chapters to three checks the order of signals, that every old video and
// caption is deleted, that the new objects are set up like loaded ones, and that the screen ends
// up selected even though Chapter 2 was.
void TestChaptersPage::rebuild()
{
    auto page = MakeChapters();
    Rebuild(*page, {Chapter("x"), Chapter("y")});
    // QPointer turns null when its object is deleted, which is how the removal of the old objects
    // is seen.
    QList<QPointer<CObject>> old;
    for (int i = 0; i < 2; ++i)
        old << QPointer<CObject>(page->GetChapterVideo(i))
            << QPointer<CObject>(page->GetCaption(i));
    SelectOnly(*page, "Chapter 2");

    QStringList order;
    connect(page.get(), &CPage::KillPageVideo, this, [&]() {
        // The video page goes while the old videos still stand.
        order << (old.first().isNull() ? "kill after removal" : "kill");
    });
    connect(page.get(), &CPage::Modified, this, [&]() { order << "modified"; });
    QSignalSpy list(page.get(), &CVisualObjectsEditor::ClearObjectsList);

    Rebuild(*page, {Chapter("Alpha"), Chapter("Beta"), Chapter("Gamma")});

    QCOMPARE(order, QStringList({"kill", "modified"}));
    QVERIFY(list.count() >= 1);
    for (const QPointer<CObject>& object : old)
        QVERIFY(object.isNull());
    QCOMPARE(page->GetChapterCount(), 3);
    QCOMPARE(page->GetItems().size(), 1 + 4 + 3 * 2);
    QCOMPARE(CaptionTexts(*page), QStringList({"Alpha", "Beta", "Gamma"}));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(page->GetChapterVideo(i)->GetName(), QString("Chapter %1").arg(i + 1));
        QCOMPARE(page->GetChapterVideo(i)->GetRole(), 1);
        QCOMPARE(page->GetChapterVideo(i)->m_Title->m_FontSize, 8);
        QCOMPARE(ItemOf(page->GetChapterVideo(i))->CanvasRect(), page->CellRect(i));
    }
    QVERIFY(page->IsScreenSelected());

    // An empty list leaves only the fixed objects.
    order.clear();
    old = {QPointer<CObject>(page->GetChapterVideo(0))};
    Rebuild(*page, {});
    QCOMPARE(order, QStringList({"kill", "modified"}));
    QVERIFY(old.first().isNull());
    QCOMPARE(page->GetChapterCount(), 0);
    // Only the five fixed objects stay.
    QCOMPARE(page->GetItems().size(), 5);
}

// Six chapters on the 2 x 2 grid fill two grid pages; the grid page index survives a rebuild even
// when it points past the chapters.
void TestChaptersPage::rebuildKeepsGridPage()
{
    auto page = MakeChapters();
    Rebuild(*page, TChaptersList(6, Chapter("c")));
    page->SltNextPage();
    QCOMPARE(page->GetCurrentGridPage(), 1);
    QCOMPARE(ShownChapters(*page), QList<int>({5, 6}));

    Rebuild(*page, TChaptersList(4, Chapter("d")));
    QCOMPARE(page->GetCurrentGridPage(), 1);
    // Four chapters fit on grid page 0, so page 1 shows none.
    QCOMPARE(ShownChapters(*page), QList<int>());
    page->SltPreviousPage();
    QCOMPARE(ShownChapters(*page), QList<int>({1, 2, 3, 4}));
    page->SltNextPage(); // the last chapter is on grid page 0
    // With a single grid page, next page leaves the index at 0.
    QCOMPARE(page->GetCurrentGridPage(), 0);
}

// The editor's current row follows the selection only when a chapter video is selected; any other
// selection, or none, gives row 0.
void TestChaptersPage::editorRow_data()
{
    QTest::addColumn<QString>("selected"); // empty: nothing
    QTest::addColumn<int>("row");
    QTest::newRow("nothing selected") << "" << 0;
    QTest::newRow("third chapter") << "Chapter 3" << 2;
    QTest::newRow("a button") << "BackButton" << 0;
    QTest::newRow("the screen") << "Screen" << 0;
}

// Also checks the editor's window flags and that it lists the page's chapters.
void TestChaptersPage::editorRow()
{
    QFETCH(QString, selected);
    QFETCH(int, row);
    auto page = MakeChapters();
    Rebuild(*page, {Chapter("a"), Chapter("b"), Chapter("c")});
    SelectOnly(*page, selected);

    int current = -1;
    TChaptersList listed;
    CEditorDriver driver([&](CChaptersEditor* editor) {
        current = editor->GetCurrentChapter();
        listed = editor->GetWorkingList();
        Click(editor, "BtnCancel");
    });
    page->SltEditChapters();
    QCOMPARE(driver.Runs(), 1);
    QCOMPARE(current, row);
    QCOMPARE(listed, ChaptersOf(*page));
    // A title bar with a system menu, no minimise or maximise button.
    QVERIFY(driver.Flags() & Qt::WindowSystemMenuHint);
    QVERIFY(!(driver.Flags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

// A cancelled editor adds no chapter and leaves the page's objects untouched, yet its volume still
// goes back through SetMasterVolume.
void TestChaptersPage::editorCancelled()
{
    auto page = MakeChapters();
    Rebuild(*page, {Chapter("a"), Chapter("b")});
    CObjectVideo* before = page->GetChapterVideo(0);
    // GetMasterVolume is answered through its int pointer, so the editor starts at 77.
    connect(page.get(), &CPageChapters::GetMasterVolume, this, [](int* volume) { *volume = 77; });
    QSignalSpy volumeBack(page.get(), &CPageChapters::SetMasterVolume);
    QSignalSpy modified(page.get(), &CPage::Modified);
    QSignalSpy kill(page.get(), &CPage::KillPageVideo);

    int shownVolume = -1;
    CEditorDriver driver([&](CChaptersEditor* editor) {
        shownVolume = editor->GetVolume();
        editor->findChild<QSlider*>("SliderVolume")->setValue(99);
        Click(editor, "BtnNew");
        Click(editor, "BtnCancel");
    });
    page->SltEditChapters();

    QCOMPARE(shownVolume, 77);
    QCOMPARE(volumeBack.count(), 1);
    // The slider was moved to 99 and that value is sent although the editor was cancelled.
    QCOMPARE(volumeBack.at(0).at(0).toInt(), 99);
    // The new row is thrown away: no Modified and no KillPageVideo.
    QCOMPARE(modified.count() + kill.count(), 0);
    QCOMPARE(page->GetChapterCount(), 2);
    QCOMPARE(page->GetChapterVideo(0), before);
}

// A confirmed editor rebuilds the page once from its working list: New adds a third row and the
// names typed into the table become the captions.
void TestChaptersPage::editorConfirmed()
{
    auto page = MakeChapters();
    Rebuild(*page, {Chapter("a"), Chapter("b")});
    QSignalSpy volumeBack(page.get(), &CPageChapters::SetMasterVolume);
    QSignalSpy modified(page.get(), &CPage::Modified);

    int shownVolume = -1;
    CEditorDriver driver([&](CChaptersEditor* editor) {
        // Nobody answers GetMasterVolume: the editor starts at full volume.
        shownVolume = editor->GetVolume();
        Click(editor, "BtnNew");
        auto* table = editor->findChild<QTableWidget*>("TableChapters");
        QVERIFY(table);
        // Row 2 exists only after BtnNew; column 0 holds the chapter names.
        table->item(0, 0)->setText("First");
        table->item(2, 0)->setText("Third");
        Click(editor, "BtnOk");
    });
    page->SltEditChapters();

    // 255 is both shown and sent back when no handler answers GetMasterVolume.
    QCOMPARE(shownVolume, 255);
    QCOMPARE(volumeBack.count(), 1);
    QCOMPARE(volumeBack.at(0).at(0).toInt(), 255);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(page->GetChapterCount(), 3);
    QCOMPARE(CaptionTexts(*page), QStringList({"First", "b", "Third"}));
    QCOMPARE(page->GetChapterVideo(2)->GetName(), QString("Chapter 3"));
    QCOMPARE(page->GetChapterVideo(2)->m_Title->m_Caption, QString("Third"));
    // The stored list and the objects agree after the rebuild.
    QCOMPARE(*page->GetChaptersList(), ChaptersOf(*page));
}

// Needs the ffmpeg tool; without it the test fails rather than skips.
void TestChaptersPage::frames()
{
    const QString clip = WriteVideo(m_Dir->path(), "clip.mp4");
    QVERIFY2(!clip.isEmpty(), "ffmpeg could not write the test video");
    auto page = MakeChapters();
    SChapter chapter = Chapter("Clip", clip);
    chapter.PreviewStart = 1.0f;
    Rebuild(*page, {chapter, Chapter("Missing", m_Dir->path() + "/none.mp4")});

    // A chapter video shows the frame at its preview start, scaled into its cell.
    const QImage frame = ItemOf(page->GetChapterVideo(0))->GetImage();
    QVERIFY(!frame.isNull());
    QCOMPARE(frame.size(), QSize(105, 86));
    // A chapter whose file does not exist still gets its cell's rect.
    QCOMPARE(ItemOf(page->GetChapterVideo(1))->CanvasRect(), page->CellRect(1));

    // A refresh grabs every frame again from the file, which now holds
    // other pictures: the frame is the one a new page takes from it.
    QVERIFY(!WriteVideo(m_Dir->path(), "clip.mp4", 2.0, "smptebars").isEmpty());
    page->SltRefresh();
    QVERIFY(page->IsScreenSelected());
    const QImage refreshed = ItemOf(page->GetChapterVideo(0))->GetImage();
    // The file was rewritten with other pictures, so the refreshed frame differs from the first
    // one and matches what a new page reads from the same chapter.
    QVERIFY(refreshed != frame);
    auto fresh = MakeChapters();
    Rebuild(*fresh, {chapter});
    QCOMPARE(refreshed, ItemOf(fresh->GetChapterVideo(0))->GetImage());
}

// Editing a chapter video's title and updating the page changes the matching caption's text but
// keeps the caption's own font size of 11.
void TestChaptersPage::captionFollowsTitle()
{
    auto page = MakeChapters();
    Rebuild(*page, {Chapter("a"), Chapter("b")});
    page->GetCaption(1)->m_Text->m_FontSize = 11;
    CObjectVideo* video = page->GetChapterVideo(1);
    SelectOnly(*page, video->GetName());
    video->m_Title->m_Caption = "Renamed";
    video->m_Title->m_Changed = true;
    page->SltUpdateObject(page.get());

    QCOMPARE(CaptionTexts(*page), QStringList({"a", "Renamed"}));
    QCOMPARE(page->GetCaption(1)->GetTextInfo().m_Font.m_Size, 11);
    // A title update for a name no chapter carries changes nothing.
    page->SltUpdateVideoTitle("No such chapter");
    QCOMPARE(CaptionTexts(*page), QStringList({"a", "Renamed"}));
}

// Checks that a drag on the video page moves the view position of only the chapter video it was
// opened for, although the two chapters pages share video names.
void TestChaptersPage::viewPositionRelay()
{
    // Two chapters pages whose chapter videos carry the same names, and one
    // video page, wired as the pages manager relays SetVideo, UpdateVideo and
    // UpdateViewPosition to every page.
    SChapter chapter = Chapter("a");
    chapter.ViewEffect = 1;
    chapter.ViewX = 20;
    chapter.ViewY = 25;
    auto first = MakeChapters();
    auto second = MakeChapters();
    Rebuild(*first, {chapter, chapter});
    Rebuild(*second, {chapter, chapter});
    CPageVideo videoPage(SProjectOptions(), m_Dir->path());
    const QList<CPage*> pages{first.get(), second.get(), &videoPage};
    for (CPage* page : pages) {
        connect(page, &CPage::SetVideo, this, [&pages](CObjectVideo* video) {
            for (CPage* each : pages)
                each->SltSetVideo(video);
        });
        connect(page, &CVisualObjectsEditor::UpdateVideo, this, [&pages](CObjectVideo* video) {
            for (CPage* each : pages)
                each->SltUpdateVideo(video);
        });
        connect(page, &CVisualObjectsEditor::UpdateViewPosition, this,
                [&pages](const QString& name, SCoord2D position) {
                    for (CPage* each : pages)
                        each->SltUpdateViewPosition(name, position);
                });
    }
    QSignalSpy firstModified(first.get(), &CPage::Modified);
    QSignalSpy secondModified(second.get(), &CPage::Modified);
    // Positions in order: first page chapter 1 and 2, then second page chapter 1 and 2.
    const auto viewPositions = [&]() {
        QList<QPoint> positions;
        for (const CPageChapters* page : {first.get(), second.get()})
            for (int i = 0; i < page->GetChapterCount(); ++i) {
                const CObjectPropertyPosition2D* view = page->GetChapterVideo(i)->m_ViewPosition;
                positions << QPoint(view->m_X, view->m_Y);
            }
        return positions;
    };

    // Both pages have their second chapter video selected; the video page
    // was opened for the first page's.
    SelectOnly(*first, "Chapter 2");
    SelectOnly(*second, "Chapter 2");
    // The double click emits SetVideo, which the relay above hands to the video page.
    first->SltDoubleClick(first->GetChapterVideo(1));
    QCOMPARE(videoPage.GetEditedVideoName(), QString("Chapter 2"));
    videoPage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&videoPage));
    DragCanvas(videoPage, QPoint(30, 30), QPoint(60, 70));
    // The drag from (30, 30) to (60, 70) moves by (30, 40), so the first page's chapter 2 goes
    // from (20, 25) to (50, 65); the other three stay.
    QCOMPARE(viewPositions(),
             QList<QPoint>({{20, 25}, {50, 65}, {20, 25}, {20, 25}}));

    // Opened for the second page's video, only that one follows the drag.
    second->SltDoubleClick(second->GetChapterVideo(1));
    DragCanvas(videoPage, QPoint(30, 30), QPoint(40, 35));
    // This drag moves by (10, 5), taking the second page's chapter 2 from (20, 25) to (30, 30),
    // while the first page's stays at (50, 65).
    QCOMPARE(viewPositions(),
             QList<QPoint>({{20, 25}, {50, 65}, {20, 25}, {30, 30}}));

    // A drag sent with another chapter's name changes nothing.
    emit videoPage.UpdateViewPosition("Chapter 1", SCoord2D(1, 2));
    QCOMPARE(viewPositions(),
             QList<QPoint>({{20, 25}, {50, 65}, {20, 25}, {30, 30}}));

    // The video page follows a chapter video rebuilt while it is open; the
    // drag then reaches the chapter it shows.
    first->GetChapterVideo(0)->m_ViewEffect->m_Changed = true;
    // Rebuilding the first page's chapter 1 switches the video page to it.
    first->RefreshObject(first->GetChapterVideo(0));
    QCOMPARE(videoPage.GetEditedVideoName(), QString("Chapter 1"));
    DragCanvas(videoPage, QPoint(30, 30), QPoint(35, 40));
    // Moved by (5, 10): the first page's chapter 1 goes from (20, 25) to (25, 35).
    QCOMPARE(viewPositions(),
             QList<QPoint>({{25, 35}, {50, 65}, {20, 25}, {30, 30}}));

    // The position is stored as it stands: no changed flag, no Modified.
    QVERIFY(!first->GetChapterVideo(1)->m_ViewPosition->m_Changed);
    QVERIFY(!second->GetChapterVideo(1)->m_ViewPosition->m_Changed);
    QCOMPARE(firstModified.count(), 0);
    QCOMPARE(secondModified.count(), 0);
}

// A file sent back from the video page reaches only a single selected chapter video: with the
// screen selected or two chapters selected nothing changes, and a null source is accepted.
void TestChaptersPage::videoReverse()
{
    auto page = MakeChapters();
    Rebuild(*page, {Chapter("a", "/m/a.mp4"), Chapter("b", "/m/b.mp4")});
    CObjectVideo source("Video", nullptr, QString());
    source.m_Filename->SetFile("/m/new.mp4", FILTER_VIDEOS);

    // Not exactly one selected chapter video: nothing.
    page->SelectScreen();
    page->SltUpdateVideoReverse(&source);
    page->SltSelect(page.get(), "Chapter 1", true);
    page->SltSelect(page.get(), "Chapter 2", true);
    page->SltUpdateVideoReverse(&source);
    QCOMPARE(ChaptersOf(*page).at(0).Filename, QString("/m/a.mp4"));

    SelectOnly(*page, "Chapter 2");
    page->SltUpdateVideoReverse(&source);
    QCOMPARE(page->GetChapterVideo(1)->m_Filename->m_Filename, QString("/m/new.mp4"));
    QCOMPARE(page->GetChapterVideo(0)->m_Filename->m_Filename, QString("/m/a.mp4"));
    page->SltUpdateVideoReverse(nullptr);
}

// An edited chapter is applied only to a single selected chapter video, and a null chapter is
// accepted.
void TestChaptersPage::currentChapter()
{
    auto page = MakeChapters();
    Rebuild(*page, {Chapter("a"), Chapter("b")});
    page->GetChapterVideo(1)->m_TimeEnd->m_RangeOn = true;
    page->GetChapterVideo(1)->m_TimeEnd->m_Max = 3.0f;
    SChapter edited = Chapter("Edited", "/m/e.mp4");
    edited.ChapterStart = 1.0f;
    edited.ChapterEnd = 8.0f;
    edited.PreviewLoop = false;
    edited.ViewText = "not taken";

    page->SelectScreen();
    page->SltUpdateCurrentChapter(&edited);
    // The screen is selected, so the edited chapter is not applied.
    QCOMPARE(CaptionTexts(*page), QStringList({"a", "b"}));

    SelectOnly(*page, "Chapter 2");
    QSignalSpy properties(page.get(), &CVisualObjectsEditor::ClearPropertiesList);
    page->SltUpdateCurrentChapter(&edited);
    CObjectVideo* video = page->GetChapterVideo(1);
    QCOMPARE(CaptionTexts(*page), QStringList({"a", "Edited"}));
    QCOMPARE(video->m_Title->m_Caption, QString("Edited"));
    QCOMPARE(video->m_Chapter->m_ChapterName, QString("Edited"));
    QCOMPARE(video->m_Filename->m_Filename, QString("/m/e.mp4"));
    QCOMPARE(video->m_Filename->m_Filter, FILTER_VIDEOS);
    QCOMPARE(video->m_TimeStart->m_Value, 1.0f);
    // The end 8 is cut to the range maximum 3 set above.
    QCOMPARE(video->m_TimeEnd->m_Value, 3.0f);
    QVERIFY(!video->m_PreviewLoop->m_Value);
    // The view text is not taken from the edited chapter.
    QVERIFY(video->m_ViewText->m_Caption != "not taken");
    QVERIFY(properties.count() >= 1);
    page->SltUpdateCurrentChapter(nullptr);
}

// Changing the screen to 640 x 480 resizes the cells, returns to grid page 0, selects the screen
// and places the buttons again from the new size.
void TestChaptersPage::resolutionChange()
{
    SProjectOptions options;
    options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, 40);
    auto page = MakeChapters(options);
    Rebuild(*page, TChaptersList(5, Chapter("c")));
    page->SltNextPage();

    page->SltChangeResolution(QSize(640, 480));

    QVERIFY(page->IsScreenSelected());
    QCOMPARE(QSize(page->GetCellWidth(), page->GetCellHeight()), QSize(192, 144));
    QCOMPARE(page->GetCurrentGridPage(), 0);
    QCOMPARE(ShownChapters(*page), QList<int>({1, 2, 3, 4}));
    QCOMPARE(ItemOf(page->GetChapterVideo(3))->CanvasRect(), QRect(362, 272, 192, 144));
    // Back y 435 = 480 - 40 - 5 for the 40-pixel-high picture; the next button's x is computed the
    // same way from the right edge.
    QCOMPARE(PositionOf(page->GetBackButton()), QPoint(5, 435));
    QCOMPARE(ItemOf(page->GetBackButton())->CanvasRect().topLeft(), QPoint(5, 435));
    QCOMPARE(PositionOf(page->GetNextButton()).x(), 640 - 64 - 5);

    // New back-button pictures are placed on the new screen.
    page->SltChangeBackButton(WritePicture(m_Dir->path(), "back2.png", 12, 20), "o", "c");
    // The new 12 x 20 picture is placed at y 455 = 480 - 20 - 5, its other names are stored in the
    // options and the button stays locked.
    QCOMPARE(ItemOf(page->GetBackButton())->CanvasRect(), QRect(5, 455, 12, 20));
    QCOMPARE(page->GetOptions().BackOver, QString("o"));
    QVERIFY(page->GetBackButton()->IsLocked());
}

// Expected signals, in order, for a double click on each object; the compositing answers with
// none.
void TestChaptersPage::doubleClicks_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("back") << "BackButton" << QStringList({"general"});
    QTest::newRow("previous") << "PreviousButton" << QStringList({"galleries"});
    QTest::newRow("next") << "NextButton" << QStringList({"galleries"});
    QTest::newRow("chapter video") << "Chapter 2" << QStringList({"show", "set Chapter 2"});
    // Captions are not hit by the mouse: the click lands on the screen.
    QTest::newRow("caption") << "Chapter 1 text" << QStringList();
    QTest::newRow("compositing") << "Compositing" << QStringList();
}

// A click before the double click, then the signals are compared with the row's list.
void TestChaptersPage::doubleClicks()
{
    QFETCH(QString, object);
    QFETCH(QStringList, expected);

    auto page = MakeChapters();
    Rebuild(*page, {Chapter("a"), Chapter("b")});
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QStringList seen;
    connect(page.get(), &CPage::ShowOptionsGeneral, this, [&]() { seen << "general"; });
    connect(page.get(), &CPage::ShowOptionsGalleries, this, [&]() { seen << "galleries"; });
    connect(page.get(), &CPage::ShowPageVideo, this, [&]() { seen << "show"; });
    connect(page.get(), &CPage::SetVideo, this,
            [&](CObjectVideo* video) { seen << "set " + video->GetName(); });

    CCanvasObjectItem* target = FindItem(*page, object);
    QVERIFY(target);
    // A point of the object that no other object covers (the compositing
    // spans the page; the buttons reach into the first cells' captions).
    const QRect rect = target->CanvasRect();
    const QPoint canvasPoint =
            object.endsWith(" text") ? rect.center() : rect.topLeft() + QPoint(2, 2);
    const QPoint point = page->mapFromScene(QPointF(canvasPoint));
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(page->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(seen, expected);
}

// Five chapters need two grid pages; the context menu moves between them and opens the chapters
// editor.
void TestChaptersPage::contextMenu()
{
    auto page = MakeChapters();
    Rebuild(*page, TChaptersList(5, Chapter("c")));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCOMPARE(page->GetCurrentGridPage(), 0);

    QCOMPARE(RunContextMenu(*page, QPoint(10, 10), "Next page"),
             QStringList({"Edit chapters", "-", "Next page", "Previous page"}));
    QCOMPARE(page->GetCurrentGridPage(), 1);
    RunContextMenu(*page, QPoint(10, 10), "Previous page");
    QCOMPARE(page->GetCurrentGridPage(), 0);

    QSignalSpy modified(page.get(), &CPage::Modified);
    // Built before the menu is run, because the editor opens modally from inside the menu's
    // action.
    CEditorDriver driver([&](CChaptersEditor* editor) {
        Click(editor, "BtnDelete");
        Click(editor, "BtnOk");
    });
    RunContextMenu(*page, QPoint(10, 10), "Edit chapters");
    QCOMPARE(driver.Runs(), 1);
    QCOMPARE(modified.count(), 1);
    // BtnDelete removes one chapter and BtnOk rebuilds the page once, leaving four chapters.
    QCOMPARE(page->GetChapterCount(), 4);
}

// QTEST_MAIN makes the QApplication that the widgets and modal loops need; the moc include follows
// because the test class is declared in this source.
QTEST_MAIN(TestChaptersPage)
#include "tst_chapterspage.moc"
