/*
 * Each test builds a CTestPage, adds one object, sets some properties and their m_Changed flags,
 * runs RefreshObject or SltUpdateObject, then reads back the item's size and image, the property
 * values, the selection handles and the signals caught by QSignalSpy. The spies are made after the
 * object is added and selected, so they count only the update under test. initTestCase makes the
 * shared inputs once: a 30x20 green picture and, when ffmpeg is found and succeeds, a 32x24
 * two-second clip, without which the two tests needing it skip. CPipeWatch shows that no loader
 * opened a pipe.
 */
#include "canvasview_page.h"

#include "canvas/CBuiltinPictures.h"
#include "media/CVideoPlayer.h"

#include <QDateTime>
#include <QFile>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "../support/FileFaults.h"

// The canvas items: pictures, built-in pictures, texts and links with their
// anchors, video frames, the tab-order badge, and how UpdateObjectItem applies
// each changed property with its follow-up signals.
class TestCanvasItems : public QObject
{
    Q_OBJECT

private:
    // Shared by every test: initTestCase runs once, so the picture and clip made there last for
    // the whole run.
    QTemporaryDir m_Dir;
    // A 30x20 picture of colour (0, 200, 0); several tests compare its pixels against that exact
    // colour.
    QString m_Green30x20;
    // Empty when ffmpeg is not found or its run fails.
    QString m_Clip;

    // Paints the item straight into a transparent image with no option or widget, so only the
    // item's own drawing shows and no view is needed.
    static QImage Render(CCanvasObjectItem* item, QSize size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        item->paint(&painter, nullptr, nullptr);
        return image;
    }
    // First column (from the left) holding a dark pixel; -1 when none.
    static int LeftmostInk(const QImage& image)
    {
        // Columns are the outer loop, so the first hit is the leftmost one; only pixels over half
        // opaque and darker than mid grey count, which skips the transparent background and faint
        // edges.
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 128)
                    return x;
        return -1;
    }
    static QFontMetrics Metrics(const STextInfo& info)
    {
        // Built with the item's own MakeFont, so expected sizes use the same font the item
        // measures with.
        return QFontMetrics(CCanvasObjectItem::MakeFont(info.m_Font));
    }
    static void SetCaption(CObjectPropertyText* property, const QString& caption)
    {
        STextInfo info = property->GetTextInfo();
        info.m_Caption = caption;
        property->SetTextInfo(info);
        // The flag tells the next update to apply the new caption.
        property->m_Changed = true;
    }

private slots:
    void initTestCase();
    void builtinPictures_data();
    void builtinPictures();
    void pictureFiles_data();
    void pictureFiles();
    void positionLockedPictureKeepsItsBox();
    void buttonPictureOrderAndUntouchedFlags();
    void orderBadge_data();
    void orderBadge();
    void textSize_data();
    void textSize();
    void textAlignmentWhenPositionLocked_data();
    void textAlignmentWhenPositionLocked();
    void linkText_data();
    void linkText();
    void videoViewEffect_data();
    void videoViewEffect();
    void videoTimeStartWhilePreviewFrame();
    void videoFrames();
    void videoThatCannotBeOpened();
    void refusedVideoWaitsForAChange();
    void imageProperties();
    void compositingLayout_data();
    void compositingLayout();
    void screenBackground();
};

void TestCanvasItems::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_Green30x20 = m_Dir.filePath(QStringLiteral("green.png"));
    // Without an alpha channel the saved file holds exactly (0, 200, 0) in every pixel.
    QImage green(30, 20, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    QVERIFY(green.save(m_Green30x20));

    // A two-second clip: one red second, then one blue second.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (!ffmpeg.isEmpty()) {
        m_Clip = m_Dir.filePath(QStringLiteral("clip.avi"));
        QProcess process;
        // Two lavfi colour sources of 32x24 at 10 frames a second, each one second long, joined by
        // concat: times before 1 s show red, later ones blue, which the frame tests check.
        process.start(ffmpeg,
                      {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=32x24:r=10:d=1",
                       "-f", "lavfi", "-i", "color=c=blue:s=32x24:r=10:d=1", "-filter_complex",
                       "[0][1]concat=n=2:v=1", "-c:v", "mpeg4", "-q:v", "2", m_Clip});
        // A failed run clears m_Clip, so the tests that need the clip skip instead of failing.
        QVERIFY(process.waitForFinished(60000));
        if (process.exitCode() != 0)
            m_Clip.clear();
    }
}

void TestCanvasItems::builtinPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("transparentCorner");
    // "<PM>None" gives a null image; a "<PM>" name with an unknown ending and a plain name both
    // get the 64x64 placeholder checked below.
    QTest::newRow("None") << "<PM>None" << QSize(0, 0) << false;
    QTest::newRow("3dText") << "<PM>3dText" << QSize(100, 50) << true;
    QTest::newRow("3dScene") << "<PM>3dScene" << QSize(100, 50) << true;
    QTest::newRow("3dImage") << "<PM>3dImage" << QSize(100, 50) << true;
    QTest::newRow("unknown ending") << "<PM>2dImage" << QSize(64, 64) << false;
    QTest::newRow("plain name") << "None" << QSize(64, 64) << false;
}

void TestCanvasItems::builtinPictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, transparentCorner);
    const QImage image = CBuiltinPictures::ForName(name);
    QCOMPARE(image.size(), size);
    // The three 3d pictures have a fully transparent corner.
    if (transparentCorner)
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(CBuiltinPictures::Placeholder().size(), QSize(64, 64));
}

void TestCanvasItems::pictureFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("readable file") << "green" << QSize(30, 20);
    // Every name that cannot give a picture ends as the 64x64 placeholder, with the item sized to
    // it.
    QTest::newRow("missing file") << "missing" << QSize(64, 64);
    QTest::newRow("not a picture") << "notapicture" << QSize(64, 64);
    QTest::newRow("empty name") << "" << QSize(64, 64);
    QTest::newRow("built-in") << "<PM>3dScene" << QSize(100, 50);
    // Neither is opened: a pipe would block the GUI for good, a device
    // would be read without end.
    QTest::newRow("named pipe") << "pipe" << QSize(64, 64);
    QTest::newRow("device") << "/dev/zero" << QSize(64, 64);
}

void TestCanvasItems::pictureFiles()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    if (name == QLatin1String("green"))
        name = m_Green30x20;
    else if (name == QLatin1String("missing"))
        name = m_Dir.filePath(QStringLiteral("missing.png"));
    else if (name == QLatin1String("notapicture")) {
        name = m_Dir.filePath(QStringLiteral("text.png"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    } else if (name == QLatin1String("pipe")) {
        name = m_Dir.filePath(QStringLiteral("pipe.png"));
        // m_Dir outlives each row, so the pipe is made only when it is not there yet.
        QVERIFY(QFile::exists(name) || MakeFifo(name));
    }
    // Every row watches pipe.png, so rows that do not use it also show that nothing opened it.
    CPipeWatch watch(m_Dir.filePath(QStringLiteral("pipe.png")));
    CTestPage page;
    CObjectImage* image = page.Add<CObjectImage>(QStringLiteral("Img"), 10, 10);
    CCanvasObjectItem* item = CTestPage::ItemOf(image);
    QCOMPARE(item->Size(), QSize(64, 64)); // placeholder until loaded
    // SetImageFile returns the size it gave the item; the image and pixmap must agree with it.
    QCOMPARE(item->SetImageFile(name), size);
    QCOMPARE(item->Size(), size);
    QCOMPARE(item->GetImage().size(), size);
    QCOMPARE(item->GetPixmap().size(), size);
    QVERIFY2(!watch.Opened(), "a pipe was opened and waited on");
}

void TestCanvasItems::positionLockedPictureKeepsItsBox()
{
    CTestPage page;
    CObjectImage* image = page.Add<CObjectImage>(QStringLiteral("Img"), 10, 10);
    image->SetPositionLocked(true);
    CCanvasObjectItem* item = CTestPage::ItemOf(image);
    item->SetSize(120, 90);
    // A position-locked item keeps the box set by hand: the 30x20 picture is scaled to 120x90, so
    // its middle pixel (60, 45) is still the picture's green.
    QCOMPARE(item->SetImageFile(m_Green30x20), QSize(120, 90));
    QCOMPARE(item->GetImage().size(), QSize(120, 90));
    QCOMPARE(QColor(item->GetImage().pixel(60, 45)), QColor(0, 200, 0));
    // An unreadable picture: the placeholder scaled into the box.
    QCOMPARE(item->SetImageFile(QStringLiteral("/nonexistent/x.png")), QSize(120, 90));
    QCOMPARE(item->GetImage().size(), QSize(120, 90));
}

void TestCanvasItems::buttonPictureOrderAndUntouchedFlags()
{
    CTestPage page;
    CObjectButton* button = page.Add<CObjectButton>(QStringLiteral("B"), 40, 50);
    page.SltSelect(&page, QStringLiteral("B"), true);
    QSignalSpy properties(&page, &CVisualObjectsEditor::UpdateObjectProperties);
    QSignalSpy orders(&page, &CVisualObjectsEditor::UpdateOrders);

    // The normal picture and the tab order change together, so one update must apply both.
    button->m_Normal->SetFilename(m_Green30x20);
    button->m_Normal->m_Changed = true;
    button->m_Order->m_Value = 3;
    button->m_Order->m_Changed = true;
    button->m_Size->m_Changed = true; // not examined for a button
    page.SltUpdateObject(&page);

    // The button takes its size from its normal picture, 30x20, in the property and in the item.
    QCOMPARE(button->m_Size->m_Width, 30);
    QCOMPARE(button->m_Size->m_Height, 20);
    QCOMPARE(CTestPage::ItemOf(button)->Size(), QSize(30, 20));
    const SSelectedItem& record = page.GetSelection().first();
    // With the item at (40, 50) and 30x20, the handles sit 3 px outside the top and left edges and
    // 5 px inside the right and bottom ones: (37, 47), (37, 65), (65, 65), (65, 47).
    QCOMPARE(record.m_TopLeft->pos().toPoint(), QPoint(37, 47));
    QCOMPARE(record.m_BottomLeft->pos().toPoint(), QPoint(37, 50 + 20 - 5));
    QCOMPARE(record.m_BottomRight->pos().toPoint(), QPoint(40 + 30 - 5, 65));
    QCOMPARE(record.m_TopRight->pos().toPoint(), QPoint(65, 47));
    QCOMPARE(properties.size(), 1);
    QCOMPARE(orders.size(), 1);
    QCOMPARE(orders.first().first().toString(), QStringLiteral("B"));
    // Applied flags are cleared, unexamined ones left as they were.
    QVERIFY(!button->m_Normal->m_Changed);
    QVERIFY(!button->m_Order->m_Changed);
    QVERIFY(button->m_Size->m_Changed);

    // A position change through RefreshObject moves the item, not the handles.
    SetPropertyXY(button->m_Position, 60, 70);
    button->m_Position->m_Changed = true;
    page.RefreshObject(button);
    QCOMPARE(CTestPage::ItemOf(button)->pos().toPoint(), QPoint(60, 70));
    QCOMPARE(QPoint(button->GetX(), button->GetY()), QPoint(60, 70));
    QCOMPARE(record.m_TopLeft->pos().toPoint(), QPoint(37, 47));
    QCOMPARE(properties.size(), 2);
    // Through the property sheet's update, the handles follow.
    SetPropertyXY(button->m_Position, 80, 75);
    button->m_Position->m_Changed = true;
    page.SltUpdateObject(&page);
    // The handles move by the item's step from (60, 70) to (80, 75), that is (20, 5), taking the
    // top-left one from (37, 47) to (57, 52).
    QCOMPARE(record.m_TopLeft->pos().toPoint(), QPoint(57, 52));
}

void TestCanvasItems::orderBadge_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("link");
    // With order 0 the badge's corner (2, 3) shows the picture's green.
    QTest::newRow("order 0: no badge") << 0 << false;
    QTest::newRow("plain button: black number") << 7 << false;
    QTest::newRow("linked button: red number") << 7 << true;
}

void TestCanvasItems::orderBadge()
{
    QFETCH(int, order);
    QFETCH(bool, link);
    CTestPage page;
    CObjectButton* button = page.Add<CObjectButton>(QStringLiteral("B"), 0, 0);
    button->m_Normal->SetFilename(m_Green30x20);
    button->m_Normal->m_Changed = true;
    button->m_Order->m_Value = order;
    button->m_Link->m_Value = link;
    page.RefreshObject(button);

    const QImage shot = Render(CTestPage::ItemOf(button), QSize(30, 20));
    // The badge box the test expects: at (2, 3), as wide as the number in Arial 8 plus 2 px and as
    // tall as its ascent plus descent.
    const QFontMetrics metrics(QFont(QStringLiteral("arial"), 8));
    const QRect badge(2, 3, metrics.horizontalAdvance(QString::number(order)) + 2,
                      metrics.ascent() + metrics.descent());
    int red = 0;
    int dark = 0;
    int white = 0;
    // Each pixel in the box is counted as white background, red ink for a linked button or dark
    // ink for a plain one.
    for (int y = badge.top(); y <= badge.bottom(); ++y) {
        for (int x = badge.left(); x <= badge.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c == Qt::white)
                ++white;
            else if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                ++red;
            else if (c.red() < 100 && c.green() < 100 && c.blue() < 100)
                ++dark;
        }
    }
    QCOMPARE(shot.pixelColor(2, 3), order ? QColor(Qt::white) : QColor(0, 200, 0));
    // Just right of and just below the box the picture shows again, so the badge stays within the
    // box.
    QCOMPARE(shot.pixelColor(badge.right() + 1, badge.top()), QColor(0, 200, 0));
    QCOMPARE(shot.pixelColor(badge.left(), badge.bottom() + 1), QColor(0, 200, 0));
    QCOMPARE(white > 0, order != 0);
    QCOMPARE(red > 0, order != 0 && link);
    QCOMPARE(dark > 0, order != 0 && !link);
}

void TestCanvasItems::textSize_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("positionLocked");
    QTest::newRow("one line") << "Hello world" << false;
    QTest::newRow("two lines") << "Hi\nA longer line" << false;
    QTest::newRow("empty last line") << "Top\n" << false;
    QTest::newRow("position-locked keeps its box") << "Hello\nworld" << true;
}

void TestCanvasItems::textSize()
{
    QFETCH(QString, caption);
    QFETCH(bool, positionLocked);
    CTestPage page;
    CObjectText* text = page.Add<CObjectText>(QStringLiteral("T"), 10, 10);
    CCanvasObjectItem* item = CTestPage::ItemOf(text);
    // The caption change keeps the font, so metrics taken before it also measure the new caption.
    const QFontMetrics metrics = Metrics(text->GetTextInfo());
    QCOMPARE(item->Size(), metrics.boundingRect(text->GetTextInfo().m_Caption).size());
    // Item and size property both get 150x40, so the locked box agrees in both places.
    if (positionLocked) {
        text->SetPositionLocked(true);
        item->SetSize(150, 40);
        text->m_Size->m_Width = 150;
        text->m_Size->m_Height = 40;
    }
    page.SltSelect(&page, QStringLiteral("T"), true);
    QSignalSpy properties(&page, &CVisualObjectsEditor::UpdateObjectProperties);

    SetCaption(text->m_Text, caption);
    page.SltUpdateObject(&page);

    QSize expected(150, 40);
    if (!positionLocked) {
        const QStringList lines = caption.split(QLatin1Char('\n'));
        // Several lines: the width of the widest line, and the height of the last line's bounding
        // box times the number of lines; the empty line after "Top\n" counts as one.
        if (lines.size() == 1) {
            expected = metrics.boundingRect(caption).size();
        } else {
            int width = 0;
            for (const QString& line : lines)
                width = qMax(width, metrics.boundingRect(line).width());
            expected = QSize(width, metrics.boundingRect(lines.last()).height() * lines.size());
        }
    }
    QCOMPARE(item->Size(), expected);
    QCOMPARE(QSize(text->m_Size->m_Width, text->m_Size->m_Height), expected);
    // The bottom-right handle follows the new size, 5 px inside the corner.
    QCOMPARE(page.GetSelection().first().m_BottomRight->pos().toPoint(),
             QPoint(10 + expected.width() - 5, 10 + expected.height() - 5));
    QCOMPARE(properties.size(), 1);
}

void TestCanvasItems::textAlignmentWhenPositionLocked_data()
{
    QTest::addColumn<int>("align");
    QTest::newRow("left") << 0;
    QTest::newRow("centre") << 1;
    QTest::newRow("right") << 2;
}

void TestCanvasItems::textAlignmentWhenPositionLocked()
{
    QFETCH(int, align);
    CTestPage page;
    CObjectText* text = page.Add<CObjectText>(QStringLiteral("T"), 0, 0);
    text->SetPositionLocked(true);
    text->m_Size->m_Width = 300;
    text->m_Size->m_Height = 40;
    text->m_Align->m_Selected = align;
    STextInfo info = text->m_Text->GetTextInfo();
    info.m_Caption = QStringLiteral("MMMM");
    text->m_Text->SetTextInfo(info);
    CCanvasObjectItem* item = CTestPage::ItemOf(text);
    item->SetSize(300, 40);

    // The expected left edge of the text inside the 300 px box is 0, (300 - t) / 2 or 300 - t;
    // with t = 60 that is 0, 120 or 240.
    const int t = Metrics(info).horizontalAdvance(info.m_Caption);
    const int left = align == 0 ? 0 : align == 1 ? (300 - t) / 2 : 300 - t;
    // The image is 320 px wide so right-aligned text still falls inside it; 3 px of slack allow
    // for the glyph's side bearing.
    const int ink = LeftmostInk(Render(item, QSize(320, 40)));
    QVERIFY2(qAbs(ink - left) <= 3, qPrintable(QStringLiteral("ink at %1, box at %2").arg(ink).arg(left)));
}

void TestCanvasItems::linkText_data()
{
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<bool>("positionLocked");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("kept");
    // MaxLines cuts the caption property itself, not only what is drawn, as the comparison with
    // kept shows.
    QTest::newRow("MaxLines 1 cuts three lines") << 1 << false << 5 << "one\ntwo\nthree" << "one";
    QTest::newRow("MaxLines 2 keeps two lines") << 2 << false << 5 << "a\nbb\nccc" << "a\nbb";
    QTest::newRow("MaxLines 0 is no limit") << 0 << false << 5 << "one\ntwo" << "one\ntwo";
    // Anchor 10 has bits 2 and 8 set, which keep the bottom and right edges in place.
    QTest::newRow("bottom-right anchor") << 0 << false << 10 << "a\nbbbbbbbbbbbb"
                                         << "a\nbbbbbbbbbbbb";
    QTest::newRow("position-locked keeps width") << 2 << true << 10 << "x\ny\nz" << "x\ny";
    QTest::newRow("position-locked without limit keeps size") << 0 << true << 10 << "x\ny"
                                                                << "x\ny";
}

void TestCanvasItems::linkText()
{
    QFETCH(int, maxLines);
    QFETCH(bool, positionLocked);
    QFETCH(int, anchor);
    QFETCH(QString, caption);
    QFETCH(QString, kept);
    CTestPage page;
    CObjectLink* link = page.Add<CObjectLink>(QStringLiteral("L"), 200, 100);
    link->m_MaxLines->m_Value = maxLines;
    link->SetAnchor(anchor);
    if (positionLocked)
        link->SetPositionLocked(true);
    CCanvasObjectItem* item = CTestPage::ItemOf(link);
    // The old 100x20 box is what the anchored edges are measured from.
    item->SetSize(100, 20);
    page.SltSelect(&page, QStringLiteral("L"), true);
    QSignalSpy properties(&page, &CVisualObjectsEditor::UpdateObjectProperties);

    SetCaption(link->m_Text, caption);
    page.SltUpdateObject(&page);

    QCOMPARE(link->m_Text->m_Caption, kept);
    QCOMPARE(properties.size(), 1);
    const QFontMetrics metrics = Metrics(link->GetTextInfo());
    const QStringList lines = kept.split(QLatin1Char('\n'));
    QSize size(100, 20);
    // Unless it is position-locked with no line limit, the item takes the text's size; a locked
    // one keeps its width of 100.
    if (!(positionLocked && maxLines <= 0)) {
        int width = 0;
        for (const QString& line : lines)
            width = qMax(width, metrics.horizontalAdvance(line));
        // Line height counts one pixel more than ascent + descent.
        const int height = (metrics.ascent() + metrics.descent() + 1) * int(lines.size());
        size = QSize(positionLocked ? 100 : width, height);
    }
    QCOMPARE(item->Size(), size);
    QPoint position(200, 100);
    // Example: anchor 10 with two lines of height h keeps the bottom and right edges of the old
    // box, so x grows by 100 minus the new width and y by 20 minus 2h, which moves the item up
    // when 2h exceeds 20.
    if (anchor & 2)
        position.ry() += 20 - size.height();
    if (anchor & 8)
        position.rx() += 100 - size.width();
    // Locked with no limit, neither size nor position changes, and the size property stays at 0x0.
    if (positionLocked && maxLines <= 0)
        position = QPoint(200, 100);
    QCOMPARE(item->pos().toPoint(), position);
    int x = 0;
    int y = 0;
    GetPropertyXY(link->m_Position, x, y);
    QCOMPARE(QPoint(x, y), position);
    QCOMPARE(QSize(link->m_Size->m_Width, link->m_Size->m_Height),
             positionLocked && maxLines <= 0 ? QSize(0, 0) : size);
    if (!(positionLocked && maxLines <= 0))
        QCOMPARE(page.GetSelection().first().m_TopLeft->pos().toPoint(), position - QPoint(3, 3));
}

void TestCanvasItems::videoViewEffect_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("filter");
    // Effects 1 to 3 show a 100x50 built-in picture, effect 4 shows the view file itself at 30x20,
    // and effect 0 gives 0x0; each effect also picks a file filter.
    QTest::newRow("None") << 0 << QSize(0, 0) << int(FILTER_NONE);
    QTest::newRow("3dText") << 1 << QSize(100, 50) << int(FILTER_TEXT);
    QTest::newRow("3dScene") << 2 << QSize(100, 50) << int(FILTER_SCENES);
    QTest::newRow("3dImage") << 3 << QSize(100, 50) << int(FILTER_IMAGES);
    QTest::newRow("2dImage") << 4 << QSize(30, 20) << int(FILTER_IMAGES);
}

void TestCanvasItems::videoViewEffect()
{
    QFETCH(int, effect);
    QFETCH(QSize, size);
    QFETCH(int, filter);
    CTestPage page;
    CObjectVideo* video = page.Add<CObjectVideo>(QStringLiteral("V"), 10, 10);
    video->m_ViewFilename->SetFilename(m_Green30x20);
    video->m_ViewEffect->m_Selected = effect;
    video->m_ViewEffect->m_Changed = true;
    // The spies are made before the refresh they are to count.
    QSignalSpy sizes(&page, &CVisualObjectsEditor::DirectUpdateSize);
    QSignalSpy filters(&page, &CVisualObjectsEditor::DirectUpdateFileFilter);
    QSignalSpy videos(&page, &CVisualObjectsEditor::UpdateVideo);
    page.RefreshObject(video);

    QCOMPARE(video->m_ViewFilename->m_Filter, TFileFilter(filter));
    QCOMPARE(filters.size(), 1);
    // Each direct update names the changed property and carries its new value.
    QCOMPARE(filters.first().at(0).toString(), video->m_ViewFilename->GetName());
    QCOMPARE(filters.first().at(1).value<TFileFilter>(), TFileFilter(filter));
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(sizes.first().at(0).toString(), video->m_ViewSize->GetName());
    QCOMPARE(sizes.first().at(1).value<SSize2D>(), SSize2D(size.width(), size.height()));
    QCOMPARE(videos.size(), 1);
    QCOMPARE(videos.first().first().value<CObjectVideo*>(), video);
    // The video's own picture is untouched.
    QCOMPARE(CTestPage::ItemOf(video)->Size(), QSize(64, 64));
}

void TestCanvasItems::videoTimeStartWhilePreviewFrame()
{
    CTestPage page;
    CObjectVideo* video = page.Add<CObjectVideo>(QStringLiteral("V"), 10, 10);
    // A new video starts with the preview frame on.
    QVERIFY(video->IsPreviewFrame());
    video->m_TimeStart->m_Value = 2.0f;
    video->m_TimeStart->m_Changed = true;
    video->m_ViewText->m_Changed = true;
    QSignalSpy properties(&page, &CVisualObjectsEditor::UpdateObjectProperties);
    QSignalSpy videos(&page, &CVisualObjectsEditor::UpdateVideo);
    page.RefreshObject(video);
    // With the preview frame on, the start time change grabs no frame and creates no player, yet
    // both signals still come and both flags are cleared.
    QVERIFY(!CTestPage::ItemOf(video)->GetVideoPlayer()); // no frame was grabbed
    QCOMPARE(properties.size(), 1);
    QCOMPARE(videos.size(), 1);
    QVERIFY(!video->m_TimeStart->m_Changed);
    QVERIFY(!video->m_ViewText->m_Changed);
}

void TestCanvasItems::videoFrames()
{
    if (m_Clip.isEmpty())
        QSKIP("ffmpeg could not make a test clip");
    CTestPage page;
    CObjectVideo* video = page.Add<CObjectVideo>(QStringLiteral("V"), 10, 10);
    video->m_Filename->SetFilename(m_Clip);
    video->m_Filename->m_Changed = true;
    // 1.5 s lies in the clip's blue second, which the centre pixel then shows.
    video->m_PreviewStart->m_Value = 1.5f;
    QSignalSpy properties(&page, &CVisualObjectsEditor::UpdateObjectProperties);
    QSignalSpy ownList(&page, &CVisualObjectsEditor::OwnUpdateObjectsList);
    QSignalSpy videos(&page, &CVisualObjectsEditor::UpdateVideo);
    page.RefreshObject(video);

    CCanvasObjectItem* item = CTestPage::ItemOf(video);
    // The item and the size property take the clip's own frame size.
    QCOMPARE(item->Size(), QSize(32, 24));
    QCOMPARE(QSize(video->m_Size->m_Width, video->m_Size->m_Height), QSize(32, 24));
    QColor pixel = item->GetImage().pixelColor(16, 12);
    QVERIFY2(pixel.blue() > 180 && pixel.red() < 80, qPrintable(pixel.name())); // preview frame
    QCOMPARE(properties.size(), 1);
    QCOMPARE(ownList.size(), 1);
    QCOMPARE(videos.size(), 1);

    // Another time of the same file reuses the open player.
    CVideoPlayer* player = item->GetVideoPlayer();
    QVERIFY(player);
    // With the preview frame off the start time is shown instead: 0.5 s lies in the red second.
    video->SetPreviewFrame(false);
    video->m_TimeStart->m_Value = 0.5f;
    video->m_TimeStart->m_Changed = true;
    page.RefreshObject(video);
    QCOMPARE(item->GetVideoPlayer(), player);
    QCOMPARE(player->GetFileName(), m_Clip);
    pixel = item->GetImage().pixelColor(16, 12);
    QVERIFY2(pixel.red() > 180 && pixel.blue() < 80, qPrintable(pixel.name()));
    QCOMPARE(videos.size(), 2);

    // A position-locked video scales its frame into its box.
    video->SetPositionLocked(true);
    item->SetSize(64, 48);
    // Locked, the 32x24 frame is scaled into the 64x48 box.
    QCOMPARE(item->SetVideoFrame(m_Clip, 1.5f), QSize(64, 48));
    QCOMPARE(item->GetImage().size(), QSize(64, 48));

    // Times read from a damaged project never reach the player unbounded.
    video->ClearPositionLock();
    for (float seconds : {float(qQNaN()), float(qInf()), float(-qInf()), 1.0e30f, -5.0f})
        QCOMPARE(item->SetVideoFrame(m_Clip, seconds), QSize(32, 24));
}

void TestCanvasItems::videoThatCannotBeOpened()
{
    CTestPage page;
    CObjectVideo* video = page.Add<CObjectVideo>(QStringLiteral("V"), 10, 10);
    CCanvasObjectItem* item = CTestPage::ItemOf(video);
    // A picture given as a video and an empty name both leave the 64x64 placeholder.
    QCOMPARE(item->SetVideoFrame(m_Green30x20, 0.0f), QSize(64, 64));
    QCOMPARE(item->SetVideoFrame(QString(), 0.0f), QSize(64, 64));
    QCOMPARE(item->GetImage().size(), QSize(64, 64));
}

void TestCanvasItems::refusedVideoWaitsForAChange()
{
    if (m_Clip.isEmpty())
        QSKIP("the ffmpeg command-line tool is needed to make the test clip");
    QFile clip(m_Clip);
    QVERIFY(clip.open(QIODevice::ReadOnly));
    const QByteArray good = clip.readAll();
    const QString name = m_Dir.filePath(QStringLiteral("refused.avi"));
    // Writes the data and, when a time is given, sets the file's modification time, so the test
    // decides the time the item sees.
    const auto write = [&name](const QByteArray& data, const QDateTime& modified) {
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush()
               && (!modified.isValid() || file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    const QDateTime modified = QDateTime::currentDateTime().addSecs(-60);
    // Bytes of 'x' the size of the clip, dated a minute back: a file the player cannot open.
    QVERIFY(write(QByteArray(good.size(), 'x'), modified));

    CTestPage page;
    CObjectVideo* video = page.Add<CObjectVideo>(QStringLiteral("V"), 10, 10);
    CCanvasObjectItem* item = CTestPage::ItemOf(video);
    QCOMPARE(item->SetVideoFrame(name, 0.0f), QSize(64, 64));
    // A player exists after the attempt but is not open.
    QVERIFY(!item->GetVideoPlayer()->IsOpen());

    // The same size and time: taken for the file that was refused, not read again.
    QVERIFY(write(good, modified));
    QCOMPARE(item->SetVideoFrame(name, 1.5f), QSize(64, 64));
    QVERIFY(!item->GetVideoPlayer()->IsOpen());

    // Changed on disk: opened again.
    QVERIFY(write(good, modified.addSecs(10)));
    // A newer modification time makes the item try again; it opens and shows the blue frame at 1.5
    // s.
    QCOMPARE(item->SetVideoFrame(name, 1.5f), QSize(32, 24));
    QVERIFY(item->GetVideoPlayer()->IsOpen());
    const QColor pixel = item->GetImage().pixelColor(16, 12);
    QVERIFY2(pixel.blue() > 180 && pixel.red() < 80, qPrintable(pixel.name()));

    // Another file that cannot be opened, and back to the good one.
    QCOMPARE(item->SetVideoFrame(m_Green30x20, 0.0f), QSize(64, 64));
    // Going back after another file reopens the good clip at its own size.
    QCOMPARE(item->SetVideoFrame(name, 0.5f), QSize(32, 24));
}

void TestCanvasItems::imageProperties()
{
    CTestPage page;
    CObjectImage* image = page.Add<CObjectImage>(QStringLiteral("Img"), 10, 10);
    QSignalSpy properties(&page, &CVisualObjectsEditor::UpdateObjectProperties);
    QSignalSpy ownList(&page, &CVisualObjectsEditor::OwnUpdateObjectsList);
    QSignalSpy descriptions(&page, &CVisualObjectsEditor::UpdateImageDescription);
    image->m_Filename->SetFilename(m_Green30x20);
    image->m_Filename->m_Changed = true;
    // The description change sends UpdateImageDescription with the object's name; the link address
    // flag is cleared as well.
    image->m_Description->m_Changed = true;
    image->m_LinkAddress->m_Changed = true;
    page.RefreshObject(image);

    QCOMPARE(QSize(image->m_Size->m_Width, image->m_Size->m_Height), QSize(30, 20));
    QCOMPARE(CTestPage::ItemOf(image)->Size(), QSize(30, 20));
    QCOMPARE(descriptions.size(), 1);
    QCOMPARE(descriptions.first().first().toString(), QStringLiteral("Img"));
    QCOMPARE(properties.size(), 1);
    QCOMPARE(ownList.size(), 1);
    QVERIFY(!image->m_LinkAddress->m_Changed);
}

void TestCanvasItems::compositingLayout_data()
{
    QTest::addColumn<QSize>("layout");
    QTest::addColumn<QSize>("expected");
    // Each side below 2 is raised to 2: 1x5 gives 2x5, 3x0 gives 3x2, -4x-1 gives 2x2, and 4x4
    // stays.
    QTest::newRow("1 x 5") << QSize(1, 5) << QSize(2, 5);
    QTest::newRow("3 x 0") << QSize(3, 0) << QSize(3, 2);
    QTest::newRow("negative") << QSize(-4, -1) << QSize(2, 2);
    QTest::newRow("4 x 4") << QSize(4, 4) << QSize(4, 4);
}

void TestCanvasItems::compositingLayout()
{
    QFETCH(QSize, layout);
    QFETCH(QSize, expected);
    CTestPage page;
    CObjectCompositing* compositing = page.Add<CObjectCompositing>(QStringLiteral("C"), 0, 0);
    // The compositing object's item is hidden on the canvas.
    QVERIFY(!CTestPage::ItemOf(compositing)->isVisible());
    compositing->m_Layout->m_Width = layout.width();
    compositing->m_Layout->m_Height = layout.height();
    compositing->m_Layout->m_Changed = true;
    compositing->m_TextColor->m_Changed = true;
    compositing->m_FrameColor->m_Changed = true;
    QSignalSpy layouts(&page, &CVisualObjectsEditor::UpdateLayout);
    QSignalSpy properties(&page, &CVisualObjectsEditor::UpdateObjectProperties);
    QSignalSpy colours(&page, &CVisualObjectsEditor::CompositingColorChanged);
    page.RefreshObject(compositing);
    QCOMPARE(QSize(compositing->m_Layout->m_Width, compositing->m_Layout->m_Height), expected);
    QCOMPARE(layouts.size(), 1);
    QCOMPARE(layouts.first().first().value<CObjectCompositing*>(), compositing);
    QCOMPARE(properties.size(), 1);
    // Changing both text and frame colour sends a single colour signal.
    QCOMPARE(colours.size(), 1);
    QVERIFY(!compositing->m_FrameColor->m_Changed);
}

void TestCanvasItems::screenBackground()
{
    CTestPage page(200, 150);
    CObjectScreen* screen = page.m_Screen;
    QSignalSpy fromScreen(&page, &CVisualObjectsEditor::UpdateFromScreen);
    SetPropertyRGB(screen->m_BkgColor, 10, 20, 30);
    screen->m_BkgColor->m_Changed = true;
    screen->m_BkgPicture->SetFilename(m_Green30x20);
    screen->m_BkgPicture->m_Changed = true;
    screen->m_Color->m_Changed = true;
    screen->m_Font->m_Changed = true;
    page.RefreshObject(screen);
    QCOMPARE(page.GetBackgroundColor(), QColor(10, 20, 30));
    // The background picture is stretched to the 200x150 page, and the screen's item takes the
    // page size.
    QCOMPARE(page.GetBackgroundPixmap().size(), QSize(200, 150));
    QCOMPARE(CTestPage::ItemOf(screen)->Size(), QSize(200, 150));
    // The four changed properties give two UpdateFromScreen signals.
    QCOMPARE(fromScreen.size(), 2);

    // An unreadable picture leaves the background colour showing; a pipe is
    // not even opened.
    const QString pipe = m_Dir.filePath(QStringLiteral("background.pipe"));
    QVERIFY(MakeFifo(pipe));
    CPipeWatch watch(pipe);
    // Each round first loads the green picture again, so the null pixmap that follows is caused by
    // the unreadable name and not left from before.
    for (const QString& unreadable : {m_Dir.filePath(QStringLiteral("missing.png")), pipe}) {
        screen->m_BkgPicture->SetFilename(m_Green30x20);
        screen->m_BkgPicture->m_Changed = true;
        page.RefreshObject(screen);
        QVERIFY(!page.GetBackgroundPixmap().isNull());
        screen->m_BkgPicture->SetFilename(unreadable);
        screen->m_BkgPicture->m_Changed = true;
        page.RefreshObject(screen);
        QVERIFY(page.GetBackgroundPixmap().isNull());
    }
    QVERIFY(!watch.Opened());
    // The page must be shown and exposed before its viewport can be grabbed; the pixel at (100,
    // 100) then shows the background colour, since no picture is drawn.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::processEvents();
    QCOMPARE(page.viewport()->grab().toImage().pixelColor(100, 100), QColor(10, 20, 30));
}

QTEST_MAIN(TestCanvasItems)
#include "tst_canvasitems.moc"
