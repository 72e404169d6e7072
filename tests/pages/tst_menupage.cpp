/*
 * Qt Test cases for CPageMenu, a page with a screen, a link and two texts stacked at the bottom
 * edge, plus one button for each page title added to the menu. The tests cover the default layout,
 * adding buttons and removing them by exact title, the project and script XML forms and reloading,
 * how loaded orders become 1..n, and the reordering rules, where a button flagged as linked forms
 * a pair with the button before it. They also cover tab order lists, list and property signals
 * gated by the page title, a resolution change, screen restyling, picture reloading and the
 * deletion of removed buttons. The helpers build menu XML and read orders and names by button
 * index, which follows document or creation order.
 */
#include "canvas/CCanvasObjectItem.h"
#include "document/CObjects.h"
#include "pages/CPageMenu.h"

#include <QDomDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using TBoolList = QList<bool>;
using TIntList = QList<int>;

SProjectOptions Options(int width = 352, int height = 288)
{
    // Only the canvas size is set; the default matches the intro page tests.
    SProjectOptions options;
    options.SizeWidth = width;
    options.SizeHeight = height;
    return options;
}

QList<int> Orders(const CPageMenu& page)
{
    // Orders and names are read by button index, which the tests treat as document or creation
    // order.
    QList<int> orders;
    for (int i = 0; i < page.ButtonCount(); ++i)
        orders << page.Button(i)->m_Order->m_Value;
    return orders;
}

QStringList ButtonNames(const CPageMenu& page)
{
    QStringList names;
    for (int i = 0; i < page.ButtonCount(); ++i)
        names << page.Button(i)->GetName();
    return names;
}

// A menu element with buttons for the titles, their orders and link flags, as
// a saved project holds it.
QString MenuXml(const QStringList& titles, const TIntList& orders, const TBoolList& linked)
{
    // Each button gets the usual "Link to " name and the ID shared by menu buttons.
    // linked.value(i) is false past the end of the list, so an empty list means no pairs. Buttons
    // stand 70 pixels apart from x 10, so 64-pixel pictures do not overlap.
    QString xml = "<PageMenu Name=\"MenuPage\">";
    for (int i = 0; i < titles.size(); ++i) {
        xml += QString("<ObjectButton Name=\"Link to %1\" ID=\"ButtonsX\">"
                       "<ObjectPropertyInteger Name=\"Order\" Value=\"%2\"/>"
                       "<ObjectPropertyBoolean Name=\"Link\" Value=\"%3\"/>"
                       "<ObjectPropertyPosition2D Name=\"Position\" X=\"%4\" Y=\"20\"/>"
                       "</ObjectButton>")
                   .arg(titles.at(i))
                   .arg(orders.at(i))
                   .arg(linked.value(i) ? 1 : 0)
                   .arg(10 + 70 * i);
    }
    return xml + "</PageMenu>";
}

std::unique_ptr<CPageMenu> MenuFromXml(const QString& xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return nullptr;
    QDomElement element = doc.documentElement();
    // Returns null on malformed XML so the caller's QVERIFY fails cleanly.
    return std::make_unique<CPageMenu>(Options(), &element, QString());
}

// Serialises the page's project-form element and parses it again.
QDomElement SavedElement(CPageMenu& page, QDomDocument& holder, const QString& dir)
{
    // The temporary document only produces text. The returned element belongs to holder, so holder
    // has to outlive it.
    QDomDocument doc;
    doc.appendChild(page.ToXML(&doc, page.GetName(), false, dir));
    if (!holder.setContent(doc.toString(8)))
        return QDomElement();
    return holder.documentElement();
}

QDomElement PropertyElement(const QDomElement& object, const QString& key)
{
    // Finds a property by its Name attribute. When nothing matches, a null element comes back,
    // whose attributes read as empty strings.
    for (QDomElement child = object.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.attribute("Name") == key)
            return child;
    }
    return QDomElement();
}

} // namespace

class TestMenuPage : public QObject
{
    Q_OBJECT

private slots:
    void defaultObjects_data();
    void defaultObjects();
    void addMenuButton();
    void elementInProjectForm();
    void elementInScriptForm();
    void roundTripThroughProjectForm();
    void editedTextsKeepTheirPlaceOverAReload_data();
    void editedTextsKeepTheirPlaceOverAReload();
    void loadedOrdersAreKept_data();
    void loadedOrdersAreKept();
    void removeMenuButton_data();
    void removeMenuButton();
    void updateOrders_data();
    void updateOrders();
    void orderEditedInPropertySheet();
    void tabOrders();
    void listsAnswerOnlyForOwnTitle();
    void propertiesOfFirstSelected();
    void resolutionChangeLaysOutTexts();
    void screenRestylesTexts();
    void refreshReloadsPictures();
    void removedButtonIsReleased();
};

void TestMenuPage::defaultObjects_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("352 x 288") << 352 << 288;
    QTest::newRow("640 x 480") << 640 << 480;
}

void TestMenuPage::defaultObjects()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // Two sizes check that the bottom stack follows the canvas size rather than fixed numbers.
    CPageMenu page(Options(width, height), nullptr, QString());

    QCOMPARE(page.GetName(), QString("MenuPage"));
    QCOMPARE(page.GetTitle(), QString("Menu"));
    QCOMPARE(page.ButtonCount(), 0);
    QCOMPARE(page.GetLinkText()->GetName(), QString("Link"));
    QCOMPARE(page.GetTextOne()->GetName(), QString("TextOne"));
    QCOMPARE(page.GetTextTwo()->GetName(), QString("TextTwo"));

    CObjectScreen* screen = page.GetScreen();
    QVERIFY(screen->m_Font->m_ReadOnly);
    // The menu screen uses font size 8 and does not let it be edited.
    QCOMPARE(screen->m_Font->m_FontSize, 8);

    // Stacked upward from 5 pixels above the bottom edge, full width less 5
    // pixels each side, right-aligned, keeping their bottom-right corner.
    CObjectLink* link = page.GetLinkText();
    CObjectText* two = page.GetTextTwo();
    CObjectText* one = page.GetTextOne();
    // The link's height comes from its own content, so the test reads it back and only requires it
    // to be positive.
    const int linkHeight = link->m_Size->m_Height;
    QVERIFY(linkHeight > 0);
    QCOMPARE(link->m_Position->m_X, 5);
    // The link's bottom sits 5 pixels above the canvas bottom. TextTwo stands directly on the link
    // and TextOne directly on TextTwo.
    QCOMPARE(link->m_Position->m_Y, height - linkHeight - 5);
    QCOMPARE(link->m_Size->m_Width, width - 10);
    QCOMPARE(two->m_Position->m_Y, link->m_Position->m_Y - two->m_Size->m_Height);
    QCOMPARE(one->m_Position->m_Y, two->m_Position->m_Y - one->m_Size->m_Height);
    QCOMPARE(link->GetMaxLines(), 1);
    for (CObject* object : {static_cast<CObject*>(link), static_cast<CObject*>(two),
                            static_cast<CObject*>(one)}) {
        QVERIFY(object->IsPositionLocked());
        // All three texts share anchor value 10 and carry canvas items as wide as their stored
        // width.
        QCOMPARE(object->GetAnchor(), 10);
        auto* item = dynamic_cast<CCanvasObjectItem*>(object->GetCanvasItem());
        QVERIFY(item);
        QCOMPARE(item->Width(), width - 10);
        QCOMPARE(item->pos().toPoint(), QPoint(object->GetX(), object->GetY()));
        const STextInfo info = object->GetTextInfo();
        // Each text takes the screen's font name, size 8 and color.
        QCOMPARE(info.m_Font.m_Name, screen->m_Font->m_FontName);
        QCOMPARE(info.m_Font.m_Size, 8);
        QCOMPARE(info.m_Red, screen->m_Color->m_Red);
    }
    // All three texts use alignment value 2, chosen from three entries.
    QCOMPARE(link->GetAlign(), 2);
    QCOMPARE(one->GetAlign(), 2);
    QCOMPARE(two->GetAlign(), 2);
    QCOMPARE(link->m_Align->m_Entries.size(), 3);
}

void TestMenuPage::addMenuButton()
{
    CPageMenu page(Options(), nullptr, QString());
    // The second argument is the button's link flag. Adding the same title twice leaves a single
    // button.
    page.SltAddMenuButton("Text (1)", false);
    page.SltAddMenuButton("Text (1)", false); // same title: still one button
    page.SltAddMenuButton("ViewAll [Chapters (1)]", false);
    page.SltAddMenuButton("Chapters (1)", true);

    QCOMPARE(ButtonNames(page), QStringList({"Link to Text (1)", "Link to ViewAll [Chapters (1)]",
                                             "Link to Chapters (1)"}));
    // New buttons are numbered in the order they were added.
    QCOMPARE(Orders(page), TIntList({1, 2, 3}));
    QVERIFY(!page.Button(0)->IsLink());
    QVERIFY(!page.Button(1)->IsLink());
    QVERIFY(page.Button(2)->IsLink());
    // Lookup needs the exact title: "Text" does not find "Text (1)".
    QVERIFY(page.FindMenuButton("Text (1)"));
    QVERIFY(!page.FindMenuButton("Text"));
    // A new button shows the placeholder picture, and its size follows it.
    QCOMPARE(page.Button(0)->m_Size->m_Width, 64);
    QCOMPARE(page.Button(0)->m_Size->m_Height, 64);
    // The four fixed objects plus one item for each button.
    QCOMPARE(page.GetItems().size(), 4 + 3);
}

void TestMenuPage::elementInProjectForm()
{
    QTemporaryDir dir;
    CPageMenu page(Options(), nullptr, dir.path());
    page.SltAddMenuButton("Text (1)", false);
    page.SltAddMenuButton("Links (1)", false);
    page.Button(1)->m_Normal->SetFilename(dir.filePath("img/b.png"));
    page.SetName("My menu");

    QDomDocument holder;
    const QDomElement element = SavedElement(page, holder, dir.path());
    QCOMPARE(element.tagName(), QString("PageMenu"));
    QCOMPARE(element.attribute("Name"), QString("My menu"));
    QStringList children;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        children << child.tagName() + " " + child.attribute("ID") + " " + child.attribute("Name");
    // The fixed objects come first, then the buttons in creation order, all sharing the ButtonsX
    // ID.
    QCOMPARE(children, QStringList({"ObjectScreen Screen Screen", "ObjectLink Link Link",
                                    "ObjectText TextOne TextOne", "ObjectText TextTwo TextTwo",
                                    "ObjectButton ButtonsX Link to Text (1)",
                                    "ObjectButton ButtonsX Link to Links (1)"}));
    const QDomElement second = element.lastChildElement("ObjectButton");
    QCOMPARE(PropertyElement(second, "Order").attribute("Value"), QString("2"));
    // The picture path is stored relative to the project directory.
    QCOMPARE(PropertyElement(second, "Normal").attribute("Filename"), QString("img/b.png"));
}

void TestMenuPage::elementInScriptForm()
{
    CPageMenu page(Options(), nullptr, QString());
    page.SltAddMenuButton("Text (1)", false);
    // The script form is handed over as a tree; its suffixed names are not XML
    // names, so it is inspected as such.
    QDomDocument doc;
    const QDomElement element = page.ToXML(&doc, "MenuPage", true, QString());
    QCOMPARE(element.tagName(), QString("PageMenu"));
    QCOMPARE(element.attribute("Name"), QString("MenuPage"));
    // Five children: screen, link, two texts and the one button.
    QCOMPARE(element.childNodes().count(), 5);
    const QDomElement button = element.lastChildElement("ObjectButton");
    QCOMPARE(button.attribute("ID"), QString("ButtonsX"));
    QCOMPARE(button.attribute("Name"), QString("Link to Text (1)"));
    // Integer values carry a % suffix in script form and string values a $ suffix with quotes.
    QCOMPARE(PropertyElement(button, "Order").attribute("Value%"), QString("1"));
    const QDomElement link = element.firstChildElement("ObjectLink");
    QCOMPARE(PropertyElement(link, "Align").attribute("Entries$"), QString("\"Right\""));
}

void TestMenuPage::roundTripThroughProjectForm()
{
    QTemporaryDir dir;
    CPageMenu page(Options(), nullptr, dir.path());
    page.SltAddMenuButton("Text (1)", false);
    page.SltAddMenuButton("ViewAll [Chapters (1)]", false);
    page.SltAddMenuButton("Chapters (1)", true);
    page.SltAddMenuButton("Links (1)", false);
    // The author reorders: Links (1) first.
    page.Button(3)->m_Order->m_Value = 1;
    page.SltUpdateOrders("Link to Links (1)");
    QCOMPARE(Orders(page), TIntList({4, 2, 3, 1}));
    // Only the property is set here; the reload must place the item from it, which the GetX check
    // below confirms.
    SetPropertyXY(page.Button(0)->m_Position, 120, 30);
    page.GetTextOne()->m_Text->m_Caption = "Hello";
    page.GetLinkText()->m_Link->m_Caption = "http://example.org";

    QDomDocument holder;
    QDomElement element = SavedElement(page, holder, dir.path());
    CPageMenu loaded(Options(), &element, dir.path());

    QCOMPARE(ButtonNames(loaded), ButtonNames(page));
    QCOMPARE(Orders(loaded), TIntList({4, 2, 3, 1}));
    QVERIFY(loaded.Button(2)->IsLink());
    QVERIFY(!loaded.Button(1)->IsLink());
    QCOMPARE(loaded.Button(0)->m_Position->m_X, 120);
    QCOMPARE(loaded.Button(0)->GetX(), 120);
    QCOMPARE(loaded.GetTextOne()->m_Text->m_Caption, QString("Hello"));
    QCOMPARE(loaded.GetLinkText()->m_Link->m_Caption, QString("http://example.org"));
    QCOMPARE(loaded.GetLinkText()->GetAnchor(), 10);

    QStringList before;
    QStringList after;
    page.SltGetTabOrders(&before);
    loaded.SltGetTabOrders(&after);
    // The loaded page publishes the same tab order, starting with the button that holds order 1.
    QCOMPARE(after, before);
    QCOMPARE(after.first(), QString("Links (1)"));
}

void TestMenuPage::editedTextsKeepTheirPlaceOverAReload_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("one line") << "99999999999";
    QTest::newRow("words") << "www.example.org - go";
}

void TestMenuPage::editedTextsKeepTheirPlaceOverAReload()
{
    // A changed link caption makes the link one font line high; a new or
    // loaded page must give it that height too, or the link moves on the
    // edit and the texts stand elsewhere after a save and a load.
    QFETCH(QString, caption);
    QTemporaryDir dir;
    CPageMenu page(Options(640, 480), nullptr, dir.path());
    CObjectLink* link = page.GetLinkText();
    const int linkY = link->m_Position->m_Y;
    // The link is selected so that SltUpdateObject applies the flagged caption change to it.
    page.SltSelect(&page, link->GetName(), true);
    link->m_Text->m_Caption = caption;
    link->m_Text->m_Changed = true;
    page.SltUpdateObject(&page);
    // The edit must not move the link, or the reloaded page would not match.
    QCOMPARE(link->m_Position->m_Y, linkY);

    QDomDocument holder;
    QDomElement element = SavedElement(page, holder, dir.path());
    CPageMenu loaded(Options(640, 480), &element, dir.path());
    const QList<CObject*> before = {page.GetLinkText(), page.GetTextTwo(), page.GetTextOne()};
    const QList<CObject*> after = {loaded.GetLinkText(), loaded.GetTextTwo(),
                                   loaded.GetTextOne()};
    // Link, TextTwo and TextOne are compared pairwise: the stored values and the canvas items of
    // the loaded page must match the edited page.
    for (int i = 0; i < before.size(); ++i) {
        auto* position = static_cast<CObjectPropertyPosition2D*>(
            before.at(i)->GetPropertyByKey("Position"));
        auto* size = static_cast<CObjectPropertySize2D*>(before.at(i)->GetPropertyByKey("Size"));
        auto* loadedPosition = static_cast<CObjectPropertyPosition2D*>(
            after.at(i)->GetPropertyByKey("Position"));
        auto* loadedSize = static_cast<CObjectPropertySize2D*>(
            after.at(i)->GetPropertyByKey("Size"));
        QCOMPARE(loadedPosition->m_Y, position->m_Y);
        QCOMPARE(loadedSize->m_Height, size->m_Height);
        QCOMPARE(CVisualObjectsEditor::GetObjectItem(after.at(i))->Height(), size->m_Height);
        QCOMPARE(int(CVisualObjectsEditor::GetObjectItem(after.at(i))->y()), position->m_Y);
    }
}

void TestMenuPage::loadedOrdersAreKept_data()
{
    QTest::addColumn<TIntList>("stored");
    QTest::addColumn<TIntList>("loaded");

    // Stored orders become 1..n by rank. {5, 7} becomes {1, 2}, and {7, 5} becomes {2, 1}.
    QTest::newRow("5 and 7") << TIntList({5, 7}) << TIntList({1, 2});
    QTest::newRow("author's order kept") << TIntList({7, 5}) << TIntList({2, 1});
    QTest::newRow("already 1..n") << TIntList({2, 3, 1}) << TIntList({2, 3, 1});
    // Ties go in document order: 1 ranks first, then the first 3 becomes 2 and the second 3
    // becomes 3.
    QTest::newRow("ties in document order") << TIntList({3, 3, 1}) << TIntList({2, 3, 1});
    QTest::newRow("unset orders") << TIntList({0, 0}) << TIntList({1, 2});
    // -3 ranks first, 4 second and 2147483647 third, with no overflow from the extreme value.
    QTest::newRow("negative and huge") << TIntList({2147483647, -3, 4}) << TIntList({3, 1, 2});
}

void TestMenuPage::loadedOrdersAreKept()
{
    QFETCH(TIntList, stored);
    QFETCH(TIntList, loaded);
    QStringList titles;
    for (int i = 0; i < stored.size(); ++i)
        titles << QString("Page %1").arg(i);
    const auto page = MenuFromXml(MenuXml(titles, stored, {}));
    QVERIFY(page);
    QCOMPARE(Orders(*page), loaded);

    // The published menu follows the author's order.
    QStringList expected(titles.size());
    // The title of the button with order k belongs at position k - 1 of the tab list.
    for (int i = 0; i < loaded.size(); ++i)
        expected[loaded.at(i) - 1] = titles.at(i);
    QStringList tabOrders;
    page->SltGetTabOrders(&tabOrders);
    QCOMPARE(tabOrders, expected);
}

void TestMenuPage::removeMenuButton_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<TIntList>("orders");
    QTest::addColumn<TBoolList>("linked");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<TIntList>("remainingOrders");

    // Removing B leaves A and C, renumbered 1 and 2 with no gap.
    QTest::newRow("middle of three closes the gap")
        << QStringList({"A", "B", "C"}) << TIntList({1, 2, 3}) << TBoolList()
        << "B" << QStringList({"A", "C"}) << TIntList({1, 2});
    // Removal matches the exact title. The survivors, with orders 1 and 2, keep their relative
    // order.
    QTest::newRow("exact title only: Text (1) keeps Text (10)")
        << QStringList({"Text (1)", "Text (10)", "Text (2)"}) << TIntList({3, 1, 2}) << TBoolList()
        << "Text (1)" << QStringList({"Text (10)", "Text (2)"}) << TIntList({1, 2});
    QTest::newRow("a title that merely contains another")
        << QStringList({"Links", "My Links"}) << TIntList({1, 2}) << TBoolList() << "Links"
        << QStringList({"My Links"}) << TIntList({1});
    // Removing a chapters page also removes its ViewAll button and the linked button that follows
    // it.
    QTest::newRow("chapters page: view-all button and its link")
        << QStringList({"Text (1)", "ViewAll [Chapters (1)]", "Chapters (1)", "Links (1)"})
        << TIntList({1, 2, 3, 4}) << TBoolList({false, false, true, false}) << "Chapters (1)"
        << QStringList({"Text (1)", "Links (1)"}) << TIntList({1, 2});
    // The removed pair held 1 and 2, so the remaining 3 and 4 shift down to 1 and 2.
    QTest::newRow("chapters (1) leaves chapters (10) alone")
        << QStringList({"ViewAll [Chapters (10)]", "Chapters (10)", "ViewAll [Chapters (1)]",
                        "Chapters (1)"})
        << TIntList({3, 4, 1, 2}) << TBoolList({false, true, false, true}) << "Chapters (1)"
        << QStringList({"ViewAll [Chapters (10)]", "Chapters (10)"}) << TIntList({1, 2});
    // An unknown title leaves the names and orders untouched, even when the orders are not in
    // index order.
    QTest::newRow("unknown title changes nothing")
        << QStringList({"A", "B"}) << TIntList({2, 1}) << TBoolList() << "Z"
        << QStringList({"A", "B"}) << TIntList({2, 1});
    QTest::newRow("last button")
        << QStringList({"A"}) << TIntList({1}) << TBoolList() << "A" << QStringList()
        << TIntList();
}

void TestMenuPage::removeMenuButton()
{
    QFETCH(QStringList, titles);
    QFETCH(TIntList, orders);
    QFETCH(TBoolList, linked);
    QFETCH(QString, removed);
    QFETCH(QStringList, remaining);
    QFETCH(TIntList, remainingOrders);

    const auto page = MenuFromXml(MenuXml(titles, orders, linked));
    QVERIFY(page);
    QCOMPARE(Orders(*page), orders);
    page->SltRemoveMenuButton(removed);

    QStringList names;
    for (const QString& title : remaining)
        names << "Link to " + title;
    QCOMPARE(ButtonNames(*page), names);
    QCOMPARE(Orders(*page), remainingOrders);
    QCOMPARE(page->GetItems().size(), 4 + remaining.size());
    // After a removal the selection returns to the screen. When nothing was removed, the selection
    // is not checked.
    QVERIFY(page->IsScreenSelected() || remaining == titles);
}

void TestMenuPage::updateOrders_data()
{
    QTest::addColumn<TIntList>("orders");
    QTest::addColumn<TBoolList>("linked");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("newOrder");
    QTest::addColumn<TIntList>("expected");

    const TBoolList singles3 = {false, false, false};
    // Single buttons swap numbers: P2 takes 1 and P0, which held 1, takes P2's 3.
    QTest::newRow("singles trade numbers") << TIntList({1, 2, 3}) << singles3 << 2 << 1
                                           << TIntList({3, 2, 1});
    // A value below 1 is raised to 1 and a value above the button count is lowered to the count,
    // then the swap proceeds as usual.
    QTest::newRow("0 becomes 1") << TIntList({1, 2, 3}) << singles3 << 1 << 0
                                 << TIntList({2, 1, 3});
    QTest::newRow("below 0 becomes 1") << TIntList({1, 2, 3}) << singles3 << 2 << -7
                                       << TIntList({3, 2, 1});
    QTest::newRow("above the count becomes the count") << TIntList({1, 2, 3}) << singles3 << 0
                                                       << 9 << TIntList({3, 2, 1});
    QTest::newRow("same number again") << TIntList({1, 2, 3}) << singles3 << 1 << 2
                                       << TIntList({1, 2, 3});

    // S, V, C with V and C a pair (C linked).
    const TBoolList pairLast = {false, false, true};
    // The linked button cannot take number 1, since its partner would need number 0, so nothing
    // changes.
    QTest::newRow("second of a pair cannot go first")
        << TIntList({1, 2, 3}) << pairLast << 2 << 1 << TIntList({1, 2, 3});
    // V takes 1, C follows with 2, and S is pushed to 3.
    QTest::newRow("first of a pair takes its partner along")
        << TIntList({1, 2, 3}) << pairLast << 1 << 1 << TIntList({3, 1, 2});
    QTest::newRow("second of a pair takes its partner along")
        << TIntList({3, 1, 2}) << pairLast << 2 << 3 << TIntList({1, 2, 3});
    // V cannot take 3, since C would need 4, which is past the count of 3.
    QTest::newRow("first of a pair cannot go last")
        << TIntList({1, 2, 3}) << pairLast << 1 << 3 << TIntList({1, 2, 3});

    // Two pairs A-B and C-D: they trade places.
    const TBoolList twoPairs = {false, true, false, true};
    // Moving A to 3 moves B to 4, and the pair C-D moves to 1 and 2.
    QTest::newRow("pairs trade places")
        << TIntList({1, 2, 3, 4}) << twoPairs << 0 << 3 << TIntList({3, 4, 1, 2});
    QTest::newRow("pairs trade places, second named")
        << TIntList({1, 2, 3, 4}) << twoPairs << 3 << 2 << TIntList({3, 4, 1, 2});

    // A single button displaces one button of a pair: the pair follows to
    // the open number and stays within 1..n.
    QTest::newRow("single displaces a pair's second, pair starts at 1")
        << TIntList({1, 2, 3}) << pairLast << 0 << 3 << TIntList({3, 1, 2});
    QTest::newRow("single displaces a pair's first, pair ends at n")
        << TIntList({3, 1, 2}) << pairLast << 0 << 1 << TIntList({1, 2, 3});
    // Button 1 takes 3 from the pair's second button. The pair of buttons 2 and 3 moves to 1 and
    // 2, and button 0 keeps 4.
    QTest::newRow("single displaces a pair's second, room below")
        << TIntList({4, 1, 2, 3}) << TBoolList({false, false, false, true}) << 1 << 3
        << TIntList({4, 3, 1, 2});
}

void TestMenuPage::updateOrders()
{
    QFETCH(TIntList, orders);
    QFETCH(TBoolList, linked);
    QFETCH(int, button);
    QFETCH(int, newOrder);
    QFETCH(TIntList, expected);

    QStringList titles;
    for (int i = 0; i < orders.size(); ++i)
        titles << QString("P%1").arg(i);
    const auto page = MenuFromXml(MenuXml(titles, orders, linked));
    QVERIFY(page);
    QCOMPARE(Orders(*page), orders);

    // The order is written straight into the property, as the sheet would do, then the menu is
    // asked to settle it.
    page->Button(button)->m_Order->m_Value = newOrder;
    page->SltUpdateOrders(page->Button(button)->GetName());
    QCOMPARE(Orders(*page), expected);

    // Whatever happened, the numbers are 1..n, and pairs are consecutive.
    TIntList sorted = Orders(*page);
    // Whatever the case, the sorted orders must be exactly 1..n, and every linked button must
    // directly follow its partner.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < sorted.size(); ++i)
        QCOMPARE(sorted.at(i), i + 1);
    for (int i = 1; i < orders.size(); ++i) {
        if (linked.value(i))
            QCOMPARE(page->Button(i)->GetOrder(), page->Button(i - 1)->GetOrder() + 1);
    }
}

void TestMenuPage::orderEditedInPropertySheet()
{
    // The property sheet writes the value, flags it and has the page update
    // the selected object: the canvas then has the menu keep the orders
    // unique.
    CPageMenu page(Options(), nullptr, QString());
    for (const char* title : {"A", "B", "C"})
        page.SltAddMenuButton(title, false);
    // C is selected so that SltUpdateObject applies the flagged change to it.
    page.SltSelect(&page, "Link to C", true);
    QSignalSpy reread(&page, &CVisualObjectsEditor::UpdateObjectProperties);
    page.Button(2)->m_Order->m_Value = 1;
    page.Button(2)->m_Order->m_Changed = true;
    page.SltUpdateObject(&page);
    // C takes 1 and A, which held it, takes C's old 3.
    QCOMPARE(Orders(page), TIntList({3, 2, 1}));
    // The changed flag is consumed by the update.
    QVERIFY(!page.Button(2)->m_Order->m_Changed);
    // The sheet is asked to show the numbers the buttons ended up with.
    QVERIFY(reread.size() >= 1);
}

void TestMenuPage::tabOrders()
{
    const auto page = MenuFromXml(MenuXml({"Text (1)", "Links (1)", "Gallery (1)"},
                                          {2, 3, 1}, {}));
    QVERIFY(page);
    // SltGetTabOrders appends to the list it is given and keeps what was already there.
    QStringList list = {"kept"};
    page->SltGetTabOrders(&list);
    // Titles are listed by order value: Gallery (1) first, then Text (1), then Links (1).
    QCOMPARE(list, QStringList({"kept", "Gallery (1)", "Text (1)", "Links (1)"}));
    page->SltGetTabOrders(nullptr); // nothing to fill: nothing happens

    // "Link to " is removed wherever it stands in the name.
    CPageMenu menu(Options(), nullptr, QString());
    // The button name becomes "Link to Link to me"; both occurrences are removed, leaving "me".
    menu.SltAddMenuButton("Link to me", false);
    QStringList titles;
    menu.SltGetTabOrders(&titles);
    QCOMPARE(titles, QStringList({"me"}));
}

void TestMenuPage::listsAnswerOnlyForOwnTitle()
{
    CPageMenu page(Options(), nullptr, QString());
    page.SltAddMenuButton("A", false);
    page.SltAddMenuButton("B", false);
    // The page is activated before the spies are attached, so only the calls below are counted.
    page.Activate();
    QSignalSpy cleared(&page, &CVisualObjectsEditor::ClearObjectsList);
    QSignalSpy listed(&page, &CVisualObjectsEditor::AddObjectToList);

    // "Text" is not this page's title, so nothing is emitted.
    page.SltUpdateObjectsList("Text");
    QCOMPARE(cleared.size(), 0);
    QCOMPARE(listed.size(), 0);

    page.SltUpdateObjectsList("Menu");
    QCOMPARE(cleared.size(), 1);
    QStringList rows;
    for (const QList<QVariant>& row : listed)
        rows << row.at(1).toString() + " " + QString::number(row.at(2).value<TObjectType>())
                    + (row.at(3).toBool() ? " selected" : "");
    // Buttons are listed first in creation order, then the link, TextTwo, TextOne and the screen,
    // which a new page has selected. Types are compared as plain numbers.
    QCOMPARE(rows, QStringList({"Link to A 2", "Link to B 2", "Link 4", "TextTwo 3", "TextOne 3",
                                "Screen 1 selected"}));
    // The first argument of each row is the emitting page itself.
    QCOMPARE(listed.first().at(0).value<CVisualObjectsEditor*>(),
             static_cast<CVisualObjectsEditor*>(&page));
}

void TestMenuPage::propertiesOfFirstSelected()
{
    CPageMenu page(Options(), nullptr, QString());
    page.SltAddMenuButton("A", false);
    page.SltSelect(&page, "Link to A", true);
    page.SltSelect(&page, "TextOne", true);
    QSignalSpy cleared(&page, &CVisualObjectsEditor::ClearPropertiesList);
    QSignalSpy rows(&page, &CVisualObjectsEditor::AddPropertyToList);

    // Another page's title gets no answer.
    page.SltUpdateObjectsProperties("Other");
    QCOMPARE(cleared.size(), 0);
    // However many are selected, the first one's properties are listed.
    page.SltUpdateObjectsProperties("Menu");
    QCOMPARE(cleared.size(), 1);
    // With two objects selected the page still lists properties: the seven rows of the button
    // selected first, starting with its Position property.
    QCOMPARE(rows.size(), 7);
    QVERIFY(rows.first().at(1).value<CObjectProperty*>() == page.Button(0)->m_Position);
}

void TestMenuPage::resolutionChangeLaysOutTexts()
{
    CPageMenu page(Options(), nullptr, QString());
    page.SltAddMenuButton("A", false);
    // Both the property and the item are moved, so the button starts in a consistent state.
    SetPropertyXY(page.Button(0)->m_Position, 40, 50);
    page.Button(0)->SetPosition(40, 50);
    const int linkHeight = page.GetLinkText()->m_Size->m_Height;
    const int twoHeight = page.GetTextTwo()->m_Size->m_Height;
    const int oneHeight = page.GetTextOne()->m_Size->m_Height;
    page.SltSelect(&page, "Link to A", true);

    page.SltChangeResolution(QSize(640, 480));
    QCOMPARE(page.CanvasWidth(), 640);
    QCOMPARE(page.CanvasHeight(), 480);
    QVERIFY(page.IsScreenSelected());
    QCOMPARE(page.GetSelection().size(), 1);
    CObjectLink* link = page.GetLinkText();
    // The bottom stack is rebuilt for 640 x 480: the link sits 5 pixels above the new bottom, 640
    // - 10 = 630 wide, and keeps its height. TextTwo and TextOne stack on it as before.
    QCOMPARE(link->m_Position->m_Y, 480 - linkHeight - 5);
    QCOMPARE(link->m_Size->m_Width, 630);
    QCOMPARE(link->m_Size->m_Height, linkHeight);
    QCOMPARE(page.GetTextTwo()->m_Position->m_Y, link->m_Position->m_Y - twoHeight);
    QCOMPARE(page.GetTextOne()->m_Position->m_Y,
             page.GetTextTwo()->m_Position->m_Y - oneHeight);
    // The canvas item follows the new stored position and width.
    QCOMPARE(page.GetTextOne()->GetY(), page.GetTextOne()->m_Position->m_Y);
    auto* item = dynamic_cast<CCanvasObjectItem*>(page.GetTextOne()->GetCanvasItem());
    QCOMPARE(item->Width(), 630);
    // Buttons keep their places.
    QCOMPARE(page.Button(0)->m_Position->m_X, 40);
    QCOMPARE(page.Button(0)->m_Position->m_Y, 50);
}

void TestMenuPage::screenRestylesTexts()
{
    CPageMenu page(Options(), nullptr, QString());
    page.GetTextOne()->m_Text->m_Caption = "Kept";
    CObjectScreen* screen = page.GetScreen();
    SetPropertyRGB(screen->m_Color, 200, 10, 20);
    screen->m_Font->m_FontName = "Courier";
    // The color's changed flag is what makes RefreshObject restyle the texts.
    screen->m_Color->m_Changed = true;
    // Through the canvas updater, as the property sheet does it.
    page.RefreshObject(screen);
    for (CObject* text : {static_cast<CObject*>(page.GetLinkText()),
                          static_cast<CObject*>(page.GetTextOne()),
                          static_cast<CObject*>(page.GetTextTwo())}) {
        const STextInfo info = text->GetTextInfo();
        QCOMPARE(info.m_Font.m_Name, QString("Courier"));
        // The font size stays 8 even though the screen's font changed.
        QCOMPARE(info.m_Font.m_Size, 8);
        QCOMPARE(info.m_Red, 200);
        QCOMPARE(info.m_Blue, 20);
    }
    QCOMPARE(page.GetTextOne()->GetTextInfo().m_Caption, QString("Kept"));
}

void TestMenuPage::refreshReloadsPictures()
{
    QTemporaryDir dir;
    CPageMenu page(Options(), nullptr, dir.path());
    page.SltAddMenuButton("A", false);
    const QString file = dir.filePath("pic.png");
    // The file does not exist yet, so the button keeps the 64 x 64 placeholder.
    page.Button(0)->m_Normal->SetFilename(file);
    QCOMPARE(page.Button(0)->m_Size->m_Width, 64);

    // The file appears on disk afterwards; a refresh reads it.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(file));
    page.SltSelect(&page, "Link to A", true);
    // SltRefresh loads the picture now on disk, resizes the button to 30 x 20 and returns the
    // selection to the screen.
    page.SltRefresh();
    QCOMPARE(page.Button(0)->m_Size->m_Width, 30);
    QCOMPARE(page.Button(0)->m_Size->m_Height, 20);
    QVERIFY(page.IsScreenSelected());
}

void TestMenuPage::removedButtonIsReleased()
{
    CPageMenu page(Options(), nullptr, QString());
    page.SltAddMenuButton("A", false);
    page.SltAddMenuButton("B", false);
    // QPointer becomes null only once the object is destroyed, so this shows the page deletes a
    // removed button instead of merely hiding it.
    QPointer<CObject> button = page.Button(0);
    page.SltSelect(&page, "Link to A", true);
    page.SltRemoveMenuButton("A");
    QVERIFY(button.isNull());
    QVERIFY(page.IsScreenSelected());
    // The remaining button B is renumbered to 1.
    QCOMPARE(Orders(page), TIntList({1}));
}

QTEST_MAIN(TestMenuPage)
#include "tst_menupage.moc"
