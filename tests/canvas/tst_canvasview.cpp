/*
 * Each test builds its own CTestPage, adds objects at canvas coordinates, and shows the page
 * before sending input. Mouse events go to the viewport and key events to the page. Results are
 * then read back from the selection records, the scene item positions, each object's "Position"
 * property, QSignalSpy counts and the page's m_UpdatePropertiesCalls and m_SelectScreenCalls
 * counters. The static helpers below turn those readings into points and name lists so the
 * expectations can be written as plain values. Objects added with Add come out 64 x 64, as the
 * handle and hit arithmetic in the tests shows.
 */
#include "canvasview_page.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// Selection, rubber band, dragging, arrow keys and the canvas geometry of
// the page canvas, driven with real mouse and key events.
class TestCanvasView : public QObject
{
    Q_OBJECT

private:
    // Waits until the window is exposed, so that later clicks and the viewport grab hit a mapped
    // widget rather than an unpainted one.
    static void Show(CTestPage& page)
    {
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    // Reads the object's "Position" property through GetPropertyXY, starting from zero, so the
    // tests can check what the editor wrote back and not just where the scene item sits.
    static QPoint PositionOf(CObject* object)
    {
        auto* position = dynamic_cast<CObjectPropertyPosition2D*>(
            object->GetPropertyByKey(QStringLiteral("Position")));
        int x = 0;
        int y = 0;
        GetPropertyXY(position, x, y);
        return QPoint(x, y);
    }
    // The scene position of the object's canvas item, rounded to whole pixels.
    static QPoint ItemPos(CObject* object)
    {
        return CTestPage::ItemOf(object)->pos().toPoint();
    }
    // The corners come in the order top-left, bottom-left, bottom-right, top-right, and tests
    // compare whole lists, so expectations must keep this order.
    static QList<QPoint> HandlePositions(const SSelectedItem& record)
    {
        return {record.m_TopLeft->pos().toPoint(), record.m_BottomLeft->pos().toPoint(),
                record.m_BottomRight->pos().toPoint(), record.m_TopRight->pos().toPoint()};
    }
    // The names come in selection order, so list comparisons in the tests also check the order in
    // which records were added.
    static QStringList SelectedNames(const CVisualObjectsEditor& view)
    {
        QStringList names;
        for (const SSelectedItem& record : view.GetSelection())
            names << record.m_Item->GetObject()->GetName();
        return names;
    }
    // Sends exactly two move events, to the midpoint and then to the target. Tests that count
    // UpdateObjectProperties or UpdateViewPosition rely on this: one emission per move event and
    // per affected record.
    static void Drag(QWidget* viewport, QPoint from, QPoint to,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, to);
    }

private slots:
    void canvasGeometry();
    void paintsOnlyInsideCanvas();
    void clickSelectsTopmostVisibleItem_data();
    void clickSelectsTopmostVisibleItem();
    void clickReplacesSelectionAndShowsHandles();
    void rubberBand_data();
    void rubberBand();
    void rubberBandCatchingNothingSelectsScreen();
    void shiftClickToggles();
    void dragMovesOnlyUnlockedObjects();
    void dragOfImageReportsViewPosition();
    void arrowKeys_data();
    void arrowKeys();
    void arrowKeysDoNotScroll();
    void arrowKeysIgnoredWhileScreenSelected();
    void doubleClick();
    void slotsActOnlyForTheirView();
    void hiddenItemSelectedWithoutHandlesMovesAlong();
    void deletingItemsKeepsObjectsConsistent();
};

void TestCanvasView::canvasGeometry()
{
    // Without a size, CTestPage is large enough for the 400 x 300 points used elsewhere. Here the
    // canvas is given explicitly as 352 x 288.
    CTestPage page(352, 288);
    QCOMPARE(page.objectName(), QStringLiteral("VisualObjectsEditor"));
    QVERIFY(page.findChild<QGraphicsScene*>(QStringLiteral("Canvas")));
    QCOMPARE(page.GetCanvas()->sceneRect(), QRectF(0, 0, 352, 288));
    QCOMPARE(page.alignment(), Qt::AlignLeft | Qt::AlignTop);
    const int frame = page.frameWidth();
    // The widget is sized to the canvas plus the frame on both sides, so no scroll bars show. For
    // example, a frame of 1 gives 354 x 290.
    QCOMPARE(page.size(), QSize(352 + 2 * frame, 288 + 2 * frame));

    // Resizing the canvas must update both the scene rect and the widget size, with the same frame
    // allowance.
    page.ResizeCanvas(200, 100);
    QCOMPARE(page.GetCanvas()->sceneRect(), QRectF(0, 0, 200, 100));
    QCOMPARE(page.size(), QSize(200 + 2 * frame, 100 + 2 * frame));
    QCOMPARE(page.GetBackgroundColor(), QColor(Qt::white));
}

void TestCanvasView::paintsOnlyInsideCanvas()
{
    // The canvas is 100 x 80 inside a 300 x 200 widget, so everything right of x 100 or below y 80
    // in the viewport is outside the page.
    CTestPage page(100, 80);
    page.resize(300, 200);
    page.SetBackgroundColor(QColor(0, 0, 255));
    // A button that reaches past the right edge of the canvas.
    CObjectButton* button = page.Add<CObjectButton>(QStringLiteral("B"), 70, 10);
    Q_UNUSED(button);
    Show(page);
    // Lets pending paint work, including the new background colour, run before the viewport is
    // grabbed.
    QCoreApplication::processEvents();
    const QImage shot = page.viewport()->grab().toImage();

    QCOMPARE(QColor(shot.pixel(5, 5)), QColor(0, 0, 255));   // canvas background
    // Still inside the canvas: y 70 is above its bottom edge at 80.
    QCOMPARE(QColor(shot.pixel(50, 70)), QColor(0, 0, 255));
    QVERIFY(QColor(shot.pixel(150, 100)) != QColor(0, 0, 255)); // outside the page
    QVERIFY(QColor(shot.pixel(80, 20)) != QColor(0, 0, 255));   // the button inside
    // The part of the button past the canvas edge is clipped away.
    const QColor outside = QColor(shot.pixel(150, 100));
    // Taking the colour from a point well outside the page avoids hard-coding the view's outside
    // colour. Pixels inside the button's box but past x 100 must match it.
    QCOMPARE(QColor(shot.pixel(110, 20)), outside);
    QCOMPARE(QColor(shot.pixel(120, 40)), outside);
}

void TestCanvasView::clickSelectsTopmostVisibleItem_data()
{
    QTest::addColumn<bool>("imageVisible");
    QTest::addColumn<bool>("buttonVisible");
    QTest::addColumn<QString>("expected");
    // The button (depth 3) lies over the image (depth 1) at the click point.
    QTest::newRow("both shown: deeper item loses") << true << true << "Button";
    QTest::newRow("button hidden: image hit") << true << false << "Image";
    // With nothing visible under the point, the click falls through to the screen object.
    QTest::newRow("both hidden: screen selected") << false << false << "Screen";
}

void TestCanvasView::clickSelectsTopmostVisibleItem()
{
    QFETCH(bool, imageVisible);
    QFETCH(bool, buttonVisible);
    QFETCH(QString, expected);
    CTestPage page;
    CObjectImage* image = page.Add<CObjectImage>(QStringLiteral("Image"), 40, 40);
    CObjectButton* button = page.Add<CObjectButton>(QStringLiteral("Button"), 10, 10);
    CTestPage::ItemOf(image)->setVisible(imageVisible);
    CTestPage::ItemOf(button)->setVisible(buttonVisible);
    Show(page);

    // Point (50, 50) lies inside both the image, spanning 40 to 103, and the button, spanning 10
    // to 73.
    QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(SelectedNames(page), QStringList{expected});
}

void TestCanvasView::clickReplacesSelectionAndShowsHandles()
{
    CTestPage page;
    CObjectButton* first = page.Add<CObjectButton>(QStringLiteral("First"), 10, 20);
    page.Add<CObjectButton>(QStringLiteral("Second"), 150, 20);
    Show(page);
    // SelectObjectInList carries the object name and a flag; a single click must produce exactly
    // one emission, with "First" and true.
    QSignalSpy inList(&page, &CVisualObjectsEditor::SelectObjectInList);
    QSignalSpy unselectAll(&page, &CVisualObjectsEditor::UnselectAllObjectsList);

    QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 22));
    QCOMPARE(SelectedNames(page), QStringList{"First"});
    QCOMPARE(inList.size(), 1);
    QCOMPARE(inList.at(0).at(0).toString(), QStringLiteral("First"));
    QCOMPARE(inList.at(0).at(1).toBool(), true);
    QCOMPARE(page.m_UpdatePropertiesCalls, 1);
    // The clear lets the next check count only what the second click emits.
    QCOMPARE(unselectAll.size(), 1); // the press on an unselected item
    unselectAll.clear();

    // Handles: 8 x 8, grey, one depth above the item, at the four corners.
    const SSelectedItem record = page.GetSelection().first();
    QVERIFY(record.HasHandles());
    // Each handle pokes 3 px out of the 64 x 64 item and 5 px into it. The top-left corner is (10
    // - 3, 20 - 3) = (7, 17), and the bottom-right is (10 + 64 - 5, 20 + 64 - 5) = (69, 79).
    const QList<QPoint> expected{QPoint(7, 17), QPoint(7, 20 + 64 - 5), QPoint(10 + 64 - 5, 79),
                                 QPoint(69, 17)};
    QCOMPARE(HandlePositions(record), expected);
    QCOMPARE(record.m_TopLeft->rect(), QRectF(0, 0, 8, 8));
    QCOMPARE(record.m_TopLeft->brush().color(), QColor(Qt::gray));
    QCOMPARE(record.m_TopLeft->zValue(), CTestPage::ItemOf(first)->zValue() + 1);

    // A plain click on another item replaces the selection.
    QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 30));
    QCOMPARE(SelectedNames(page), QStringList{"Second"});
    QCOMPARE(unselectAll.size(), 1);
    // Every selecting click triggers one properties update, so the count goes from 1 to 2.
    QCOMPARE(page.m_UpdatePropertiesCalls, 2);
    // The handles of the first item are gone from the canvas: four remain.
    int handles = 0;
    // Buttons sit at depth 3, so their handles are the only rect items at depth 4. Exactly four
    // means the first item's handles were removed, not just hidden behind the new ones.
    for (QGraphicsItem* item : page.GetCanvas()->items())
        if (item->type() == QGraphicsRectItem::Type && item->zValue() == 4)
            ++handles;
    QCOMPARE(handles, 4);
}

void TestCanvasView::rubberBand_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QStringList>("expected");
    // A at (20, 20), B at (150, 20), C at (20, 150); all 64 x 64.
    QTest::newRow("down-right over A and B") << QPoint(5, 5) << QPoint(160, 30)
                                             << QStringList{"A", "B"};
    QTest::newRow("up-left over A and B") << QPoint(230, 90) << QPoint(5, 5)
                                          << QStringList{"A", "B"};
    QTest::newRow("up-right over A and C") << QPoint(5, 250) << QPoint(30, 5)
                                           << QStringList{"A", "C"};
    // C spans x 20 to 83 and y 150 to 213, so a band from x 83 to 90 and y 213 to 250 shares only
    // C's bottom-right pixel (83, 213). This shows both band edges count as inside.
    QTest::newRow("touching only C's corner") << QPoint(90, 250) << QPoint(83, 213)
                                              << QStringList{"C"};
    // This band covers NoHit as well, at 250 to 313 by 150 to 213. NoHit is added with its last
    // argument false and must not be selected.
    QTest::newRow("skips items without hit test") << QPoint(390, 5) << QPoint(5, 290)
                                                  << QStringList{"A", "B", "C"};
}

void TestCanvasView::rubberBand()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QStringList, expected);
    CTestPage page;
    page.Add<CObjectButton>(QStringLiteral("A"), 20, 20);
    page.Add<CObjectButton>(QStringLiteral("B"), 150, 20);
    page.Add<CObjectButton>(QStringLiteral("C"), 20, 150);
    page.Add<CObjectButton>(QStringLiteral("NoHit"), 250, 150, false);
    Show(page);

    // The band exists from the press on. It sits at depth 1024, above items and handles, and is
    // drawn dotted.
    QTest::mousePress(page.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QVERIFY(page.GetRubberBand());
    QCOMPARE(page.GetRubberBand()->zValue(), 1024.0);
    QCOMPARE(page.GetRubberBand()->pen().style(), Qt::DotLine);
    QTest::mouseMove(page.viewport(), to);
    // Whatever the drag direction, the band's rect is normalized to the absolute differences, for
    // example 225 x 85 when dragging from (230, 90) to (5, 5).
    QCOMPARE(page.GetRubberBand()->rect().size(),
             QSizeF(qAbs(to.x() - from.x()), qAbs(to.y() - from.y())));
    QTest::mouseRelease(page.viewport(), Qt::LeftButton, Qt::NoModifier, to);

    // Release removes the band. Because it caught something, the screen is not selected.
    QVERIFY(!page.GetRubberBand());
    QCOMPARE(SelectedNames(page), expected);
    QCOMPARE(page.m_SelectScreenCalls, 0);
}

void TestCanvasView::rubberBandCatchingNothingSelectsScreen()
{
    CTestPage page;
    page.Add<CObjectButton>(QStringLiteral("A"), 20, 20);
    Show(page);
    QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QCOMPARE(SelectedNames(page), QStringList{"A"});
    QSignalSpy unselectAll(&page, &CVisualObjectsEditor::UnselectAllObjectsList);

    // The band from (200, 200) to (250, 250) misses A, which spans 20 to 83, so A is dropped and
    // the screen is selected instead.
    Drag(page.viewport(), QPoint(200, 200), QPoint(250, 250));
    QCOMPARE(unselectAll.size(), 1);
    QCOMPARE(page.m_SelectScreenCalls, 1);
    QCOMPARE(SelectedNames(page), QStringList{"Screen"});
    // The screen is hidden: selected without handles.
    QVERIFY(!page.GetSelection().first().HasHandles());
}

void TestCanvasView::shiftClickToggles()
{
    CTestPage page;
    // The screen is selected before any item exists, so the first Shift-click starts from a
    // screen-only selection.
    page.SelectScreen();
    page.Add<CObjectButton>(QStringLiteral("A"), 20, 20);
    page.Add<CObjectButton>(QStringLiteral("B"), 150, 20);
    Show(page);
    QWidget* viewport = page.viewport();

    // With only the screen selected, a Shift-click replaces it.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 30));
    QCOMPARE(SelectedNames(page), QStringList{"A"});
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(160, 30));
    QCOMPARE(SelectedNames(page), (QStringList{"A", "B"}));
    // Shift-clicking a selected item unselects it.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 30));
    QCOMPARE(SelectedNames(page), QStringList{"B"});
    // Shift with another modifier is a plain click.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier,
                      QPoint(30, 30));
    QCOMPARE(SelectedNames(page), QStringList{"A"});

    // Removing the last item leaves the selection empty until the release,
    // which selects the screen.
    const int screenCalls = page.m_SelectScreenCalls;
    // Shift-pressing A, the only selected item, leaves the selection empty between press and
    // release; the screen is filled in only on release.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 30));
    QVERIFY(page.GetSelection().isEmpty());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 30));
    QCOMPARE(page.m_SelectScreenCalls, screenCalls + 1);
    QCOMPARE(SelectedNames(page), QStringList{"Screen"});

    // Right button presses do nothing.
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, QPoint(160, 30));
    QCOMPARE(SelectedNames(page), QStringList{"Screen"});
}

void TestCanvasView::dragMovesOnlyUnlockedObjects()
{
    CTestPage page;
    CObjectButton* free = page.Add<CObjectButton>(QStringLiteral("Free"), 20, 20);
    CObjectButton* locked = page.Add<CObjectButton>(QStringLiteral("Locked"), 150, 20);
    CObjectText* pinned = page.Add<CObjectText>(QStringLiteral("Pinned"), 20, 150);
    locked->SetLocked(true);
    pinned->SetPositionLocked(true);
    Show(page);
    QWidget* viewport = page.viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(160, 30));
    // The slot's first argument is the view it acts for; passing the page itself makes it take
    // effect. It adds Pinned, giving a selection of Free, Locked and Pinned in that order.
    page.SltSelect(&page, QStringLiteral("Pinned"), true);
    QCOMPARE(page.GetSelection().size(), 3);
    const QList<QPoint> lockedHandles = HandlePositions(page.GetSelection().at(1));
    QSignalSpy properties(&page, &CVisualObjectsEditor::UpdateObjectProperties);
    QSignalSpy viewPosition(&page, &CVisualObjectsEditor::UpdateViewPosition);

    // Pressing on the locked (but selected) item keeps the whole selection.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(160, 30));
    QTest::mouseMove(viewport, QPoint(170, 35));
    QTest::mouseMove(viewport, QPoint(185, 27));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(185, 27));

    QCOMPARE(page.GetSelection().size(), 3);
    // Free moves from (20, 20) by (25, -3) to (45, 17). Its scene item, its Position property and
    // GetX/GetY all agree, and its top-left handle follows to (42, 14).
    QCOMPARE(ItemPos(free), QPoint(45, 17));
    QCOMPARE(PositionOf(free), QPoint(45, 17));
    QCOMPARE(QPoint(free->GetX(), free->GetY()), QPoint(45, 17));
    QCOMPARE(HandlePositions(page.GetSelection().at(0)).first(), QPoint(42, 14));
    // SetLocked keeps Locked's item and handles in place. SetPositionLocked does the same for the
    // text object Pinned.
    QCOMPARE(ItemPos(locked), QPoint(150, 20));
    QCOMPARE(PositionOf(locked), QPoint(150, 20));
    QCOMPARE(HandlePositions(page.GetSelection().at(1)), lockedHandles);
    QCOMPARE(ItemPos(pinned), QPoint(20, 150));
    QCOMPARE(PositionOf(pinned), QPoint(20, 150));
    // Two move events with one unlocked record give two emissions. UpdateViewPosition stays silent
    // because no image is dragged.
    QCOMPARE(properties.size(), 2); // once per move event, for the free item only
    QCOMPARE(viewPosition.size(), 0);
}

void TestCanvasView::dragOfImageReportsViewPosition()
{
    CTestPage page;
    // The video name set here is what UpdateViewPosition reports along with the image's new
    // position.
    page.SetVideoName(QStringLiteral("Video 1"));
    CObjectImage* image = page.Add<CObjectImage>(QStringLiteral("View"), 50, 60);
    Show(page);
    QSignalSpy viewPosition(&page, &CVisualObjectsEditor::UpdateViewPosition);
    // The drag offset is (-20, 30), so the image at (50, 60) ends at (30, 90). The midpoint move
    // gives the second emission.
    Drag(page.viewport(), QPoint(60, 70), QPoint(40, 100));
    QCOMPARE(PositionOf(image), QPoint(30, 90));
    QCOMPARE(viewPosition.size(), 2);
    const QList<QVariant> last = viewPosition.last();
    QCOMPARE(last.at(0).toString(), QStringLiteral("Video 1"));
    QCOMPARE(last.at(1).value<SCoord2D>(), SCoord2D(30, 90));
}

void TestCanvasView::arrowKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("step");
    QTest::newRow("left") << int(Qt::Key_Left) << QPoint(-1, 0);
    QTest::newRow("up") << int(Qt::Key_Up) << QPoint(0, -1);
    QTest::newRow("right") << int(Qt::Key_Right) << QPoint(1, 0);
    QTest::newRow("down") << int(Qt::Key_Down) << QPoint(0, 1);
    // A non-arrow key must leave everything in place and emit nothing.
    QTest::newRow("other key") << int(Qt::Key_A) << QPoint(0, 0);
}

void TestCanvasView::arrowKeys()
{
    QFETCH(int, key);
    QFETCH(QPoint, step);
    CTestPage page;
    // Link and Frame move while Locked stays. Frame, a compositing object, is selected without
    // handles.
    CObjectLink* link = page.Add<CObjectLink>(QStringLiteral("Link"), 40, 40);
    CObjectButton* locked = page.Add<CObjectButton>(QStringLiteral("Locked"), 150, 40);
    locked->SetLocked(true);
    CObjectCompositing* compositing = page.Add<CObjectCompositing>(QStringLiteral("Frame"), 5, 5);
    Show(page);
    page.SltSelect(&page, QStringLiteral("Link"), true);
    page.SltSelect(&page, QStringLiteral("Locked"), true);
    page.SltSelect(&page, QStringLiteral("Frame"), true);
    const QPoint linkHandle = HandlePositions(page.GetSelection().first()).first();
    QSignalSpy properties(&page, &CVisualObjectsEditor::UpdateObjectProperties);

    // Keys go to the page widget, not the viewport.
    QTest::keyClick(&page, Qt::Key(key));
    QCOMPARE(ItemPos(link), QPoint(40, 40) + step);
    QCOMPARE(PositionOf(link), QPoint(40, 40) + step);
    QCOMPARE(HandlePositions(page.GetSelection().first()).first(), linkHandle + step);
    QCOMPARE(ItemPos(locked), QPoint(150, 40));
    // The hidden compositing object moves along; it has no position to write.
    QCOMPARE(ItemPos(compositing), QPoint(5, 5) + step);
    // One emission each for Link and Frame, the two unlocked records; Locked adds none.
    QCOMPARE(properties.size(), step.isNull() ? 0 : 2);
}

void TestCanvasView::arrowKeysDoNotScroll()
{
    // A 2000 x 2000 canvas in a 200 x 200 widget forces scroll bars, so an arrow key that reached
    // the scroll area would change them.
    CTestPage page(2000, 2000);
    page.resize(200, 200);
    page.Add<CObjectButton>(QStringLiteral("A"), 20, 20);
    Show(page);
    QScrollBar* horizontal = page.horizontalScrollBar();
    QScrollBar* vertical = page.verticalScrollBar();
    QVERIFY(horizontal->maximum() > 0);
    horizontal->setValue(10);
    vertical->setValue(10);

    // Arrow keys are tried both with an empty selection and with A selected. In neither case may
    // the scroll bars move.
    page.SltUnselectAll(&page);
    QTest::keyClick(&page, Qt::Key_Right);
    QTest::keyClick(&page, Qt::Key_Down);
    QCOMPARE(horizontal->value(), 10);
    QCOMPARE(vertical->value(), 10);

    page.SltSelect(&page, QStringLiteral("A"), true);
    QTest::keyClick(&page, Qt::Key_Right);
    QTest::keyClick(&page, Qt::Key_Down);
    QCOMPARE(horizontal->value(), 10);
    QCOMPARE(vertical->value(), 10);
    // A was added last, so it is the back of m_Objects. One Right and one Down move it from (20,
    // 20) to (21, 21).
    QCOMPARE(ItemPos(page.m_Objects.back().get()), QPoint(21, 21));

    // Clicks are mapped through the scroll offset into canvas pixels.
    QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QCOMPARE(SelectedNames(page), QStringList{"A"});
    QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 80));
    QCOMPARE(SelectedNames(page), QStringList{"Screen"});
}

void TestCanvasView::arrowKeysIgnoredWhileScreenSelected()
{
    CTestPage page;
    CObjectButton* button = page.Add<CObjectButton>(QStringLiteral("A"), 20, 20);
    Show(page);
    // With the screen selected before A is added through the slot, the arrow key below must move
    // nothing and emit nothing.
    page.SelectScreen();
    page.SltSelect(&page, QStringLiteral("A"), true);
    QSignalSpy properties(&page, &CVisualObjectsEditor::UpdateObjectProperties);
    QTest::keyClick(&page, Qt::Key_Left);
    QCOMPARE(ItemPos(button), QPoint(20, 20));
    QCOMPARE(properties.size(), 0);
}

void TestCanvasView::doubleClick()
{
    CTestPage page;
    CObjectVideo* video = page.Add<CObjectVideo>(QStringLiteral("Video"), 20, 20);
    Show(page);
    QSignalSpy doubleClicks(&page, &CVisualObjectsEditor::DoubleClick);
    // The signal carries the object under the double-click. On empty canvas, at (300, 200), it is
    // not emitted.
    QTest::mouseDClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QCOMPARE(doubleClicks.size(), 1);
    QCOMPARE(doubleClicks.first().first().value<CObject*>(), static_cast<CObject*>(video));
    QTest::mouseDClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QCOMPARE(doubleClicks.size(), 1);
}

void TestCanvasView::slotsActOnlyForTheirView()
{
    CTestPage page;
    // The second page only serves as a different view pointer; neither page is shown, since these
    // checks drive the slots directly.
    CTestPage other;
    CObjectButton* button = page.Add<CObjectButton>(QStringLiteral("A"), 20, 20);
    QSignalSpy inList(&page, &CVisualObjectsEditor::SelectObjectInList);
    QSignalSpy unselectAll(&page, &CVisualObjectsEditor::UnselectAllObjectsList);

    // A call naming another view is ignored, and so is a name with no matching object. Both leave
    // the selection empty.
    page.SltSelect(&other, QStringLiteral("A"), true);
    page.SltSelect(&page, QStringLiteral("Nobody"), true);
    QVERIFY(page.GetSelection().isEmpty());
    page.SltSelect(&page, QStringLiteral("A"), true);
    QCOMPARE(SelectedNames(page), QStringList{"A"});

    page.SltUnselectAll(&other);
    QCOMPARE(page.GetSelection().size(), 1);
    // SltUpdateObject reads a Position marked changed, applies it to the item and handles, and
    // clears the flag. The call naming the other view must leave the flag set.
    button->m_Position->m_X = 90;
    button->m_Position->m_Changed = true;
    page.SltUpdateObject(&other);
    QVERIFY(button->m_Position->m_Changed);
    page.SltUpdateObject(&page);
    QVERIFY(!button->m_Position->m_Changed);
    QCOMPARE(ItemPos(button), QPoint(90, 20));
    // The item now sits at (90, 20), so its top-left handle is at (87, 17).
    QCOMPARE(HandlePositions(page.GetSelection().first()).first(), QPoint(87, 17));

    page.SltUnselectAll(&page);
    QVERIFY(page.GetSelection().isEmpty());
    // Unselecting through the slot does not echo UnselectAllObjectsList. The only
    // SelectObjectInList is the single emission counted during the selects above.
    QCOMPARE(unselectAll.size(), 0);
    QCOMPARE(inList.size(), 1);
}

void TestCanvasView::hiddenItemSelectedWithoutHandlesMovesAlong()
{
    CTestPage page;
    page.Add<CObjectButton>(QStringLiteral("A"), 20, 20);
    CObjectCompositing* compositing = page.Add<CObjectCompositing>(QStringLiteral("Frame"), 0, 0);
    // The compositing item gets a 50 x 50 size so that (12, 17) lies inside its box for the final
    // click.
    CTestPage::ItemOf(compositing)->SetSize(50, 50);
    Show(page);
    page.SltSelect(&page, QStringLiteral("A"), true);
    page.SltSelect(&page, QStringLiteral("Frame"), true);
    QVERIFY(!page.GetSelection().at(1).HasHandles());
    QSignalSpy properties(&page, &CVisualObjectsEditor::UpdateObjectProperties);

    // The drag starts on A, which carries the handle-less Frame along by (10, 15), from (0, 0) to
    // (10, 15).
    Drag(page.viewport(), QPoint(30, 30), QPoint(40, 45));
    QCOMPARE(ItemPos(compositing), QPoint(10, 15));
    QCOMPARE(properties.size(), 4); // two moves, two unlocked records
    // A hidden item is never under the point: the click lands on empty canvas.
    page.SltUnselectAll(&page);
    // A has moved to (30, 35), so (12, 17) hits only Frame's box. Frame is hidden, so the click
    // selects the screen.
    QTest::mouseClick(page.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 17));
    QCOMPARE(SelectedNames(page), QStringList{"Screen"});
}

void TestCanvasView::deletingItemsKeepsObjectsConsistent()
{
    // Held in a unique_ptr so the page can be destroyed mid-test while the survivor object lives
    // on.
    auto page = std::make_unique<CTestPage>();
    CObjectButton* button = page->Add<CObjectButton>(QStringLiteral("A"), 20, 20);
    page->SltSelect(page.get(), QStringLiteral("A"), true);
    // Deleting an object's items clears the object's canvas item pointer and drops its selection
    // record. Only the screen's item is left.
    page->DeleteObjectItems(button);
    QVERIFY(!button->GetCanvasItem());
    QVERIFY(page->GetSelection().isEmpty());
    QCOMPARE(page->GetItems().size(), 1); // the screen's

    // An object that outlives its canvas no longer points at its item.
    CObjectImage survivor(QStringLiteral("Survivor"), nullptr, QString());
    page->AddObject(&survivor, true);
    QVERIFY(survivor.GetCanvasItem());
    // Destroying the page must reset the surviving object's canvas item pointer, so it does not
    // point into a destroyed scene.
    page.reset();
    QVERIFY(!survivor.GetCanvasItem());
}

QTEST_MAIN(TestCanvasView)
#include "tst_canvasview.moc"
