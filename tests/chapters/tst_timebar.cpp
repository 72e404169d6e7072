/*
 * Qt Test suite for CTimeBar, a widget that spreads a time range over its pixel width and shows a
 * cursor, a long interval and a short interval inside it. Each test builds a fresh bar, most often
 * 102 pixels over 0 to 100 through MakeUnitBar. It then drives the bar through setters, mouse
 * events or key events, and checks getters, signals caught by QSignalSpy, or pixels of a grabbed
 * image. Slots ending in _data fill QTest rows that the slot of the same name reads with QFETCH.
 * Width must be set before SetRange, because seconds per pixel is only recomputed there.
 */
#include "chapters/CTimeBar.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A parent that records the keys that reach it.
class CKeyRecorder : public QWidget
{
public:
    // Key codes in arrival order; the keys test compares the whole list, so order and repeats
    // count.
    QList<int> m_Keys;

protected:
    // Without a base call the event stays accepted and travels no further up.
    void keyPressEvent(QKeyEvent* event) override { m_Keys << event->key(); }
};

// A bar 102 pixels wide over 0 to 100: one second per pixel; time 0 is drawn
// at x 1 and time 100 at x 101.
void MakeUnitBar(CTimeBar& bar)
{
    // The resize must come first: SetRange divides the span by the inner width (102 minus two
    // frame pixels), so 100 s over 100 pixels gives 1 s per pixel.
    bar.resize(102, 20);
    bar.SetRange(0.0f, 100.0f);
}

// A spy row holds QVariants; converting them lets QCOMPARE check a whole signal against a
// QList<float>.
QList<float> Floats(const QList<QVariant>& arguments)
{
    QList<float> values;
    for (const QVariant& value : arguments)
        values << value.toFloat();
    return values;
}

// Midpoint of the 0 to 255 grey scale, so antialiased text pixels still count as dark.
bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

} // namespace

// QTEST_MAIN runs every private slot as one test, and runs each _data slot first to supply its
// rows.
class TestTimeBar : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void clickTimes_data();
    void clickTimes();
    void setTimeRoundTrip_data();
    void setTimeRoundTrip();
    void mapping();
    void longEndDraggedToTheRightEdge();
    void rangeOrder();
    void setLongConstrained_data();
    void setLongConstrained();
    void setShortConstrained_data();
    void setShortConstrained();
    void unconstrainedStoresAsPassed();
    void mouse();
    void keys();
    void paintEnabled();
    void paintFocused();
    void paintDisabled();
    void timeTextFlips();
    void emptyRangeAndNarrowBar();
};

void TestTimeBar::construction()
{
    CTimeBar bar;
    QCOMPARE(bar.objectName(), QString("Time bar"));
    // The second constructor argument replaces the default object name.
    QCOMPARE(CTimeBar(nullptr, "TimeBar").objectName(), QString("TimeBar"));
    QCOMPARE(bar.GetMinimum(), 0.0f);
    QCOMPARE(bar.GetMaximum(), 100.0f);
    QCOMPARE(bar.GetLongStart(), 0.0f);
    QCOMPARE(bar.GetLongEnd(), 100.0f);
    QCOMPARE(bar.GetShortStart(), 0.0f);
    QCOMPARE(bar.GetShortEnd(), 10.0f);
    // Cursor is a pixel column: time 0 sits at x 1, just inside the left frame line.
    QCOMPARE(bar.GetCursor(), 1);
    QVERIFY(!bar.IsDragging());
    QCOMPARE(bar.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(bar.font().pointSize(), 8);
}

void TestTimeBar::clickTimes_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<float>("time");
    // The first inner pixel is time 0 and the pixel under the right frame
    // line the range end: a click reads the time drawn under it.
    QTest::newRow("left frame") << 0 << 0.0f;
    // Time is (x - 1) seconds per pixel, clamped to the range: x 40 gives 39, while x 0 and -5
    // clamp to 0 and x 150 clamps to 100.
    QTest::newRow("first inner pixel") << 1 << 0.0f;
    QTest::newRow("inside") << 40 << 39.0f;
    QTest::newRow("last inner pixel") << 100 << 99.0f;
    QTest::newRow("right frame") << 101 << 100.0f;
    QTest::newRow("past the bar") << 150 << 100.0f;
    QTest::newRow("before the bar") << -5 << 0.0f;
}

void TestTimeBar::clickTimes()
{
    QFETCH(int, x);
    QFETCH(float, time);
    CTimeBar bar;
    MakeUnitBar(bar);
    QSignalSpy times(&bar, &CTimeBar::TimeChanged);
    // A click is a press and a release, yet only one TimeChanged is expected, so the release emits
    // nothing.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(x, 10));
    QCOMPARE(times.size(), 1);
    QCOMPARE(times.at(0).at(0).toFloat(), time);
    QCOMPARE(bar.GetTime(), time);
}

void TestTimeBar::setTimeRoundTrip_data()
{
    QTest::addColumn<float>("maximum");
    QTest::addColumn<float>("time");
    QTest::addColumn<int>("cursor");
    QTest::newRow("start") << 100.0f << 0.0f << 1;
    QTest::newRow("inside") << 100.0f << 10.0f << 11;
    QTest::newRow("range end") << 100.0f << 100.0f << 101;
    // 12.5 s over 100 pixels is 0.125 s per pixel: 2.5 / 0.125 = 20, plus the frame pixel gives
    // cursor 21.
    QTest::newRow("eighth seconds, inside") << 12.5f << 2.5f << 21;
    QTest::newRow("eighth seconds, range end") << 12.5f << 12.5f << 101;
}

void TestTimeBar::setTimeRoundTrip()
{
    QFETCH(float, maximum);
    QFETCH(float, time);
    QFETCH(int, cursor);
    CTimeBar bar;
    bar.resize(102, 20);
    bar.SetRange(0.0f, maximum);
    QSignalSpy times(&bar, &CTimeBar::TimeChanged);
    bar.SetTime(time);
    QCOMPARE(bar.GetCursor(), cursor);
    QCOMPARE(bar.GetTime(), time);
    QCOMPARE(times.size(), 0); // SetTime emits nothing

    // A click where the cursor stands reads the same time.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(cursor, 10));
    QCOMPARE(times.size(), 1);
    QCOMPARE(times.at(0).at(0).toFloat(), time);
}

void TestTimeBar::mapping()
{
    CTimeBar bar;
    MakeUnitBar(bar);
    QCOMPARE(bar.GetSecondsPerPixel(), 1.0f);

    // Not clamped: a time past the range puts the cursor past the bar.
    bar.SetTime(250.0f);
    QCOMPARE(bar.GetCursor(), 251);

    // Seconds per pixel follows the width only at the next SetRange.
    bar.resize(202, 20);
    QCOMPARE(bar.GetSecondsPerPixel(), 1.0f);
    bar.SetRange(0.0f, 100.0f);
    // 100 s over 200 inner pixels.
    QCOMPARE(bar.GetSecondsPerPixel(), 0.5f);
}

void TestTimeBar::longEndDraggedToTheRightEdge()
{
    // The chapters editor takes the cursor's time as the chapter's end: a
    // drag to the bar's right edge must give the end of the video.
    CTimeBar bar;
    MakeUnitBar(bar);
    bar.SetConstrained(true);
    bar.SetLong(20.0f, 60.0f);
    // The cursor's time now feeds the long end directly, as in the editor.
    connect(&bar, &CTimeBar::TimeChanged, &bar, &CTimeBar::SetLongEnd);

    // x 61 reads time 60, equal to the long end already, so it stays 60.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(61, 10));
    QCOMPARE(bar.GetLongEnd(), 60.0f);
    for (int x : {80, 101, 130}) {
        QMouseEvent drag(QEvent::MouseMove, QPointF(x, 10), QPointF(x, 10), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &drag);
        // x 80 reads 79; x 101 and x 130 both clamp to the range end 100.
        if (x == 80)
            QCOMPARE(bar.GetLongEnd(), 79.0f);
    }
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(130, 10));
    QCOMPARE(bar.GetLongEnd(), bar.GetMaximum());
    QCOMPARE(bar.GetLongStart(), 20.0f);
    QCOMPARE(bar.GetTime(), 100.0f);
}

void TestTimeBar::rangeOrder()
{
    CTimeBar bar;
    // Reversed bounds are swapped rather than rejected.
    bar.SetRange(50.0f, 10.0f);
    QCOMPARE(bar.GetMinimum(), 10.0f);
    QCOMPARE(bar.GetMaximum(), 50.0f);
}

void TestTimeBar::setLongConstrained_data()
{
    QTest::addColumn<float>("shortStart");
    QTest::addColumn<float>("shortEnd");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    QTest::addColumn<float>("longStart");
    QTest::addColumn<float>("longEnd");
    QTest::addColumn<bool>("shortMoves");
    QTest::addColumn<float>("newShortStart");
    QTest::addColumn<float>("newShortEnd");

    // A start above the maximum drops to the minimum, so long becomes 0 to 30; short 0 to 10
    // already fits and emits nothing.
    QTest::newRow("start above maximum becomes minimum")
        << 0.0f << 10.0f << 120.0f << 30.0f << 0.0f << 30.0f << false << 0.0f << 10.0f;
    QTest::newRow("end above maximum lowered")
        << 40.0f << 50.0f << 30.0f << 150.0f << 30.0f << 100.0f << false << 40.0f << 50.0f;
    QTest::newRow("reversed ends ordered")
        << 30.0f << 40.0f << 60.0f << 20.0f << 20.0f << 60.0f << false << 30.0f << 40.0f;
    // Short 10 to 90 is clamped at both ends to long 20 to 60.
    QTest::newRow("short pulled inside from both sides")
        << 10.0f << 90.0f << 20.0f << 60.0f << 20.0f << 60.0f << true << 20.0f << 60.0f;
    // A short interval outside the long one collapses onto the nearer long end.
    QTest::newRow("short wholly after long")
        << 70.0f << 80.0f << 20.0f << 60.0f << 20.0f << 60.0f << true << 60.0f << 60.0f;
    QTest::newRow("short wholly before long")
        << 5.0f << 8.0f << 20.0f << 60.0f << 20.0f << 60.0f << true << 20.0f << 20.0f;
    // Only the upper side is clamped here: a start of -5 below the minimum is kept.
    QTest::newRow("start below minimum passes")
        << 0.0f << 10.0f << -5.0f << 50.0f << -5.0f << 50.0f << false << 0.0f << 10.0f;
}

void TestTimeBar::setLongConstrained()
{
    QFETCH(float, shortStart);
    QFETCH(float, shortEnd);
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(float, longStart);
    QFETCH(float, longEnd);
    QFETCH(bool, shortMoves);
    QFETCH(float, newShortStart);
    QFETCH(float, newShortEnd);

    CTimeBar bar;
    MakeUnitBar(bar);
    // Setup runs unconstrained so short can start anywhere; the constraint then applies only at
    // the tested SetLong.
    bar.SetConstrained(false);
    bar.SetLong(0.0f, 100.0f);
    bar.SetShort(shortStart, shortEnd);
    bar.SetConstrained(true);

    // Spies made after setup count only signals from the call under test.
    QSignalSpy longSpy(&bar, &CTimeBar::LongChanged);
    QSignalSpy shortSpy(&bar, &CTimeBar::ShortChanged);
    bar.SetLong(start, end);

    QCOMPARE(bar.GetLongStart(), longStart);
    QCOMPARE(bar.GetLongEnd(), longEnd);
    QCOMPARE(bar.GetShortStart(), newShortStart);
    QCOMPARE(bar.GetShortEnd(), newShortEnd);
    QCOMPARE(longSpy.size(), 1);
    QCOMPARE(Floats(longSpy.at(0)), (QList<float>{longStart, longEnd}));
    // ShortChanged fires only when the long change forces the short interval to move.
    QCOMPARE(shortSpy.size(), shortMoves ? 1 : 0);
    if (shortMoves)
        QCOMPARE(Floats(shortSpy.at(0)), (QList<float>{newShortStart, newShortEnd}));
}

void TestTimeBar::setShortConstrained_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<float>("value1");
    QTest::addColumn<float>("value2");
    QTest::addColumn<float>("shortStart");
    QTest::addColumn<float>("shortEnd");

    // The long interval is 20 to 60 and the short one 30 to 40 before each call.
    QTest::newRow("reversed past the long end") << "both" << 70.0f << 65.0f << 60.0f << 60.0f;
    QTest::newRow("inside, nothing moves") << "both" << 25.0f << 50.0f << 25.0f << 50.0f;
    // A single start clamps to the long start while the end stays put.
    QTest::newRow("start below the long start") << "start" << 10.0f << 0.0f << 20.0f << 40.0f;
    // A start past the current end swaps with it: start 45, end 40 becomes 40 to 45.
    QTest::newRow("start past the end") << "start" << 45.0f << 0.0f << 40.0f << 45.0f;
    QTest::newRow("end past the long end") << "end" << 90.0f << 0.0f << 30.0f << 60.0f;
}

void TestTimeBar::setShortConstrained()
{
    QFETCH(QString, call);
    QFETCH(float, value1);
    QFETCH(float, value2);
    QFETCH(float, shortStart);
    QFETCH(float, shortEnd);

    CTimeBar bar;
    MakeUnitBar(bar);
    bar.SetConstrained(true);
    bar.SetLong(20.0f, 60.0f);
    bar.SetShort(30.0f, 40.0f);

    QSignalSpy longSpy(&bar, &CTimeBar::LongChanged);
    QSignalSpy shortSpy(&bar, &CTimeBar::ShortChanged);
    if (call == "both")
        bar.SetShort(value1, value2);
    else if (call == "start")
        bar.SetShortStart(value1);
    else
        bar.SetShortEnd(value1);

    QCOMPARE(bar.GetShortStart(), shortStart);
    QCOMPARE(bar.GetShortEnd(), shortEnd);
    QCOMPARE(bar.GetLongStart(), 20.0f);
    QCOMPARE(bar.GetLongEnd(), 60.0f);
    // Short changes never move the long interval, and each call emits ShortChanged exactly once.
    QCOMPARE(longSpy.size(), 0);
    QCOMPARE(shortSpy.size(), 1);
    QCOMPARE(Floats(shortSpy.at(0)), (QList<float>{shortStart, shortEnd}));
}

void TestTimeBar::unconstrainedStoresAsPassed()
{
    CTimeBar bar;
    MakeUnitBar(bar);
    bar.SetConstrained(false);
    QSignalSpy longSpy(&bar, &CTimeBar::LongChanged);
    QSignalSpy shortSpy(&bar, &CTimeBar::ShortChanged);

    // Unconstrained, neither order nor range is enforced, and no Long or Short signal fires.
    bar.SetLong(60.0f, 20.0f);
    QCOMPARE(bar.GetLongStart(), 60.0f);
    QCOMPARE(bar.GetLongEnd(), 20.0f);
    bar.SetShort(150.0f, -3.0f);
    QCOMPARE(bar.GetShortStart(), 150.0f);
    QCOMPARE(bar.GetShortEnd(), -3.0f);
    bar.SetLongEnd(500.0f);
    QCOMPARE(bar.GetLongEnd(), 500.0f);
    QCOMPARE(longSpy.size(), 0);
    QCOMPARE(shortSpy.size(), 0);
}

void TestTimeBar::mouse()
{
    CTimeBar bar;
    MakeUnitBar(bar);
    QSignalSpy times(&bar, &CTimeBar::TimeChanged);

    // A move without a pressed left button reports nothing.
    QTest::mouseMove(&bar, QPoint(30, 10));
    QCOMPARE(times.size(), 0);

    // The right button moves the cursor but does not drag.
    QTest::mousePress(&bar, Qt::RightButton, {}, QPoint(20, 10));
    QCOMPARE(times.size(), 1);
    // The right press puts the cursor at the pixel pressed (x 20), not at x 20's time.
    QCOMPARE(bar.GetCursor(), 20);
    QVERIFY(!bar.IsDragging());
    // A move with only the right button held must not change the cursor.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 10), QPointF(50, 10), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &move);
    QCOMPARE(times.size(), 1);
    QCOMPARE(bar.GetCursor(), 20);
    QTest::mouseRelease(&bar, Qt::RightButton, {}, QPoint(20, 10));

    // The left button drags; positions are clamped to the bar's time span.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(bar.IsDragging());
    for (int x : {30, 500, -20}) {
        QMouseEvent drag(QEvent::MouseMove, QPointF(x, 10), QPointF(x, 10), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &drag);
    }
    // One signal from the right press, one from the left press and three from the drag.
    QCOMPARE(times.size(), 5);
    QCOMPARE(times.at(1).at(0).toFloat(), 9.0f);
    QCOMPARE(times.at(2).at(0).toFloat(), 29.0f);
    QCOMPARE(times.at(3).at(0).toFloat(), 100.0f);
    QCOMPARE(times.at(4).at(0).toFloat(), 0.0f);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(1, 10));
    QVERIFY(!bar.IsDragging());
    // After release, moves emit nothing even though the bar was just dragging.
    QMouseEvent after(QEvent::MouseMove, QPointF(60, 10), QPointF(60, 10), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &after);
    QCOMPARE(times.size(), 5);
}

void TestTimeBar::keys()
{
    CKeyRecorder parent;
    // The parent owns the bar and deletes it, and receives any key the bar passes up.
    CTimeBar* bar = new CTimeBar(&parent);
    QSignalSpy prev(bar, &CTimeBar::PrevStep);
    QSignalSpy next(bar, &CTimeBar::NextStep);
    QSignalSpy times(bar, &CTimeBar::TimeChanged);

    // Left and Right emit the step signals instead of moving the cursor themselves.
    QTest::keyClick(bar, Qt::Key_Left);
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(prev.size(), 1);
    QCOMPARE(next.size(), 2);
    QCOMPARE(times.size(), 0);

    // Other keys end at the bar and never reach the parent, except the
    // dialog's own Return, Enter and Escape.
    QTest::keyClick(bar, Qt::Key_A);
    QTest::keyClick(bar, Qt::Key_Delete);
    QTest::keyClick(bar, Qt::Key_Space);
    QCOMPARE(parent.m_Keys, QList<int>());
    QTest::keyClick(bar, Qt::Key_Return);
    // KeypadModifier makes this the keypad Enter key.
    QTest::keyClick(bar, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(bar, Qt::Key_Escape);
    // Only these three are passed up, so a parent dialog can still accept or cancel.
    QCOMPARE(parent.m_Keys, (QList<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}));
    QCOMPARE(prev.size(), 1);
    QCOMPARE(next.size(), 2);
}

// Pixels of a bar 102 x 20 over 0 to 100 with long 20 to 60, short 30 to 40
// and the cursor at x 81 (its text at x 37, left of it): the inner area is
// rows 6 to 13.
void TestTimeBar::paintEnabled()
{
    CTimeBar bar;
    MakeUnitBar(bar);
    bar.SetConstrained(true);
    bar.SetLong(20.0f, 60.0f);
    bar.SetShort(30.0f, 40.0f);
    // 80 s at 1 s per pixel gives cursor x 81.
    bar.SetTime(80.0f);
    const QImage image = bar.grab().toImage();

    const QRgb black = qRgb(0, 0, 0);
    const QRgb background = qRgb(0xFF, 0xFF, 0xFF);
    const QRgb longColour = qRgb(0x26, 0x89, 0xCF);
    const QRgb shortColour = qRgb(0x9E, 0xD1, 0xF5);

    // Frame.
    QCOMPARE(image.pixel(0, 10), black);
    QCOMPARE(image.pixel(101, 10), black);
    QCOMPARE(image.pixel(50, 5), black);
    QCOMPARE(image.pixel(50, 14), black);
    // Background, long interval (x 21 to 60), short interval (x 31 to 40).
    QCOMPARE(image.pixel(10, 8), background);
    // Long 20 to 60 fills x 21 to 60, not 61: the fill stops one pixel short of the mapped end.
    QCOMPARE(image.pixel(21, 8), longColour);
    QCOMPARE(image.pixel(60, 8), longColour);
    QCOMPARE(image.pixel(61, 8), background);
    QCOMPARE(image.pixel(31, 8), shortColour);
    QCOMPARE(image.pixel(36, 8), shortColour);
    QCOMPARE(image.pixel(55, 8), longColour);
    // Triangle tips: long start on top at x 21, short start below at x 31.
    QCOMPARE(image.pixel(21, 4), black);
    QCOMPARE(image.pixel(19, 1), black);
    QVERIFY(image.pixel(19, 3) != black);
    // The short-start triangle hangs below the frame, its tip at row 15, widening down to row 18.
    QCOMPARE(image.pixel(31, 15), black);
    QCOMPARE(image.pixel(29, 18), black);
    // Cursor line and caps at x 81.
    QCOMPARE(image.pixel(81, 8), black);
    // Cursor caps reach two pixels either side of the line at the top and bottom rows.
    QCOMPARE(image.pixel(79, 0), black);
    QCOMPARE(image.pixel(83, 19), black);
}

void TestTimeBar::paintFocused()
{
    QWidget window;
    window.resize(200, 60);
    CTimeBar* bar = new CTimeBar(&window);
    bar->setGeometry(10, 10, 102, 20);
    MakeUnitBar(*bar);
    bar->SetLong(20.0f, 60.0f);
    bar->SetShort(30.0f, 40.0f);
    bar->SetTime(80.0f);
    // Focus needs a shown, active window; QTRY_VERIFY waits for the focus event to arrive.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    bar->setFocus();
    QTRY_VERIFY(bar->hasFocus());

    const QImage image = bar->grab().toImage();
    // Focused colours differ from the unfocused ones in paintEnabled for background, long and
    // short.
    QCOMPARE(image.pixel(10, 8), qRgb(0xEA, 0xE5, 0xF0));
    QCOMPARE(image.pixel(21, 8), qRgb(0x9A, 0x7D, 0xBC));
    QCOMPARE(image.pixel(31, 8), qRgb(0xC3, 0xB4, 0xD5));
}

void TestTimeBar::paintDisabled()
{
    CTimeBar bar;
    MakeUnitBar(bar);
    bar.SetTime(50.0f);
    bar.setEnabled(false);
    const QImage image = bar.grab().toImage();
    // Top row colour serves as the window colour, since a disabled bar draws nothing above the
    // frame.
    const QRgb window = image.pixel(50, 0);
    QVERIFY(window != qRgb(0, 0, 0));

    QCOMPARE(image.pixel(0, 10), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(50, 5), qRgb(0, 0, 0));
    int hatched = 0;
    for (int y = 6; y <= 13; ++y) {
        for (int x = 1; x <= 100; ++x) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(pixel == qRgb(0, 0, 0) || pixel == window,
                     "only the black hatch in the inner area");
            hatched += pixel == qRgb(0, 0, 0);
        }
    }
    // The inner area has 8 x 100 = 800 pixels; the hatch must cover some but not most of them.
    QVERIFY(hatched > 100);
    QVERIFY(hatched < 700);
    // No triangles, cursor or text outside the frame.
    for (int y : {0, 1, 2, 3, 4, 15, 16, 17, 18, 19})
        for (int x = 0; x < 102; ++x)
            QCOMPARE(image.pixel(x, y), window);
}

void TestTimeBar::timeTextFlips()
{
    CTimeBar bar;
    MakeUnitBar(bar);
    // Empty intervals leave the inner area plain, so dark pixels away from
    // the cursor are the text.
    bar.SetConstrained(false);
    bar.SetLong(0.0f, 0.0f);
    bar.SetShort(0.0f, 0.0f);

    // Counts dark inner pixels in columns from..to, clipped to the inner columns 1 to 100.
    auto darkBetween = [&bar](int from, int to) {
        const QImage image = bar.grab().toImage();
        int dark = 0;
        for (int y = 6; y <= 13; ++y)
            for (int x = std::max(from, 1); x <= std::min(to, 100); ++x)
                dark += IsDark(image.pixel(x, y));
        return dark;
    };

    // Left of width - 44 the text sits to the right of the cursor, at cursor + 8.
    bar.SetTime(10.0f); // cursor 11: text at x 19
    QVERIFY(darkBetween(19, 60) > 0);
    QCOMPARE(darkBetween(2, 9), 0);

    // From width - 44 on the text moves left, to cursor - 44, so it stays inside the bar.
    bar.SetTime(57.0f); // cursor 58 = width - 44: text at x 14
    QVERIFY(darkBetween(14, 50) > 0);
    QCOMPARE(darkBetween(60, 100), 0);
}

void TestTimeBar::emptyRangeAndNarrowBar()
{
    CTimeBar bar;
    bar.resize(102, 20);
    // An empty range maps every time to its only value: SetTime(5) gives time 0 at cursor 1.
    bar.SetRange(0.0f, 0.0f);
    bar.SetTime(5.0f);
    QCOMPARE(bar.GetCursor(), 1);
    QCOMPARE(bar.GetTime(), 0.0f);
    // A default bar clamps the long end to the range end, here 0.
    bar.SetLong(0.0f, 3.0f);
    QCOMPARE(bar.GetLongEnd(), 0.0f);
    QVERIFY(!bar.grab().isNull());

    // A width of 1 leaves no inner pixel, yet seconds per pixel must stay finite.
    bar.resize(1, 20);
    bar.SetRange(0.0f, 10.0f);
    QVERIFY(qIsFinite(bar.GetSecondsPerPixel()));
    // A huge time must not wrap the cursor to a negative column.
    bar.SetTime(1.0e30f);
    QVERIFY(bar.GetCursor() > 0);
    QSignalSpy times(&bar, &CTimeBar::TimeChanged);
    // A click still emits exactly one TimeChanged on a bar with no inner pixel.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(0, 10));
    QCOMPARE(times.size(), 1);
    QVERIFY(!bar.grab().isNull());
}

// QTEST_MAIN builds the QApplication widgets need; the moc include is needed because the Q_OBJECT
// class lives in this .cpp.
QTEST_MAIN(TestTimeBar)
#include "tst_timebar.moc"
