/*
 * Qt Test cases for the page base class CPage, driven both directly and through CTestPage, which
 * adds a back button the way the page kinds named below do and logs the slots it reaches. The
 * tests build pages from project options and optional DOM elements, and they cover several things:
 * how the screen is read, selection and list signals, bare XML output, resizing, mouse
 * double-clicks, object removal and teardown, and the back-button placement rule. Each test gets a
 * fresh temporary directory from init, and cleanup removes it. MakePicture writes the button
 * pictures into that directory, so the rule can read their heights.
 */
#include "canvas/CCanvasObjectItem.h"
#include "document/CObjects.h"
#include "pages/CPage.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A picture file of the given size in dir.
QString MakePicture(const QTemporaryDir& dir, const QString& name, int width, int height)
{
    // A solid 32-bit image; QImage::save infers the format from the file suffix, and a failed save
    // makes the helper return an empty path.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    return image.save(path) ? path : QString();
}

// The caller keeps doc alive, because the returned element belongs to its parsed tree; XML that
// does not parse yields a null element, which the tests reject with QVERIFY.
QDomElement ParseElement(QDomDocument& doc, const QString& xml)
{
    if (!doc.setContent(xml))
        return QDomElement();
    return doc.documentElement();
}

// A page kind with one button placed by the back-button rule, as the links,
// text, read-me, gallery, chapters, video and preview pages place theirs. It
// records which of its slots the page's own signals reached.
class CTestPage : public CPage
{
public:
    // The last ObjectButton child is taken, so with several stored buttons the last one wins.
    // Without an element or such a child, the button is named BackButton and gets no element.
    // SetUpBackButton then applies the placement rule, which replaces any stored position and
    // pictures, as backButtonFromElementIsPlacedAgain checks.
    CTestPage(SProjectOptions options, QDomElement* element, const QString& projectDirectory)
        : CPage(options, element, projectDirectory)
    {
        QDomElement child;
        if (element)
            child = element->lastChildElement(QStringLiteral("ObjectButton"));
        // The stored Name attribute is kept when a child exists; the local child element is passed
        // by address and only needs to live through this call.
        m_BackButton = new CObjectButton(child.isNull() ? QStringLiteral("BackButton")
                                                        : child.attribute(QStringLiteral("Name")),
                                         child.isNull() ? nullptr : &child, projectDirectory);
        SetUpBackButton(m_BackButton);
    }

    // Writes a PageTest element named after the given name, holding the screen first and the back
    // button second, each under the id passed here.
    QDomElement ToXML(QDomDocument* document, const QString& name, bool forScript,
                      const QString& projectDir) override
    {
        QDomElement page = document->createElement(QStringLiteral("PageTest"));
        page.setAttribute(QStringLiteral("Name"), name);
        page.appendChild(GetScreen()->ToXML(document, GetScreen()->GetName(),
                                            QStringLiteral("Screen"), forScript, projectDir));
        page.appendChild(m_BackButton->ToXML(document, m_BackButton->GetName(),
                                             QStringLiteral("ButtonBack"), forScript, projectDir));
        return page;
    }

    // The selection is moved to the screen before the base class resizes. After the resize the
    // button is placed again against the new bottom edge: at 320 x 240 with a 40-high picture it
    // lands at y = 240 - 40 - 5 = 195.
    void SltChangeResolution(const QSize& size) override
    {
        UnselectAll();
        SelectScreen();
        CPage::SltChangeResolution(size);
        PlaceBackButton(m_BackButton, false);
    }
    void SltChangeBackButton(const QString& normal, const QString& over,
                             const QString& click) override
    {
        // Swaps the pictures and places the button again for their height; the test also shows the
        // page's own options take the new file names and the selection returns to the screen.
        ChangeBackButton(m_BackButton, normal, over, click);
    }
    // Answers only for this page's own title; the button is listed before the screen, and
    // titleSlotsAnswerOnlyForOwnTitle checks that order.
    void SltUpdateObjectsList(const QString& title) override
    {
        if (title == m_Title)
            ListObjects({m_BackButton, m_Screen});
    }
    void SltUpdateObjectsProperties(const QString& title) override
    {
        // Same title guard as the objects list, for the property rows.
        if (title == m_Title)
            ListProperties({m_BackButton, m_Screen});
    }

    // Each recording slot appends its name and any argument to m_Reached, so one list comparison
    // checks both which slots ran and in what order.
    void SltUpdateFromScreen() override { m_Reached << "UpdateFromScreen"; }
    void SltUpdateOrders(const QString& name) override { m_Reached << "UpdateOrders " + name; }
    void SltUpdateVideoTitle(const QString& name) override
    {
        m_Reached << "UpdateVideoTitle " + name;
    }
    void SltUpdateImageDescription(const QString& name) override
    {
        m_Reached << "UpdateImageDescription " + name;
    }
    void SltUpdateLayout(CObjectCompositing*) override { m_Reached << "UpdateLayout"; }
    void SltCompositingColorChanged(CObjectCompositing*) override
    {
        m_Reached << "CompositingColorChanged";
    }
    void SltDoubleClick(CObject* object) override
    {
        // A null object is logged as the bare prefix with an empty name.
        m_Reached << "DoubleClick " + (object ? object->GetName() : QString());
    }
    void SltOwnUpdateObjectsList() override { m_Reached << "OwnUpdateObjectsList"; }

    using CPage::RemoveObject;

    // Created in the constructor and deleted together with the page, as
    // closingPageDeletesItsObjects verifies through a QPointer.
    CObjectButton* m_BackButton = nullptr;
    // Log of reached slots in call order; the tests compare it whole.
    QStringList m_Reached;
};

} // namespace

// Each private slot is a test case run by QTest; a slot whose name ends in _data supplies the rows
// for the slot of the same name.
class TestPageBase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pageWithoutElement_data();
    void pageWithoutElement();
    void screenFromElement_data();
    void screenFromElement();
    void titleAndName();
    void activateSelectsScreen();
    void baseElementIsBarePage();
    void baseResolutionChangeOnlyResizes();
    void ownSignalsReachOwnSlots();
    void doubleClickReachesThePage();
    void titleSlotsAnswerOnlyForOwnTitle();
    void selectingAnObjectListsItsProperties();
    void removeObjectDeletesObjectAndItem();
    void closingPageDeletesItsObjects();
    void backButtonRule_data();
    void backButtonRule();
    void backButtonFollowsResolutionAndPictures();
    void backButtonFromElementIsPlacedAgain();

private:
    // Recreated for every test case, so picture files never leak between cases.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestPageBase::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    // QVERIFY in init fails the current test case when the directory cannot be created.
    QVERIFY(m_Dir->isValid());
}

void TestPageBase::cleanup()
{
    // Destroying the QTemporaryDir removes the directory and every picture written into it.
    m_Dir.reset();
}

void TestPageBase::pageWithoutElement_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The default project options also give 352 x 288, which later tests rely on when they compute
    // positions such as 288 - 40 - 5.
    QTest::newRow("default size") << 352 << 288;
    QTest::newRow("other size") << 640 << 480;
}

// Without an element, the page still has a default screen named Screen: it is the only canvas
// item, it is hidden, and the background is white.
void TestPageBase::pageWithoutElement()
{
    QFETCH(int, width);
    QFETCH(int, height);
    SProjectOptions options;
    options.SizeWidth = width;
    options.SizeHeight = height;
    CPage page(options, nullptr, m_Dir->path());

    QCOMPARE(page.objectName(), QString("VisualObjectsEditor"));
    QCOMPARE(page.CanvasWidth(), width);
    QCOMPARE(page.CanvasHeight(), height);
    QVERIFY(page.GetTitle().isEmpty());
    QVERIFY(page.GetName().isEmpty());
    QVERIFY(page.GetVideoName().isEmpty());
    QCOMPARE(page.GetOptions().SizeWidth, width);

    CObjectScreen* screen = page.GetScreen();
    QVERIFY(screen);
    QCOMPARE(screen->GetName(), QString("Screen"));
    QCOMPARE(page.GetItems().size(), 1);
    CCanvasObjectItem* item = page.GetItems().first();
    QCOMPARE(item->GetObject(), static_cast<CObject*>(screen));
    QVERIFY(!item->isVisible());
    QCOMPARE(page.GetBackgroundColor(), QColor(255, 255, 255));
    // Nothing is selected until the page is activated.
    QVERIFY(page.GetSelection().isEmpty());
}

void TestPageBase::screenFromElement_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QColor>("background");

    // Rows, in order: a missing ObjectScreen falls back to the default screen; of two screens only
    // the first is read; a comment node ahead of the screen is skipped; colour parts are clamped,
    // so 300 becomes 255, -4 becomes 0 and the non-number "x" becomes 0, giving (255, 0, 0).
    QTest::newRow("no screen child")
        << "<PageTest Name=\"P\"><ObjectButton Name=\"B\"/></PageTest>" << "Screen"
        << QColor(255, 255, 255);
    QTest::newRow("first of two screens")
        << "<PageTest Name=\"P\">"
           "<ObjectScreen Name=\"First\" ID=\"Screen\"><ObjectPropertyColor Name=\"BkgColor\" "
           "Red=\"10\" Green=\"20\" Blue=\"30\"/></ObjectScreen>"
           "<ObjectScreen Name=\"Second\" ID=\"Screen\"><ObjectPropertyColor Name=\"BkgColor\" "
           "Red=\"1\" Green=\"2\" Blue=\"3\"/></ObjectScreen></PageTest>"
        << "First" << QColor(10, 20, 30);
    QTest::newRow("comment ahead of the screen")
        << "<PageTest><!-- note --><ObjectScreen Name=\"S\"/></PageTest>" << "S"
        << QColor(255, 255, 255);
    QTest::newRow("colour out of range is kept within bounds")
        << "<PageTest><ObjectScreen Name=\"S\"><ObjectPropertyColor Name=\"BkgColor\" "
           "Red=\"300\" Green=\"-4\" Blue=\"x\"/></ObjectScreen></PageTest>"
        << "S" << QColor(255, 0, 0);
}

void TestPageBase::screenFromElement()
{
    QFETCH(QString, xml);
    QFETCH(QString, screenName);
    QFETCH(QColor, background);

    QDomDocument doc;
    QDomElement element = ParseElement(doc, xml);
    QVERIFY(!element.isNull());
    // The element comes from doc, which lives until the end of the test, so it outlives
    // construction.
    CPage page(SProjectOptions(), &element, m_Dir->path());
    QCOMPARE(page.GetScreen()->GetName(), screenName);
    QCOMPARE(page.GetBackgroundColor(), background);
}

void TestPageBase::titleAndName()
{
    CPage page(SProjectOptions(), nullptr, QString());
    page.SetTitle("Text (1)");
    page.SetName("Text (2)");
    QCOMPARE(page.GetTitle(), QString("Text (1)"));
    // Setting the title also sets the widget's window title; the name stays separate.
    QCOMPARE(page.windowTitle(), QString("Text (1)"));
    QCOMPARE(page.GetName(), QString("Text (2)"));
}

void TestPageBase::activateSelectsScreen()
{
    CPage page(SProjectOptions(), nullptr, QString());
    // Activate emits SelectObjectInList exactly once, with the screen's name as the first argument
    // and true as the second.
    QSignalSpy selected(&page, &CVisualObjectsEditor::SelectObjectInList);
    QVERIFY(!page.IsScreenSelected());
    page.Activate();
    QVERIFY(page.IsScreenSelected());
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().at(0).toString(), QString("Screen"));
    QCOMPARE(selected.first().at(1).toBool(), true);
}

void TestPageBase::baseElementIsBarePage()
{
    CPage page(SProjectOptions(), nullptr, QString());
    // For both values of forScript, the base class writes a bare Page element with no attributes
    // and no children; page kinds write their own content.
    for (bool forScript : {false, true}) {
        QDomDocument doc;
        const QDomElement element = page.ToXML(&doc, "Video", forScript, "/proj");
        QCOMPARE(element.tagName(), QString("Page"));
        QCOMPARE(element.attributes().count(), 0);
        QVERIFY(!element.hasChildNodes());
    }
}

void TestPageBase::baseResolutionChangeOnlyResizes()
{
    CPage page(SProjectOptions(), nullptr, QString());
    auto* button = new CObjectButton("B", nullptr, QString());
    page.AddObject(button, true);
    // Both the stored position property and the object's own position are set, so the checks below
    // show that the base resize touches neither of them.
    SetPropertyXY(button->m_Position, 100, 200);
    button->SetPosition(100, 200);

    page.SltChangeResolution(QSize(320, 240));
    QCOMPARE(page.CanvasWidth(), 320);
    QCOMPARE(page.CanvasHeight(), 240);
    QCOMPARE(page.GetOptions().SizeWidth, 320);
    QCOMPARE(page.GetOptions().SizeHeight, 240);
    QCOMPARE(button->m_Position->m_X, 100);
    QCOMPARE(button->m_Position->m_Y, 200);
    QCOMPARE(button->GetX(), 100);
}

void TestPageBase::ownSignalsReachOwnSlots()
{
    CTestPage page(SProjectOptions(), nullptr, QString());
    emit page.UpdateFromScreen();
    emit page.UpdateOrders("B1");
    emit page.UpdateVideoTitle("V1");
    emit page.UpdateImageDescription("I1");
    emit page.UpdateLayout(nullptr);
    emit page.CompositingColorChanged(nullptr);
    // Passing the back button makes the log entry carry its name, BackButton.
    emit page.DoubleClick(page.m_BackButton);
    emit page.OwnUpdateObjectsList();
    // Each reached its slot once, inside the emission.
    QCOMPARE(page.m_Reached,
             QStringList({"UpdateFromScreen", "UpdateOrders B1", "UpdateVideoTitle V1",
                          "UpdateImageDescription I1", "UpdateLayout", "CompositingColorChanged",
                          "DoubleClick BackButton", "OwnUpdateObjectsList"}));
}

void TestPageBase::doubleClickReachesThePage()
{
    SProjectOptions options;
    options.BackNormal = MakePicture(*m_Dir, "back.png", 30, 40);
    CTestPage page(options, nullptr, m_Dir->path());
    page.show();
    // Waiting for exposure lets the synthetic mouse events reach a mapped viewport.
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // On the back button (at (5, 243), 30 x 40) and then on empty canvas.
    QTest::mouseDClick(page.viewport(), Qt::LeftButton, {}, page.mapFromScene(QPointF(20, 260)));
    // The double-click on empty canvas adds nothing, so the log holds the button's entry only.
    QTest::mouseDClick(page.viewport(), Qt::LeftButton, {}, page.mapFromScene(QPointF(200, 50)));
    QCOMPARE(page.m_Reached, QStringList({"DoubleClick BackButton"}));
}

void TestPageBase::titleSlotsAnswerOnlyForOwnTitle()
{
    CTestPage page(SProjectOptions(), nullptr, QString());
    page.SetTitle("Mine");
    // Activate runs before the spies exist, so its own signals are not counted.
    page.Activate();
    QSignalSpy cleared(&page, &CVisualObjectsEditor::ClearObjectsList);
    QSignalSpy listed(&page, &CVisualObjectsEditor::AddObjectToList);
    QSignalSpy propertiesCleared(&page, &CVisualObjectsEditor::ClearPropertiesList);

    // Any foreign title must produce no clearing and no rows at all.
    page.SltUpdateObjectsList("Other");
    page.SltUpdateObjectsProperties("Other");
    QCOMPARE(cleared.size(), 0);
    QCOMPARE(listed.size(), 0);
    QCOMPARE(propertiesCleared.size(), 0);

    // One clear followed by two rows: the button first, with false in its fourth argument, then
    // the screen, with true.
    page.SltUpdateObjectsList("Mine");
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed.at(0).at(1).toString(), QString("BackButton"));
    QCOMPARE(listed.at(0).at(3).toBool(), false);
    QCOMPARE(listed.at(1).at(1).toString(), QString("Screen"));
    QCOMPARE(listed.at(1).at(3).toBool(), true);
}

void TestPageBase::selectingAnObjectListsItsProperties()
{
    CTestPage page(SProjectOptions(), nullptr, QString());
    page.SetTitle("Mine");
    QSignalSpy cleared(&page, &CVisualObjectsEditor::ClearPropertiesList);
    QSignalSpy rows(&page, &CVisualObjectsEditor::AddPropertyToList);

    // The first selected item changes: the page lists its properties.
    page.SltSelect(&page, "BackButton", true);
    // The property list is cleared once before its rows arrive.
    QCOMPARE(cleared.size(), 1);
    QStringList names;
    for (const QList<QVariant>& row : rows)
        names << row.at(1).value<CObjectProperty*>()->GetName();
    // The walk hands out every property; the property sheet leaves out the
    // hidden ones itself.
    QCOMPARE(names.size(), 7);
    // The first row handed out is the button's position property.
    QVERIFY(rows.at(0).at(1).value<CObjectProperty*>() == page.m_BackButton->m_Position);
    // Locked back button: its pictures are read-only.
    QVERIFY(rows.at(2).at(2).toBool());
}

// Two items exist, the screen and the button. RemoveObject deletes the object (the QPointer goes
// null), drops its canvas item and empties the selection. A null pointer is ignored.
void TestPageBase::removeObjectDeletesObjectAndItem()
{
    CTestPage page(SProjectOptions(), nullptr, QString());
    QPointer<CObject> button = page.m_BackButton;
    page.SltSelect(&page, "BackButton", true);
    QCOMPARE(page.GetItems().size(), 2);

    page.RemoveObject(button);
    QVERIFY(button.isNull());
    QCOMPARE(page.GetItems().size(), 1);
    QVERIFY(page.GetSelection().isEmpty());
    page.RemoveObject(nullptr); // nothing happens
}

void TestPageBase::closingPageDeletesItsObjects()
{
    // Created on the heap so that deleting it can be observed while the spy lambda still runs.
    auto* page = new CTestPage(SProjectOptions(), nullptr, QString());
    page->SetTitle("Mine");
    page->SltSelect(page, "BackButton", true);
    QPointer<CObject> screen = page->GetScreen();
    QPointer<CObject> button = page->m_BackButton;

    // The property sheet is told to let go of the page's properties before
    // they go.
    QList<CVisualObjectsEditor*> clearedFor;
    bool objectsAliveWhenCleared = false;
    // The receiver is the connection's context, so the connection ends when the receiver leaves
    // scope.
    QObject receiver;
    connect(page, &CVisualObjectsEditor::ClearPropertiesList, &receiver,
            [&](CVisualObjectsEditor* view) {
                clearedFor << view;
                objectsAliveWhenCleared = !screen.isNull() && !button.isNull();
            });
    // The pointer is kept only to compare against the signal argument after deletion; it is never
    // dereferenced.
    CVisualObjectsEditor* view = page;
    // Deleting the page emits ClearPropertiesList exactly once, with the page itself as the
    // argument, while both objects still exist; afterwards both QPointers are null.
    delete page;
    QVERIFY(screen.isNull());
    QVERIFY(button.isNull());
    QCOMPARE(clearedFor, QList<CVisualObjectsEditor*>({view}));
    QVERIFY(objectsAliveWhenCleared);
}

void TestPageBase::backButtonRule_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("pictureHeight");

    // The rule places the button at x = 5 and y = page height - button height - 5: 288 - 40 - 5 =
    // 243, 240 - 17 - 5 = 218, and with no picture a 64-high placeholder, 288 - 64 - 5 = 219.
    QTest::newRow("352 x 288, 40 high") << 352 << 288 << 40;
    QTest::newRow("320 x 240, 17 high") << 320 << 240 << 17;
    QTest::newRow("no picture: placeholder 64") << 352 << 288 << 0;
}

void TestPageBase::backButtonRule()
{
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    QFETCH(int, pictureHeight);

    SProjectOptions options;
    options.SizeWidth = pageWidth;
    options.SizeHeight = pageHeight;
    // All three pictures share one height, so any of them could set the button's size.
    if (pictureHeight > 0) {
        options.BackNormal = MakePicture(*m_Dir, "back.png", 30, pictureHeight);
        options.BackOver = MakePicture(*m_Dir, "over.png", 30, pictureHeight);
        options.BackClick = MakePicture(*m_Dir, "click.png", 30, pictureHeight);
    }
    const int expectedHeight = pictureHeight > 0 ? pictureHeight : 64;

    CTestPage page(options, nullptr, m_Dir->path());
    CObjectButton* button = page.m_BackButton;
    QCOMPARE(button->m_Size->m_Height, expectedHeight);
    QCOMPARE(button->m_Position->m_X, 5);
    QCOMPARE(button->m_Position->m_Y, pageHeight - expectedHeight - 5);
    QCOMPARE(button->GetY(), pageHeight - expectedHeight - 5);
    // The canvas item must sit at the same point as the stored position, not only the object.
    auto* item = dynamic_cast<CCanvasObjectItem*>(button->GetCanvasItem());
    QVERIFY(item);
    QCOMPARE(item->pos().toPoint(), QPoint(5, pageHeight - expectedHeight - 5));
    // The rule also locks the button and hides it from the order list.
    QVERIFY(button->IsLocked());
    QVERIFY(!button->m_Order->m_Shown);
    QCOMPARE(button->m_Normal->m_Filename, options.BackNormal);
    QCOMPARE(button->m_Over->m_Filename, options.BackOver);
    QCOMPARE(button->m_Click->m_Filename, options.BackClick);
}

void TestPageBase::backButtonFollowsResolutionAndPictures()
{
    SProjectOptions options;
    options.BackNormal = MakePicture(*m_Dir, "back.png", 30, 40);
    CTestPage page(options, nullptr, m_Dir->path());
    CObjectButton* button = page.m_BackButton;
    // With the default 288-high page and a 40-high picture: 288 - 40 - 5 = 243.
    QCOMPARE(button->m_Position->m_Y, 288 - 40 - 5);

    // New resolution: placed against the new bottom edge.
    page.SltChangeResolution(QSize(320, 240));
    QCOMPARE(button->m_Position->m_X, 5);
    QCOMPARE(button->m_Position->m_Y, 240 - 40 - 5);
    QCOMPARE(button->GetY(), 240 - 40 - 5);

    // New pictures of another height: placed again, and the page's copy of
    // the options follows.
    const QString normal = MakePicture(*m_Dir, "new.png", 50, 20);
    const QString over = m_Dir->filePath("new_over.png");
    const QString click = m_Dir->filePath("new_click.png");
    // The button is selected first, so the check at the end shows the change moves the selection
    // back to the screen alone.
    page.SltSelect(&page, "BackButton", true);
    page.SltChangeBackButton(normal, over, click);
    QCOMPARE(button->m_Normal->m_Filename, normal);
    QCOMPARE(button->m_Over->m_Filename, over);
    QCOMPARE(button->m_Click->m_Filename, click);
    QCOMPARE(button->m_Size->m_Height, 20);
    QCOMPARE(button->m_Position->m_Y, 240 - 20 - 5);
    auto* item = dynamic_cast<CCanvasObjectItem*>(button->GetCanvasItem());
    QCOMPARE(item->pos().toPoint(), QPoint(5, 215));
    QCOMPARE(page.GetOptions().BackNormal, normal);
    QCOMPARE(page.GetOptions().BackClick, click);
    // The selection went back to the screen.
    QVERIFY(page.IsScreenSelected());
    QCOMPARE(page.GetSelection().size(), 1);
}

void TestPageBase::backButtonFromElementIsPlacedAgain()
{
    // A stored position and stored pictures are replaced by the rule.
    SProjectOptions options;
    options.BackNormal = MakePicture(*m_Dir, "back.png", 30, 40);
    CTestPage first(options, nullptr, m_Dir->path());
    // This stored position and picture go into the XML and must not survive a reload.
    SetPropertyXY(first.m_BackButton->m_Position, 200, 17);
    first.m_BackButton->m_Normal->SetFilename(m_Dir->filePath("elsewhere.png"));

    QDomDocument doc;
    doc.appendChild(first.ToXML(&doc, "P", false, m_Dir->path()));
    QDomDocument reread;
    // Serialising and parsing again gives the second page a freshly read element, as a saved
    // project would.
    QDomElement element = ParseElement(reread, doc.toString());
    QVERIFY(!element.isNull());
    QCOMPARE(element.firstChildElement("ObjectButton").attribute("Name"), QString("BackButton"));

    // Rebuilt from the element, the button is placed by the rule again: (5, 243) with the options'
    // picture.
    CTestPage second(options, &element, m_Dir->path());
    QCOMPARE(second.m_BackButton->m_Position->m_X, 5);
    QCOMPARE(second.m_BackButton->m_Position->m_Y, 288 - 40 - 5);
    QCOMPARE(second.m_BackButton->m_Normal->m_Filename, options.BackNormal);
}

// QTEST_MAIN supplies main(). The moc include is needed because TestPageBase declares Q_OBJECT in
// this .cpp file.
QTEST_MAIN(TestPageBase)
#include "tst_pagebase.moc"
