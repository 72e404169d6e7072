/*
 * Qt Test cases for CPageIntro, a page holding a screen, one text box and an agree and a disagree
 * button. The tests check the default layout worked out from the project size, how a page is built
 * from a DOM element, the project and script XML forms and a save-and-load round trip, the list
 * and property signals that answer only to the page's own title, selection by mouse click, scaling
 * on a resolution change, and how screen font changes reach the text. The helpers read a position
 * twice, once from the stored property and once from the drawn canvas item, so a test can catch
 * the two drifting apart. Each test builds its own page, and nothing is shared between them.
 */
#include "canvas/CCanvasObjectItem.h"
#include "document/CObjects.h"
#include "pages/CPageIntro.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Sets only the canvas size. The default 352 x 288 is the size the expected layout numbers in the
// data rows are worked out for.
SProjectOptions Options(int width = 352, int height = 288)
{
    SProjectOptions options;
    options.SizeWidth = width;
    options.SizeHeight = height;
    return options;
}

// Reads the stored position property. ItemPosition below reads the canvas item instead, so
// comparing both checks that property and drawing agree.
QPoint PositionOf(const CObjectButton* button)
{
    return QPoint(button->m_Position->m_X, button->m_Position->m_Y);
}

QPoint ItemPosition(const CObject* object)
{
    auto* item = dynamic_cast<CCanvasObjectItem*>(object->GetCanvasItem());
    // Returns -1, -1 when the object has no CCanvasObjectItem, so the comparison fails instead of
    // dereferencing null.
    return item ? item->pos().toPoint() : QPoint(-1, -1);
}

std::unique_ptr<CPageIntro> IntroFromXml(const QString& xml, const QString& dir = QString())
{
    QDomDocument doc;
    // Malformed XML gives a null page, which the caller's QVERIFY(page) reports as a plain
    // failure.
    if (!doc.setContent(xml))
        return nullptr;
    QDomElement element = doc.documentElement();
    // The element is local to this function, so the page receives it only for the length of its
    // construction.
    return std::make_unique<CPageIntro>(Options(), &element, dir);
}

QDomElement PropertyElement(const QDomElement& object, const QString& key)
{
    // Matches properties by their Name attribute. When nothing matches, a null element comes back,
    // its attributes read as empty strings and the comparison fails.
    for (QDomElement child = object.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.attribute("Name") == key)
            return child;
    }
    return QDomElement();
}

} // namespace

class TestIntroPage : public QObject
{
    Q_OBJECT

private slots:
    void defaultObjects_data();
    void defaultObjects();
    void objectsFromElement_data();
    void objectsFromElement();
    void elementInBothForms();
    void roundTripThroughProjectForm();
    void listsAnswerOnlyForOwnTitle();
    void propertiesOnlyForOneSelected();
    void clickSelectsAndListsProperties();
    void resolutionChange_data();
    void resolutionChange();
    void screenRestylesText();
};

void TestIntroPage::defaultObjects_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("textBox");
    QTest::addColumn<QPoint>("agree");
    QTest::addColumn<QPoint>("disagree");

    // At 352 x 288 the text box is three quarters of the canvas, 264 x 216, centred at 44, 36. The
    // buttons sit at (176 - 64) / 2 = 56 in each half, giving 56 and 176 + 56 = 232, at y 288 * 7
    // / 8 = 252.
    QTest::newRow("352 x 288") << 352 << 288 << QRect(44, 36, 264, 216) << QPoint(56, 252)
                               << QPoint(232, 252);
    // Odd sizes truncate: 101 * 3 / 4 = 75, (101 - 75) / 2 = 13; (50 - 64) / 2 = -7.
    QTest::newRow("odd size") << 101 << 99 << QRect(13, 12, 75, 74) << QPoint(-7, 86)
                              << QPoint(43, 86);
}

void TestIntroPage::defaultObjects()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, textBox);
    QFETCH(QPoint, agree);
    QFETCH(QPoint, disagree);

    // A null element makes the page create its default objects, and an empty directory is given.
    CPageIntro page(Options(width, height), nullptr, QString());
    QCOMPARE(page.GetName(), QString("IntroPage"));
    QCOMPARE(page.GetTitle(), QString("Intro"));
    QCOMPARE(page.GetText()->GetName(), QString("Text"));
    QCOMPARE(page.GetAgreeButton()->GetName(), QString("AgreeButton"));
    QCOMPARE(page.GetDisagreeButton()->GetName(), QString("DisagreeButton"));
    // The four items are the screen, the text and the two buttons.
    QCOMPARE(page.GetItems().size(), 4);

    CObjectText* text = page.GetText();
    // The stored rectangle, the area width, the item position and the item size must all match the
    // same expected box.
    QCOMPARE(QRect(text->m_Position->m_X, text->m_Position->m_Y, text->m_Size->m_Width,
                   text->m_Size->m_Height),
             textBox);
    QCOMPARE(page.TextAreaWidth(), textBox.width());
    QCOMPARE(ItemPosition(text), textBox.topLeft());
    auto* textItem = dynamic_cast<CCanvasObjectItem*>(text->GetCanvasItem());
    QCOMPARE(textItem->Size(), textBox.size());
    // The text is fixed in place and wraps. Its alignment is hidden from the sheet, and the screen
    // font cannot be edited here.
    QVERIFY(text->IsPositionLocked());
    QVERIFY(text->GetWordWrap());
    QVERIFY(!text->m_Align->m_Shown);
    QVERIFY(page.GetScreen()->m_Font->m_ReadOnly);

    for (CObjectButton* button : {page.GetAgreeButton(), page.GetDisagreeButton()}) {
        QVERIFY(!button->m_Order->m_Shown);
        QCOMPARE(button->m_Size->m_Width, 64); // the placeholder picture
        QCOMPARE(button->m_Size->m_Height, 64);
    }
    QCOMPARE(PositionOf(page.GetAgreeButton()), agree);
    QCOMPARE(PositionOf(page.GetDisagreeButton()), disagree);
    QCOMPARE(ItemPosition(page.GetAgreeButton()), agree);
    QCOMPARE(ItemPosition(page.GetDisagreeButton()), disagree);
}

void TestIntroPage::objectsFromElement_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("textName");
    QTest::addColumn<QString>("agreeName");
    QTest::addColumn<QPoint>("agree");
    QTest::addColumn<QString>("disagreeName");
    QTest::addColumn<QPoint>("disagree");

    // Two texts: the later one becomes the page's text although its ID is not "Text", so the text
    // is picked by tag and the last one wins.
    QTest::newRow("second text kept")
        << "<PageIntro Name=\"I\"><ObjectText Name=\"T1\" ID=\"Text\"/>"
           "<ObjectText Name=\"T2\" ID=\"Other\"/></PageIntro>"
        << "T2" << "AgreeButton" << QPoint(56, 252) << "DisagreeButton" << QPoint(232, 252);
    // Buttons without the ButtonAgree or ButtonDisagree IDs are not used. Default buttons are made
    // in their place, and the item count below still comes to four.
    QTest::newRow("buttons without their IDs get the default layout")
        << "<PageIntro><ObjectButton Name=\"B1\"/><ObjectButton Name=\"B2\" ID=\"ButtonsX\"/>"
           "</PageIntro>"
        << "Text" << "AgreeButton" << QPoint(56, 252) << "DisagreeButton" << QPoint(232, 252);
    // Buttons with the expected IDs keep their stored names and positions.
    QTest::newRow("buttons keep their stored place")
        << "<PageIntro><ObjectButton Name=\"Yes\" ID=\"ButtonAgree\">"
           "<ObjectPropertyPosition2D Name=\"Position\" X=\"10\" Y=\"20\"/></ObjectButton>"
           "<ObjectButton Name=\"No\" ID=\"ButtonDisagree\">"
           "<ObjectPropertyPosition2D Name=\"Position\" X=\"300\" Y=\"200\"/></ObjectButton>"
           "</PageIntro>"
        << "Text" << "Yes" << QPoint(10, 20) << "No" << QPoint(300, 200);
    // A second agree button replaces the first. It has no Position property, so it stands at 0, 0.
    QTest::newRow("later button replaces earlier")
        << "<PageIntro><ObjectButton Name=\"Y1\" ID=\"ButtonAgree\"/>"
           "<ObjectButton Name=\"Y2\" ID=\"ButtonAgree\"/></PageIntro>"
        << "Text" << "Y2" << QPoint(0, 0) << "DisagreeButton" << QPoint(232, 252);
}

void TestIntroPage::objectsFromElement()
{
    QFETCH(QString, xml);
    QFETCH(QString, textName);
    QFETCH(QString, agreeName);
    QFETCH(QPoint, agree);
    QFETCH(QString, disagreeName);
    QFETCH(QPoint, disagree);

    const auto page = IntroFromXml(xml);
    QVERIFY(page);
    QCOMPARE(page->GetText()->GetName(), textName);
    QCOMPARE(page->GetAgreeButton()->GetName(), agreeName);
    QCOMPARE(page->GetDisagreeButton()->GetName(), disagreeName);
    QCOMPARE(PositionOf(page->GetAgreeButton()), agree);
    QCOMPARE(PositionOf(page->GetDisagreeButton()), disagree);
    QCOMPARE(ItemPosition(page->GetAgreeButton()), agree);
    // The text box is laid out again whatever was stored.
    QCOMPARE(page->GetText()->m_Position->m_X, 44);
    QVERIFY(page->GetText()->GetWordWrap());
    // Four items even when the XML held extra objects, so ignored objects are not left on the
    // canvas.
    QCOMPARE(page->GetItems().size(), 4);
}

void TestIntroPage::elementInBothForms()
{
    QTemporaryDir dir;
    // The file named below need not exist; only the stored path is checked.
    CPageIntro page(Options(), nullptr, dir.path());
    page.GetText()->m_Filename->SetFilename(dir.filePath("texts/intro.txt"));
    page.GetText()->m_Text->m_Caption = "Accept?";

    // Project form, as a file holds it.
    QDomDocument doc;
    doc.appendChild(page.ToXML(&doc, "Intro", false, dir.path()));
    QDomDocument reread;
    // Writing the tree out and parsing it again checks that the project form is well-formed XML
    // text.
    QVERIFY(reread.setContent(doc.toString(8)));
    const QDomElement element = reread.documentElement();
    QCOMPARE(element.tagName(), QString("PageIntro"));
    QCOMPARE(element.attribute("Name"), QString("Intro"));
    QStringList children;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        children << child.tagName() + " " + child.attribute("ID") + " " + child.attribute("Name");
    // Children are written in a fixed order: screen, text, agree, disagree. Each child carries
    // both an ID and a Name.
    QCOMPARE(children,
             QStringList({"ObjectScreen Screen Screen", "ObjectText Text Text",
                          "ObjectButton ButtonAgree AgreeButton",
                          "ObjectButton ButtonDisagree DisagreeButton"}));
    const QDomElement text = element.firstChildElement("ObjectText");
    // In project form the filename is stored relative to the project directory.
    QCOMPARE(PropertyElement(text, "Filename").attribute("Filename"),
             QString("texts/intro.txt"));
    QCOMPARE(PropertyElement(text, "WordWrap").attribute("Value"), QString("1"));

    // Script form: the same tree with suffixed, quoted values.
    QDomDocument scriptDoc;
    // The script form is checked as a tree without being parsed again, and no directory is passed,
    // so paths stay absolute.
    const QDomElement script = page.ToXML(&scriptDoc, "Intro", true, QString());
    QCOMPARE(script.tagName(), QString("PageIntro"));
    QCOMPARE(script.childNodes().count(), 4);
    const QDomElement scriptText = script.firstChildElement("ObjectText");
    QCOMPARE(scriptText.attribute("ID"), QString("Text"));
    // Script attributes carry a type suffix and quoted values.
    QCOMPARE(PropertyElement(scriptText, "Text").attribute("Caption$"), QString("\"Accept?\""));
    QCOMPARE(PropertyElement(scriptText, "Filename").attribute("Filename$"),
             "\"" + dir.filePath("texts/intro.txt") + "\"");
}

void TestIntroPage::roundTripThroughProjectForm()
{
    QTemporaryDir dir;
    // A real 40 x 30 picture is saved so that loading can size the button from it.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString file = dir.filePath("yes.png");
    QVERIFY(picture.save(file));

    CPageIntro page(Options(), nullptr, dir.path());
    page.GetAgreeButton()->m_Normal->SetFilename(file);
    // Only the position property is set; the loaded page has to place its item from that value.
    SetPropertyXY(page.GetAgreeButton()->m_Position, 30, 240);
    page.GetText()->m_Text->m_Caption = "Terms";
    page.GetScreen()->m_BkgColor->m_Red = 12;

    QDomDocument doc;
    doc.appendChild(page.ToXML(&doc, "Intro", false, dir.path()));
    QDomDocument reread;
    QVERIFY(reread.setContent(doc.toString(8)));
    QDomElement element = reread.documentElement();
    CPageIntro loaded(Options(), &element, dir.path());

    QCOMPARE(loaded.GetText()->m_Text->m_Caption, QString("Terms"));
    QCOMPARE(loaded.GetScreen()->m_BkgColor->m_Red, 12);
    QCOMPARE(loaded.GetAgreeButton()->m_Normal->m_Filename, file);
    QCOMPARE(PositionOf(loaded.GetAgreeButton()), QPoint(30, 240));
    QCOMPARE(ItemPosition(loaded.GetAgreeButton()), QPoint(30, 240));
    // Its picture was loaded.
    QCOMPARE(loaded.GetAgreeButton()->m_Size->m_Width, 40);
    // The untouched button comes back at its default place.
    QCOMPARE(PositionOf(loaded.GetDisagreeButton()), QPoint(232, 252));
    QVERIFY(!loaded.GetAgreeButton()->m_Order->m_Shown);
}

void TestIntroPage::listsAnswerOnlyForOwnTitle()
{
    CPageIntro page(Options(), nullptr, QString());
    // The page is activated before the spies are attached, so only the calls below are counted.
    page.Activate();
    QSignalSpy cleared(&page, &CVisualObjectsEditor::ClearObjectsList);
    QSignalSpy listed(&page, &CVisualObjectsEditor::AddObjectToList);
    // "Menu" is another page's title, so this page emits nothing.
    page.SltUpdateObjectsList("Menu");
    QCOMPARE(cleared.size(), 0);
    QCOMPARE(listed.size(), 0);

    page.SltUpdateObjectsList("Intro");
    QCOMPARE(cleared.size(), 1);
    QStringList rows;
    // Each row holds the name at index 1, the object type at index 2 and the selected flag at
    // index 3. The type is compared as a plain number.
    for (const QList<QVariant>& row : listed)
        rows << row.at(1).toString() + " " + QString::number(row.at(2).value<TObjectType>())
                    + (row.at(3).toBool() ? " selected" : "");
    // Objects are listed in reverse of their XML order. The screen is marked selected because a
    // new page starts with the screen selected.
    QCOMPARE(rows, QStringList({"DisagreeButton 2", "AgreeButton 2", "Text 3",
                                "Screen 1 selected"}));
}

void TestIntroPage::propertiesOnlyForOneSelected()
{
    CPageIntro page(Options(), nullptr, QString());
    page.SltSelect(&page, "Text", true);
    QSignalSpy cleared(&page, &CVisualObjectsEditor::ClearPropertiesList);
    QSignalSpy rows(&page, &CVisualObjectsEditor::AddPropertyToList);

    page.SltUpdateObjectsProperties("Intro");
    QCOMPARE(cleared.size(), 1);
    // Five rows means only the text's properties were listed, so the text alone is selected at
    // this point.
    QCOMPARE(rows.size(), 5); // Position, Size, Text, WordWrap, Align

    // Two selected: nothing is emitted, the property sheet keeps its rows.
    page.SltSelect(&page, "AgreeButton", true);
    // The spies are emptied so that only the second update is counted.
    cleared.clear();
    rows.clear();
    page.SltUpdateObjectsProperties("Intro");
    QCOMPARE(cleared.size(), 0);
    QCOMPARE(rows.size(), 0);
}

void TestIntroPage::clickSelectsAndListsProperties()
{
    CPageIntro page(Options(), nullptr, QString());
    page.show();
    // The view must be on screen before mapFromScene and the viewport can deliver a real click.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy rows(&page, &CVisualObjectsEditor::AddPropertyToList);

    // A click in the middle of the agree button selects it; the page lists
    // its properties for the property sheet.
    const QPoint canvasPoint(56 + 32, 252 + 32);
    // The click lands at 56 + 32, 252 + 32, the centre of the 64 x 64 agree button at its default
    // place.
    QTest::mouseClick(page.viewport(), Qt::LeftButton, {}, page.mapFromScene(canvasPoint));
    QCOMPARE(page.GetSelection().size(), 1);
    QCOMPARE(page.GetFirstSelectedObject(), static_cast<CObject*>(page.GetAgreeButton()));
    QVERIFY(!rows.isEmpty());
    // The first property row is the button's own Position property object, not a copy.
    QVERIFY(rows.first().at(1).value<CObjectProperty*>() == page.GetAgreeButton()->m_Position);
}

void TestIntroPage::resolutionChange_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QSize>("newSize");
    QTest::addColumn<QRect>("textBox");
    QTest::addColumn<QPoint>("agree");
    QTest::addColumn<QPoint>("disagree");

    // The scaling follows the canvas, whatever size the author gave the
    // window.
    QTest::newRow("double, window as laid out") << QSize() << QSize(704, 576)
                                                << QRect(88, 72, 528, 432) << QPoint(112, 504)
                                                << QPoint(464, 504);
    QTest::newRow("double, window enlarged") << QSize(1000, 900) << QSize(704, 576)
                                             << QRect(88, 72, 528, 432) << QPoint(112, 504)
                                             << QPoint(464, 504);
    QTest::newRow("double, window shrunk") << QSize(120, 90) << QSize(704, 576)
                                           << QRect(88, 72, 528, 432) << QPoint(112, 504)
                                           << QPoint(464, 504);
    // 56 * 320 / 352 = 50.9 -> 50; 252 * 240 / 288 = 210.
    QTest::newRow("to 320 x 240, truncated") << QSize(500, 500) << QSize(320, 240)
                                             << QRect(40, 30, 240, 180) << QPoint(50, 210)
                                             << QPoint(210, 210);
}

void TestIntroPage::resolutionChange()
{
    QFETCH(QSize, windowSize);
    QFETCH(QSize, newSize);
    QFETCH(QRect, textBox);
    QFETCH(QPoint, agree);
    QFETCH(QPoint, disagree);

    CPageIntro page(Options(), nullptr, QString());
    if (windowSize.isValid())
        page.resize(windowSize);
    // The text is selected first to show that the resolution change drops the selection back to
    // the screen alone.
    page.SltSelect(&page, "Text", true);
    page.SltChangeResolution(newSize);

    QCOMPARE(page.CanvasWidth(), newSize.width());
    QCOMPARE(page.CanvasHeight(), newSize.height());
    CObjectText* text = page.GetText();
    QCOMPARE(QRect(text->m_Position->m_X, text->m_Position->m_Y, text->m_Size->m_Width,
                   text->m_Size->m_Height),
             textBox);
    // Both the stored values and the canvas items must follow the new canvas.
    QCOMPARE(ItemPosition(text), textBox.topLeft());
    QCOMPARE(PositionOf(page.GetAgreeButton()), agree);
    QCOMPARE(PositionOf(page.GetDisagreeButton()), disagree);
    QCOMPARE(ItemPosition(page.GetDisagreeButton()), disagree);
    QVERIFY(page.IsScreenSelected());
    QCOMPARE(page.GetSelection().size(), 1);
}

void TestIntroPage::screenRestylesText()
{
    CPageIntro page(Options(), nullptr, QString());
    page.GetText()->m_Text->m_Caption = "Kept";
    CObjectScreen* screen = page.GetScreen();
    screen->m_Font->m_FontName = "Courier";
    screen->m_Font->m_FontSize = 15;
    SetPropertyRGB(screen->m_Color, 1, 2, 3);
    // Setting the changed flag is what makes RefreshObject pass the new font on to the page's
    // text.
    screen->m_Font->m_Changed = true;
    page.RefreshObject(screen);
    const STextInfo info = page.GetText()->GetTextInfo();
    // Only the style changes; the caption typed earlier survives the refresh.
    QCOMPARE(info.m_Caption, QString("Kept"));
    QCOMPARE(info.m_Font.m_Name, QString("Courier"));
    QCOMPARE(info.m_Font.m_Size, 15);
    // SetPropertyRGB was given 1, 2, 3, so green is 2.
    QCOMPARE(info.m_Green, 2);
    // Position-locked: the box keeps its size.
    QCOMPARE(page.GetText()->m_Size->m_Width, 264);
}

QTEST_MAIN(TestIntroPage)
#include "tst_intropage.moc"
