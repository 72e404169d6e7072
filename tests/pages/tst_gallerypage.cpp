/*
 * Checks a gallery page that lays pictures and their captions on a grid of cells over the screen,
 * shows one grid page of columns × rows pictures at a time with previous, next and back buttons,
 * and writes itself to XML and reads itself back. Each test builds a page with MakeGallery, either
 * new or read from a parsed gallery element, drives its slots, and checks the objects, their
 * canvas items and the signals caught by QSignalSpy. The expected grids fit one rule: a cell is
 * 60% of the screen side divided by the column or row count, rounded down, and each gap gets an
 * equal share of what is left. init runs before every test and gives it an empty temporary
 * directory to hold the pictures and to act as the project directory.
 */
#include "PageTestSupport.h"

#include "canvas/CCanvasObjectItem.h"
#include "document/CObjects.h"
#include "pages/CPageGallery.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace PageTest;

namespace {

using TPage = std::unique_ptr<CPageGallery>;

// Builds a gallery page. A null element makes a new page with its default objects; otherwise the
// page is read from the element, and relative file names in it are taken against projectDir
// (loadedPicturesRenumbered expects 'one.png' to become the file in the temporary directory).
TPage MakeGallery(const SProjectOptions& options = SProjectOptions(),
                  QDomElement* element = nullptr, const QString& projectDir = QString())
{
    return std::make_unique<CPageGallery>(options, element, projectDir);
}

QPoint PositionOf(const CObject* object)
{
    // A missing or differently typed "Position" property gives (-1, -1), a point that no expected
    // cell or button position uses, so the comparison fails instead of crashing.
    const auto* position = dynamic_cast<const CObjectPropertyPosition2D*>(
            object->GetPropertyByKey("Position"));
    return position ? QPoint(position->m_X, position->m_Y) : QPoint(-1, -1);
}

QSize SizeOf(const CObject* object)
{
    // A missing "Size" property gives (-1, -1) in the same way, and no expected cell has that
    // size.
    const auto* size =
            dynamic_cast<const CObjectPropertySize2D*>(object->GetPropertyByKey("Size"));
    return size ? QSize(size->m_Width, size->m_Height) : QSize(-1, -1);
}

// Which pictures (numbered from 1) the canvas shows; their captions must agree.
QList<int> ShownImages(const CPageGallery& page)
{
    QList<int> shown;
    for (int i = 0; i < page.GetImageCount(); ++i) {
        const bool visible = page.GetImage(i)->IsVisible();
        // Returns {-1} as soon as a picture, its canvas item, its caption or the caption's item
        // disagree about visibility. That list matches no list of picture numbers, so a
        // half-hidden pair fails every comparison.
        if (visible != ItemOf(page.GetImage(i))->isVisible()
            || visible != page.GetCaption(i)->IsVisible()
            || visible != ItemOf(page.GetCaption(i))->isVisible())
            return {-1};
        if (visible)
            shown << i + 1;
    }
    return shown;
}

// Selects one object alone, as a plain click in the objects list does.
void SelectOnly(CPageGallery& page, const QString& name)
{
    // SltSelect with true adds to the selection (removeImage selects two pictures this way), so
    // the selection is cleared first.
    page.UnselectAll();
    page.SltSelect(&page, name, true);
}

void AddImages(CPageGallery& page, int count)
{
    for (int i = 0; i < count; ++i)
        page.SltAddImage();
}

// A gallery element as a file holds it, with the given compositing layout
// (none when empty) and pictures.
QString GalleryXml(const QString& layout, const QStringList& images)
{
    // The picture strings are pasted into the tag without escaping. A string may therefore close
    // its element and open more; loadedPicturesRenumbered builds three pictures from two strings
    // this way.
    QString xml = "<PageGallery Name='G'>";
    if (!layout.isEmpty())
        xml += "<ObjectCompositing Name='Frame' ID='Compositing'>"
               "<ObjectPropertySize2D Name='Layout' " + layout + "/></ObjectCompositing>";
    for (const QString& image : images)
        xml += "<ObjectImage ID='ImagesX' " + image + "/>";
    return xml + "</PageGallery>";
}

} // namespace

// Every slot builds its own page. Tests that show the page wait for the window to be exposed
// before they click or open menus on its viewport.
class TestGalleryPage : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void newPage();
    void grid_data();
    void grid();
    void cells_data();
    void cells();
    void loadedPicturesRenumbered();
    void elementChildren();
    void paging();
    void picturesReadAsGridPagesShow();
    void addingFromStaleGridPage();
    void renumberAfterRemoval_data();
    void renumberAfterRemoval();
    void addImageSignals();
    void removeImage_data();
    void removeImage();
    void layoutChangeUsesCanvasSize();
    void layoutChangeToGridInForce();
    void captionColour();
    void captionFollowsDescription();
    void listLabels_data();
    void listLabels();
    void objectsList();
    void objectsListMadeOncePerBatch_data();
    void objectsListMadeOncePerBatch();
    void propertiesList();
    void elementInBothForms();
    void projectRoundTrip();
    void resolutionChange();
    void buttonPictures();
    void doubleClicks_data();
    void doubleClicks();
    void contextMenu();
    void closingReleasesObjects();

private:
    // Replaced in init before every test, so each test writes its pictures into a new directory,
    // and the previous directory goes away with its QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestGalleryPage::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void TestGalleryPage::newPage()
{
    SProjectOptions options;
    // Back, previous and next get real pictures so the expected button positions follow from their
    // sizes. NextOver names a file that is never written; it is only expected to be copied into
    // the button's over-picture property.
    options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, 40);
    options.PrevNormal = WritePicture(m_Dir->path(), "prev.png", 20, 30);
    options.NextNormal = WritePicture(m_Dir->path(), "next.png", 24, 30);
    options.NextOver = m_Dir->path() + "/next_over.png";
    auto page = MakeGallery(options);

    QCOMPARE(page->GetName(), QString("GalleryPage"));
    QCOMPARE(page->GetTitle(), QString("Gallery"));
    QCOMPARE(page->GetImageCount(), 0);
    QCOMPARE(page->GetColumns(), 2);
    QCOMPARE(page->GetRows(), 2);
    QCOMPARE(page->GetCurrentGridPage(), 0);

    CObjectCompositing* compositing = page->GetCompositing();
    QCOMPARE(compositing->GetName(), QString("Compositing"));
    QCOMPARE(QSize(compositing->m_Layout->m_Width, compositing->m_Layout->m_Height), QSize(2, 2));
    QVERIFY(!page->GetScreen()->m_Color->m_Shown);

    const QList<QPair<CObjectButton*, QString>> buttons = {
            {page->GetBackButton(), "BackButton"},
            {page->GetPrevButton(), "PreviousButton"},
            {page->GetNextButton(), "NextButton"}};
    for (const auto& button : buttons) {
        QCOMPARE(button.first->GetName(), button.second);
        QVERIFY(button.first->IsLocked());
        QVERIFY(!button.first->m_Order->m_Shown);
    }
    // Worked numbers on the default 352 × 288 screen: back sits 5 from the left and bottom edges
    // with a 40-high picture, 288 - 40 - 5 = 243. Previous is centred on its 30-high picture, (288
    // - 30) / 2 = 129. Next is 5 from the right edge with a 24-wide picture, 352 - 24 - 5 = 323.
    QCOMPARE(PositionOf(page->GetBackButton()), QPoint(5, 243));
    QCOMPARE(PositionOf(page->GetPrevButton()), QPoint(5, 129));
    QCOMPARE(PositionOf(page->GetNextButton()), QPoint(323, 129));
    QCOMPARE(ItemOf(page->GetNextButton())->CanvasRect(), QRect(323, 129, 24, 30));
    QCOMPARE(page->GetNextButton()->m_Over->m_Filename, options.NextOver);
}

void TestGalleryPage::grid_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("layout"); // stored Layout; empty: no compositing
    QTest::addColumn<QSize>("grid");     // columns x rows in force
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QSize>("gaps");

    // Default 2 × 2 on 352 × 288: cell 352 × 0.6 / 2 = 105.6, taken as 105; gap (352 - 2 × 105) /
    // 3 = 47.3, taken as 47. Vertically, 288 × 0.6 / 2 = 86 and (288 - 172) / 3 = 38.
    QTest::newRow("default 2x2") << 352 << 288 << "" << QSize(2, 2) << QSize(105, 86)
                                 << QSize(47, 38);
    // With three columns, 352 × 0.6 / 3 = 70.4 gives 70 and (352 - 210) / 4 = 35.5 gives 35; the
    // two rows keep 86 and 38.
    QTest::newRow("3x2") << 352 << 288 << "Width='3' Height='2'" << QSize(3, 2) << QSize(70, 86)
                         << QSize(35, 38);
    // 320 × 0.6 / 4 = 48 and 240 × 0.6 / 3 = 48; gaps (320 - 192) / 5 = 25 and (240 - 144) / 4 =
    // 24.
    QTest::newRow("4x3 on 320x240") << 320 << 240 << "Width='4' Height='3'" << QSize(4, 3)
                                    << QSize(48, 48) << QSize(25, 24);
    // Stored layouts the canvas would never accept are raised as it raises
    // them, so nothing divides by zero.
    QTest::newRow("0x0 stored") << 352 << 288 << "Width='0' Height='0'" << QSize(2, 2)
                                << QSize(105, 86) << QSize(47, 38);
    QTest::newRow("layout absent") << 352 << 288 << "Other='1'" << QSize(2, 2)
                                   << QSize(105, 86) << QSize(47, 38);
    QTest::newRow("negative stored") << 352 << 288 << "Width='-3' Height='1'" << QSize(2, 2)
                                     << QSize(105, 86) << QSize(47, 38);
    // Only the width is raised, to 2; five rows stay. Heights: 288 × 0.6 / 5 = 34.56 gives 34, and
    // (288 - 170) / 6 = 19.67 gives 19.
    QTest::newRow("1x5 stored") << 352 << 288 << "Width='1' Height='5'" << QSize(2, 5)
                                << QSize(105, 34) << QSize(47, 19);
    // A grid this large is accepted as it is. Cells and gaps both come out 0, and the three
    // pictures are still expected to show.
    QTest::newRow("huge stored") << 352 << 288 << "Width='2000000000' Height='2000000000'"
                                 << QSize(2000000000, 2000000000) << QSize(0, 0) << QSize(0, 0);
}

void TestGalleryPage::grid()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, layout);
    QFETCH(QSize, grid);
    QFETCH(QSize, cell);
    QFETCH(QSize, gaps);

    SProjectOptions options;
    options.SizeWidth = width;
    options.SizeHeight = height;
    QDomDocument holder;
    // Three pictures fit on the first grid page in every row, so ShownImages must give 1 to 3
    // however the grid turned out.
    QVERIFY(holder.setContent(GalleryXml(layout, {"Name='a'", "Name='b'", "Name='c'"})));
    QDomElement element = holder.documentElement();
    auto page = MakeGallery(options, &element);

    QCOMPARE(QSize(page->GetColumns(), page->GetRows()), grid);
    QCOMPARE(QSize(page->GetCellWidth(), page->GetCellHeight()), cell);
    QCOMPARE(QSize(page->GetGapX(), page->GetGapY()), gaps);
    // The grid in force is what the saved Layout says.
    const CObjectPropertySize2D* stored = page->GetCompositing()->m_Layout;
    // The compositing's stored Layout is rewritten to the grid in force, so a raised layout is
    // saved in its raised form.
    QCOMPARE(QSize(stored->m_Width, stored->m_Height), grid);
    QCOMPARE(ShownImages(*page), QList<int>({1, 2, 3}));
}

void TestGalleryPage::cells_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("shown");

    // 352 x 288, 2 x 2: cells 105 x 86, gaps 47 and 38.
    QTest::newRow("1") << 0 << QPoint(47, 38) << true;
    // Second column: 47 + 105 + 47 = 199.
    QTest::newRow("2") << 1 << QPoint(199, 38) << true;
    // Second row: 38 + 86 + 38 = 162.
    QTest::newRow("3") << 2 << QPoint(47, 162) << true;
    QTest::newRow("4") << 3 << QPoint(199, 162) << true;
    // Pictures 5 and 6 take the same cells as 1 and 2, on grid page 1, so they are hidden while
    // grid page 0 shows.
    QTest::newRow("5, second grid page") << 4 << QPoint(47, 38) << false;
    QTest::newRow("6, second grid page") << 5 << QPoint(199, 38) << false;
}

void TestGalleryPage::cells()
{
    QFETCH(int, index);
    QFETCH(QPoint, position);
    QFETCH(bool, shown);

    auto page = MakeGallery();
    AddImages(*page, 6);
    // After six additions grid page 1 is on show; stepping back makes pictures 1 to 4 the visible
    // ones.
    page->SltPreviousPage();
    QCOMPARE(page->GetCurrentGridPage(), 0);

    CObjectImage* image = page->GetImage(index);
    QCOMPARE(PositionOf(image), position);
    QCOMPARE(SizeOf(image), QSize(105, 86));
    QCOMPARE(ItemOf(image)->CanvasRect(), QRect(position, QSize(105, 86)));
    QCOMPARE(image->IsVisible(), shown);
    // Pictures are expected to be locked in place, since the grid, not the author, positions them.
    QVERIFY(image->IsPositionLocked());

    CObjectText* caption = page->GetCaption(index);
    // The caption sits 3 pixels below the 86-high cell: 86 + 3 = 89, which is also CellRect's
    // bottom (38 + 86 - 1 = 123) plus 4, as renumberAfterRemoval checks.
    QCOMPARE(PositionOf(caption), position + QPoint(0, 89));
    QCOMPARE(SizeOf(caption), QSize(105, 12));
    QCOMPARE(ItemOf(caption)->CanvasRect(), QRect(position + QPoint(0, 89), QSize(105, 12)));
    QCOMPARE(caption->IsVisible(), shown);
    QCOMPARE(ItemOf(caption)->isVisible(), shown);
}

void TestGalleryPage::loadedPicturesRenumbered()
{
    const QString picture = WritePicture(m_Dir->path(), "one.png", 50, 40);
    QDomDocument holder;
    // The first string ends its picture with file and description properties and opens a second
    // picture named 'Image 7'. The file's pictures are named 'Image 3', 'Image 7' and 'x', and
    // loading renames them in order.
    QVERIFY(holder.setContent(GalleryXml(
            "", {"Name='Image 3'><ObjectPropertyFile Name='Filename' Filename='one.png' "
                 "Filter='4'/><ObjectPropertyText Name='Description' Caption='First' "
                 "FontName='Times' FontSize='20' ColorRed='0' ColorGreen='0' ColorBlue='0'/"
                 "></ObjectImage><ObjectImage ID='ImagesX' Name='Image 7'",
                 "Name='x'"})));
    QDomElement element = holder.documentElement();
    auto page = MakeGallery(SProjectOptions(), &element, m_Dir->path());

    QCOMPARE(page->GetImageCount(), 3);
    const QStringList names = {"Image 1", "Image 2", "Image 3"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(page->GetImage(i)->GetName(), names.at(i));
        QCOMPARE(page->GetCaption(i)->GetName(), names.at(i) + " text");
        // Each loaded caption is expected to be outside hit testing and locked in place, with the
        // middle of three alignment entries chosen.
        QVERIFY(!ItemOf(page->GetCaption(i))->GetHitTestFlag());
        QVERIFY(page->GetCaption(i)->IsPositionLocked());
        QCOMPARE(page->GetCaption(i)->m_Align->m_Selected, 1);
        QCOMPARE(page->GetCaption(i)->m_Align->m_Entries.size(), 3);
    }
    CObjectImage* first = page->GetImage(0);
    QCOMPARE(first->m_Filename->m_Filename, picture);
    // The stored Times 20 description font is not kept; the loaded picture is expected to have
    // arial 8, like its caption.
    QCOMPARE(first->m_Description->m_FontName, QString("arial"));
    QCOMPARE(first->m_Description->m_FontSize, 8);
    const STextInfo caption = page->GetCaption(0)->GetTextInfo();
    QCOMPARE(caption.m_Caption, QString("First"));
    QCOMPARE(caption.m_Font.m_Name, QString("arial"));
    QCOMPARE(caption.m_Font.m_Size, 8);
    // The picture is read for its cell, not its own size.
    QCOMPARE(ItemOf(first)->Size(), QSize(105, 86));
    // The 50 × 40 file is scaled to the 105 × 86 cell.
    QCOMPARE(ItemOf(first)->GetImage().size(), QSize(105, 86));
}

void TestGalleryPage::elementChildren()
{
    // Later compositing and button children replace earlier ones (which must
    // not be leaked), a comment does not end the walk, buttons with foreign
    // IDs and other tags are skipped, and missing objects get their defaults.
    QDomDocument holder;
    QVERIFY(holder.setContent(QString(
            "<PageGallery Name='G'>"
            " <ObjectCompositing Name='First'>"
            "  <ObjectPropertySize2D Name='Layout' Width='4' Height='4'/></ObjectCompositing>"
            " <ObjectButton Name='OldBack' ID='ButtonBack'/>"
            " <ObjectImage Name='a'/>"
            " <!-- kept by hand -->"
            " <ObjectCompositing Name='Second'>"
            "  <ObjectPropertySize2D Name='Layout' Width='3' Height='2'/></ObjectCompositing>"
            " <ObjectButton Name='Back' ID='ButtonBack'/>"
            " <ObjectButton Name='Stray' ID='ButtonOther'/>"
            " <ObjectText Name='Caption'/>"
            " <ObjectImage Name='b'/>"
            "</PageGallery>")));
    QDomElement element = holder.documentElement();
    auto page = MakeGallery(SProjectOptions(), &element);

    QCOMPARE(page->GetCompositing()->GetName(), QString("Second"));
    QCOMPARE(page->GetColumns(), 3);
    QCOMPARE(page->GetBackButton()->GetName(), QString("Back"));
    QCOMPARE(page->GetPrevButton()->GetName(), QString("PreviousButton"));
    QCOMPARE(page->GetNextButton()->GetName(), QString("NextButton"));
    QCOMPARE(page->GetImageCount(), 2);
    // Nine items: five fixed objects (screen, three buttons, compositing) plus one picture and one
    // caption for each of the two pictures. The stray button and the text element add nothing.
    QCOMPARE(page->GetItems().size(), 1 + 4 + 2 * 2);
}

void TestGalleryPage::paging()
{
    auto page = MakeGallery();
    AddImages(*page, 4);
    QCOMPARE(ShownImages(*page), QList<int>({1, 2, 3, 4}));
    page->SltNextPage(); // the last picture is on this grid page
    QCOMPARE(page->GetCurrentGridPage(), 0);

    // The fifth picture does not fit the four cells of grid page 0, so adding it moves the view to
    // grid page 1, where it takes the first cell.
    page->SltAddImage();
    QCOMPARE(page->GetCurrentGridPage(), 1);
    QCOMPARE(ShownImages(*page), QList<int>({5}));
    QCOMPARE(PositionOf(page->GetImage(4)), QPoint(47, 38));

    page->SltPreviousPage();
    QCOMPARE(page->GetCurrentGridPage(), 0);
    QCOMPARE(ShownImages(*page), QList<int>({1, 2, 3, 4}));
    // Changing the grid page leaves the screen selected.
    QVERIFY(page->IsScreenSelected());
    // Stepping back from grid page 0 stays on grid page 0.
    page->SltPreviousPage();
    QCOMPARE(page->GetCurrentGridPage(), 0);

    // Removing the only picture of the last grid page leaves it on show, empty.
    page->SltNextPage();
    SelectOnly(*page, "Image 5");
    // Image 5 was the only picture on grid page 1. The page keeps showing that grid page, now
    // empty, rather than falling back.
    page->SltRemoveImage();
    QCOMPARE(page->GetImageCount(), 4);
    QCOMPARE(page->GetCurrentGridPage(), 1);
    QCOMPARE(ShownImages(*page), QList<int>());
    page->SltPreviousPage();
    QCOMPARE(ShownImages(*page), QList<int>({1, 2, 3, 4}));
    // The new fifth picture lands on the empty grid page already on show.
    page->SltAddImage();
    QCOMPARE(page->GetCurrentGridPage(), 1);
    QCOMPARE(ShownImages(*page), QList<int>({5}));
}

void TestGalleryPage::picturesReadAsGridPagesShow()
{
    // Opening reads the pictures of the grid page shown; the others are read
    // when their grid page is shown, at their cell's size.
    WritePicture(m_Dir->path(), "red.png", 50, 40);
    QDomDocument holder;
    QString xml = "<PageGallery Name='G'>";
    for (int i = 0; i < 10; ++i)
        xml += "<ObjectImage ID='ImagesX' Name='x'><ObjectPropertyFile Name='Filename' "
               "Filename='red.png' Filter='4'/></ObjectImage>";
    QVERIFY(holder.setContent(xml + "</PageGallery>"));
    QDomElement element = holder.documentElement();
    auto page = MakeGallery(SProjectOptions(), &element, m_Dir->path());
    QCOMPARE(page->GetImageCount(), 10);
    // Counts a picture as read when its canvas image has the picture's cell size and the red
    // file's colour at its centre. This tells read pictures from unread ones and from pictures
    // read for an older cell size.
    const auto read = [&page] {
        QList<int> numbers;
        for (int i = 0; i < page->GetImageCount(); ++i) {
            const QImage image = ItemOf(page->GetImage(i))->GetImage();
            if (image.size() == SizeOf(page->GetImage(i))
                && image.pixelColor(image.width() / 2, image.height() / 2)
                           == QColor(200, 40, 40))
                numbers << i + 1;
        }
        return numbers;
    };
    // Ten pictures span grid pages 0 to 2. Opening reads only the four on grid page 0.
    QCOMPARE(read(), QList<int>({1, 2, 3, 4}));

    // Showing a grid page changes nothing in the project.
    QSignalSpy properties(page.get(), &CVisualObjectsEditor::UpdateObjectProperties);
    QSignalSpy modified(page.get(), &CPage::Modified);
    QSignalSpy listed(page.get(), &CVisualObjectsEditor::ClearObjectsList);
    page->SltNextPage();
    QCOMPARE(read(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
    // The spies must stay at zero: showing another grid page must emit no properties update, no
    // Modified and no objects-list clear.
    QCOMPARE(properties.count() + modified.count() + listed.count(), 0);

    // A removal moves an unread picture onto the grid page shown.
    SelectOnly(*page, "Image 5");
    // Removing Image 5 moves pictures 6 to 10 up one place. The old ninth picture, never read,
    // becomes picture 8 on the grid page on show and must be read for its cell there.
    page->SltRemoveImage();
    QCOMPARE(page->GetCurrentGridPage(), 1);
    QCOMPARE(ShownImages(*page), QList<int>({5, 6, 7, 8}));
    QCOMPARE(read(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));

    // A new screen size reads them again for their new cells.
    page->SltChangeResolution(QSize(320, 240));
    // A new screen size returns to grid page 0 and reads only its pictures again; pictures 5 to 8,
    // read for the old cells, no longer count.
    QCOMPARE(page->GetCurrentGridPage(), 0);
    QCOMPARE(read(), QList<int>({1, 2, 3, 4}));
    page->SltNextPage();
    // Grid page 2 now holds only picture 9.
    page->SltNextPage();
    QCOMPARE(ShownImages(*page), QList<int>({9}));
    QCOMPARE(read(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

void TestGalleryPage::addingFromStaleGridPage()
{
    // Grid page 2 stays on show after its only picture and one of grid page 1
    // are removed; adding a picture must step back to grid page 1 (where the
    // new picture goes) instead of waiting for a next page that never comes.
    auto page = MakeGallery();
    // Nine pictures fill grid pages 0 and 1 and put the ninth alone on grid page 2, which is left
    // on show.
    AddImages(*page, 9);
    QCOMPARE(page->GetCurrentGridPage(), 2);
    SelectOnly(*page, "Image 9");
    page->SltRemoveImage();
    SelectOnly(*page, "Image 8"); // hidden, chosen in the objects list
    page->SltRemoveImage();
    QCOMPARE(page->GetImageCount(), 7);
    QCOMPARE(page->GetCurrentGridPage(), 2);

    // Seven pictures leave room in the last cell of grid page 1, so the eighth goes there. The
    // view steps back from grid page 2 to show it, and it becomes the selection.
    page->SltAddImage();
    QCOMPARE(page->GetImageCount(), 8);
    QCOMPARE(page->GetCurrentGridPage(), 1);
    QCOMPARE(ShownImages(*page), QList<int>({5, 6, 7, 8}));
    QVERIFY(page->IsObjectSelected(page->GetImage(7)));
}

void TestGalleryPage::renumberAfterRemoval_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("gridPage");   // shown when the picture is removed
    QTest::addColumn<int>("removed");    // number of the removed picture
    QTest::addColumn<QList<int>>("shown");

    // Five pictures span two grid pages. Removing one on grid page 0 pulls picture 5 back into the
    // last cell there.
    QTest::newRow("first of five, grid page 0") << 5 << 0 << 1 << QList<int>({1, 2, 3, 4});
    QTest::newRow("middle of five, grid page 0") << 5 << 0 << 3 << QList<int>({1, 2, 3, 4});
    // Grid page 1 held only picture 5, so it stays on show, empty.
    QTest::newRow("last of five, grid page 1") << 5 << 1 << 5 << QList<int>();
    // Removing the first of six moves picture 6 onto grid page 1 as picture 5.
    QTest::newRow("first of six, grid page 1") << 6 << 1 << 1 << QList<int>({5});
    QTest::newRow("only picture") << 1 << 0 << 1 << QList<int>();
}

void TestGalleryPage::renumberAfterRemoval()
{
    QFETCH(int, count);
    QFETCH(int, gridPage);
    QFETCH(int, removed);
    QFETCH(QList<int>, shown);

    auto page = MakeGallery();
    AddImages(*page, count);
    // Each picture's description names the picture it was added as.
    for (int i = 0; i < count; ++i) {
        // The new description reaches the caption only through SltUpdateImageDescription, which
        // finds the picture by its name.
        page->GetImage(i)->m_Description->m_Caption = QString("P%1").arg(i + 1);
        page->SltUpdateImageDescription(page->GetImage(i)->GetName());
    }
    // Adding pictures ends on the last grid page; this steps back to the grid page the row names.
    while (page->GetCurrentGridPage() > gridPage)
        page->SltPreviousPage();
    SelectOnly(*page, QString("Image %1").arg(removed));
    page->SltRemoveImage();

    QCOMPARE(page->GetImageCount(), count - 1);
    QCOMPARE(page->GetCurrentGridPage(), gridPage);
    QCOMPARE(ShownImages(*page), shown);
    for (int i = 0; i < count - 1; ++i) {
        // Picks the old number of the picture now at index i. For example, with five pictures and
        // picture 3 removed, indices 0 and 1 keep P1 and P2, and indices 2 and 3 now hold P4 and
        // P5.
        const int original = i + 1 < removed ? i + 1 : i + 2;
        const QString name = QString("Image %1").arg(i + 1);
        QCOMPARE(page->GetImage(i)->GetName(), name);
        QCOMPARE(page->GetImage(i)->m_Description->m_Caption, QString("P%1").arg(original));
        QCOMPARE(page->GetCaption(i)->GetName(), name + " text");
        QCOMPARE(page->GetCaption(i)->GetTextInfo().m_Caption, QString("P%1").arg(original));
        // After renumbering, every picture and caption must have moved to the cell of its new
        // index, not stayed where it was.
        QCOMPARE(PositionOf(page->GetImage(i)), page->CellRect(i).topLeft());
        QCOMPARE(PositionOf(page->GetCaption(i)), page->CellRect(i).bottomLeft()
                                                          + QPoint(0, 4));
    }
}

void TestGalleryPage::addImageSignals()
{
    auto page = MakeGallery();
    page->SetTitle("Gallery (1)");
    QSignalSpy select(page.get(), &CPage::DirectSelectFile);
    QSignalSpy modified(page.get(), &CPage::Modified);
    QSignalSpy properties(page.get(), &CVisualObjectsEditor::AddPropertyToList);
    QSignalSpy listed(page.get(), &CVisualObjectsEditor::AddObjectToList);

    page->SltAddImage();

    QCOMPARE(page->GetImageCount(), 1);
    CObjectImage* image = page->GetImage(0);
    QCOMPARE(image->GetName(), QString("Image 1"));
    QVERIFY(page->IsObjectSelected(image));
    QCOMPARE(page->GetSelection().size(), 1);
    QCOMPARE(select.count(), 1);
    // The picture is expected to ask at once for a file, naming its filename property.
    QCOMPARE(select.at(0).at(0).toString(), image->m_Filename->GetName());
    QCOMPARE(modified.count(), 1);
    // Selecting the picture lists its properties for the sheet.
    QVERIFY(!properties.isEmpty());
    // The last property listed for the new selected picture is its link address.
    QCOMPARE(properties.last().at(1).value<CObjectProperty*>(),
             static_cast<CObjectProperty*>(image->m_LinkAddress));
    QVERIFY(!listed.isEmpty());
}

void TestGalleryPage::removeImage_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("removed");

    // Only a single selected picture may be removed. The screen, a button, a caption or a pair of
    // pictures leaves all three pictures in place and emits no Modified.
    QTest::newRow("nothing selected") << QStringList() << false;
    QTest::newRow("screen selected") << QStringList({"Screen"}) << false;
    QTest::newRow("button selected") << QStringList({"NextButton"}) << false;
    QTest::newRow("two pictures") << QStringList({"Image 1", "Image 2"}) << false;
    QTest::newRow("caption") << QStringList({"Image 2 text"}) << false;
    QTest::newRow("one picture") << QStringList({"Image 2"}) << true;
}

void TestGalleryPage::removeImage()
{
    QFETCH(QStringList, selected);
    QFETCH(bool, removed);

    auto page = MakeGallery();
    AddImages(*page, 3);
    page->GetImage(2)->m_Description->m_Caption = "Third";
    page->SltUpdateImageDescription("Image 3");
    page->UnselectAll();
    for (const QString& name : selected)
        page->SltSelect(page.get(), name, true);
    QSignalSpy modified(page.get(), &CPage::Modified);
    QSignalSpy properties(page.get(), &CVisualObjectsEditor::AddPropertyToList);
    // QPointer turns null when the object is deleted, which shows whether the picture and its
    // caption were destroyed and not just hidden.
    QPointer<CObject> second = page->GetImage(1);
    QPointer<CObject> secondCaption = page->GetCaption(1);

    page->SltRemoveImage();

    QCOMPARE(modified.count(), removed ? 1 : 0);
    QCOMPARE(page->GetImageCount(), removed ? 2 : 3);
    QCOMPARE(second.isNull(), removed);
    QCOMPARE(secondCaption.isNull(), removed);
    if (removed) {
        // The third picture moves up into the second cell under the second name.
        QCOMPARE(page->GetImage(1)->GetName(), QString("Image 2"));
        QCOMPARE(page->GetCaption(1)->GetName(), QString("Image 2 text"));
        QCOMPARE(page->GetCaption(1)->GetTextInfo().m_Caption, QString("Third"));
        QCOMPARE(PositionOf(page->GetImage(1)), QPoint(199, 38));
        QVERIFY(page->IsScreenSelected());
        // Seven items are left: five fixed objects plus two for each of the two remaining
        // pictures.
        QCOMPARE(page->GetItems().size(), 1 + 4 + 2 * 2);
        // The property sheet was refilled with the screen before the picture
        // went, so it holds nothing of it.
        QVERIFY(!properties.isEmpty());
        QCOMPARE(properties.last().at(1).value<CObjectProperty*>(),
                 static_cast<CObjectProperty*>(page->GetScreen()->m_Font));
    }
}

void TestGalleryPage::layoutChangeUsesCanvasSize()
{
    auto page = MakeGallery();
    AddImages(*page, 7);
    QCOMPARE(page->GetCurrentGridPage(), 1);
    // However large the author made the page's window, the grid fills the
    // page's screen.
    page->resize(1000, 900);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    CObjectCompositing* compositing = page->GetCompositing();
    // Selecting the compositing makes SltUpdateObject apply its changed Layout.
    SelectOnly(*page, compositing->GetName());
    // Setting m_Changed marks the property as edited, as the property sheet would.
    compositing->m_Layout->m_Width = 3;
    compositing->m_Layout->m_Changed = true;
    page->SltUpdateObject(page.get());

    QCOMPARE(page->GetColumns(), 3);
    QCOMPARE(page->GetRows(), 2);
    QCOMPARE(QSize(page->GetCellWidth(), page->GetCellHeight()), QSize(70, 86));
    QCOMPARE(QSize(page->GetGapX(), page->GetGapY()), QSize(35, 38));
    // Seven pictures now fit six to a grid page, and the view is expected back on grid page 0.
    QCOMPARE(page->GetCurrentGridPage(), 0);
    QCOMPARE(ShownImages(*page), QList<int>({1, 2, 3, 4, 5, 6}));
    // Third column, second row of the 3 × 2 grid: x = 35 + 2 × (70 + 35) = 245 and y = 38 + (86 +
    // 38) = 162.
    QCOMPARE(PositionOf(page->GetImage(5)), QPoint(35 + 2 * 105, 38 + 124));
    // The picture is read again for the narrower cell.
    QCOMPARE(ItemOf(page->GetImage(5))->GetImage().size(), QSize(70, 86));
}

void TestGalleryPage::layoutChangeToGridInForce()
{
    auto page = MakeGallery();
    AddImages(*page, 5);
    QCOMPARE(page->GetCurrentGridPage(), 1);
    CObjectCompositing* compositing = page->GetCompositing();
    // 1 x 1 is raised to 2 x 2 by the canvas: the grid in force, nothing moves.
    compositing->m_Layout->m_Width = 1;
    compositing->m_Layout->m_Height = 1;
    compositing->m_Layout->m_Changed = true;
    // Refreshing with the 1 × 1 layout gives the same 2 × 2 grid as before, so grid page 1 stays
    // on show with picture 5.
    page->RefreshObject(compositing);
    QCOMPARE(QSize(compositing->m_Layout->m_Width, compositing->m_Layout->m_Height), QSize(2, 2));
    QCOMPARE(page->GetCurrentGridPage(), 1);
    QCOMPARE(ShownImages(*page), QList<int>({5}));

    // A layout signal from a compositing that is not the page's does nothing.
    CObjectCompositing foreign("Other", nullptr, QString());
    foreign.m_Layout->m_Width = 4;
    // Only the page's own compositing may change the grid; four columns sent from here are
    // ignored.
    page->SltUpdateLayout(&foreign);
    QCOMPARE(page->GetColumns(), 2);
}

void TestGalleryPage::captionColour()
{
    auto page = MakeGallery();
    AddImages(*page, 2);
    CObjectCompositing* compositing = page->GetCompositing();
    // The compositing's text colour is expected to reach the screen's colour and every caption.
    SetPropertyRGB(compositing->m_TextColor, 10, 20, 30);
    compositing->m_TextColor->m_Changed = true;
    page->RefreshObject(compositing);

    const CObjectPropertyColor* screenColor = page->GetScreen()->m_Color;
    QCOMPARE(QList<int>({screenColor->m_Red, screenColor->m_Green, screenColor->m_Blue}),
             QList<int>({10, 20, 30}));
    // A picture added after the change gets the same caption colour, at the caption font size 8.
    page->SltAddImage();
    for (int i = 0; i < 3; ++i) {
        const STextInfo info = page->GetCaption(i)->GetTextInfo();
        QCOMPARE(QList<int>({info.m_Red, info.m_Green, info.m_Blue}), QList<int>({10, 20, 30}));
        QCOMPARE(info.m_Font.m_Size, 8);
    }

    // The frame colour sends nothing.
    SetPropertyRGB(compositing->m_FrameColor, 1, 1, 1);
    compositing->m_FrameColor->m_Changed = true;
    page->RefreshObject(compositing);
    // The frame colour changes nothing in the captions, which keep their red value of 10.
    QCOMPARE(page->GetCaption(0)->GetTextInfo().m_Red, 10);
}

void TestGalleryPage::captionFollowsDescription()
{
    auto page = MakeGallery();
    AddImages(*page, 2);
    // Set directly on the caption, so the check below shows that a description change keeps the
    // caption's own font.
    page->GetCaption(1)->m_Text->m_FontSize = 11;
    CObjectImage* image = page->GetImage(1);
    SelectOnly(*page, image->GetName());
    image->m_Description->m_Caption = "Beach";
    image->m_Description->m_Changed = true;
    // The changed description of the selected picture is copied into that picture's caption only;
    // caption 0 keeps its default text.
    page->SltUpdateObject(page.get());

    QCOMPARE(page->GetCaption(1)->GetTextInfo().m_Caption, QString("Beach"));
    QCOMPARE(page->GetCaption(1)->GetTextInfo().m_Font.m_Size, 11); // own font kept
    QCOMPARE(page->GetCaption(0)->GetTextInfo().m_Caption, QString("Undefined"));

    page->SltUpdateImageDescription("No such picture"); // nothing happens
}

void TestGalleryPage::listLabels_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("label");
    // Only the last suffix is dropped from the name of the file.
    QTest::newRow("several dots") << "C:/pics/holiday.beach.png" << "Image 1 [holiday.beach]";
    QTest::newRow("leading dot") << ".hidden" << "Image 1 [.hidden]";
    // Backslashes count as path separators, and a dot in a directory name is ignored.
    QTest::newRow("backslashes") << "C:\\pics\\a.png" << "Image 1 [a]";
    QTest::newRow("dot in directory") << "/d.x/noext" << "Image 1 [noext]";
    QTest::newRow("no file") << "" << "Image 1 []";
    QTest::newRow("built-in picture") << "<PM>None" << "Image 1 [<PM>None]";
}

void TestGalleryPage::listLabels()
{
    QFETCH(QString, file);
    QFETCH(QString, label);

    auto page = MakeGallery();
    page->SltAddImage();
    page->GetImage(0)->m_Filename->m_Filename = file;
    QSignalSpy add(page.get(), &CVisualObjectsEditor::AddObjectToList);
    // Called with the page's own title, so the list is remade.
    page->SltUpdateObjectsList(page->GetTitle());
    QVERIFY(!add.isEmpty());
    QCOMPARE(add.at(0).at(1).toString(), label);
}

void TestGalleryPage::objectsList()
{
    auto page = MakeGallery();
    AddImages(*page, 2);
    page->UnselectAll();
    page->SltSelect(page.get(), "Image 1", true);
    QSignalSpy clear(page.get(), &CVisualObjectsEditor::ClearObjectsList);
    QSignalSpy add(page.get(), &CVisualObjectsEditor::AddObjectToList);

    // This title is not the page's ('Gallery'), so the slot is expected to emit nothing.
    page->SltUpdateObjectsList("Gallery (2)");
    QCOMPARE(clear.count() + add.count(), 0);

    // The objects manager puts each row on top, so it reads screen, back,
    // previous, next, compositing, Image 1, Image 2.
    page->SltOwnUpdateObjectsList();
    QCOMPARE(clear.count(), 1);
    QStringList names;
    QList<int> kinds;
    QList<bool> selected;
    // Each add signal carries the label at index 1, the object type at index 2 and the selected
    // flag at index 3.
    for (const QList<QVariant>& row : add) {
        names << row.at(1).toString();
        kinds << int(row.at(2).value<TObjectType>());
        selected << row.at(3).toBool();
    }
    QCOMPARE(names, QStringList({"Image 2 []", "Image 1 []", "Compositing", "NextButton",
                                 "PreviousButton", "BackButton", "Screen"}));
    QCOMPARE(kinds, QList<int>({6, 6, 7, 2, 2, 2, 1}));
    // Only Image 1 was selected before the remake, and only its row is flagged.
    QCOMPARE(selected, QList<bool>({false, true, false, false, false, false, false}));
}

void TestGalleryPage::objectsListMadeOncePerBatch_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("renumber, pictures read again") << 0;
    QTest::newRow("renumber") << 1;
    QTest::newRow("refresh") << 2;
    QTest::newRow("screen size change") << 3;
}

// Each refreshed picture asks for the objects list again; a batch over every
// picture makes the list once, or the time grows with the square of the
// number of pictures.
void TestGalleryPage::objectsListMadeOncePerBatch()
{
    QFETCH(int, operation);
    const QString picture = WritePicture(m_Dir->path(), "one.png", 50, 40);
    constexpr int Count = 30;
    auto page = MakeGallery();
    for (int i = 0; i < Count; ++i)
        page->AddImage(QString(), nullptr, QString())->m_Filename->m_Filename = picture;
    QSignalSpy clear(page.get(), &CVisualObjectsEditor::ClearObjectsList);
    QSignalSpy add(page.get(), &CVisualObjectsEditor::AddObjectToList);

    switch (operation) {
    case 0:
        page->RenumberImages(true);
        break;
    case 1:
        page->RenumberImages(false);
        break;
    case 2:
        page->SltRefresh();
        break;
    default:
        page->SltChangeResolution(QSize(320, 240));
        break;
    }
    // One clear and 35 adds: one row for each of the 30 pictures plus the five fixed objects.
    QCOMPARE(clear.count(), 1);
    QCOMPARE(add.count(), Count + 5);
    // The first row sent is the last picture, whose label shows the file's name without its
    // suffix.
    QCOMPARE(add.at(0).at(1).toString(), QString("Image %1 [one]").arg(Count));
    // Every picture was still brought up to date on the canvas.
    for (int i = 0; i < Count; ++i) {
        // m_Changed cleared and item size equal to the cell size show that each picture was
        // refreshed, although the list was made only once.
        QVERIFY(!page->GetImage(i)->m_Filename->m_Changed);
        QCOMPARE(ItemOf(page->GetImage(i))->Size(), SizeOf(page->GetImage(i)));
    }
}

void TestGalleryPage::propertiesList()
{
    auto page = MakeGallery();
    page->SltAddImage();
    QSignalSpy clear(page.get(), &CVisualObjectsEditor::ClearPropertiesList);
    QSignalSpy add(page.get(), &CVisualObjectsEditor::AddPropertyToList);

    const QList<QPair<QString, int>> cases = {
            {"Image 1", 6}, {"Compositing", 3}, {"Screen", 4}, {"Image 1 text", 0}};
    for (const auto& entry : cases) {
        page->UnselectAll();
        page->SltSelect(page.get(), entry.first, true);
        clear.clear();
        add.clear();
        page->SltUpdateObjectsProperties(page->GetTitle());
        QCOMPARE(clear.count(), 1);
        QCOMPARE(add.count(), entry.second);
    }
    // Position-locked pictures: position and size read-only.
    page->UnselectAll();
    page->SltSelect(page.get(), "Image 1", true);
    add.clear();
    page->SltUpdateObjectsProperties(page->GetTitle());
    // Index 2 of each add signal is the read-only flag of that row.
    QCOMPARE(add.at(0).at(2).toBool(), true);
    QCOMPARE(add.at(1).at(2).toBool(), true);
}

void TestGalleryPage::elementInBothForms()
{
    auto page = MakeGallery();
    AddImages(*page, 2);
    page->GetImage(0)->m_Filename->SetFilename(m_Dir->path() + "/pics/a.png");
    page->GetImage(0)->m_Description->m_Caption = "Sea";

    // Each entry reads tag#ID for one child element. The captions are not written, and both
    // pictures share one ID.
    const QStringList children = {"ObjectScreen#Screen",    "ObjectButton#ButtonBack",
                                  "ObjectButton#ButtonPrev", "ObjectButton#ButtonNext",
                                  "ObjectCompositing#Compositing", "ObjectImage#ImagesX",
                                  "ObjectImage#ImagesX"};
    QDomDocument doc;
    for (bool forScript : {false, true}) {
        // The script form's attribute names are not XML names: it is read as
        // a tree, never as text.
        QDomDocument holder;
        const QDomElement written = page->ToXML(&doc, "Gallery (1)", forScript, m_Dir->path());
        // Only the file form is written out as text and parsed back; the script form is checked as
        // the element just built.
        const QDomElement element = forScript ? written : Reparse(written, holder);
        QCOMPARE(element.tagName(), QString("PageGallery"));
        QCOMPARE(Attributes(element), (QMap<QString, QString>{{"Name", "Gallery (1)"}}));
        QCOMPARE(ChildSummary(element), children);

        const QDomElement image = element.firstChildElement("ObjectImage");
        QCOMPARE(image.attribute("Name"), QString("Image 1"));
        const QDomElement file = PropertyElement(image, "Filename");
        const QDomElement description = PropertyElement(image, "Description");
        const QDomElement layout =
                PropertyElement(element.firstChildElement("ObjectCompositing"), "Layout");
        if (!forScript) {
            // The file form stores the picture relative to the project directory and writes the
            // description font.
            QCOMPARE(file.attribute("Filename"), QString("pics/a.png"));
            QCOMPARE(description.attribute("Caption"), QString("Sea"));
            QCOMPARE(description.attribute("FontName"), QString("arial"));
            QCOMPARE(layout.attribute("Width"), QString("2"));
        } else {
            // The script form quotes string values, writes the full path, and marks attribute
            // names with '$' or '%'.
            QCOMPARE(file.attribute("Filename$"), "\"" + m_Dir->path() + "/pics/a.png\"");
            QCOMPARE(description.attribute("Caption$"), QString("\"Sea\""));
            QCOMPARE(layout.attribute("Width%"), QString("2"));
        }
    }
}

void TestGalleryPage::projectRoundTrip()
{
    SProjectOptions options;
    options.PrevNormal = WritePicture(m_Dir->path(), "prev.png", 20, 30);
    auto first = MakeGallery(options, nullptr, m_Dir->path());
    AddImages(*first, 5);
    first->GetImage(3)->m_Filename->SetFilename(WritePicture(m_Dir->path(), "p.png", 8, 8));
    first->GetImage(3)->m_Description->m_Caption = "Four";
    // The link address is set only to show that it survives saving and loading.
    first->GetImage(3)->m_LinkAddress->m_Caption = "http://example.org";
    first->GetCompositing()->m_Layout->m_Width = 3;
    first->GetCompositing()->m_Layout->m_Changed = true;
    // The refresh puts the three columns in force before saving.
    first->RefreshObject(first->GetCompositing());
    // The text colour is set without a refresh and is expected to be saved as it is.
    SetPropertyRGB(first->GetCompositing()->m_TextColor, 5, 6, 7);
    first->GetPrevButton()->SetName("Left");

    QDomDocument doc;
    QDomDocument holder;
    // The saved element is parsed back from text, so loading reads what a file would hold.
    QDomElement saved = Reparse(first->ToXML(&doc, "G", false, m_Dir->path()), holder);
    QVERIFY(!saved.isNull());
    auto second = MakeGallery(options, &saved, m_Dir->path());

    QCOMPARE(second->GetImageCount(), 5);
    QCOMPARE(second->GetColumns(), 3);
    QCOMPARE(second->GetPrevButton()->GetName(), QString("Left"));
    QCOMPARE(second->GetImage(3)->m_Description->m_Caption, QString("Four"));
    QCOMPARE(second->GetCaption(3)->GetTextInfo().m_Caption, QString("Four"));
    QCOMPARE(second->GetImage(3)->m_Filename->m_Filename, m_Dir->path() + "/p.png");
    // Five pictures fit in the six cells of the 3 × 2 grid, so all are on show after loading.
    QCOMPARE(ShownImages(*second), QList<int>({1, 2, 3, 4, 5}));
    for (bool forScript : {false, true}) {
        QDomDocument a;
        QDomDocument b;
        // Both pages must write the same element in both forms, compared after Canonical.
        QCOMPARE(Canonical(second->ToXML(&a, "G", forScript, m_Dir->path())),
                 Canonical(first->ToXML(&b, "G", forScript, m_Dir->path())));
    }
}

void TestGalleryPage::resolutionChange()
{
    SProjectOptions options;
    options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, 40);
    options.NextNormal = WritePicture(m_Dir->path(), "next.png", 24, 30);
    auto page = MakeGallery(options);
    AddImages(*page, 5);
    QCOMPARE(page->GetCurrentGridPage(), 1);
    // Set before the change to count the objects-list unselects that it sends.
    QSignalSpy unselect(page.get(), &CVisualObjectsEditor::UnselectAllObjectsList);

    page->SltChangeResolution(QSize(640, 480));

    // At least one unselect is expected, since the selection goes back to the screen.
    QVERIFY(unselect.count() >= 1);
    QVERIFY(page->IsScreenSelected());
    QCOMPARE(page->CanvasWidth(), 640);
    // 640 × 0.6 / 2 = 192 and 480 × 0.6 / 2 = 144; gaps (640 - 384) / 3 = 85 and (480 - 288) / 3 =
    // 64.
    QCOMPARE(QSize(page->GetCellWidth(), page->GetCellHeight()), QSize(192, 144));
    QCOMPARE(QSize(page->GetGapX(), page->GetGapY()), QSize(85, 64));
    QCOMPARE(page->GetCurrentGridPage(), 0);
    QCOMPARE(ShownImages(*page), QList<int>({1, 2, 3, 4}));
    // Picture 4 is in the second column and second row: 85 + 192 + 85 = 362 and 64 + 144 + 64 =
    // 272.
    QCOMPARE(PositionOf(page->GetImage(3)), QPoint(85 + 277, 64 + 208));
    QCOMPARE(ItemOf(page->GetImage(3))->Size(), QSize(192, 144));
    // 480 - 40 - 5 = 435 for the 40-high back picture.
    QCOMPARE(PositionOf(page->GetBackButton()), QPoint(5, 435));
    // Without a previous picture the button is placed as if 64 high: (480 - 64) / 2 = 208.
    QCOMPARE(PositionOf(page->GetPrevButton()), QPoint(5, 208));   // placeholder, 64 high
    // 640 - 24 - 5 = 611, and (480 - 30) / 2 = 225.
    QCOMPARE(PositionOf(page->GetNextButton()), QPoint(611, 225));
    QCOMPARE(ItemOf(page->GetNextButton())->CanvasRect().topLeft(), QPoint(611, 225));
}

void TestGalleryPage::buttonPictures()
{
    auto page = MakeGallery();
    const QString prev = WritePicture(m_Dir->path(), "prev.png", 20, 30);
    const QString next = WritePicture(m_Dir->path(), "next.png", 24, 40);
    const QString back = WritePicture(m_Dir->path(), "back.png", 10, 10);

    // The three strings are the normal, over and click pictures. They are copied into the button
    // and into the page's options.
    page->SltChangePrevButton(prev, "o", "c");
    page->SltChangeNextButton(next, "o2", "c2");
    page->SltChangeBackButton(back, "o3", "c3");

    // (288 - 30) / 2 = 129 for the 30-high previous picture.
    QCOMPARE(PositionOf(page->GetPrevButton()), QPoint(5, 129));
    // The taller next picture moves it up: (288 - 40) / 2 = 124.
    QCOMPARE(PositionOf(page->GetNextButton()), QPoint(323, 124));
    // 288 - 10 - 5 = 273 for the 10-high back picture.
    QCOMPARE(PositionOf(page->GetBackButton()), QPoint(5, 273));
    QCOMPARE(ItemOf(page->GetNextButton())->CanvasRect(), QRect(323, 124, 24, 40));
    QCOMPARE(page->GetPrevButton()->m_Click->m_Filename, QString("c"));
    QCOMPARE(page->GetOptions().PrevNormal, prev);
    QCOMPARE(page->GetOptions().NextOver, QString("o2"));
    QCOMPARE(page->GetOptions().BackClick, QString("c3"));
    QVERIFY(page->GetNextButton()->IsLocked());

    // A refresh reads the pictures again and places the buttons by them.
    QVERIFY(!WritePicture(m_Dir->path(), "next.png", 24, 20).isEmpty());
    page->SltRefresh();
    // (288 - 20) / 2 = 134.
    QCOMPARE(PositionOf(page->GetNextButton()), QPoint(323, 134));
}

void TestGalleryPage::doubleClicks_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("general");
    QTest::addColumn<int>("galleries");
    // A double-click on the back button opens the general options; previous and next open the
    // gallery options; a picture opens neither.
    QTest::newRow("back") << "BackButton" << 1 << 0;
    QTest::newRow("previous") << "PreviousButton" << 0 << 1;
    QTest::newRow("next") << "NextButton" << 0 << 1;
    QTest::newRow("picture") << "Image 1" << 0 << 0;
}

void TestGalleryPage::doubleClicks()
{
    QFETCH(QString, object);
    QFETCH(int, general);
    QFETCH(int, galleries);

    auto page = MakeGallery();
    page->SltAddImage();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QSignalSpy generalSpy(page.get(), &CPage::ShowOptionsGeneral);
    QSignalSpy galleriesSpy(page.get(), &CPage::ShowOptionsGalleries);

    // Looks through the canvas items for the object with that name; the last match wins.
    CCanvasObjectItem* target = nullptr;
    for (CCanvasObjectItem* item : page->GetItems())
        if (item->GetObject() && item->GetObject()->GetName() == object)
            target = item;
    QVERIFY(target);
    // Double-clicks the centre of the object's rectangle, turned from scene into viewport
    // coordinates.
    const QPoint point = page->mapFromScene(QPointF(target->CanvasRect().center()));
    QTest::mouseDClick(page->viewport(), Qt::LeftButton, {}, point);

    QCOMPARE(generalSpy.count(), general);
    QCOMPARE(galleriesSpy.count(), galleries);
}

void TestGalleryPage::contextMenu()
{
    auto page = MakeGallery();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QSignalSpy modified(page.get(), &CPage::Modified);

    // RunContextMenu opens the menu at the point, picks the named entry and returns the entries,
    // with '-' for the separator.
    const QStringList entries = RunContextMenu(*page, QPoint(150, 150), "Add image");
    QCOMPARE(entries, QStringList({"Add image", "Remove image", "-", "Next page",
                                   "Previous page"}));
    QCOMPARE(page->GetImageCount(), 1);
    QCOMPARE(modified.count(), 1);

    for (int i = 0; i < 4; ++i)
        RunContextMenu(*page, QPoint(10, 10), "Add image");
    QCOMPARE(page->GetCurrentGridPage(), 1);
    RunContextMenu(*page, QPoint(10, 10), "Previous page");
    QCOMPARE(page->GetCurrentGridPage(), 0);
    RunContextMenu(*page, QPoint(10, 10), "Next page");
    QCOMPARE(page->GetCurrentGridPage(), 1);

    SelectOnly(*page, "Image 5");
    RunContextMenu(*page, QPoint(300, 10), "Remove image");
    QCOMPARE(page->GetImageCount(), 4);
    // Six Modified signals: five additions and one removal. Changing the grid page adds none.
    QCOMPARE(modified.count(), 6);
}

void TestGalleryPage::closingReleasesObjects()
{
    auto page = MakeGallery();
    AddImages(*page, 3);
    QList<QPointer<CObject>> objects;
    // Every canvas item is expected to hold an object, so the list tracks each fixed object,
    // picture and caption.
    for (CCanvasObjectItem* item : page->GetItems())
        objects << QPointer<CObject>(item->GetObject());
    // Eleven objects: five fixed ones plus a picture and a caption for each of the three pictures.
    QCOMPARE(objects.size(), 1 + 4 + 3 * 2);
    QSignalSpy clear(page.get(), &CVisualObjectsEditor::ClearPropertiesList);
    // Destroying the page is expected to clear the property sheet once and delete every object it
    // held.
    page.reset();
    QCOMPARE(clear.count(), 1);
    for (const QPointer<CObject>& object : objects)
        QVERIFY(object.isNull());
}

// QTEST_MAIN supplies main, creating the application object the page's widgets need. The moc
// include provides the Q_OBJECT code for the class declared in this file.
QTEST_MAIN(TestGalleryPage)
#include "tst_gallerypage.moc"
