/*
 * Tests the three text page kinds (link, text and read-me pages) that share CPageTextBase and each
 * hold a screen, one text object and a back button. MakePage picks the concrete class from a TKind
 * value, and most tests run once per kind through data rows. The checks cover the layout the page
 * forces on its objects, which must hold for fresh pages, loaded elements, resolution changes and
 * refreshes alike: a centred text box three quarters of the canvas in each direction, and a button
 * 5 pixels from the left and bottom edges. They also cover both XML forms, the signals sent to the
 * objects and properties lists, and the release of objects on close.
 */
#include "PageTestSupport.h"

#include "canvas/CCanvasObjectItem.h"
#include "document/CObjects.h"
#include "pages/CPageLink.h"
#include "pages/CPageReadMe.h"
#include "pages/CPageText.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace PageTest;

namespace {

// The values equal the page types that GetPageType returns, which defaults checks.
enum TKind { KindLink = 2, KindText = 3, KindReadMe = 4 };

// Any kind other than link or text gives a read-me page.
std::unique_ptr<CPageTextBase> MakePage(int kind, const SProjectOptions& options,
                                        QDomElement* element = nullptr,
                                        const QString& projectDir = QString())
{
    switch (kind) {
    case KindLink:
        return std::make_unique<CPageLink>(options, element, projectDir);
    case KindText:
        return std::make_unique<CPageText>(options, element, projectDir);
    default:
        return std::make_unique<CPageReadMe>(options, element, projectDir);
    }
}

// Adds one row per kind; the caller must already have added an int column named "kind".
void AddKindRows()
{
    QTest::newRow("links") << int(KindLink);
    QTest::newRow("text") << int(KindText);
    QTest::newRow("read-me") << int(KindReadMe);
}

// A page element as a file would hold it, built from text.
QDomElement ParsePage(const QString& xml, QDomDocument& holder)
{
    // A string that does not parse gives a null element, which elementChildren checks for.
    if (!holder.setContent(xml))
        return QDomElement();
    return holder.documentElement();
}

} // namespace

// Each test builds its own page; only the temporary directory is shared, and init replaces it for
// each test.
class TestTextPages : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // QtTest runs each test that has a _data partner once per row that the partner adds.
    void defaults_data();
    void defaults();
    void layout_data();
    void layout();
    void elementInBothForms_data();
    void elementInBothForms();
    void projectRoundTrip_data();
    void projectRoundTrip();
    void loadedElementKeepsPageRules_data();
    void loadedElementKeepsPageRules();
    void elementChildren_data();
    void elementChildren();
    void resolutionChange_data();
    void resolutionChange();
    void backButtonPictures();
    void refreshPlacesBackButtonAgain();
    void doubleClickOnBackButton_data();
    void doubleClickOnBackButton();
    void objectsList();
    void propertiesList();
    void restyleFromScreen();
    void closingReleasesObjects();

private:
    // Replaced by init before each test, so pictures written by one test never reach another;
    // dropping the old pointer removes its directory.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestTextPages::init()
{
    // init runs before every test function and before every data row.
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

// For each kind: its page and text names, and three rules the kind imposes on the align choice,
// the screen font and word wrap.
void TestTextPages::defaults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("pageTitle");
    QTest::addColumn<QString>("textName");
    QTest::addColumn<bool>("alignShown");
    QTest::addColumn<bool>("screenFontReadOnly");
    QTest::addColumn<bool>("wordWrap");

    // Links: align hidden, screen font editable, no word wrap. Text: align shown, font read-only,
    // no wrap. Read-me: align hidden, font read-only, word wrap on.
    QTest::newRow("links") << int(KindLink) << "LinkPage" << "Link" << "Links" << false << false
                           << false;
    QTest::newRow("text") << int(KindText) << "TextPage" << "Text" << "Text" << true << true
                          << false;
    QTest::newRow("read-me") << int(KindReadMe) << "ReadMe" << "ReadMe" << "Text" << false
                             << true << true;
}

void TestTextPages::defaults()
{
    QFETCH(int, kind);
    QFETCH(QString, pageName);
    QFETCH(QString, pageTitle);
    QFETCH(QString, textName);
    QFETCH(bool, alignShown);
    QFETCH(bool, screenFontReadOnly);
    QFETCH(bool, wordWrap);

    auto page = MakePage(kind, SProjectOptions());
    // The enum value and the page type must agree, or MakePage would build the wrong kind.
    QCOMPARE(int(page->GetPageType()), kind);
    QCOMPARE(page->GetName(), pageName);
    QCOMPARE(page->GetTitle(), pageTitle);
    // The window title follows the page title.
    QCOMPARE(page->windowTitle(), pageTitle);

    CObjectText* text = page->GetTextObject();
    CObjectButton* back = page->GetBackButton();
    CObjectScreen* screen = page->GetScreen();
    QVERIFY(text && back && screen);
    QCOMPARE(text->GetName(), textName);
    QCOMPARE(back->GetName(), QString("BackButton"));
    QCOMPARE(screen->GetName(), QString("Screen"));

    // Fresh objects carry their kind's defaults.
    QCOMPARE(text->m_Text->m_Caption, QString("Undefined"));
    QCOMPARE(text->m_Align->m_Entries, QStringList({"Left", "Center", "Right"}));
    QCOMPARE(text->m_Align->m_Selected, 0);
    QCOMPARE(screen->m_BkgColor->m_Red, 255);
    QCOMPARE(back->m_Order->m_Value, 0);

    // What the kind imposes.
    QCOMPARE(text->m_Align->m_Shown, alignShown);
    QCOMPARE(screen->m_Font->m_ReadOnly, screenFontReadOnly);
    QCOMPARE(text->GetWordWrap(), wordWrap);
    // The text is locked in place and its position cannot be edited; the back button is locked
    // with a read-only position and a hidden order.
    QVERIFY(text->IsPositionLocked());
    QVERIFY(text->m_Position->m_ReadOnly);
    QVERIFY(!back->m_Order->m_Shown);
    QVERIFY(back->IsLocked());
    QVERIFY(back->m_Position->m_ReadOnly);

    // Everything is on the canvas: the screen's item hidden, the others shown.
    QCOMPARE(page->GetItems().size(), 3);
    QVERIFY(!ItemOf(screen)->isVisible());
    QVERIFY(ItemOf(text)->isVisible());
    QVERIFY(ItemOf(back)->isVisible());
}

// Worked layout: the text box is width*3/4 by height*3/4, centred, with halves truncated; the
// button sits at x = 5, y = height - button height - 5.
void TestTextPages::layout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pictureHeight"); // 0: no back picture (placeholder, 64 high)
    QTest::addColumn<QRect>("textBox");
    QTest::addColumn<QPoint>("backPosition");

    // 352*3/4 = 264 and (352 - 264)/2 = 44; 288*3/4 = 216 and (288 - 216)/2 = 36; 288 - 40 - 5 =
    // 243.
    QTest::newRow("352x288, 40 high button") << int(KindLink) << 352 << 288 << 40
                                             << QRect(44, 36, 264, 216) << QPoint(5, 243);
    // No picture: the 64 high placeholder gives 288 - 64 - 5 = 219.
    QTest::newRow("placeholder button") << int(KindText) << 352 << 288 << 0
                                        << QRect(44, 36, 264, 216) << QPoint(5, 219);
    // 101*3/4 = 75.75 truncates to 75 and (101 - 75)/2 = 13; 100*3/4 = 75 and (100 - 75)/2 = 12.5
    // truncates to 12; 100 - 10 - 5 = 85.
    QTest::newRow("odd width truncates") << int(KindReadMe) << 101 << 100 << 10
                                         << QRect(13, 12, 75, 75) << QPoint(5, 85);
    // 320*3/4 = 240 at x 40; 240*3/4 = 180 at y 30; 240 - 30 - 5 = 205.
    QTest::newRow("320x240") << int(KindText) << 320 << 240 << 30 << QRect(40, 30, 240, 180)
                             << QPoint(5, 205);
}

void TestTextPages::layout()
{
    QFETCH(int, kind);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, pictureHeight);
    QFETCH(QRect, textBox);
    QFETCH(QPoint, backPosition);

    SProjectOptions options;
    options.SizeWidth = width;
    options.SizeHeight = height;
    // A back picture is written only for a positive height; otherwise BackNormal stays empty and
    // the button uses the placeholder.
    if (pictureHeight > 0) {
        options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, pictureHeight);
        QVERIFY(!options.BackNormal.isEmpty());
    }
    auto page = MakePage(kind, options);
    QCOMPARE(page->CanvasWidth(), width);
    QCOMPARE(page->CanvasHeight(), height);
    QCOMPARE(page->GetTextAreaWidth(), textBox.width());
    QCOMPARE(page->GetTextAreaHeight(), textBox.height());

    CObjectText* text = page->GetTextObject();
    QCOMPARE(QPoint(text->m_Position->m_X, text->m_Position->m_Y), textBox.topLeft());
    // The object's own X and Y accessors must agree with its position property.
    QCOMPARE(QPoint(text->GetX(), text->GetY()), textBox.topLeft());
    QCOMPARE(QSize(text->m_Size->m_Width, text->m_Size->m_Height), textBox.size());
    QCOMPARE(ItemOf(text)->CanvasRect(), textBox);

    CObjectButton* back = page->GetBackButton();
    const int expectedHeight = pictureHeight > 0 ? pictureHeight : 64;
    QCOMPARE(back->m_Size->m_Height, expectedHeight);
    QCOMPARE(QPoint(back->m_Position->m_X, back->m_Position->m_Y), backPosition);
    QCOMPARE(ItemOf(back)->CanvasRect().topLeft(), backPosition);
    // The button's normal file is what the options gave, which is empty in the placeholder case.
    QCOMPARE(back->m_Normal->m_Filename, options.BackNormal);
}

// The tag name differs per kind, and the link page gives its text object the ID "Links" where the
// other kinds use "Text".
void TestTextPages::elementInBothForms_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("textId");
    QTest::newRow("links") << int(KindLink) << "PageLink" << "Links";
    QTest::newRow("text") << int(KindText) << "PageText" << "Text";
    QTest::newRow("read-me") << int(KindReadMe) << "PageReadMe" << "Text";
}

void TestTextPages::elementInBothForms()
{
    QFETCH(int, kind);
    QFETCH(QString, tag);
    QFETCH(QString, textId);

    SProjectOptions options;
    // The picture goes in a subfolder, so the relative path written in the project form keeps the
    // folder name.
    QVERIFY(QDir(m_Dir->path()).mkpath("img"));
    options.BackNormal = WritePicture(m_Dir->path(), "img/back.png", 20, 20);
    auto page = MakePage(kind, options);
    page->GetTextObject()->m_Text->m_Caption = "Hello";

    // Children are written in a fixed order: screen, text, button.
    const QStringList children = {"ObjectScreen#Screen", "ObjectText#" + textId,
                                  "ObjectButton#ButtonBack"};
    QDomDocument doc;
    for (bool forScript : {false, true}) {
        // The project form is read back from text as a file holds it; the
        // script form, whose attribute names carry "$", "%" and "!", is never
        // written as XML text: the generator reads the tree itself.
        QDomDocument holder;
        const QDomElement written = page->ToXML(&doc, "Page X", forScript, m_Dir->path());
        const QDomElement element = forScript ? written : Reparse(written, holder);
        QCOMPARE(element.tagName(), tag);
        QCOMPARE(Attributes(element), (QMap<QString, QString>{{"Name", "Page X"}}));
        QCOMPARE(ChildSummary(element), children);

        const QDomElement text = element.firstChildElement("ObjectText");
        QCOMPARE(text.attribute("Name"), page->GetTextObject()->GetName());
        const QDomElement caption = PropertyElement(text, "Text");
        const QDomElement position = PropertyElement(text, "Position");
        const QDomElement normal =
                PropertyElement(element.firstChildElement("ObjectButton"), "Normal");
        if (!forScript) {
            QCOMPARE(caption.attribute("Caption"), QString("Hello"));
            // 44 is the text box's left edge on the default 352x288 canvas.
            QCOMPARE(position.attribute("X"), QString("44"));
            // Project form: the picture's path is relative to the project directory.
            QCOMPARE(normal.attribute("Filename"), QString("img/back.png"));
        } else {
            QCOMPARE(caption.attribute("Caption$"), QString("\"Hello\""));
            QCOMPARE(position.attribute("X%"), QString("44"));
            // The script form writes only the suffixed name, never the plain one.
            QVERIFY(!position.hasAttribute("X"));
            // Script form: the absolute path, quoted, under the "$" name.
            QCOMPARE(normal.attribute("Filename$"), "\"" + options.BackNormal + "\"");
        }
    }
}

void TestTextPages::projectRoundTrip_data()
{
    QTest::addColumn<int>("kind");
    AddKindRows();
}

void TestTextPages::projectRoundTrip()
{
    QFETCH(int, kind);

    SProjectOptions options;
    options.SizeWidth = 320;
    options.SizeHeight = 240;
    options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, 40);
    // This file is never written; only its path is kept in the options.
    options.BackOver = m_Dir->path() + "/over.png";
    auto first = MakePage(kind, options);
    CObjectText* text = first->GetTextObject();
    text->SetName("Body");
    text->m_Text->SetTextInfo(STextInfo("Line one\nLine two", SFontInfo("Courier", 14), 1, 2, 3));
    text->m_Filename->SetFilename(m_Dir->path() + "/texts/body.txt");
    text->m_Align->m_Selected = 2;
    SetPropertyRGB(first->GetScreen()->m_BkgColor, 10, 20, 30);
    first->GetScreen()->m_BkgPicture->SetFilename(m_Dir->path() + "/bkg.png");
    first->GetBackButton()->SetName("Home");

    QDomDocument doc;
    QDomDocument holder;
    // Saved in project form and parsed back as text, as a project file would be read.
    QDomElement saved = Reparse(first->ToXML(&doc, "Mine", false, m_Dir->path()), holder);
    QVERIFY(!saved.isNull());

    // The same options are used, so the page rules give the same layout as the first page.
    auto second = MakePage(kind, options, &saved, m_Dir->path());
    QCOMPARE(second->GetTextObject()->GetName(), QString("Body"));
    QCOMPARE(second->GetBackButton()->GetName(), QString("Home"));
    QCOMPARE(second->GetTextObject()->m_Text->m_Caption, QString("Line one\nLine two"));
    QCOMPARE(second->GetTextObject()->m_Filename->m_Filename, m_Dir->path() + "/texts/body.txt");
    QCOMPARE(second->GetScreen()->m_BkgColor->m_Green, 20);

    // Both forms of the rebuilt page equal those of the original.
    for (bool forScript : {false, true}) {
        QDomDocument a;
        QDomDocument b;
        QCOMPARE(Canonical(second->ToXML(&a, "Mine", forScript, m_Dir->path())),
                 Canonical(first->ToXML(&b, "Mine", forScript, m_Dir->path())));
    }
}

void TestTextPages::loadedElementKeepsPageRules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("savedWordWrap");
    QTest::addColumn<bool>("wordWrap");
    QTest::newRow("links: saved true comes back false") << int(KindLink) << "1" << false;
    QTest::newRow("text: saved true comes back false") << int(KindText) << "1" << false;
    QTest::newRow("read-me: saved false comes back true") << int(KindReadMe) << "0" << true;
}

void TestTextPages::loadedElementKeepsPageRules()
{
    QFETCH(int, kind);
    QFETCH(QString, savedWordWrap);
    QFETCH(bool, wordWrap);

    SProjectOptions options;
    options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, 40);
    // The saved position, size, button position and button picture all disagree with the page's
    // rules; the checks below expect the rules to win.
    const QString xml = QString(
            "<PageX Name='p'>"
            " <ObjectText Name='T' ID='Text'>"
            "  <ObjectPropertyPosition2D Name='Position' X='1' Y='2'/>"
            "  <ObjectPropertySize2D Name='Size' Width='50' Height='60'/>"
            "  <ObjectPropertyBoolean Name='WordWrap' Value='%1'/>"
            " </ObjectText>"
            " <ObjectButton Name='B' ID='ButtonBack'>"
            "  <ObjectPropertyPosition2D Name='Position' X='100' Y='100'/>"
            "  <ObjectPropertyFile Name='Normal' Filename='elsewhere.png' Filter='4'/>"
            " </ObjectButton>"
            "</PageX>").arg(savedWordWrap);
    QDomDocument holder;
    QDomElement element = ParsePage(xml, holder);
    // The root tag is not one of the page tags, and the element still loads.
    auto page = MakePage(kind, options, &element, m_Dir->path());

    CObjectText* text = page->GetTextObject();
    QCOMPARE(text->GetName(), QString("T"));
    // The saved 1,2 and 50x60 are replaced by the default layout of 44,36 and 264x216.
    QCOMPARE(QPoint(text->m_Position->m_X, text->m_Position->m_Y), QPoint(44, 36));
    QCOMPARE(QSize(text->m_Size->m_Width, text->m_Size->m_Height), QSize(264, 216));
    QCOMPARE(text->GetWordWrap(), wordWrap);

    CObjectButton* back = page->GetBackButton();
    QCOMPARE(back->GetName(), QString("B"));
    // The button's picture comes from the options, not from the saved elsewhere.png.
    QCOMPARE(back->m_Normal->m_Filename, options.BackNormal);
    // 288 - 40 - 5 = 243 from the 40 high picture in the options.
    QCOMPARE(QPoint(back->m_Position->m_X, back->m_Position->m_Y), QPoint(5, 243));
}

void TestTextPages::elementChildren_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("textName");
    QTest::addColumn<QString>("backName");
    QTest::addColumn<QString>("screenName");

    // With no children, the objects keep their default names.
    QTest::newRow("no objects: defaults") << "" << "Text" << "BackButton" << "Screen";
    QTest::newRow("last text and button win")
            << "<ObjectText Name='A'/><ObjectButton Name='X'/><ObjectText Name='B'/>"
               "<ObjectButton Name='Y'/>"
            << "B" << "Y" << "Screen";
    // Objects are recognised by tag alone; their ID attributes are not read.
    QTest::newRow("IDs are not consulted")
            << "<ObjectText Name='A' ID='Other'/><ObjectButton Name='X' ID='Nope'/>"
            << "A" << "X" << "Screen";
    QTest::newRow("comment does not end the walk")
            << "<ObjectScreen Name='S'/><!-- note --><ObjectText Name='A'/>"
            << "A" << "BackButton" << "S";
    // Tags other than screen, text and button leave the defaults in place.
    QTest::newRow("foreign children ignored")
            << "<ObjectImage Name='I'/><Whatever/><ObjectLink Name='L'/>" << "Text"
            << "BackButton" << "Screen";
}

void TestTextPages::elementChildren()
{
    QFETCH(QString, children);
    QFETCH(QString, textName);
    QFETCH(QString, backName);
    QFETCH(QString, screenName);

    QDomDocument holder;
    // Wraps the row's children in a page element.
    QDomElement element = ParsePage("<PageText Name='p'>" + children + "</PageText>", holder);
    QVERIFY(!element.isNull());
    auto page = MakePage(KindText, SProjectOptions(), &element);
    QCOMPARE(page->GetTextObject()->GetName(), textName);
    QCOMPARE(page->GetBackButton()->GetName(), backName);
    QCOMPARE(page->GetScreen()->GetName(), screenName);
    // Three items whatever the element held: duplicates replace earlier objects and add no new
    // ones.
    QCOMPARE(page->GetItems().size(), 3);

    QDomDocument doc;
    // On writing, the IDs are fixed whatever names were loaded.
    QCOMPARE(ChildSummary(page->ToXML(&doc, "p", false, QString())),
             QStringList({"ObjectScreen#Screen", "ObjectText#Text", "ObjectButton#ButtonBack"}));
}

void TestTextPages::resolutionChange_data()
{
    QTest::addColumn<int>("kind");
    AddKindRows();
}

void TestTextPages::resolutionChange()
{
    QFETCH(int, kind);

    SProjectOptions options;
    options.BackNormal = WritePicture(m_Dir->path(), "back.png", 30, 40);
    auto page = MakePage(kind, options);
    // The text is selected first, so the change has to drop that selection.
    page->SltSelect(page.get(), page->GetTextObject()->GetName(), true);
    QSignalSpy unselect(page.get(), &CVisualObjectsEditor::UnselectAllObjectsList);

    page->SltChangeResolution(QSize(640, 480));

    // Exactly one UnselectAllObjectsList, after which only the screen is selected.
    QCOMPARE(unselect.count(), 1);
    QVERIFY(page->IsScreenSelected());
    QCOMPARE(page->GetSelection().size(), 1);
    QCOMPARE(page->CanvasWidth(), 640);
    QCOMPARE(page->CanvasHeight(), 480);
    // The new size is also stored in the page's options.
    QCOMPARE(page->GetOptions().SizeWidth, 640);

    CObjectText* text = page->GetTextObject();
    // 640*3/4 = 480 at x 80, and 480*3/4 = 360 at y 60.
    QCOMPARE(page->GetTextAreaWidth(), 480);
    QCOMPARE(page->GetTextAreaHeight(), 360);
    QCOMPARE(QPoint(text->m_Position->m_X, text->m_Position->m_Y), QPoint(80, 60));
    QCOMPARE(ItemOf(text)->CanvasRect(), QRect(80, 60, 480, 360));

    CObjectButton* back = page->GetBackButton();
    // 480 - 40 - 5 = 435.
    QCOMPARE(QPoint(back->m_Position->m_X, back->m_Position->m_Y), QPoint(5, 435));
    QCOMPARE(ItemOf(back)->CanvasRect().topLeft(), QPoint(5, 435));

    // Going back gives the original layout exactly.
    page->SltChangeResolution(QSize(352, 288));
    QCOMPARE(QPoint(text->m_Position->m_X, text->m_Position->m_Y), QPoint(44, 36));
    QCOMPARE(QPoint(back->m_Position->m_X, back->m_Position->m_Y), QPoint(5, 243));
}

void TestTextPages::backButtonPictures()
{
    auto page = MakePage(KindLink, SProjectOptions());
    CObjectButton* back = page->GetBackButton();
    QCOMPARE(back->m_Size->m_Height, 64); // placeholder

    const QString normal = WritePicture(m_Dir->path(), "n.png", 20, 30);
    // The over and click pictures are never written; only the normal picture's size counts.
    const QString over = m_Dir->path() + "/o.png";
    const QString click = m_Dir->path() + "/c.png";
    page->SltChangeBackButton(normal, over, click);

    QCOMPARE(back->m_Normal->m_Filename, normal);
    QCOMPARE(back->m_Over->m_Filename, over);
    QCOMPARE(back->m_Click->m_Filename, click);
    // The button takes the normal picture's size of 20x30.
    QCOMPARE(QSize(back->m_Size->m_Width, back->m_Size->m_Height), QSize(20, 30));
    // 288 - 30 - 5 = 253.
    QCOMPARE(QPoint(back->m_Position->m_X, back->m_Position->m_Y), QPoint(5, 253));
    QCOMPARE(ItemOf(back)->CanvasRect(), QRect(5, 253, 20, 30));
    // The new normal picture is also stored in the page's options.
    QCOMPARE(page->GetOptions().BackNormal, normal);
    QVERIFY(page->IsScreenSelected());
    QVERIFY(back->IsLocked());

    // The rule keeps holding after a resolution change.
    page->SltChangeResolution(QSize(320, 240));
    QCOMPARE(QPoint(back->m_Position->m_X, back->m_Position->m_Y), QPoint(5, 205));
}

void TestTextPages::refreshPlacesBackButtonAgain()
{
    SProjectOptions options;
    // The file does not exist yet, so the button starts with the 64 high placeholder: 288 - 64 - 5
    // = 219.
    options.BackNormal = m_Dir->path() + "/later.png";
    auto page = MakePage(KindReadMe, options);
    CObjectButton* back = page->GetBackButton();
    QCOMPARE(QPoint(back->m_Position->m_X, back->m_Position->m_Y), QPoint(5, 219));

    // The picture appears on disk after the page was opened; a refresh reads
    // it and places the button by its new height.
    QVERIFY(!WritePicture(m_Dir->path(), "later.png", 16, 16).isEmpty());
    page->SltRefresh();
    // The new 16x16 picture gives 288 - 16 - 5 = 267.
    QCOMPARE(back->m_Size->m_Height, 16);
    QCOMPARE(QPoint(back->m_Position->m_X, back->m_Position->m_Y), QPoint(5, 267));
    QCOMPARE(ItemOf(back)->CanvasRect().topLeft(), QPoint(5, 267));
    QVERIFY(page->IsScreenSelected());
}

void TestTextPages::doubleClickOnBackButton_data()
{
    QTest::addColumn<int>("target"); // 0 back button, 1 text, 2 empty canvas
    QTest::addColumn<int>("expected");
    // Only a double click on the back button asks for the general options.
    QTest::newRow("back button") << 0 << 1;
    QTest::newRow("text") << 1 << 0;
    QTest::newRow("empty canvas") << 2 << 0;
}

void TestTextPages::doubleClickOnBackButton()
{
    QFETCH(int, target);
    QFETCH(int, expected);

    auto page = MakePage(KindText, SProjectOptions());
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QSignalSpy general(page.get(), &CPage::ShowOptionsGeneral);
    QSignalSpy galleries(page.get(), &CPage::ShowOptionsGalleries);

    QPoint canvasPoint(340, 5); // right of the text, above the button
    // The text and button targets use their item's centre on the canvas.
    if (target == 0)
        canvasPoint = ItemOf(page->GetBackButton())->CanvasRect().center();
    else if (target == 1)
        canvasPoint = ItemOf(page->GetTextObject())->CanvasRect().center();
    // Half a pixel is added so the mapped point falls inside the target pixel rather than on its
    // edge.
    const QPoint viewportPoint = page->mapFromScene(QPointF(canvasPoint) + QPointF(0.5, 0.5));
    QTest::mouseDClick(page->viewport(), Qt::LeftButton, {}, viewportPoint);

    QCOMPARE(general.count(), expected);
    // No double click on this page asks for the gallery options.
    QCOMPARE(galleries.count(), 0);
}

void TestTextPages::objectsList()
{
    auto page = MakePage(KindLink, SProjectOptions());
    // With this title, "Links (2)" stands for another page.
    page->SetTitle("Links (1)");
    QSignalSpy clear(page.get(), &CVisualObjectsEditor::ClearObjectsList);
    QSignalSpy add(page.get(), &CVisualObjectsEditor::AddObjectToList);

    page->SltUpdateObjectsList("Links (2)");
    // Another page's title sends neither a clear nor any rows.
    QCOMPARE(clear.count() + add.count(), 0);

    // The back button is selected so its row carries the selected flag.
    page->SltSelect(page.get(), "BackButton", true);
    page->SltUpdateObjectsList("Links (1)");
    QCOMPARE(clear.count(), 1);
    QCOMPARE(add.count(), 3);
    // Rows come in this order: text, back button, screen.
    const QList<QPair<QString, int>> expected = {
            {"Links", OBJECT_TEXT}, {"BackButton", OBJECT_BUTTON}, {"Screen", OBJECT_SCREEN}};
    for (int i = 0; i < 3; ++i) {
        // Argument 0 is the sending page, 1 the name, 2 the TObjectType and 3 the selected flag.
        QCOMPARE(add.at(i).at(0).value<CVisualObjectsEditor*>(), page.get());
        QCOMPARE(add.at(i).at(1).toString(), expected.at(i).first);
        QCOMPARE(int(add.at(i).at(2).value<TObjectType>()), expected.at(i).second);
        // Only the back button's row, the second one, is marked selected.
        QCOMPARE(add.at(i).at(3).toBool(), i == 1);
    }
}

void TestTextPages::propertiesList()
{
    auto page = MakePage(KindText, SProjectOptions());
    QSignalSpy clear(page.get(), &CVisualObjectsEditor::ClearPropertiesList);
    QSignalSpy add(page.get(), &CVisualObjectsEditor::AddPropertyToList);

    // Another page's title sends nothing.
    page->SltUpdateObjectsProperties("another page");
    QCOMPARE(clear.count() + add.count(), 0);

    // With nothing selected, the list is cleared and no rows follow.
    page->UnselectAll();
    page->SltUpdateObjectsProperties(page->GetTitle());
    QCOMPARE(clear.count(), 1);
    QCOMPARE(add.count(), 0);

    // The spies are emptied after selecting, so only the update's own signals are counted.
    clear.clear();
    page->SltSelect(page.get(), page->GetTextObject()->GetName(), true);
    clear.clear();
    add.clear();
    page->SltUpdateObjectsProperties(page->GetTitle());
    QCOMPARE(clear.count(), 1);
    // Position, Size, Text, WordWrap, Align: the hidden file name is not handed out.
    QCOMPARE(add.count(), 5);
    // Argument 1 of each row is the property and argument 2 a flag, which is true here for the
    // position-locked text.
    auto* first = add.at(0).at(1).value<CObjectProperty*>();
    QCOMPARE(first, static_cast<CObjectProperty*>(page->GetTextObject()->m_Position));
    QCOMPARE(add.at(0).at(2).toBool(), true); // position-locked
}

void TestTextPages::restyleFromScreen()
{
    auto page = MakePage(KindLink, SProjectOptions());
    CObjectScreen* screen = page->GetScreen();
    CObjectText* text = page->GetTextObject();
    text->m_Text->m_Caption = "Kept";
    // The screen's font and colour change and the font is flagged as changed; refreshing the
    // screen is expected to restyle the text.
    screen->m_Font->SetFont(SFontInfo("Courier", 20));
    SetPropertyRGB(screen->m_Color, 10, 20, 30);
    screen->m_Font->m_Changed = true;
    page->RefreshObject(screen);

    const STextInfo info = text->GetTextInfo();
    // Only the style changes; the caption stays as it was.
    QCOMPARE(info.m_Caption, QString("Kept"));
    QCOMPARE(info.m_Font.m_Name, QString("Courier"));
    QCOMPARE(info.m_Font.m_Size, 20);
    QCOMPARE(QList<int>({info.m_Red, info.m_Green, info.m_Blue}), QList<int>({10, 20, 30}));
    // The page's box stays; the text is only drawn anew.
    QCOMPARE(ItemOf(text)->CanvasRect(), QRect(44, 36, 264, 216));
}

void TestTextPages::closingReleasesObjects()
{
    // Sanitizer builds report a leak if the page's objects outlive it; the
    // property sheet is told to let go of them first.
    auto page = MakePage(KindReadMe, SProjectOptions());
    page->SltSelect(page.get(), page->GetBackButton()->GetName(), true);
    QSignalSpy clear(page.get(), &CVisualObjectsEditor::ClearPropertiesList);
    // QPointer turns null when its object is deleted, which shows whether the page deleted its
    // objects.
    QPointer<CObject> text = page->GetTextObject();
    QPointer<CObject> back = page->GetBackButton();
    QPointer<CObject> screen = page->GetScreen();
    // Destroying the page must emit one ClearPropertiesList and delete all three objects.
    page.reset();
    QCOMPARE(clear.count(), 1);
    QVERIFY(text.isNull());
    QVERIFY(back.isNull());
    QVERIFY(screen.isNull());
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestTextPages)
#include "tst_textpages.moc"
