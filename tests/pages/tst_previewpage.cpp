/*
 * Exercises the preview page editor, CPagePreview, through its slots, signals and XML output,
 * starting either from project options or from a parsed page element. Each test builds its own
 * page with MakePreview and writes any pictures or videos it needs into a temporary directory that
 * init recreates before every test. Most checks follow the page's own video as the driver of the
 * shown picture: its view effect, view file and view position decide what the picture shows, where
 * it sits and how big it is, while videos of other roles leave it alone. Signals that the objects
 * manager and pages manager would relay are either spied on with QSignalSpy or connected straight
 * back to the page.
 */
#include "PageTestSupport.h"
#include "VideoTestSupport.h"

#include "canvas/CBuiltinPictures.h"
#include "document/CObjects.h"
#include "pages/CPagePreview.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace PageTest;
using namespace VideoTest;

namespace {

using TPage = std::unique_ptr<CPagePreview>;

// Builds a preview page owned by the caller; a null element gives a fresh page built from the
// options, and an empty project directory is passed through unchanged.
TPage MakePreview(const SProjectOptions& options = SProjectOptions(),
                  QDomElement* element = nullptr, const QString& projectDir = QString())
{
    return std::make_unique<CPagePreview>(options, element, projectDir);
}

// Reduces a position property to a QPoint, so one QCOMPARE checks both coordinates.
QPoint PositionOf(const CObjectPropertyPosition2D* position)
{
    return QPoint(position->m_X, position->m_Y);
}

QSize SizeOf(const CObjectPropertySize2D* size)
{
    return QSize(size->m_Width, size->m_Height);
}

// What the objects manager is sent: names and kinds, in order.
QStringList ListedObjects(CPagePreview& page)
{
    // The spy is attached before the update, so it records each AddObjectToList the page emits
    // during that call.
    QSignalSpy add(&page, &CVisualObjectsEditor::AddObjectToList);
    // The page's own title is passed; newPage shows that a different title sends nothing.
    page.SltUpdateObjectsList(page.GetTitle());
    QStringList rows;
    // Argument 1 of each emission is the object's name and argument 2 its TObjectType, which gives
    // rows such as "Video/5".
    for (const QList<QVariant>& row : add)
        rows << row.at(1).toString() + QLatin1Char('/')
                        + QString::number(int(row.at(2).value<TObjectType>()));
    return rows;
}

} // namespace

// Every slot below makes its own page; only the temporary directory is shared state, and init
// replaces it for each test.
class TestPreviewPage : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void newPage();
    void loadedElement();
    void elementInBothForms();
    void projectRoundTrip();
    // QtTest runs each test that has a _data partner once per row that the partner adds.
    void propertiesList_data();
    void propertiesList();
    void followsOwnVideo_data();
    void followsOwnVideo();
    void otherRolesIgnored_data();
    void otherRolesIgnored();
    void viewPositionFromDrag();
    void resolutionChange();
    void backButton();
    void refresh();
    void doubleClicks();

private:
    // Replaced by init before each test, so files written by one test never reach another;
    // dropping the old pointer removes its directory.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestPreviewPage::init()
{
    // init runs before every test function and before every data row.
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void TestPreviewPage::newPage()
{
    SProjectOptions options;
    // The back picture is 30x40, so the button sits at y = 288 - 40 - 5 = 243 on the default
    // 352x288 canvas.
    options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, 40);
    // Only the name is needed here: the test checks that it is copied to the button's click
    // property, so no file is written.
    options.BackClick = "click.png";
    auto page = MakePreview(options, nullptr, m_Dir->path());

    QCOMPARE(page->GetName(), QString("PreviewPage"));
    QCOMPARE(page->GetTitle(), QString("Preview"));
    QCOMPARE(page->GetVideoName(), QString("Video"));
    QVERIFY(page->GetScreen()->IsLocked());

    CObjectVideo* video = page->GetVideo();
    QCOMPARE(video->GetName(), QString("Video"));
    // Role 3 marks the page's own video; otherRolesIgnored checks that videos with roles 1 and 2
    // do not drive the picture.
    QCOMPARE(video->GetRole(), 3);
    QCOMPARE(video->GetMode(), 2);
    // Z order is fixed: video 0, picture 1, back button 2.
    QCOMPARE(video->GetZ(), 0);
    QVERIFY(!video->IsPreviewFrame());
    QVERIFY(video->IsPositionLocked());
    // The video fills the whole default canvas.
    QCOMPARE(SizeOf(video->m_Size), QSize(352, 288));
    QCOMPARE(ItemOf(video)->CanvasRect(), QRect(0, 0, 352, 288));

    CObjectImage* picture = page->GetPicture();
    QCOMPARE(picture->GetName(), QString("Image"));
    QCOMPARE(picture->GetZ(), 1);
    QVERIFY(picture->IsSimple());
    QVERIFY(!picture->IsPositionLocked());
    // The picture starts with the built-in name that matches effect 0 and an empty item, until the
    // video's view effect says otherwise.
    QCOMPARE(picture->m_Filename->m_Filename, QString("<PM>None"));
    QCOMPARE(ItemOf(picture)->Size(), QSize(0, 0));

    QCOMPARE(page->GetCompositing()->GetName(), QString("Compositing"));

    CObjectButton* back = page->GetBackButton();
    QCOMPARE(back->GetName(), QString("BackButton"));
    QCOMPARE(back->GetZ(), 2);
    QVERIFY(back->IsLocked());
    QVERIFY(!back->m_Order->m_Shown);
    QCOMPARE(back->m_Click->m_Filename, QString("click.png"));
    QCOMPARE(PositionOf(back->m_Position), QPoint(5, 243));
    QCOMPARE(ItemOf(back)->CanvasRect(), QRect(5, 243, 30, 40));

    // Every canvas item takes part in hit testing, the locked ones included.
    for (CCanvasObjectItem* item : page->GetItems())
        QVERIFY(item->GetHitTestFlag());
    // The objects manager puts each row on top: the screen ends on top.
    QCOMPARE(ListedObjects(*page), QStringList({"Compositing/7", "Image/6", "Video/5",
                                                "BackButton/2", "Screen/1"}));
    // A title that is not the page's own clears nothing.
    QSignalSpy clear(page.get(), &CVisualObjectsEditor::ClearObjectsList);
    page->SltUpdateObjectsList("Preview (2)");
    QCOMPARE(clear.count(), 0);
}

void TestPreviewPage::loadedElement()
{
    // Later children of a tag win (the earlier ones are dropped, not leaked),
    // other tags are ignored, a comment does not end the walk; the video keeps
    // its saved properties except Size, and the picture is placed at its view
    // position.
    QDomDocument holder;
    // The saved Size of 10x10 is expected to be replaced by the canvas size of 352x288, and the
    // stray ObjectImage child must not name the picture.
    QVERIFY(holder.setContent(QString(
            "<PagePreview Name='P'>"
            " <ObjectScreen Name='Back' ID='Screen'/>"
            " <ObjectVideo Name='Old' ID='Video'/>"
            " <ObjectImage Name='Stray' ID='Image'/>"
            " <!-- by hand -->"
            " <ObjectVideo Name='Trailer' ID='Video'>"
            "  <ObjectPropertySize2D Name='Size' Width='10' Height='10'/>"
            "  <ObjectPropertyFloat Name='TimeStart' Value='1.25'/>"
            "  <ObjectPropertyPosition2D Name='ViewPosition' X='60' Y='70'/>"
            "  <ObjectPropertySelect Name='ViewEffect' Entries='None,3dText,3dScene,3dImage,2dImage' Selected='2'/>"
            " </ObjectVideo>"
            " <ObjectButton Name='Return' ID='ButtonBack'/>"
            " <ObjectCompositing Name='Frame' ID='Compositing'/>"
            "</PagePreview>")));
    QDomElement element = holder.documentElement();
    // No project directory is given, so stored file names are used as they stand.
    auto page = MakePreview(SProjectOptions(), &element);

    QCOMPARE(page->GetScreen()->GetName(), QString("Back"));
    CObjectVideo* video = page->GetVideo();
    QCOMPARE(video->GetName(), QString("Trailer"));
    QCOMPARE(page->GetVideoName(), QString("Trailer"));
    QCOMPARE(video->m_TimeStart->m_Value, 1.25f);
    QCOMPARE(video->m_ViewEffect->m_Selected, 2);
    QCOMPARE(SizeOf(video->m_Size), QSize(352, 288));
    QCOMPARE(page->GetBackButton()->GetName(), QString("Return"));
    QCOMPARE(page->GetCompositing()->GetName(), QString("Frame"));
    // The picture keeps its default name: it is built from the video, not read from an ObjectImage
    // child.
    QCOMPARE(page->GetPicture()->GetName(), QString("Image"));
    QCOMPARE(page->GetPicture()->m_Filename->m_Filename, QString("<PM>None"));
    // ViewPosition 60,70 of the last video element places the picture.
    QCOMPARE(PositionOf(page->GetPicture()->m_Position), QPoint(60, 70));
    QCOMPARE(ItemOf(page->GetPicture())->CanvasRect().topLeft(), QPoint(60, 70));
    // Five items, one per object, even though the element repeats the video tag.
    QCOMPARE(page->GetItems().size(), 5);
}

void TestPreviewPage::elementInBothForms()
{
    auto page = MakePreview(SProjectOptions(), nullptr, m_Dir->path());
    // The file lies under the project directory, so the project form can write it as a relative
    // path.
    page->GetVideo()->m_Filename->SetFilename(m_Dir->path() + "/media/trailer.mp4");
    page->GetVideo()->m_ViewText->m_Caption = "Look";

    QDomDocument doc;
    // Both forms come from the same document; only the project form is read back from text, as a
    // saved file would be.
    for (bool forScript : {false, true}) {
        QDomDocument holder;
        const QDomElement written = page->ToXML(&doc, "Preview", forScript, m_Dir->path());
        // The script form's attribute names are not XML names: read as a tree.
        const QDomElement element = forScript ? written : Reparse(written, holder);
        QCOMPARE(element.tagName(), QString("PagePreview"));
        // The page element carries only its Name attribute.
        QCOMPARE(Attributes(element), (QMap<QString, QString>{{"Name", "Preview"}}));
        // The picture is not written: loading builds it again from the video's view properties, as
        // loadedElement shows.
        QCOMPARE(ChildSummary(element),
                 QStringList({"ObjectScreen#Screen", "ObjectVideo#Video",
                              "ObjectCompositing#Compositing", "ObjectButton#ButtonBack"}));
        const QDomElement video = element.firstChildElement("ObjectVideo");
        QCOMPARE(video.attribute("Name"), QString("Video"));
        const QDomElement file = PropertyElement(video, "Filename");
        const QDomElement size = PropertyElement(video, "Size");
        if (!forScript) {
            // Project form: the path is relative to the project directory, and attributes keep
            // their plain names.
            QCOMPARE(file.attribute("Filename"), QString("media/trailer.mp4"));
            QCOMPARE(size.attribute("Width"), QString("352"));
            QCOMPARE(PropertyElement(video, "ViewText").attribute("Caption"), QString("Look"));
        } else {
            // Script form: string attributes take a "$" suffix and a quoted absolute path, numbers
            // take "%".
            QCOMPARE(file.attribute("Filename$"), "\"" + m_Dir->path() + "/media/trailer.mp4\"");
            QCOMPARE(size.attribute("Width%"), QString("352"));
        }
    }
}

void TestPreviewPage::projectRoundTrip()
{
    // WriteVideo returns an empty string when ffmpeg cannot produce the clip.
    const QString clip = WriteVideo(m_Dir->path(), "clip.mp4");
    QVERIFY2(!clip.isEmpty(), "ffmpeg could not write the test video");
    auto first = MakePreview(SProjectOptions(), nullptr, m_Dir->path());
    CObjectVideo* video = first->GetVideo();
    video->m_Filename->SetFilename(clip);
    video->m_TimeStart->m_Value = 0.5f;
    video->m_PreviewEnd->m_Value = 1.5f;
    // Keeps the existing entries and selects entry 4, so the picture shows the view file.
    video->m_ViewEffect->SetEntries(video->m_ViewEffect->m_Entries, 4);
    // A 16x8 picture serves as the view file.
    video->m_ViewFilename->SetFilename(WritePicture(m_Dir->path(), "v.png", 16, 8));
    SetPropertyXY(video->m_ViewPosition, 33, 44);
    first->GetCompositing()->SetName("Frame");
    SetPropertyRGB(first->GetScreen()->m_BkgColor, 1, 2, 3);

    QDomDocument doc;
    QDomDocument holder;
    // Saved in project form and parsed back as text, then used to build a second page in the same
    // directory.
    QDomElement saved = Reparse(first->ToXML(&doc, "Preview", false, m_Dir->path()), holder);
    QVERIFY(!saved.isNull());
    auto second = MakePreview(SProjectOptions(), &saved, m_Dir->path());

    QCOMPARE(second->GetVideo()->m_Filename->m_Filename, clip);
    QCOMPARE(second->GetCompositing()->GetName(), QString("Frame"));
    // The rebuilt picture stands at the video's saved view position of 33,44.
    QCOMPARE(PositionOf(second->GetPicture()->m_Position), QPoint(33, 44));
    // The loaded video shows its frame at TimeStart.
    QVERIFY(!ItemOf(second->GetVideo())->GetImage().isNull());
    // The video item keeps the canvas size, whatever the clip's frame.
    QCOMPARE(ItemOf(second->GetVideo())->Size(), QSize(352, 288));
    // Canonical puts both trees in a comparable form, so any property lost on the round trip shows
    // up in either form.
    for (bool forScript : {false, true}) {
        QDomDocument a;
        QDomDocument b;
        QCOMPARE(Canonical(second->ToXML(&a, "Preview", forScript, m_Dir->path())),
                 Canonical(first->ToXML(&b, "Preview", forScript, m_Dir->path())));
    }
}

// Number of AddPropertyToList emissions expected when only the given object is selected.
void TestPreviewPage::propertiesList_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("rows");
    QTest::newRow("video, preview list") << "Video" << 9;
    QTest::newRow("picture, simple") << "Image" << 1;
    QTest::newRow("compositing") << "Compositing" << 3;
    QTest::newRow("screen") << "Screen" << 4;
}

void TestPreviewPage::propertiesList()
{
    QFETCH(QString, object);
    QFETCH(int, rows);
    auto page = MakePreview();
    // Only the named object stays selected, so the count is for that object alone.
    page->UnselectAll();
    page->SltSelect(page.get(), object, true);
    QSignalSpy clear(page.get(), &CVisualObjectsEditor::ClearPropertiesList);
    QSignalSpy add(page.get(), &CVisualObjectsEditor::AddPropertyToList);
    // Another page's title must not clear the list.
    page->SltUpdateObjectsProperties("Other");
    QCOMPARE(clear.count(), 0);
    // The page's own title gives one clear followed by one add per property.
    page->SltUpdateObjectsProperties(page->GetTitle());
    QCOMPARE(clear.count(), 1);
    QCOMPARE(add.count(), rows);
}

// The effect is an index into the video's ViewEffect entries
// "None,3dText,3dScene,3dImage,2dImage".
void TestPreviewPage::followsOwnVideo_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<QString>("picture"); // "view" stands for the view file
    QTest::addColumn<QSize>("size");

    QTest::newRow("None") << 0 << "<PM>None" << QSize(0, 0);
    // Effects 1 to 3 show a built-in picture, 100x50 each.
    QTest::newRow("3dText") << 1 << "<PM>3dText" << QSize(100, 50);
    QTest::newRow("3dScene") << 2 << "<PM>3dScene" << QSize(100, 50);
    QTest::newRow("3dImage") << 3 << "<PM>3dImage" << QSize(100, 50);
    // Effect 4 shows the view file at its own size of 24x18.
    QTest::newRow("2dImage") << 4 << "view" << QSize(24, 18);
    // Past the entries the picture stays what it was.
    QTest::newRow("beyond the entries") << 9 << "<PM>None" << QSize(0, 0);
}

void TestPreviewPage::followsOwnVideo()
{
    QFETCH(int, effect);
    QFETCH(QString, picture);
    QFETCH(QSize, size);

    // Written once per row; the "view" rows expect this path and size.
    const QString view = WritePicture(m_Dir->path(), "view.png", 24, 18);
    auto page = MakePreview();
    // The pages manager relays every canvas' UpdateVideo to every page.
    connect(page.get(), &CVisualObjectsEditor::UpdateVideo, page.get(),
            &CPage::SltUpdateVideo);
    // Following a change asks the property sheet to read the values again
    // once the video has taken over the picture's size: the last request
    // must see the final size.
    CObjectVideo* video = page->GetVideo();
    // Records the video's view size at each UpdateObjectProperties, in the order they arrive.
    QList<QSize> shownSizes;
    connect(page.get(), &CVisualObjectsEditor::UpdateObjectProperties, this,
            [&]() { shownSizes << SizeOf(video->m_ViewSize); });

    // The author picks the effect (and the view file) in the property sheet.
    page->UnselectAll();
    page->SltSelect(page.get(), "Video", true);
    // Each property is set and flagged as changed, as an edit in the property sheet would leave
    // it, so SltUpdateObject sees all three.
    video->m_ViewFilename->SetFilename(view);
    video->m_ViewFilename->m_Changed = true;
    video->m_ViewEffect->m_Selected = effect;
    video->m_ViewEffect->m_Changed = true;
    SetPropertyXY(video->m_ViewPosition, 150, 120);
    video->m_ViewPosition->m_Changed = true;
    // Applies the flagged changes; with the connection above, any UpdateVideo it emits comes back
    // to this page's SltUpdateVideo.
    page->SltUpdateObject(page.get());

    CObjectImage* shown = page->GetPicture();
    // The "view" row resolves to the path written above; the others compare built-in names.
    QCOMPARE(shown->m_Filename->m_Filename, picture == "view" ? view : picture);
    // The picture item moves to the view position and takes the size that the effect gives.
    QCOMPARE(ItemOf(shown)->CanvasRect(), QRect(QPoint(150, 120), size));
    QCOMPARE(PositionOf(shown->m_Position), QPoint(150, 120));
    // The video's view size mirrors the picture's size.
    QCOMPARE(SizeOf(video->m_ViewSize), size);
    QVERIFY(!shownSizes.isEmpty());
    QCOMPARE(shownSizes.last(), size);

    // A view size that went astray is put right and shown again.
    shownSizes.clear();
    // Width 1 matches none of the expected sizes, so only a rewrite by SltUpdateVideo can make the
    // last shown size correct.
    video->m_ViewSize->m_Width = 1;
    page->SltUpdateVideo(video);
    QVERIFY(!shownSizes.isEmpty());
    QCOMPARE(shownSizes.last(), size);
}

void TestPreviewPage::otherRolesIgnored_data()
{
    QTest::addColumn<int>("role");
    QTest::newRow("chapter video") << 1;
    QTest::newRow("video page copy") << 2;
}

void TestPreviewPage::otherRolesIgnored()
{
    QFETCH(int, role);
    auto page = MakePreview();
    // A free-standing video that shares the page video's name, so only its role sets it apart.
    CObjectVideo other("Video", nullptr, QString());
    other.SetRole(role);
    other.m_ViewEffect->m_Selected = 1;
    SetPropertyXY(other.m_ViewPosition, 10, 10);
    QSignalSpy properties(page.get(), &CVisualObjectsEditor::UpdateObjectProperties);
    page->SltUpdateVideo(&other);
    QCOMPARE(page->GetPicture()->m_Filename->m_Filename, QString("<PM>None"));
    QCOMPARE(PositionOf(page->GetPicture()->m_Position), QPoint(0, 0));
    // The other video's view size stays unset.
    QCOMPARE(SizeOf(other.m_ViewSize), QSize(0, 0));
    // No property refresh is asked for.
    QCOMPARE(properties.count(), 0);
    // A null video must be accepted; the call only has to return.
    page->SltUpdateVideo(nullptr);
}

void TestPreviewPage::viewPositionFromDrag()
{
    auto page = MakePreview();
    CObjectVideo* video = page->GetVideo();
    video->m_ViewEffect->m_Selected = 1;
    // Effect 1 gives the 100x50 built-in picture at the origin.
    page->SltUpdateVideo(video);
    QCOMPARE(ItemOf(page->GetPicture())->CanvasRect(), QRect(0, 0, 100, 50));

    // Another video's name changes nothing; the video's name changes only the
    // stored position.
    page->SltUpdateViewPosition("Other", SCoord2D(7, 8));
    QCOMPARE(PositionOf(video->m_ViewPosition), QPoint(0, 0));
    page->SltUpdateViewPosition("Video", SCoord2D(7, 8));
    QCOMPARE(PositionOf(video->m_ViewPosition), QPoint(7, 8));
    // Storing the dragged position leaves the changed flag clear, so it is not treated as a sheet
    // edit.
    QVERIFY(!video->m_ViewPosition->m_Changed);
    // Only the stored position changes; the picture stays where it was.
    QCOMPARE(ItemOf(page->GetPicture())->CanvasRect().topLeft(), QPoint(0, 0));

    // A drag of the picture reaches the video through the pages manager.
    connect(page.get(), &CVisualObjectsEditor::UpdateViewPosition, page.get(),
            &CPage::SltUpdateViewPosition);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // The drag moves the picture by 50,30 from the origin; the page's UpdateViewPosition reaches
    // its own slot, which stores the same point in the video.
    DragCanvas(*page, QPoint(20, 20), QPoint(70, 50));
    QCOMPARE(PositionOf(page->GetPicture()->m_Position), QPoint(50, 30));
    QCOMPARE(PositionOf(video->m_ViewPosition), QPoint(50, 30));
    // The video itself does not move: its position is locked.
    DragCanvas(*page, QPoint(300, 250), QPoint(320, 260));
    QCOMPARE(PositionOf(video->m_Position), QPoint(0, 0));
}

void TestPreviewPage::resolutionChange()
{
    SProjectOptions options;
    options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, 40);
    auto page = MakePreview(options);
    page->SltSelect(page.get(), "Video", true);
    QSignalSpy unselect(page.get(), &CVisualObjectsEditor::UnselectAllObjectsList);

    // The resolution change drops the video's selection and leaves the screen selected.
    page->SltChangeResolution(QSize(640, 480));

    QVERIFY(unselect.count() >= 1);
    QVERIFY(page->IsScreenSelected());
    QCOMPARE(page->CanvasWidth(), 640);
    QCOMPARE(SizeOf(page->GetVideo()->m_Size), QSize(640, 480));
    QCOMPARE(ItemOf(page->GetVideo())->CanvasRect(), QRect(0, 0, 640, 480));
    // 480 - 40 - 5 = 435: the button keeps its 5 pixel gap from the new bottom edge.
    QCOMPARE(PositionOf(page->GetBackButton()->m_Position), QPoint(5, 435));
    QCOMPARE(ItemOf(page->GetBackButton())->CanvasRect().topLeft(), QPoint(5, 435));
}

void TestPreviewPage::backButton()
{
    auto page = MakePreview();
    const QString back = WritePicture(m_Dir->path(), "back.png", 20, 10);
    // Only the normal picture has to exist; the over and click names are stored as given.
    page->SltChangeBackButton(back, "o", "c");
    // 288 - 10 - 5 = 273 for the 10 high picture.
    QCOMPARE(PositionOf(page->GetBackButton()->m_Position), QPoint(5, 273));
    QCOMPARE(ItemOf(page->GetBackButton())->CanvasRect(), QRect(5, 273, 20, 10));
    QCOMPARE(page->GetOptions().BackOver, QString("o"));
    QVERIFY(page->GetBackButton()->IsLocked());
}

void TestPreviewPage::refresh()
{
    const QString back = WritePicture(m_Dir->path(), "back.png", 20, 10);
    SProjectOptions options;
    options.BackNormal = back;
    const QString clip = WriteVideo(m_Dir->path(), "clip.mp4");
    QVERIFY2(!clip.isEmpty(), "ffmpeg could not write the test video");
    // Each page loads the clip: flagging the file as changed and refreshing the video makes it
    // read its frame.
    const auto makePage = [&]() {
        auto page = MakePreview(options);
        page->GetVideo()->m_Filename->SetFilename(clip);
        page->GetVideo()->m_Filename->m_Changed = true;
        page->RefreshObject(page->GetVideo());
        return page;
    };
    auto page = makePage();
    const QImage frame = ItemOf(page->GetVideo())->GetImage();
    QVERIFY(!frame.isNull());

    // The refresh reads the changed files again: the back button's picture
    // and the video, whose frame is the one a new page takes from it.
    QVERIFY(!WritePicture(m_Dir->path(), "back.png", 20, 30).isEmpty());
    QVERIFY(!WriteVideo(m_Dir->path(), "clip.mp4", 2.0, "smptebars").isEmpty());
    page->SltRefresh();
    QVERIFY(page->IsScreenSelected());
    // 288 - 30 - 5 = 253 for the taller picture.
    QCOMPARE(ItemOf(page->GetBackButton())->CanvasRect(), QRect(5, 253, 20, 30));
    QCOMPARE(PositionOf(page->GetBackButton()->m_Position), QPoint(5, 253));
    const QImage refreshed = ItemOf(page->GetVideo())->GetImage();
    QVERIFY(refreshed != frame);
    // A fresh page built from the rewritten clip shows the same frame, so the refresh read the
    // file again rather than keeping the old frame.
    QCOMPARE(refreshed, ItemOf(makePage()->GetVideo())->GetImage());
}

void TestPreviewPage::doubleClicks()
{
    auto page = MakePreview();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QSignalSpy general(page.get(), &CPage::ShowOptionsGeneral);
    // Each entry pairs an object with the number of ShowOptionsGeneral signals expected after a
    // double click on it.
    const QList<QPair<CObject*, int>> cases = {{page->GetVideo(), 0},
                                               {page->GetBackButton(), 1}};
    for (const auto& entry : cases) {
        general.clear();
        // The item's centre on the canvas is mapped to viewport coordinates for the mouse events.
        const QPoint point =
                page->mapFromScene(QPointF(ItemOf(entry.first)->CanvasRect().center()));
        // A single click comes first, as a user's would, then the double click.
        QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(page->viewport(), Qt::LeftButton, {}, point);
        QCOMPARE(general.count(), entry.second);
    }
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPreviewPage)
#include "tst_previewpage.moc"
