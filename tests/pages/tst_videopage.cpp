/*
 * Tests CPageVideo, the page that mirrors one chapter video from the chapters page. Each test
 * builds a page from SProjectOptions and a directory, then hands it chapter videos. SltSetVideo
 * binds the edited video, and SltUpdateVideo copies later changes from it. The tests then check
 * the page's video, its view picture and its back button on the canvas. The view picture is a
 * built-in "<PM>" picture chosen by the view effect, or the view file itself under 2dImage, and
 * its size is written back into the chapter video's m_ViewSize. The last test relays the chapters
 * page's signals to a video page it creates and destroys itself.
 */
#include "PageTestSupport.h"
#include "VideoTestSupport.h"

#include "canvas/CBuiltinPictures.h"
#include "document/CObjects.h"
#include "pages/CPageChapters.h"
#include "pages/CPageVideo.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace PageTest;
using namespace VideoTest;

namespace {

// Turns a position property into a QPoint so both coordinates are checked in one QCOMPARE; SizeOf
// below does the same for sizes.
QPoint PositionOf(const CObjectPropertyPosition2D* position)
{
    return QPoint(position->m_X, position->m_Y);
}

QSize SizeOf(const CObjectPropertySize2D* size)
{
    return QSize(size->m_Width, size->m_Height);
}

// A chapter video as the chapters page holds one.
std::unique_ptr<CObjectVideo> MakeChapterVideo(const QString& name, int role = 1)
{
    auto video = std::make_unique<CObjectVideo>(name, nullptr, QString());
    // Role 1 is the role the page follows; otherRolesIgnored shows that roles 0, 2 and 3 leave the
    // page unchanged.
    video->SetRole(role);
    video->SetMode(1);
    return video;
}

} // namespace

// QtTest runs each private slot as one test case and calls init before every one of them.
class TestVideoPage : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void newPage();
    void bareElement();
    void propertiesList();
    void setVideo();
    void otherRolesIgnored_data();
    void otherRolesIgnored();
    void viewEffect_data();
    void viewEffect();
    void viewFileOf2dImage();
    void timeStartTakesFrameAgain();
    void resolutionChange();
    void backButtonPictures();
    void backButtonDoubleClick();
    void followsChapterVideos();

private:
    // Recreated by init for each test, so pictures and videos written by one test never reach
    // another.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestVideoPage::init()
{
    // Assigning a new directory destroys the previous one, which removes its files by default.
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void TestVideoPage::newPage()
{
    SProjectOptions options;
    // WritePicture returns the path of a 30x40 picture, and the back button takes its size from
    // it; BackOver is only a name that is copied, never read.
    options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, 40);
    options.BackOver = "over.png";
    CPageVideo page(options, m_Dir->path());

    QCOMPARE(page.GetName(), QString("VideoPage"));
    QCOMPARE(page.GetTitle(), QString("Video"));
    QCOMPARE(page.windowTitle(), QString("Video"));
    QVERIFY(page.GetEditedVideoName().isEmpty());
    QVERIFY(page.GetVideoName().isEmpty());
    QVERIFY(page.GetScreen()->IsLocked());

    CObjectVideo* video = page.GetVideo();
    QCOMPARE(video->GetName(), QString("Video"));
    // The page video has role 2. The z order is video 0, picture 1 and back button 2, so the
    // picture draws above the video and the button above both.
    QCOMPARE(video->GetRole(), 2);
    QCOMPARE(video->GetZ(), 0);
    QVERIFY(!video->IsPreviewFrame());
    // Only the picture takes hits; the video and back button ignore the mouse, so drags on the
    // canvas reach the picture.
    QVERIFY(!ItemOf(video)->GetHitTestFlag());

    CObjectImage* picture = page.GetPicture();
    QCOMPARE(picture->GetName(), QString("Image"));
    QCOMPARE(picture->GetZ(), 1);
    QVERIFY(picture->IsSimple());
    QVERIFY(!picture->IsPositionLocked());
    QVERIFY(!picture->m_Position->m_ReadOnly);
    QVERIFY(ItemOf(picture)->GetHitTestFlag());
    QCOMPARE(picture->m_Filename->m_Filename, QString("<PM>None"));
    QCOMPARE(PositionOf(picture->m_Position), QPoint(0, 0));
    // No view picture: nothing is drawn for it, not the stand-in of unread ones.
    QCOMPARE(SizeOf(picture->m_Size), QSize(0, 0));
    QCOMPARE(ItemOf(picture)->Size(), QSize(0, 0));

    CObjectButton* back = page.GetBackButton();
    QCOMPARE(back->GetName(), QString("BackButton"));
    QCOMPARE(back->GetZ(), 2);
    QVERIFY(back->IsLocked());
    QVERIFY(!back->m_Order->m_Shown);
    QVERIFY(!ItemOf(back)->GetHitTestFlag());
    QCOMPARE(back->m_Over->m_Filename, QString("over.png"));
    // The back button sits at the bottom left of the default 352x288 screen: x is the margin 5,
    // and y = 288 - 40 (button height) - 5 (margin) = 243.
    QCOMPARE(PositionOf(back->m_Position), QPoint(5, 288 - 40 - 5));
    QCOMPARE(ItemOf(back)->CanvasRect(), QRect(5, 243, 30, 40));

    // The objects manager lists the picture alone.
    QSignalSpy clear(&page, &CVisualObjectsEditor::ClearObjectsList);
    QSignalSpy add(&page, &CVisualObjectsEditor::AddObjectToList);
    // A request naming another page emits nothing; the page's own title gives exactly one clear
    // and one add, with the name at argument 1 and the type at argument 2.
    page.SltUpdateObjectsList("Chapters");
    QCOMPARE(clear.count() + add.count(), 0);
    page.SltUpdateObjectsList(page.GetTitle());
    QCOMPARE(clear.count(), 1);
    QCOMPARE(add.count(), 1);
    QCOMPARE(add.at(0).at(1).toString(), QString("Image"));
    QCOMPARE(add.at(0).at(2).value<TObjectType>(), OBJECT_IMAGE);
}

void TestVideoPage::bareElement()
{
    CPageVideo page(SProjectOptions{}, QString{});
    auto chapter = MakeChapterVideo("Chapter 1");
    page.SltSetVideo(chapter.get());
    QDomDocument doc;
    // Both plain and script output give a bare Page element, even with a chapter video set, so the
    // video page writes nothing of its own.
    for (bool forScript : {false, true}) {
        QDomDocument holder;
        const QDomElement element =
                Reparse(page.ToXML(&doc, "Video (1)", forScript, m_Dir->path()), holder);
        QCOMPARE(element.tagName(), QString("Page"));
        QVERIFY(!element.hasAttributes());
        QVERIFY(!element.hasChildNodes());
    }
}

void TestVideoPage::propertiesList()
{
    CPageVideo page(SProjectOptions{}, QString{});
    QSignalSpy clear(&page, &CVisualObjectsEditor::ClearPropertiesList);
    QSignalSpy add(&page, &CVisualObjectsEditor::AddPropertyToList);

    // Selecting emits property signals of its own, so the spies are cleared afterwards and count
    // only the update below.
    page.UnselectAll();
    page.SltSelect(&page, "Image", true);
    clear.clear();
    add.clear();
    page.SltUpdateObjectsProperties(page.GetTitle());
    QCOMPARE(clear.count(), 1);
    QCOMPARE(add.count(), 1);
    // The picture's position is the only property listed.
    QCOMPARE(add.at(0).at(1).value<CObjectProperty*>(),
             static_cast<CObjectProperty*>(page.GetPicture()->m_Position));
    QCOMPARE(add.at(0).at(2).toBool(), false); // the picture may be moved

    // The screen, or nothing selected: an empty sheet.
    for (bool screen : {true, false}) {
        page.UnselectAll();
        if (screen)
            page.SelectScreen();
        clear.clear();
        add.clear();
        page.SltUpdateObjectsProperties(page.GetTitle());
        QCOMPARE(clear.count(), 1);
        QCOMPARE(add.count(), 0);
    }
    clear.clear();
    // A title that is not the page's emits nothing, not even a clear.
    page.SltUpdateObjectsProperties("Other");
    QCOMPARE(clear.count(), 0);
}

void TestVideoPage::setVideo()
{
    // WriteVideo returns an empty path when ffmpeg fails, so the test stops with a message rather
    // than comparing against a missing file.
    const QString file = WriteVideo(m_Dir->path(), "clip.mp4");
    QVERIFY2(!file.isEmpty(), "ffmpeg could not write the test video");
    CPageVideo page(SProjectOptions(), m_Dir->path());
    // Selecting the screen first lets the last check show that SltSetVideo empties the selection.
    page.SelectScreen();

    auto chapter = MakeChapterVideo("Chapter 3");
    chapter->m_Filename->SetFile(file, FILTER_VIDEOS);
    chapter->m_TimeStart->m_Value = 0.5f;
    // Index 3 selects the 3dImage entry of the default effect list.
    chapter->m_ViewEffect->SetEntries(DefaultViewEffectEntries(), 3); // 3dImage
    SetPropertyXY(chapter->m_ViewPosition, 40, 30);
    // This width is overwritten: the page writes the shown picture's 100x50 size into the chapter
    // video below.
    chapter->m_ViewSize->m_Width = 7;

    page.SltSetVideo(chapter.get());

    QCOMPARE(page.GetEditedVideoName(), QString("Chapter 3"));
    QCOMPARE(page.GetVideoName(), QString("Chapter 3"));
    CObjectVideo* video = page.GetVideo();
    QCOMPARE(video->m_Filename->m_Filename, file);
    QCOMPARE(video->m_Filename->m_Filter, FILTER_VIDEOS);
    QCOMPARE(video->m_TimeStart->m_Value, 0.5f);
    // The page video's position is locked, so the video cannot be moved off the screen it fills.
    QVERIFY(video->IsPositionLocked());
    // The video fills the page's screen and shows a real frame.
    QCOMPARE(SizeOf(video->m_Size), QSize(352, 288));
    QCOMPARE(ItemOf(video)->CanvasRect(), QRect(0, 0, 352, 288));
    const QImage frame = ItemOf(video)->GetImage();
    QVERIFY(!frame.isNull());
    // Comparing with the built-in placeholder, scaled to the same size, makes a frame that failed
    // to decode fail the test.
    QVERIFY(frame != CBuiltinPictures::Placeholder().scaled(frame.size()));

    // The picture shows the effect at the view position; the chapter video
    // takes over its size.
    CObjectImage* picture = page.GetPicture();
    QCOMPARE(picture->m_Filename->m_Filename, QString("<PM>3dImage"));
    QCOMPARE(PositionOf(picture->m_Position), QPoint(40, 30));
    QCOMPARE(ItemOf(picture)->CanvasRect(), QRect(40, 30, 100, 50));
    QCOMPARE(SizeOf(chapter->m_ViewSize), QSize(100, 50));
    // The filter follows the effect (3dImage gives FILTER_IMAGES), although the chapter's own
    // ViewFilename filter was never set here.
    QCOMPARE(video->m_ViewFilename->m_Filter, FILTER_IMAGES);
    QVERIFY(page.GetSelection().isEmpty());

    // A null video changes nothing.
    page.SltSetVideo(nullptr);
    page.SltUpdateVideo(nullptr);
    QCOMPARE(page.GetEditedVideoName(), QString("Chapter 3"));
}

void TestVideoPage::otherRolesIgnored_data()
{
    // Each row is a role other than 1, the chapter role.
    QTest::addColumn<int>("role");
    QTest::newRow("plain video") << 0;
    QTest::newRow("video page copy") << 2;
    QTest::newRow("preview video") << 3;
}

void TestVideoPage::otherRolesIgnored()
{
    QFETCH(int, role);
    CPageVideo page(SProjectOptions{}, QString{});
    auto chapter = MakeChapterVideo("Chapter 1");
    page.SltSetVideo(chapter.get());
    QDomDocument doc;
    // Canonical XML of the page video before the update; any field copied from the ignored video
    // would change it.
    const QString before = Canonical(page.GetVideo()->ToXML(&doc, "v", "v", false, QString()));

    auto other = MakeChapterVideo("Other", role);
    // The ignored video differs in file, effect and view position, so copying any of them would
    // show.
    other->m_Filename->SetFilename(m_Dir->path() + "/x.mp4");
    other->m_ViewEffect->SetEntries(DefaultViewEffectEntries(), 1);
    SetPropertyXY(other->m_ViewPosition, 9, 9);
    page.SltUpdateVideo(other.get());

    QCOMPARE(Canonical(page.GetVideo()->ToXML(&doc, "v", "v", false, QString())), before);
    QCOMPARE(page.GetEditedVideoName(), QString("Chapter 1"));
    QCOMPARE(page.GetPicture()->m_Filename->m_Filename, QString("<PM>None"));
    // An ignored video's m_ViewSize is not written either.
    QCOMPARE(SizeOf(other->m_ViewSize), QSize(0, 0));
}

void TestVideoPage::viewEffect_data()
{
    QTest::addColumn<int>("effect");
    // The chapter video's ViewFilename filter, as its canvas sets it for the
    // effect; the page video's follows it.
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("picture"); // "view" stands for the view file
    QTest::addColumn<QSize>("size");

    // None shows no picture, so the size written back is 0x0.
    QTest::newRow("None") << 0 << int(FILTER_NONE) << "<PM>None" << QSize(0, 0);
    QTest::newRow("3dText") << 1 << int(FILTER_TEXT) << "<PM>3dText" << QSize(100, 50);
    QTest::newRow("3dScene") << 2 << int(FILTER_SCENES) << "<PM>3dScene" << QSize(100, 50);
    QTest::newRow("3dImage") << 3 << int(FILTER_IMAGES) << "<PM>3dImage" << QSize(100, 50);
    // 2dImage shows the view file itself at its own 30x20 size, written by the test below.
    QTest::newRow("2dImage") << 4 << int(FILTER_IMAGES) << "view" << QSize(30, 20);
    // An index past the entries leaves the filter and the picture alone.
    QTest::newRow("beyond the entries") << 7 << int(FILTER_NONE) << "<PM>3dText"
                                        << QSize(100, 50);
}

void TestVideoPage::viewEffect()
{
    QFETCH(int, effect);
    QFETCH(int, filter);
    QFETCH(QString, picture);
    QFETCH(QSize, size);

    // 30x20 matches the size expected in the 2dImage row.
    const QString view = WritePicture(m_Dir->path(), "view.png", 30, 20);
    CPageVideo page(SProjectOptions{}, QString{});
    auto chapter = MakeChapterVideo("Chapter 1");
    // The chapter starts on 3dText with FILTER_TEXT, the state checked after SltSetVideo below.
    chapter->m_ViewFilename->SetFile(view, FILTER_TEXT);
    chapter->m_ViewEffect->SetEntries(DefaultViewEffectEntries(), 1); // 3dText
    page.SltSetVideo(chapter.get());
    QCOMPARE(page.GetPicture()->m_Filename->m_Filename, QString("<PM>3dText"));
    QCOMPARE(page.GetVideo()->m_ViewFilename->m_Filter, FILTER_TEXT);

    // The effect and filter are written straight into the chapter video, as its canvas would, and
    // then copied by SltUpdateVideo.
    chapter->m_ViewEffect->m_Selected = effect;
    chapter->m_ViewFilename->m_Filter = TFileFilter(filter);
    page.SltUpdateVideo(chapter.get());

    CObjectVideo* video = page.GetVideo();
    QCOMPARE(video->m_ViewEffect->m_Selected, effect);
    // The whole entry list is copied along with the selected index.
    QCOMPARE(video->m_ViewEffect->m_Entries, DefaultViewEffectEntries());
    QCOMPARE(int(video->m_ViewFilename->m_Filter), filter);
    // The "view" row resolves to the path of the written view file.
    QCOMPARE(page.GetPicture()->m_Filename->m_Filename, picture == "view" ? view : picture);
    QCOMPARE(ItemOf(page.GetPicture())->Size(), size);
    // In every row the chapter's m_ViewSize tracks the size of the shown picture.
    QCOMPARE(SizeOf(chapter->m_ViewSize), size);
}

void TestVideoPage::viewFileOf2dImage()
{
    const QString first = WritePicture(m_Dir->path(), "first.png", 30, 20);
    const QString second = WritePicture(m_Dir->path(), "second.png", 12, 16);
    CPageVideo page(SProjectOptions{}, QString{});
    auto chapter = MakeChapterVideo("Chapter 1");
    // Index 4 selects 2dImage, so the view file itself becomes the picture.
    chapter->m_ViewEffect->SetEntries(DefaultViewEffectEntries(), 4);
    chapter->m_ViewFilename->SetFile(first, FILTER_IMAGES);
    page.SltSetVideo(chapter.get());
    QCOMPARE(page.GetPicture()->m_Filename->m_Filename, first);
    QCOMPARE(SizeOf(chapter->m_ViewSize), QSize(30, 20));

    chapter->m_ViewFilename->SetFile(second, FILTER_IMAGES);
    SetPropertyXY(chapter->m_ViewPosition, 100, 80);
    page.SltUpdateVideo(chapter.get());
    QCOMPARE(page.GetVideo()->m_ViewFilename->m_Filename, second);
    QCOMPARE(page.GetPicture()->m_Filename->m_Filename, second);
    // The rectangle combines the new view position 100,80 with the second file's 12x16 size.
    QCOMPARE(ItemOf(page.GetPicture())->CanvasRect(), QRect(100, 80, 12, 16));
    QCOMPARE(SizeOf(chapter->m_ViewSize), QSize(12, 16));
    QCOMPARE(PositionOf(page.GetVideo()->m_ViewPosition), QPoint(100, 80));

    // Under another effect a new view file is copied but not shown.
    chapter->m_ViewEffect->m_Selected = 1;
    // This first update switches the page to 3dText; the second one then copies the new file while
    // that effect holds, so the picture stays the built-in one.
    page.SltUpdateVideo(chapter.get());
    chapter->m_ViewFilename->SetFile(first, FILTER_TEXT);
    page.SltUpdateVideo(chapter.get());
    QCOMPARE(page.GetVideo()->m_ViewFilename->m_Filename, first);
    QCOMPARE(page.GetPicture()->m_Filename->m_Filename, QString("<PM>3dText"));
}

void TestVideoPage::timeStartTakesFrameAgain()
{
    const QString file = WriteVideo(m_Dir->path(), "clip.mp4");
    QVERIFY2(!file.isEmpty(), "ffmpeg could not write the test video");
    CPageVideo page(SProjectOptions{}, QString{});
    auto chapter = MakeChapterVideo("Chapter 1");
    chapter->m_Filename->SetFile(file, FILTER_VIDEOS);
    page.SltSetVideo(chapter.get());
    // The frame at time start 0, kept for comparison with the clamped time.
    const QImage first = ItemOf(page.GetVideo())->GetImage();

    // The page video's own range limits a copied time.
    page.GetVideo()->m_TimeStart->m_RangeOn = true;
    // With the range 0 to 1.5 on the page's own video, the copied 9.0 ends at the maximum 1.5, and
    // the page takes a new frame there.
    page.GetVideo()->m_TimeStart->m_Min = 0.0f;
    page.GetVideo()->m_TimeStart->m_Max = 1.5f;
    chapter->m_TimeStart->m_Value = 9.0f;
    page.SltUpdateVideo(chapter.get());
    QCOMPARE(page.GetVideo()->m_TimeStart->m_Value, 1.5f);
    const QImage later = ItemOf(page.GetVideo())->GetImage();
    QVERIFY(!later.isNull());
    QVERIFY(later != first); // the test pattern moves between frames
}

void TestVideoPage::resolutionChange()
{
    SProjectOptions options;
    options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, 40);
    CPageVideo page(options, QString());
    auto chapter = MakeChapterVideo("Chapter 1");
    page.SltSetVideo(chapter.get());
    // The picture is selected so the check below can show that the resolution change drops the
    // selection.
    page.SltSelect(&page, "Image", true);
    QSignalSpy unselect(&page, &CVisualObjectsEditor::UnselectAllObjectsList);

    // After this call the screen is selected again and the video fills 640x480. The back button is
    // anchored again at y = 480 - 40 - 5 = 435, and the options record the new height.
    page.SltChangeResolution(QSize(640, 480));

    QVERIFY(unselect.count() >= 1);
    QVERIFY(page.IsScreenSelected());
    QCOMPARE(page.CanvasWidth(), 640);
    QCOMPARE(SizeOf(page.GetVideo()->m_Size), QSize(640, 480));
    QCOMPARE(ItemOf(page.GetVideo())->Size(), QSize(640, 480));
    QCOMPARE(PositionOf(page.GetBackButton()->m_Position), QPoint(5, 480 - 40 - 5));
    QCOMPARE(ItemOf(page.GetBackButton())->CanvasRect().topLeft(), QPoint(5, 435));
    QCOMPARE(page.GetOptions().SizeHeight, 480);

    // A later video fills the new screen.
    page.SltSetVideo(chapter.get());
    QCOMPARE(SizeOf(page.GetVideo()->m_Size), QSize(640, 480));
}

void TestVideoPage::backButtonPictures()
{
    CPageVideo page(SProjectOptions{}, QString{});
    const QString back = WritePicture(m_Dir->path(), "back.png", 10, 12);
    // The button takes the normal picture's 10x12 size, so y = 288 - 12 - 5 = 271; the over and
    // click names are stored as given.
    page.SltChangeBackButton(back, "o", "c");
    QCOMPARE(PositionOf(page.GetBackButton()->m_Position), QPoint(5, 288 - 12 - 5));
    QCOMPARE(ItemOf(page.GetBackButton())->CanvasRect(), QRect(5, 271, 10, 12));
    QCOMPARE(page.GetBackButton()->m_Click->m_Filename, QString("c"));
    QCOMPARE(page.GetOptions().BackNormal, back);
    QVERIFY(page.IsScreenSelected());
}

void TestVideoPage::backButtonDoubleClick()
{
    CPageVideo page(SProjectOptions{}, QString{});
    // The page must be shown and exposed so mapFromScene and the mouse event land on the real
    // viewport.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy general(&page, &CPage::ShowOptionsGeneral);
    QSignalSpy doubleClick(&page, &CVisualObjectsEditor::DoubleClick);
    const QPoint point = page.mapFromScene(
            QPointF(ItemOf(page.GetBackButton())->CanvasRect().center()));
    // The button is double-clicked through a mouse event and through the slot. Neither way opens
    // the general options, and no DoubleClick signal names the back button.
    QTest::mouseDClick(page.viewport(), Qt::LeftButton, {}, point);
    page.SltDoubleClick(page.GetBackButton());
    QCOMPARE(general.count(), 0);
    for (const QList<QVariant>& call : doubleClick)
        QVERIFY(call.at(0).value<CObject*>() != page.GetBackButton());
}

void TestVideoPage::followsChapterVideos()
{
    // The chapters page, one video page and the relays of the pages manager
    // between them.
    const QString file = WriteVideo(m_Dir->path(), "clip.mp4");
    QVERIFY2(!file.isEmpty(), "ffmpeg could not write the test video");
    CPageChapters chapters(SProjectOptions(), nullptr, m_Dir->path());
    SChapter first;
    first.Name = "Intro";
    first.Filename = file;
    first.ViewEffect = 1;
    first.ViewX = 20;
    first.ViewY = 25;
    // The second chapter copies the first one, file and view position included, and changes only
    // its name and its effect, 2 for 3dScene.
    SChapter second = first;
    second.Name = "Second";
    second.ViewEffect = 2;
    *chapters.GetChaptersList() = {first, second};
    // The list is replaced in place, then SltUpdateChapters(nullptr) rebuilds the chapter videos
    // from it.
    chapters.SltUpdateChapters(nullptr);
    QCOMPARE(chapters.GetChapterCount(), 2);
    chapters.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chapters));

    // Created on the first ShowPageVideo with the chapters page's options, and reset on
    // KillPageVideo.
    std::unique_ptr<CPageVideo> videoPage;
    connect(&chapters, &CPage::ShowPageVideo, this, [&]() {
        if (!videoPage)
            videoPage = std::make_unique<CPageVideo>(chapters.GetOptions(), m_Dir->path());
    });
    // The relays do nothing while no video page exists.
    connect(&chapters, &CPage::SetVideo, this, [&](CObjectVideo* video) {
        if (videoPage)
            videoPage->SltSetVideo(video);
    });
    connect(&chapters, &CVisualObjectsEditor::UpdateVideo, this, [&](CObjectVideo* video) {
        if (videoPage)
            videoPage->SltUpdateVideo(video);
    });
    connect(&chapters, &CPage::KillPageVideo, this, [&]() { videoPage.reset(); });

    // A double click on the second chapter video opens it on the video page.
    CObjectVideo* target = chapters.GetChapterVideo(1);
    // QTest's double click on a widget sends no press first; a real one does.
    const QPoint targetPoint = chapters.mapFromScene(QPointF(ItemOf(target)->CanvasRect().center()));
    QTest::mouseClick(chapters.viewport(), Qt::LeftButton, {}, targetPoint);
    QTest::mouseDClick(chapters.viewport(), Qt::LeftButton, {}, targetPoint);
    QVERIFY(videoPage);
    // Chapter videos are named by their position, "Chapter 2" for index 1, not by SChapter::Name.
    QCOMPARE(videoPage->GetEditedVideoName(), QString("Chapter 2"));
    QCOMPARE(videoPage->GetVideo()->m_Filename->m_Filename, file);
    QCOMPARE(videoPage->GetPicture()->m_Filename->m_Filename, QString("<PM>3dScene"));
    // The view position 20,25 comes from the SChapter, and the 3dScene picture's 100x50 size is
    // written back into the target.
    QCOMPARE(ItemOf(videoPage->GetPicture())->CanvasRect(), QRect(20, 25, 100, 50));
    QCOMPARE(SizeOf(target->m_ViewSize), QSize(100, 50));
    // The first click of the pair selected the target on the chapters page.
    QVERIFY(chapters.IsObjectSelected(target));

    // Dragging the picture on the video page sets the chapter video's view
    // position; its next rebuild brings the position back.
    connect(videoPage.get(), &CVisualObjectsEditor::UpdateViewPosition, &chapters,
            &CPageChapters::SltUpdateViewPosition);
    videoPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(videoPage.get()));
    // The drag moves by 30,40, so the picture goes from 20,25 to 50,65, and the chapter video gets
    // the same position.
    DragCanvas(*videoPage, QPoint(30, 30), QPoint(60, 70));
    QCOMPARE(PositionOf(target->m_ViewPosition), QPoint(50, 65));
    QCOMPARE(PositionOf(videoPage->GetPicture()->m_Position), QPoint(50, 65));

    // A change of the chapter video in the property sheet reaches the page
    // through the canvas' UpdateVideo.
    target->m_ViewEffect->m_Selected = 3;
    // m_Changed marks the effect as edited, so SltUpdateObject passes the change on through
    // UpdateVideo.
    target->m_ViewEffect->m_Changed = true;
    chapters.SltUpdateObject(&chapters);
    QCOMPARE(videoPage->GetPicture()->m_Filename->m_Filename, QString("<PM>3dImage"));
    QCOMPARE(videoPage->GetVideo()->m_ViewFilename->m_Filter, FILTER_IMAGES);
    // The new effect's picture keeps the dragged position 50,65.
    QCOMPARE(ItemOf(videoPage->GetPicture())->CanvasRect(), QRect(50, 65, 100, 50));

    // Any chapter video rebuilt while the page is open is followed.
    CObjectVideo* other = chapters.GetChapterVideo(0);
    other->m_ViewEffect->m_Changed = true;
    // Refreshing chapter 1, which is not the edited video, switches the page to it; effect 1 gives
    // the 3dText picture.
    chapters.RefreshObject(other);
    QCOMPARE(videoPage->GetEditedVideoName(), QString("Chapter 1"));
    QCOMPARE(videoPage->GetPicture()->m_Filename->m_Filename, QString("<PM>3dText"));

    // Taking over edited chapters closes the video page first.
    chapters.SltUpdateChapters(nullptr);
    // A null videoPage shows that KillPageVideo was emitted and relayed during the update.
    QVERIFY(!videoPage);
}

// QTEST_MAIN supplies main and the application object, and the moc include provides the
// meta-object that the test slots need.
QTEST_MAIN(TestVideoPage)
#include "tst_videopage.moc"
