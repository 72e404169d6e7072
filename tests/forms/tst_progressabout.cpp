/*
 * Drives the progress dialog and the about box through Qt Test. It checks how they are built, the
 * fixed geometry of their labels, repainting inside setters, the shortening of long texts, key
 * handling and closing. Each test builds its own dialog and waits for exposure before anything
 * that depends on painting or on-screen size. Two helpers in the anonymous namespace compute
 * colour contrast, so the about box text can be checked pixel by pixel against its background
 * picture. A paint-counting event filter shows whether a setter repaints before returning. Each
 * _data function fills rows that the test of the same name fetches.
 */
#include "forms/CAbout.h"
#include "forms/CProgressDialog.h"

#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// Counts the paint events a widget receives.
class CPaintCounter : public QObject
{
public:
    // Raised by eventFilter and read straight from the test after each setter call, so it counts
    // every paint since installation.
    int m_Count = 0;

protected:
    // Returning false passes the paint on to the watched label, so counting never stops it from
    // drawing.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_Count;
        return false;
    }
};

// Relative luminance of a colour, as used for contrast ratios.
double Luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        // Linearises one 8-bit channel: 255 gives c = 1 and ((1 + 0.055) / 1.055)^2.4 = 1, 0 gives
        // 0, and values with c up to 0.03928 take the straight segment instead of the power curve.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb))
           + 0.0722 * channel(qBlue(rgb));
}

// The lighter luminance goes on top and each side gets 0.05 added, so the ratio is at least 1 and
// argument order does not matter; white against black gives 1.05 / 0.05 = 21.
double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Includes a close box, which aboutBoxCloses needs for its "close box" row.
const Qt::WindowFlags AboutFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// CustomizeWindowHint keeps only the listed hints, so no close button is requested; progressLayout
// checks that none appears.
const Qt::WindowFlags ProgressFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace

class TestProgressAbout : public QObject
{
    Q_OBJECT

private slots:
    void progressLayout();
    void progressSettersRepaintAtOnce_data();
    void progressSettersRepaintAtOnce();
    void progressLongTextsShow_data();
    void progressLongTextsShow();
    void progressEscapeAborts();
    void aboutBox();
    void aboutTextIsReadable();
    void aboutBoxCloses_data();
    void aboutBoxCloses();
};

void TestProgressAbout::progressLayout()
{
    // Arguments are parent, name, modal and flags, as the named and modal checks below show.
    CProgressDialog dialog(nullptr, nullptr, true, ProgressFlags);
    QCOMPARE(dialog.objectName(), QString("ProgressDialog"));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.windowTitle(), QString());
    QCOMPARE(dialog.size(), QSize(420, 150));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));

    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    // The test relies on findChildren returning the labels in the order the dialog adds them, top
    // to bottom.
    QCOMPARE(labels.size(), 3);
    QCOMPARE(labels.at(0)->geometry(), QRect(10, 10, 400, 60));
    QCOMPARE(labels.at(1)->geometry(), QRect(10, 80, 400, 30));
    QCOMPARE(labels.at(2)->geometry(), QRect(10, 120, 400, 20));
    for (QLabel* label : labels)
        QVERIFY(label->text().isEmpty());

    CProgressDialog named(nullptr, "Loading");
    QCOMPARE(named.objectName(), QString("Loading"));
    // Without the modal argument the dialog comes up non-modal.
    QVERIFY(!named.isModal());

    dialog.SetCaption("Publish");
    QCOMPARE(dialog.windowTitle(), QString("Publish"));
}

void TestProgressAbout::progressSettersRepaintAtOnce_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("message") << "Message";
    QTest::newRow("step") << "Step";
    QTest::newRow("detail") << "Detail";
}

void TestProgressAbout::progressSettersRepaintAtOnce()
{
    // The row value is the objectName of the label under test and also picks which setter to call.
    QFETCH(QString, label);

    CProgressDialog dialog(nullptr, nullptr, true, ProgressFlags);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Flushes the paints that showing queued, so the counter installed next sees only paints
    // caused by the setters.
    QCoreApplication::processEvents();

    auto* target = dialog.findChild<QLabel*>(label);
    QVERIFY(target);
    CPaintCounter counter;
    target->installEventFilter(&counter);

    const auto set = [&](const QString& text) {
        if (label == "Message")
            dialog.SetMessage(text);
        else if (label == "Step")
            dialog.SetStep(text);
        else
            dialog.SetDetail(text);
    };
    // No event is processed in between: the label must paint inside the call.
    set("first text");
    // At least one paint with no event loop turn in between proves the setter repaints
    // synchronously; >= allows extra paints from the style.
    QVERIFY(counter.m_Count >= 1);
    set("second text");
    QVERIFY(counter.m_Count >= 2);
    QCOMPARE(target->text(), QString("second text"));
    // Each setter must touch only its own label; the others stay empty.
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    for (QLabel* other : labels)
        if (other != target)
            QVERIFY(other->text().isEmpty());
}

void TestProgressAbout::progressLongTextsShow_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // Split across two literals only for line length; the last row repeats the path six times to
    // exceed the screen width.
    const QString path = "/home/author/presentations/a-rather-long-folder-name/"
                         "and-another-folder-below-it/the-project.zkp";
    QTest::newRow("message: file name") << "Message" << "Loading " + path;
    QTest::newRow("message: second line") << "Message" << "Publishing\nLoading " + path;
    QTest::newRow("step") << "Step" << "Writing " + path;
    QTest::newRow("detail: generator line") << "Detail" << "packed " + path;
    QTest::newRow("detail: wider than the screen")
        << "Detail" << "packed " + path + path + path + path + path + path;
}

void TestProgressAbout::progressLongTextsShow()
{
    QFETCH(QString, label);
    QFETCH(QString, text);

    CProgressDialog dialog(nullptr, nullptr, true, ProgressFlags);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* target = dialog.findChild<QLabel*>(label);
    QVERIFY(target);
    if (label == "Message")
        dialog.SetMessage(text);
    else if (label == "Step")
        dialog.SetStep(text);
    else
        dialog.SetDetail(text);

    // Metrics of the target's own font, so widths are measured as the label would draw them.
    const QFontMetrics metrics(target->font());
    const int screenWidth = dialog.screen()->availableGeometry().width();
    // The dialog may widen for a long text but never beyond the available screen width.
    QVERIFY(dialog.width() <= screenWidth);
    // Every label lies inside the dialog, at the same width.
    for (QLabel* each : dialog.findChildren<QLabel*>()) {
        QCOMPARE(each->x(), 10);
        QCOMPARE(each->width(), target->width());
        // Each label ends more than 5 pixels inside the dialog's right edge.
        QVERIFY(each->geometry().right() < dialog.width() - 5);
    }
    const QStringList lines = text.split('\n');
    const QStringList shown = target->text().split('\n');
    // Shortening works per line: a two-line message still shows two lines.
    QCOMPARE(shown.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY2(metrics.horizontalAdvance(shown.at(i)) <= target->width(), qPrintable(shown.at(i)));
        // A line that fits must show unchanged; one that does not is shortened in the middle,
        // keeping the start and the file name, and the full text moves to the tooltip.
        if (metrics.horizontalAdvance(lines.at(i)) < target->width()) {
            QCOMPARE(shown.at(i), lines.at(i));
        } else {
            // Too wide even for the screen: the start and the file name stay.
            QVERIFY(shown.at(i).startsWith("packed /home"));
            QVERIFY(shown.at(i).endsWith("the-project.zkp"));
            QCOMPARE(target->toolTip(), text);
        }
    }
    // When nothing was shortened, no tooltip is set.
    if (target->text() == text)
        QVERIFY(target->toolTip().isEmpty());

    // A shorter text later keeps the width; the dialog does not jump about.
    const int width = dialog.width();
    // Always the detail setter, whatever row ran, to check that a shorter text does not shrink the
    // dialog.
    dialog.SetDetail("done");
    QCOMPARE(dialog.width(), width);
    QCOMPARE(dialog.findChild<QLabel*>("Detail")->text(), QString("done"));
}

void TestProgressAbout::progressEscapeAborts()
{
    CProgressDialog dialog(nullptr, nullptr, true, ProgressFlags);
    // Abort is a signal of the dialog; the spy counts each emission.
    QSignalSpy aborts(&dialog, &CProgressDialog::Abort);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Each Escape emits Abort once but neither rejects nor hides the dialog.
    QCOMPARE(aborts.count(), 2);
    QVERIFY(dialog.isVisible());
    QCOMPARE(rejected.count(), 0);

    // Return and an ordinary key neither abort nor accept; result() stays 0, the value QDialog
    // starts with.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_A);
    QCOMPARE(aborts.count(), 2);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
}

void TestProgressAbout::aboutBox()
{
    // Created on the heap and watched through QPointer, so deletion after close can be observed as
    // the pointer turning null.
    QPointer<CAbout> about = new CAbout(nullptr, nullptr, true,
                                        Qt::Dialog | Qt::WindowTitleHint
                                            | Qt::WindowCloseButtonHint);
    about->setAttribute(Qt::WA_DeleteOnClose);
    QCOMPARE(about->objectName(), QString("About"));
    QCOMPARE(about->windowTitle(), QString());
    // Same size as the background picture, so the picture fills it without scaling.
    QCOMPARE(about->size(), QSize(514, 300));

    auto* title = about->findChild<QLabel*>("Title");
    auto* second = about->findChild<QLabel*>("Second");
    QVERIFY(title && second);
    QCOMPARE(title->text(), QString("Qazvel 0.73 BETA"));
    QCOMPARE(title->geometry(), QRect(30, 180, 320, 20));
    QCOMPARE(second->geometry(), QRect(30, 210, 320, 20));
    QVERIFY(!second->text().isEmpty());

    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // The picture fills the dialog at its full size: corners far apart differ
    // (it is a gradient) and the picture shows behind the labels.
    const QImage shot = about->grab().toImage();
    QCOMPARE(shot.size(), QSize(514, 300));
    // The background picture is the texture of the palette's Window brush.
    const QImage picture = about->palette().brush(QPalette::Window).texture().toImage();
    QCOMPARE(picture.size(), QSize(514, 300));
    QCOMPARE(shot.pixel(0, 0), picture.pixel(0, 0));
    QCOMPARE(shot.pixel(513, 299), picture.pixel(513, 299));
    // Distinct corners prove the picture is not one flat colour, so matching corners in the
    // screenshot show it is really drawn.
    QVERIFY(picture.pixel(0, 0) != picture.pixel(513, 299));
    // The title spans x 30..349 and y 180..199, so (349, 181) is inside it but past its text; the
    // picture showing there means the label paints no background.
    QCOMPARE(shot.pixel(349, 181), picture.pixel(349, 181)); // inside the title, right of its text

    QVERIFY(about->close());
    // WA_DeleteOnClose uses a deferred delete, so QTRY_VERIFY runs the event loop until the object
    // is gone.
    QTRY_VERIFY(about.isNull());
}

// Both lines keep a contrast of at least 4.5:1 (the usual rule for body
// text) against every pixel of the picture behind their text, and are drawn
// in that colour, whole.
void TestProgressAbout::aboutTextIsReadable()
{
    CAbout about(nullptr, nullptr, true, AboutFlags);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QImage picture = about.palette().brush(QPalette::Window).texture().toImage();
    const QImage shot = about.grab().toImage();

    for (const char* name : {"Title", "Second"}) {
        auto* label = about.findChild<QLabel*>(name);
        QVERIFY2(label, name);
        // Wide enough for its whole text, so nothing is clipped.
        QVERIFY2(label->width() >= label->sizeHint().width(), name);
        const QRgb text = label->palette().color(QPalette::WindowText).rgb();
        // Only the part of the label covered by text, from sizeHint, is scanned, not the empty
        // space to its right.
        const QRect behind(label->pos(), QSize(label->sizeHint().width(), label->height()));
        // Starts above the highest possible ratio, 21, so the first pixel always sets it.
        double worst = 100;
        int textPixels = 0;
        for (int y = behind.top(); y <= behind.bottom(); ++y) {
            for (int x = behind.left(); x <= behind.right(); ++x) {
                worst = std::min(worst, Contrast(text, picture.pixel(x, y)));
                // A screenshot pixel within ratio 1.2 of the text colour counts as drawn text;
                // more than 50 such pixels show the text is painted in that colour and not hidden.
                if (Contrast(text, shot.pixel(x, y)) < 1.2)
                    ++textPixels;
            }
        }
        QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(name).arg(worst)));
        QVERIFY2(textPixels > 50, name);
    }
}

void TestProgressAbout::aboutBoxCloses_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("close box") << false;
}

void TestProgressAbout::aboutBoxCloses()
{
    QFETCH(bool, escape);
    // As the help menu opens it: deleted when closed.
    QPointer<CAbout> about = new CAbout(nullptr, nullptr, true, AboutFlags);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // The box must be the active window for the key event to reach it.
    QVERIFY(QTest::qWaitForWindowActive(about));
    if (escape)
        QTest::keyClick(about->windowHandle(), Qt::Key_Escape);
    else
        QVERIFY(about->close());
    QTRY_VERIFY(about.isNull());
}

QTEST_MAIN(TestProgressAbout)
#include "tst_progressabout.moc"
