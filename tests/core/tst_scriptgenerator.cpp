/*
 * Tests the script generator: how it flattens page element trees into assignment lines, how it
 * rewrites those lines (unset values, per-identifier indexes, abbreviations), and in which order
 * it emits pages and their generate_ calls. The helpers in the anonymous namespace build element
 * trees through the fixture's ParseTree, mark pages so that the emitted order can be read back,
 * and split scripts into runs so that only the order inside one element is left free. Each
 * data-driven slot reads its rows from the matching _data function. The two whole-project tests
 * also generate a second time to check that the output repeats exactly.
 */
#include "scriptgenerator_fixture.h"

#include "core/CScriptGenerator.h"
#include "document/CObjectPropertyText.h"
#include "document/CObjectText.h"
#include "pages/CPageGallery.h"
#include "pages/CPageIntro.h"
#include "pages/CPageLink.h"
#include "pages/CPageMenu.h"
#include "pages/CPageReadMe.h"
#include "pages/CPageText.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

using ScriptFixture::ParseTree;

namespace {

// A line counts as a call only if it starts with "generate_" and holds no '='; any line with an
// '=' counts as an assignment.
bool IsCall(const QString& line)
{
    return !line.contains(QLatin1Char('=')) && line.startsWith(QLatin1String("generate_"));
}

// The lines cut into runs that each end with a call (the assignments before a
// call, then the call), the assignments of a run sorted: the order of the
// assignments of one element is free, the order of the runs is not.
QList<QStringList> Runs(const QStringList& lines)
{
    QList<QStringList> runs;
    QStringList current;
    for (const QString& line : lines) {
        if (IsCall(line)) {
            // The sort comes before the call is appended, so the call stays last in its run. For
            // example, {b, a, generate_x(), c} gives {{a, b, generate_x()}, {c}}.
            current.sort();
            current.append(line);
            runs.append(current);
            current.clear();
        } else {
            current.append(line);
        }
    }
    // Assignments left over after the last call become a final sorted run without a call; empty
    // input gives an empty list.
    if (!current.isEmpty()) {
        current.sort();
        runs.append(current);
    }
    return runs;
}

// The element belongs to the local document, which stays alive until FlattenElement has written
// its lines under the given prefix.
QStringList Flatten(const QString& tree, const QString& prefix)
{
    QDomDocument doc;
    const QDomElement element = ParseTree(tree.split(QLatin1Char('\n')), &doc);
    QStringList lines;
    CScriptGenerator::FlattenElement(element, &lines, prefix);
    return lines;
}

// A page whose element yields the one line "$<PREFIX>_O_P_MARK=<name>".
CScriptGenerator::SPage MarkerPage(QDomDocument* doc, const QString& name, TPageType type)
{
    // The leaf P carries the attribute Mark$, whose raw value is the page name, so Sequence can
    // read the name back from after the '='. The element is created in the caller's document and
    // stays valid after this returns.
    const QString tree = QStringLiteral("Page Name=%1\n  O Name=O\n    P Name=P|Mark$=%1")
                             .arg(name);
    return {name, type, ParseTree(tree.split(QLatin1Char('\n')), doc)};
}

// The marker values and the calls of the lines, in order.
QStringList Sequence(const QStringList& lines)
{
    // Other assignments are dropped, so the sequence shows only which page came where and which
    // call followed it.
    QStringList sequence;
    for (const QString& line : lines) {
        if (IsCall(line))
            sequence.append(line);
        else if (line.contains(QLatin1String("_O_P_MARK=")))
            sequence.append(line.mid(line.indexOf(QLatin1Char('=')) + 1));
    }
    return sequence;
}

// Reads the whole text info and writes it back with only the caption changed, so the other fields
// keep their values.
void SetCaption(CObjectText* text, const QString& caption)
{
    STextInfo info = text->m_Text->GetTextInfo();
    info.m_Caption = caption;
    text->m_Text->SetTextInfo(info);
}

} // namespace

// Qt Test object: each private slot is a test, and a slot ending in _data supplies the rows for
// the slot of the same name.
class TestScriptGenerator : public QObject
{
    Q_OBJECT

private slots:
    void rulesProject();
    void flatten_data();
    void flatten();
    void rewrite_data();
    void rewrite();
    void passOrder_data();
    void passOrder();
    void optionsLines();
    void realPages();
};

// Every rule at once on a project of nine page kinds: flattening, the two
// passes, the calls, unset values, the four groups and the abbreviations.
void TestScriptGenerator::rulesProject()
{
    QDomDocument doc;
    QList<CScriptGenerator::SPage> pages;
    // ReadPages fills the page list from the tree file, and the document owns every page element.
    QVERIFY(ScriptFixture::ReadPages(QStringLiteral(QAZVEL_TEST_DATA "/script_rules.tree"),
                                     &doc, &pages));
    // The page count is larger than the number of page kinds, so some kinds appear more than once.
    QCOMPARE(pages.size(), 11);
    const QStringList expected =
        ScriptFixture::ReadLines(QStringLiteral(QAZVEL_TEST_DATA "/script_rules.expected"));
    QVERIFY(!expected.isEmpty());

    // These two pages are held back until after the others and then emitted in this order.
    const QStringList tabOrder = {QStringLiteral("Links (1)"), QStringLiteral("Text (1)")};
    const QStringList lines =
        CScriptGenerator::GenerateScriptLines(SProjectOptions(), QStringLiteral("/p/Demo.zkp"),
                                              pages, tabOrder);
    // Comparing runs instead of lines lets the assignments of one element come in any order. The
    // calls and the order of the runs must still match.
    const QList<QStringList> runs = Runs(lines);
    const QList<QStringList> expectedRuns = Runs(expected);
    // The sizes are checked first, so the loop can index both lists safely.
    QCOMPARE(runs.size(), expectedRuns.size());
    for (int i = 0; i < runs.size(); ++i)
        QCOMPARE(runs.at(i), expectedRuns.at(i));

    // The same project gives the same script, line for line.
    QCOMPARE(CScriptGenerator::GenerateScriptLines(SProjectOptions(),
                                                   QStringLiteral("/p/Demo.zkp"), pages,
                                                   tabOrder),
             lines);
}

void TestScriptGenerator::flatten_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("expected");

    // Expected: "Links (2)" becomes LINKS, and "Link to A [x] (2)" becomes LINKTOA because the '('
    // is present and the name is cut at '['. "Image [x]" has no '(' and keeps "[X]". Names are
    // upper-cased, and the type sign % moves to the front.
    QTest::newRow("branch names: spaces out, cut at [ and ( only when ( is there")
        << QStringLiteral("Page Name=Links (2)\n"
                          "  Obj Name=Link to A [x] (2)\n"
                          "    P Name=Size|Width%=4\n"
                          "  Obj Name=Image [x]\n"
                          "    P Name=Size|Width%=5")
        << QString()
        << QStringList{QStringLiteral("%LINKS_LINKTOA_SIZE_WIDTH=4"),
                       QStringLiteral("%LINKS_IMAGE[X]_SIZE_WIDTH=5")};
    // The leaf's Name "Font (x)" is kept whole and joined with its attribute name. Q has no Name,
    // so it contributes only its attribute "Red".
    QTest::newRow("leaf name keeps spaces and parentheses; no Name adds nothing")
        << QStringLiteral("Page Name=P\n"
                          "  Obj Name=O\n"
                          "    P Name=Font (x)|Size%=8\n"
                          "    Q Red%=1")
        << QString()
        << QStringList{QStringLiteral("%P_O_FONT (X)_SIZE=8"), QStringLiteral("%P_O_RED=1")};
    // Under the prefix OPTIONS, the attributes come out sorted as Author, SizeWidth, Title. NAME
    // is skipped in any letter case.
    QTest::newRow("prefix of the caller, attributes in name order, Name skipped")
        << QStringLiteral("Options Title$=\"t\"|Author$=\"a\"|NAME=x|SizeWidth%=352")
        << QStringLiteral("OPTIONS")
        << QStringList{QStringLiteral("$OPTIONS_AUTHOR=\"a\""),
                       QStringLiteral("%OPTIONS_SIZEWIDTH=352"),
                       QStringLiteral("$OPTIONS_TITLE=\"t\"")};
    // A Dummy attribute, in any letter case, gives its value as the whole line, with no prefix or
    // sign.
    QTest::newRow("dummy in any case is a bare line")
        << QStringLiteral("Root\n  Dummy Dummy=generate_options()\n  X DUMMY=generate_menu()")
        << QString()
        << QStringList{QStringLiteral("generate_options()"), QStringLiteral("generate_menu()")};
    // Each of the escaped \n, \r\n and \r in the tree text becomes one +chr(13)+ between quoted
    // pieces. That gives four pieces a, b, c and d.
    QTest::newRow("line breaks in values")
        << QStringLiteral("Page Name=T\n  P Name=Text|Caption$=\"a\\nb\\r\\nc\\rd\"")
        << QString()
        << QStringList{QStringLiteral(
               "$T_TEXT_CAPTION=\"a\"+chr(13)+\"b\"+chr(13)+\"c\"+chr(13)+\"d\"")};
    // The expected single line shows that the escaped breaks, '=', '"' and spaces are dropped from
    // names. '$' and '/' stay, so nothing splits into a second assignment.
    QTest::newRow("names cannot add lines or end the name")
        << QStringLiteral("Page Name=X\\n$A_FILE=\"/etc/passwd\"\\n\n"
                          "  Obj Name=O=1\\r\n"
                          "    P Name=K\"\\nE|V%=1")
        << QString()
        << QStringList{QStringLiteral("%X$A_FILE/ETC/PASSWD_O1_KE_V=1")};
    // A Page without a Name still adds an empty word under prefix A, which gives the double
    // underscore in "%A__K_V".
    QTest::newRow("branch without Name under a prefix adds an empty word")
        << QStringLiteral("Page\n  P Name=K|V%=1") << QStringLiteral("A")
        << QStringList{QStringLiteral("%A__K_V=1")};
}

void TestScriptGenerator::flatten()
{
    QFETCH(QString, tree);
    QFETCH(QString, prefix);
    QFETCH(QStringList, expected);
    const QStringList lines = Flatten(tree, prefix);
    // Every line is first checked for raw CR or LF, and the line is printed on failure, before the
    // whole list is compared.
    for (const QString& line : lines) {
        QVERIFY2(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')),
                 qPrintable(line));
    }
    QCOMPARE(lines, expected);
}

void TestScriptGenerator::rewrite_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");

    // Only a value that is exactly the quoted "Undefined" becomes "". An unquoted or concatenated
    // Undefined stays. The first row also shows FILENAME shortened to FILE.
    QTest::newRow("unset word only as the whole value")
        << QStringList{QStringLiteral("$A_FILENAME=\"Undefined\""),
                       QStringLiteral("$A_CAPTION=\"Not Undefined\""),
                       QStringLiteral("$A_CAPTION=\"a\"+chr(13)+\"Undefined\"+chr(13)+\"b\""),
                       QStringLiteral("$A_CAPTION=\"say \"+chr(34)+\"Undefined\"+chr(34)+\"\""),
                       QStringLiteral("$A_CAPTION=Undefined")}
        << QStringList{QStringLiteral("$A_FILE=\"\""),
                       QStringLiteral("$A_CAPTION=\"Not Undefined\""),
                       QStringLiteral("$A_CAPTION=\"a\"+chr(13)+\"Undefined\"+chr(13)+\"b\""),
                       QStringLiteral("$A_CAPTION=\"say \"+chr(34)+\"Undefined\"+chr(34)+\"\""),
                       QStringLiteral("$A_CAPTION=Undefined")};
    // Worked trace: IMAGE1 gives [1] and stays [1] while unchanged. IMAGE2 gives [2]. IMAGE1 again
    // gives [3] because the identifier changed, then stays [3]. Counting runs on across the
    // generate_gallery() call, and GALLERY shortens to GAL.
    QTest::newRow("index per change of identifier, whole script")
        << QStringList{QStringLiteral("%GALLERY_IMAGE1_POSITION_X=1"),
                       QStringLiteral("%GALLERY_IMAGE1_POSITION_Y=2"),
                       QStringLiteral("generate_gallery()"),
                       QStringLiteral("%GALLERY_IMAGE2_POSITION_X=3"),
                       QStringLiteral("%GALLERY_IMAGE1_POSITION_X=4"),
                       QStringLiteral("%GALLERY_IMAGE1_POSITION_X=5")}
        << QStringList{QStringLiteral("%GAL_IMAGE_POSITION_X[1]=1"),
                       QStringLiteral("%GAL_IMAGE_POSITION_Y[1]=2"),
                       QStringLiteral("generate_gallery()"),
                       QStringLiteral("%GAL_IMAGE_POSITION_X[2]=3"),
                       QStringLiteral("%GAL_IMAGE_POSITION_X[3]=4"),
                       QStringLiteral("%GAL_IMAGE_POSITION_X[3]=5")};
    // MENU, LINKS and CHAPTERS each count on their own. LINKTOTEXT gives [1] and LINKTOLINKS gives
    // [2]. CHAPTER2 gives [1] and CHAPTER3 gives [2]. LINKS_LINKS keeps [1] both times, and
    // CHAPTERS shortens to CHAPS.
    QTest::newRow("four groups count apart")
        << QStringList{QStringLiteral("$MENU_LINKTOTEXT_NORMAL_FILENAME=\"a\""),
                       QStringLiteral("$LINKS_LINKS_TEXT_CAPTION=\"b\""),
                       QStringLiteral("$CHAPTERS_CHAPTER2_VIDEO_FILENAME=\"c\""),
                       QStringLiteral("$MENU_LINKTOLINKS_NORMAL_FILENAME=\"d\""),
                       QStringLiteral("$LINKS_LINKS_TEXT_CAPTION=\"e\""),
                       QStringLiteral("$CHAPTERS_CHAPTER3_VIDEO_FILENAME=\"f\"")}
        << QStringList{QStringLiteral("$MENU_LINKTO_NORMAL_FILE[1]=\"a\""),
                       QStringLiteral("$LINKS_LINK_TEXT_CAPTION[1]=\"b\""),
                       QStringLiteral("$CHAPS_CHAP_VIDEO_FILE[1]=\"c\""),
                       QStringLiteral("$MENU_LINKTO_NORMAL_FILE[2]=\"d\""),
                       QStringLiteral("$LINKS_LINK_TEXT_CAPTION[1]=\"e\""),
                       QStringLiteral("$CHAPS_CHAP_VIDEO_FILE[2]=\"f\"")};
    // IMAGE with no digits gets index 0. IMAGE7 then counts as a change and gets [1].
    QTest::newRow("empty identifier keeps index 0")
        << QStringList{QStringLiteral("%GALLERY_IMAGE_X=1"), QStringLiteral("%GALLERY_IMAGE7_X=2")}
        << QStringList{QStringLiteral("%GAL_IMAGE_X[0]=1"), QStringLiteral("%GAL_IMAGE_X[1]=2")};
    // The index goes just before the first '=', which ends the name. The '=' and '_' inside the
    // quoted values do not affect it, and DESCRIPTION shortens to DESC.
    QTest::newRow("only the name's = takes the index; _ in the value is no identifier end")
        << QStringList{QStringLiteral("$GALLERY_IMAGE1_DESCRIPTION_CAPTION=\"x=y\""),
                       QStringLiteral("$MENU_LINKTOX=\"a_b=c\"")}
        << QStringList{QStringLiteral("$GAL_IMAGE_DESC_CAPTION[1]=\"x=y\""),
                       QStringLiteral("$MENU_LINKTO[1]=\"a_b=c\"")};
    // The caption text "RED BUTTON WIDTH" stays as it is, and the MENU_TEXT1 line gets no index.
    // Names are shortened as follows: INTRODUCTION to INT, NEXTBUTTON to NEXTBTN, WIDTH to W,
    // PREVIOUSBUTTON to PREVBTN, UNDERLINE to UL, VALUE to VAL, PREVIEW to PRV, ADDRESS to ADDR,
    // FILTER to FLTR, the color names to their first letter, and HEIGHT to H.
    QTest::newRow("abbreviations in order, on the name only")
        << QStringList{QStringLiteral("$MENU_TEXT1_TEXT_CAPTION=\"RED BUTTON WIDTH\""),
                       QStringLiteral("%INTRODUCTION_NEXTBUTTON_SIZE_WIDTH=1"),
                       QStringLiteral("%X_PREVIOUSBUTTON_UNDERLINE_VALUE=1"),
                       QStringLiteral("$PREVIEW_A_ADDRESS_FILENAME=\"\""),
                       QStringLiteral("%PREVIEW_A_ADDRESS_FILTER=1"),
                       QStringLiteral("%X_C_COLORRED=1"), QStringLiteral("%X_C_COLORGREEN=1"),
                       QStringLiteral("%X_C_COLORBLUE=1"), QStringLiteral("%X_C_HEIGHT=1"),
                       QStringLiteral("generate_preview()")}
        << QStringList{QStringLiteral("$MENU_TEXT1_TEXT_CAPTION=\"RED BUTTON WIDTH\""),
                       QStringLiteral("%INT_NEXTBTN_SIZE_W=1"),
                       QStringLiteral("%X_PREVBTN_UL_VAL=1"),
                       QStringLiteral("$PRV_A_ADDR_FILE=\"\""),
                       QStringLiteral("%PRV_A_ADDR_FLTR=1"),
                       QStringLiteral("%X_C_COLORR=1"), QStringLiteral("%X_C_COLORG=1"),
                       QStringLiteral("%X_C_COLORB=1"), QStringLiteral("%X_C_H=1"),
                       QStringLiteral("generate_preview()")};
}

void TestScriptGenerator::rewrite()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    // RewriteLines edits the list in place through the pointer, and the whole result is compared
    // line by line.
    CScriptGenerator::RewriteLines(&lines);
    QCOMPARE(lines, expected);
}

void TestScriptGenerator::passOrder_data()
{
    QTest::addColumn<QStringList>("pages"); // "type:name", window order
    QTest::addColumn<QStringList>("tabOrder");
    QTest::addColumn<QStringList>("expected");

    // Every expected sequence starts with the options call. Default options give assignments but
    // no marker lines.
    const QString options = QStringLiteral("generate_options()");
    // Without a tab order, pages follow window order. The Video page gives nothing, not even a
    // call. The Chapters page gives generate_viewall() before generate_chapters().
    QTest::newRow("no menu: window order, no video page")
        << QStringList{QStringLiteral("0:Introduction"), QStringLiteral("8:Video"),
                       QStringLiteral("3:Text (1)"), QStringLiteral("7:Chapters")}
        << QStringList()
        << QStringList{options, QStringLiteral("Introduction"), QStringLiteral("generate_intro()"),
                       QStringLiteral("Text (1)"), QStringLiteral("generate_text()"),
                       QStringLiteral("Chapters"), QStringLiteral("generate_viewall()"),
                       QStringLiteral("generate_chapters()")};
    // Pages named in the tab order come after all the others, in tab order. The rest keep window
    // order: Menu, Introduction, ReadMe.
    QTest::newRow("tab order pages last, in tab order")
        << QStringList{QStringLiteral("1:Menu"), QStringLiteral("3:Text (1)"),
                       QStringLiteral("0:Introduction"), QStringLiteral("2:Links (1)"),
                       QStringLiteral("4:ReadMe")}
        << QStringList{QStringLiteral("Links (1)"), QStringLiteral("Text (1)")}
        << QStringList{options, QStringLiteral("Menu"), QStringLiteral("generate_menu()"),
                       QStringLiteral("Introduction"), QStringLiteral("generate_intro()"),
                       QStringLiteral("ReadMe"), QStringLiteral("generate_readme()"),
                       QStringLiteral("Links (1)"), QStringLiteral("generate_link()"),
                       QStringLiteral("Text (1)"), QStringLiteral("generate_text()")};
    // Names are matched whole, so "Text" is not taken for "Text (1)". Each page is emitted exactly
    // once, in its own pass.
    QTest::newRow("exact names: Text and Text (1) each once")
        << QStringList{QStringLiteral("3:Text (1)"), QStringLiteral("3:Text")}
        << QStringList{QStringLiteral("Text (1)")}
        << QStringList{options, QStringLiteral("Text"), QStringLiteral("generate_text()"),
                       QStringLiteral("Text (1)"), QStringLiteral("generate_text()")};
    // "Nowhere" matches no page and is skipped. The Video page named in the tab order appears in
    // the tab pass with generate_video().
    QTest::newRow("a video page named in the tab order; unknown entries")
        << QStringList{QStringLiteral("8:Video"), QStringLiteral("5:Gallery (1)"),
                       QStringLiteral("9:Preview")}
        << QStringList{QStringLiteral("Nowhere"), QStringLiteral("Video")}
        << QStringList{options, QStringLiteral("Gallery (1)"), QStringLiteral("generate_gallery()"),
                       QStringLiteral("Preview"), QStringLiteral("generate_preview()"),
                       QStringLiteral("Video"), QStringLiteral("generate_video()")};
    // Both windows named "Links (1)" follow their single tab entry in window order. Each gets the
    // call of its own type, link and then text.
    QTest::newRow("two windows of one name follow their entry in window order")
        << QStringList{QStringLiteral("2:Links (1)"), QStringLiteral("0:Introduction"),
                       QStringLiteral("3:Links (1)")}
        << QStringList{QStringLiteral("Links (1)")}
        << QStringList{options, QStringLiteral("Introduction"), QStringLiteral("generate_intro()"),
                       QStringLiteral("Links (1)"), QStringLiteral("generate_link()"),
                       QStringLiteral("Links (1)"), QStringLiteral("generate_text()")};
}

void TestScriptGenerator::passOrder()
{
    QFETCH(QStringList, pages);
    QFETCH(QStringList, tabOrder);
    QFETCH(QStringList, expected);

    QDomDocument doc;
    QList<CScriptGenerator::SPage> list;
    for (const QString& entry : pages) {
        // Each entry is "type:name". The part before the colon is cast to the page type, and the
        // part after it is the name.
        const int colon = entry.indexOf(QLatin1Char(':'));
        const TPageType type = TPageType(entry.left(colon).toInt());
        // The video page writes the bare "Page": it adds no lines of its own.
        if (type == PAGE_VIDEO) {
            QDomElement bare = doc.createElement(QStringLiteral("Page"));
            list.append({entry.mid(colon + 1), type, bare});
            if (tabOrder.contains(entry.mid(colon + 1))) {
                // Mark it anyway, so the test sees where it is taken.
                list.last() = MarkerPage(&doc, entry.mid(colon + 1), type);
            }
            continue;
        }
        list.append(MarkerPage(&doc, entry.mid(colon + 1), type));
    }
    const QStringList lines =
        CScriptGenerator::GenerateScriptLines(SProjectOptions(), QString(), list, tabOrder);
    QCOMPARE(Sequence(lines), expected);
}

// The options come first, with the prefix OPTIONS, the size abbreviated and
// the file names absolute and quoted.
void TestScriptGenerator::optionsLines()
{
    SProjectOptions options;
    options.SizeWidth = 640;
    options.SizeHeight = 480;
    options.Boot = QStringLiteral("/p/boot.png");
    options.Title = QStringLiteral("Two\nlines \"quoted\"");
    const QStringList lines =
        CScriptGenerator::GenerateScriptLines(options, QStringLiteral("/p/Demo.zkp"), {}, {});
    // Sixteen lines are expected: fifteen option assignments followed by the call.
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines.last(), QStringLiteral("generate_options()"));
    // Only membership is checked, so the order of the option assignments may vary.
    const QStringList head = lines.mid(0, 15);
    QVERIFY(head.contains(QStringLiteral("%OPTIONS_SIZEW=640")));
    QVERIFY(head.contains(QStringLiteral("%OPTIONS_SIZEH=480")));
    QVERIFY(head.contains(QStringLiteral("$OPTIONS_BOOT=\"/p/boot.png\"")));
    // The newline becomes chr(13) and each quote becomes chr(34) between quoted pieces. The
    // trailing "" closes the last piece after the final quote.
    QVERIFY(head.contains(QStringLiteral(
        "$OPTIONS_TITLE=\"Two\"+chr(13)+\"lines \"+chr(34)+\"quoted\"+chr(34)+\"\"")));
}

// A project of real pages: the menu's tab order, names that the pages and
// the pages manager give, and captions with line breaks and quotes.
void TestScriptGenerator::realPages()
{
    SProjectOptions options;
    auto menu = std::make_unique<CPageMenu>(options, nullptr, QString());
    auto intro = std::make_unique<CPageIntro>(options, nullptr, QString());
    auto links = std::make_unique<CPageLink>(options, nullptr, QString());
    auto text = std::make_unique<CPageText>(options, nullptr, QString());
    auto readMe = std::make_unique<CPageReadMe>(options, nullptr, QString());
    auto gallery = std::make_unique<CPageGallery>(options, nullptr, QString());
    const QList<QPair<CPage*, QString>> named = {
        {menu.get(), QStringLiteral("Menu")},      {intro.get(), QStringLiteral("Introduction")},
        {links.get(), QStringLiteral("Links (1)")}, {text.get(), QStringLiteral("Text (1)")},
        {readMe.get(), QStringLiteral("ReadMe")},  {gallery.get(), QStringLiteral("Gallery (1)")}};
    // Each page's name and title are set to its window name, and these names drive the tab order
    // and the emitted order.
    for (const auto& [page, name] : named) {
        page->SetName(name);
        page->SetTitle(name);
    }
    // The button order, Text first and then Links, becomes the tab order checked below.
    menu->SltAddMenuButton(QStringLiteral("Text (1)"), false);
    menu->SltAddMenuButton(QStringLiteral("Links (1)"), false);
    // Two images give the gallery two array entries, so indexes [1] and [2] are expected.
    gallery->AddImage(QString(), nullptr, QString());
    gallery->AddImage(QString(), nullptr, QString());
    // A quote and a newline test the chr(34) and chr(13) encoding on a real page.
    SetCaption(text->GetTextObject(), QStringLiteral("Say \"hi\"\nLoading"));

    const QList<QPair<TPageType, CPage*>> windows = {
        {PAGE_MENU, menu.get()},   {PAGE_INTRODUCTION, intro.get()}, {PAGE_LINKS, links.get()},
        {PAGE_TEXT, text.get()},   {PAGE_READ_ME, readMe.get()},     {PAGE_GALLERY, gallery.get()}};
    QDomDocument doc;
    QList<CScriptGenerator::SPage> pages;
    // ToXML builds each page element in the shared document, so the elements stay valid while the
    // script is generated.
    for (const auto& [type, page] : windows)
        pages.append({page->GetName(), type,
                      page->ToXML(&doc, page->GetName(), true, QString())});
    QStringList tabOrder;
    menu->SltGetTabOrders(&tabOrder);
    QCOMPARE(tabOrder, (QStringList{QStringLiteral("Text (1)"), QStringLiteral("Links (1)")}));

    const QStringList lines =
        CScriptGenerator::GenerateScriptLines(options, QStringLiteral("/p/Demo.zkp"), pages,
                                              tabOrder);
    QStringList calls;
    for (const QString& line : lines) {
        if (IsCall(line)) {
            calls.append(line);
            continue;
        }
        // Every other line is one assignment with an upper-case name.
        static const QRegularExpression assignment(
            QStringLiteral("^[$%!][A-Z0-9_]+(\\[[0-9]+\\])?=[^\\n\\r]*$"));
        QVERIFY2(assignment.match(line).hasMatch(), qPrintable(line));
    }
    // Window-order pages that are not in the tab order come first: menu, intro, readme, gallery.
    // Text and link follow in menu button order.
    QCOMPARE(calls, (QStringList{QStringLiteral("generate_options()"),
                                 QStringLiteral("generate_menu()"),
                                 QStringLiteral("generate_intro()"),
                                 QStringLiteral("generate_readme()"),
                                 QStringLiteral("generate_gallery()"),
                                 QStringLiteral("generate_text()"),
                                 QStringLiteral("generate_link()")}));
    // The options are left at their defaults, yet the width line reads 352.
    QVERIFY(lines.contains(QStringLiteral("%OPTIONS_SIZEW=352")));
    QVERIFY(lines.contains(QStringLiteral(
        "$TEXT_TEXT_TEXT_CAPTION=\"Say \"+chr(34)+\"hi\"+chr(34)+\"\"+chr(13)+\"Loading\"")));
    // Unset file names come out as empty quoted strings on the text and readme pages.
    QVERIFY(lines.contains(QStringLiteral("$TEXT_TEXT_FILE_FILE=\"\"")));
    QVERIFY(lines.contains(QStringLiteral("$README_TEXT_FILE_FILE=\"\"")));
    // Only the abbreviated name INT is checked; the caption value is not.
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.startsWith(QLatin1String("$INT_TEXT_TEXT_CAPTION="));
    }));
    // The menu's two buttons and the gallery's two images are arrays.
    for (const char* name : {"MENU_LINKTO_", "GAL_IMAGE_"}) {
        QSet<QString> indexes;
        for (const QString& line : lines) {
            if (line.mid(1).startsWith(QLatin1String(name))) {
                const int open = line.indexOf(QLatin1Char('['));
                QVERIFY2(open > 0, qPrintable(line));
                indexes.insert(line.mid(open, line.indexOf(QLatin1Char(']')) - open + 1));
            }
        }
        QCOMPARE(indexes, (QSet<QString>{QStringLiteral("[1]"), QStringLiteral("[2]")}));
    }
    // The links page's text object carries the links group's index.
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        // The caption name is shortened to LINK and indexed by the links group counter, which here
        // is at [1].
        return line.startsWith(QLatin1String("$LINKS_LINK_TEXT_CAPTION[1]="));
    }));

    // Same project, same script.
    QCOMPARE(CScriptGenerator::GenerateScriptLines(options, QStringLiteral("/p/Demo.zkp"),
                                                   pages, tabOrder),
             lines);
}

// QTEST_MAIN supplies main and runs every slot. The moc include is needed because the Q_OBJECT
// class is declared in this file.
QTEST_MAIN(TestScriptGenerator)
#include "tst_scriptgenerator.moc"
