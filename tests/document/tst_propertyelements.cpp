// The element builder, every kind's element in project form and in
// script form, script-form quoting, and reading project form back.

#include "document/CObjectProperty.h"
#include "base/PathFunctions.h"
#include "document/PropertyElement.h"

#include <QDomDocument>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The attributes of an element as sorted "name=value" lines.
QStringList AttributeLines(const QDomElement& element)
{
    // Sorting makes the comparison independent of attribute order, which QDomNamedNodeMap does not
    // guarantee. The _data rows sort their expected lists the same way.
    QStringList lines;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attr = attributes.item(i).toAttr();
        // The raw attribute name is used, so script-form names keep their $, % or ! suffix in the
        // lines.
        lines.append(attr.name() + QLatin1Char('=') + attr.value());
    }
    lines.sort();
    return lines;
}

// Project form is real XML: write it out as text and parse it again.
QDomElement Reparsed(const QDomElement& element)
{
    // importNode with deep=true copies the detached element from ToXML into a fresh document.
    // Serialising it and parsing the text again shows what a saved file would read back, including
    // attribute escaping.
    QDomDocument out;
    out.appendChild(out.importNode(element, true));
    const QString text = out.toString();
    // Reassigned on every call, so use the returned element before calling Reparsed again.
    static QDomDocument in;
    in = QDomDocument();
    QString message;
    if (!in.setContent(text, &message))
        qWarning() << "does not parse:" << text << message;
    return in.documentElement();
}

using TMaker = std::function<CObjectProperty*()>;

// Builds a name-to-factory table on first use. Each factory returns a new property that the caller
// owns. Most set their values through the public setters or helpers; the plain ones such as "text
// default" keep the constructor defaults.
QMap<QString, TMaker>& Makers()
{
    static QMap<QString, TMaker> makers;
    // Filled only on the first call; later calls return the same map.
    if (!makers.isEmpty())
        return makers;
    makers["text"] = [] {
        auto* p = new CObjectPropertyText("N", nullptr, QString());
        p->SetTextInfo(STextInfo("Hello", SFontInfo("Verdana", 14), 1, 2, 3));
        return p;
    };
    makers["text default"] = [] { return new CObjectPropertyText("N", nullptr, QString()); };
    makers["color"] = [] {
        auto* p = new CObjectPropertyColor("N", nullptr, QString());
        SetPropertyRGB(p, 255, 128, 0);
        return p;
    };
    makers["font"] = [] {
        auto* p = new CObjectPropertyFont("N", nullptr, QString());
        p->SetFont(SFontInfo("Tahoma", 9));
        return p;
    };
    makers["integer"] = [] {
        auto* p = new CObjectPropertyInteger("N", nullptr, QString());
        p->m_Value = -42;
        return p;
    };
    makers["float 2.5"] = [] {
        auto* p = new CObjectPropertyFloat("N", nullptr, QString());
        p->m_Value = 2.5f;
        return p;
    };
    makers["float -1"] = [] {
        auto* p = new CObjectPropertyFloat("N", nullptr, QString());
        p->m_Value = -1.0f;
        return p;
    };
    makers["float 0.1"] = [] {
        auto* p = new CObjectPropertyFloat("N", nullptr, QString());
        p->m_Value = 0.1f;
        return p;
    };
    makers["boolean true"] = [] {
        auto* p = new CObjectPropertyBoolean("N", nullptr, QString());
        p->m_Value = true;
        return p;
    };
    makers["boolean false"] = [] { return new CObjectPropertyBoolean("N", nullptr, QString()); };
    makers["file inside"] = [] {
        // SetFile stores an absolute path. The project directory only matters when ToXML writes
        // the element, where elements_data expects a relative name in project form.
        auto* p = new CObjectPropertyFile("N", nullptr, QString());
        p->SetFile("C:/proj/img/a.png", FILTER_IMAGES);
        return p;
    };
    makers["file linux sibling"] = [] {
        auto* p = new CObjectPropertyFile("N", nullptr, QString());
        p->SetFile("/home/u/data/x.avi", FILTER_VIDEOS);
        return p;
    };
    makers["file undefined"] = [] {
        auto* p = new CObjectPropertyFile("N", nullptr, QString());
        // UndefinedFileText() is stored as the name; elements_data expects it to be written as an
        // empty Filename in both forms.
        p->SetFile(UndefinedFileText(), FILTER_TEXT);
        return p;
    };
    makers["file empty"] = [] { return new CObjectPropertyFile("N", nullptr, QString()); };
    makers["file built-in"] = [] {
        auto* p = new CObjectPropertyFile("N", nullptr, QString());
        p->SetFile("<PM>None", FILTER_IMAGES);
        return p;
    };
    makers["position"] = [] {
        auto* p = new CObjectPropertyPosition2D("N", nullptr, QString());
        SetPropertyXY(p, 10, -20);
        return p;
    };
    makers["size"] = [] {
        auto* p = new CObjectPropertySize2D("N", nullptr, QString());
        p->m_Width = 320;
        p->m_Height = 240;
        return p;
    };
    makers["select"] = [] {
        auto* p = new CObjectPropertySelect("N", nullptr, QString());
        p->SetEntries({"Left", "Center", "Right"}, 1);
        return p;
    };
    makers["select out of range"] = [] {
        auto* p = new CObjectPropertySelect("N", nullptr, QString());
        // Index 3 is one past the end of three entries. Project form still writes Selected=3,
        // while script form writes an empty entry.
        p->SetEntries({"Left", "Center", "Right"}, 3);
        return p;
    };
    makers["select negative"] = [] {
        auto* p = new CObjectPropertySelect("N", nullptr, QString());
        p->SetEntries({"Left"}, -1);
        return p;
    };
    makers["select empty"] = [] { return new CObjectPropertySelect("N", nullptr, QString()); };
    makers["chapter"] = [] {
        auto* p = new CObjectPropertyChapter("N", nullptr, QString());
        p->SetChapter("Intro", 2);
        return p;
    };
    makers["text with quotes"] = [] {
        auto* p = new CObjectPropertyText("N", nullptr, QString());
        p->SetTextInfo(STextInfo("Say \"hi\"", SFontInfo("A\"B", 10), 0, 0, 0));
        return p;
    };
    makers["text injection"] = [] {
        auto* p = new CObjectPropertyText("N", nullptr, QString());
        // The caption holds a quote, a line feed and text shaped like a second assignment. The
        // script-form row expects all of it to stay inside one quoted string.
        p->SetTextInfo(STextInfo("x\"\n$EVIL=\"1", SFontInfo("arial", 12), 0, 0, 0));
        return p;
    };
    makers["select with quote"] = [] {
        auto* p = new CObjectPropertySelect("N", nullptr, QString());
        p->SetEntries({"a\"b", "c"}, 0);
        return p;
    };
    makers["file with quote"] = [] {
        auto* p = new CObjectPropertyFile("N", nullptr, QString());
        p->SetFile("/home/u/proj/a\"b.png", FILTER_IMAGES);
        return p;
    };
    return makers;
}

} // namespace

// A slot ending in _data fills a table that the same-named slot without the suffix runs once per
// row.
class TestPropertyElements : public QObject
{
    Q_OBJECT

private slots:
    void elements_data();
    void elements();
    void notAttached();
    void builderLetters_data();
    void builderLetters();
    void builderTyped();
    void quoteScriptText_data();
    void quoteScriptText();
    void projectRoundTrip_data();
    void projectRoundTrip();
    void fontFamilySurvivesObjectName();
    void fileRoundTripWithBackslashes();
};

void TestPropertyElements::elements_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("script");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("attributes");

    const QString q = "\"";
    // row sorts the expected attributes, so each list may be written in any order and still
    // compare equal to AttributeLines output.
    auto row = [](const char* name, const QString& kind, bool script, const QString& dir,
                  const QString& tag, QStringList attributes) {
        attributes.sort();
        QTest::newRow(name) << kind << script << dir << tag << attributes;
    };
    row("text project", "text", false, "", "ObjectPropertyText",
        {"Caption=Hello", "FontName=Verdana", "FontSize=14", "ColorRed=1", "ColorGreen=2",
         "ColorBlue=3"});
    // Script form adds a type suffix to each attribute name: $ for text, whose value is quoted,
    // and % for integers. The float rows show ! for floats.
    row("text script", "text", true, "", "ObjectPropertyText",
        {"Caption$=" + q + "Hello" + q, "FontName$=" + q + "Verdana" + q, "FontSize%=14",
         "ColorRed%=1", "ColorGreen%=2", "ColorBlue%=3"});
    row("text default project", "text default", false, "", "ObjectPropertyText",
        {"Caption=Undefined", "FontName=arial", "FontSize=12", "ColorRed=0", "ColorGreen=0",
         "ColorBlue=0"});
    row("color project", "color", false, "", "ObjectPropertyColor",
        {"Red=255", "Green=128", "Blue=0"});
    row("color script", "color", true, "", "ObjectPropertyColor",
        {"Red%=255", "Green%=128", "Blue%=0"});
    // Project form carries the family twice: "Name" (overwritten by an
    // object's key) and "FontName" (read first).
    row("font project", "font", false, "", "ObjectPropertyFont",
        {"Name=Tahoma", "Size=9", "FontName=Tahoma"});
    row("font script", "font", true, "", "ObjectPropertyFont",
        {"Name$=" + q + "Tahoma" + q, "Size%=9"});
    row("integer project", "integer", false, "", "ObjectPropertyInteger", {"Value=-42"});
    row("integer script", "integer", true, "", "ObjectPropertyInteger", {"Value%=-42"});
    // Floats are written with six decimals. 0.1f is printed as 0.100000, although the stored float
    // is not exactly 0.1.
    row("float 2.5 project", "float 2.5", false, "", "ObjectPropertyFloat", {"Value=2.500000"});
    row("float 2.5 script", "float 2.5", true, "", "ObjectPropertyFloat", {"Value!=2.500000"});
    row("float -1 project", "float -1", false, "", "ObjectPropertyFloat", {"Value=-1.000000"});
    row("float 0.1 widened", "float 0.1", false, "", "ObjectPropertyFloat", {"Value=0.100000"});
    row("boolean true project", "boolean true", false, "", "ObjectPropertyBoolean", {"Value=1"});
    row("boolean true script", "boolean true", true, "", "ObjectPropertyBoolean", {"Value%=1"});
    row("boolean false project", "boolean false", false, "", "ObjectPropertyBoolean",
        {"Value=0"});
    // Project form writes file names relative to dir: img/a.png inside it, or ../data/x.avi for a
    // sibling directory. Script form writes the full path in quotes.
    row("file inside project", "file inside", false, "C:/proj", "ObjectPropertyFile",
        {"Filename=img/a.png", "Filter=4"});
    row("file inside script", "file inside", true, "C:/proj", "ObjectPropertyFile",
        {"Filename$=" + q + "C:/proj/img/a.png" + q, "Filter%=4"});
    row("file linux sibling project", "file linux sibling", false, "/home/u/proj",
        "ObjectPropertyFile", {"Filename=../data/x.avi", "Filter=5"});
    row("file undefined project", "file undefined", false, "/p", "ObjectPropertyFile",
        {"Filename=", "Filter=3"});
    row("file undefined script", "file undefined", true, "/p", "ObjectPropertyFile",
        {"Filename$=" + q + q, "Filter%=3"});
    row("file empty project", "file empty", false, "/p", "ObjectPropertyFile",
        {"Filename=", "Filter=0"});
    row("file built-in project", "file built-in", false, "/p", "ObjectPropertyFile",
        {"Filename=<PM>None", "Filter=4"});
    row("position project", "position", false, "", "ObjectPropertyPosition2D", {"X=10", "Y=-20"});
    row("position script", "position", true, "", "ObjectPropertyPosition2D",
        {"X%=10", "Y%=-20"});
    row("size project", "size", false, "", "ObjectPropertySize2D", {"Width=320", "Height=240"});
    row("size script", "size", true, "", "ObjectPropertySize2D", {"Width%=320", "Height%=240"});
    row("select project", "select", false, "", "ObjectPropertySelect",
        {"Entries=Left,Center,Right", "Selected=1"});
    // Script form of a select writes only the chosen entry as quoted text, with no Selected
    // attribute. An index past the end, a negative index or an empty list gives an empty string.
    row("select script", "select", true, "", "ObjectPropertySelect",
        {"Entries$=" + q + "Center" + q});
    row("select out of range project", "select out of range", false, "", "ObjectPropertySelect",
        {"Entries=Left,Center,Right", "Selected=3"});
    row("select out of range script", "select out of range", true, "", "ObjectPropertySelect",
        {"Entries$=" + q + q});
    row("select negative script", "select negative", true, "", "ObjectPropertySelect",
        {"Entries$=" + q + q});
    row("select empty script", "select empty", true, "", "ObjectPropertySelect",
        {"Entries$=" + q + q});
    row("select empty project", "select empty", false, "", "ObjectPropertySelect",
        {"Entries=", "Selected=0"});
    row("chapter project", "chapter", false, "", "ObjectPropertyChapter", {"Name=Intro", "Index=2"});
    row("chapter script", "chapter", true, "", "ObjectPropertyChapter",
        {"Name$=" + q + "Intro" + q, "Index%=2"});
    // Quoting: project form unchanged, script form cannot end early.
    row("quotes project", "text with quotes", false, "", "ObjectPropertyText",
        {"Caption=Say \"hi\"", "FontName=A\"B", "FontSize=10", "ColorRed=0", "ColorGreen=0",
         "ColorBlue=0"});
    // Each double quote inside text is written by closing the string, appending +chr(34)+ and
    // opening it again, so the script string cannot end early. Project form keeps the quote as is,
    // because XML serialisation escapes it.
    row("quotes script", "text with quotes", true, "", "ObjectPropertyText",
        {"Caption$=\"Say \"+chr(34)+\"hi\"+chr(34)+\"\"", "FontName$=\"A\"+chr(34)+\"B\"",
         "FontSize%=10", "ColorRed%=0", "ColorGreen%=0", "ColorBlue%=0"});
    // The line feed stays inside the string; only quotes are split out.
    row("injection script", "text injection", true, "", "ObjectPropertyText",
        {"Caption$=\"x\"+chr(34)+\"\n$EVIL=\"+chr(34)+\"1\"", "FontName$=\"arial\"",
         "FontSize%=12", "ColorRed%=0", "ColorGreen%=0", "ColorBlue%=0"});
    row("select quote script", "select with quote", true, "", "ObjectPropertySelect",
        {"Entries$=\"a\"+chr(34)+\"b\""});
    row("select quote project", "select with quote", false, "", "ObjectPropertySelect",
        {"Entries=a\"b,c", "Selected=0"});
    row("file quote script", "file with quote", true, "/home/u/proj", "ObjectPropertyFile",
        {"Filename$=\"/home/u/proj/a\"+chr(34)+\"b.png\"", "Filter%=4"});
    row("file quote project", "file with quote", false, "/home/u/proj", "ObjectPropertyFile",
        {"Filename=a\"b.png", "Filter=4"});
}

void TestPropertyElements::elements()
{
    QFETCH(QString, kind);
    QFETCH(bool, script);
    QFETCH(QString, dir);
    QFETCH(QString, tag);
    QFETCH(QStringList, attributes);

    // Makers().value returns the factory stored under this name, and calling it gives a new
    // property for unique_ptr to own.
    std::unique_ptr<CObjectProperty> property(Makers().value(kind)());
    QDomDocument doc;
    QDomElement element = property->ToXML(&doc, script, dir);
    // Only project form is reparsed. Script form uses names such as Caption$ that are not valid
    // XML names, so its text could not be parsed again.
    if (!script)
        element = Reparsed(element); // project form is real XML
    QCOMPARE(element.tagName(), tag);
    QCOMPARE(AttributeLines(element), attributes);
    // Properties write attributes only, never child nodes.
    QVERIFY(!element.hasChildNodes());
}

void TestPropertyElements::notAttached()
{
    QDomDocument doc;
    // Every factory is tried in both forms. The element must come back detached from doc, and only
    // font and chapter may write a Name attribute, where it carries the family or the chapter
    // name. Elsewhere Name is left for the key that the object sets.
    for (auto it = Makers().cbegin(); it != Makers().cend(); ++it) {
        std::unique_ptr<CObjectProperty> property(it.value()());
        for (bool script : {false, true}) {
            // The same doc serves all iterations; since nothing is appended to it, it stays empty.
            const QDomElement element = property->ToXML(&doc, script, "/p");
            QVERIFY2(element.parentNode().isNull(), qPrintable(it.key()));
            QVERIFY2(!element.hasAttribute("Name") || it.key() == "font"
                         || it.key() == "chapter",
                     qPrintable(it.key()));
        }
    }
}

void TestPropertyElements::builderLetters_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<bool>("script");
    QTest::addColumn<QStringList>("attributes");
    auto row = [](const char* name, const char* letters, bool script, QStringList attributes) {
        attributes.sort();
        QTest::newRow(name) << QString::fromLatin1(letters) << script << attributes;
    };
    // Arguments used for every row: B true, I -5, F "1.250000", S "t\"x", C, X.
    row("all, project", "bifscx", false, {"B=1", "I=-5", "F=1.250000", "S=t\"x", "C=", "X="});
    // Letters choose the writer for each argument in order. In script form, b and i get %, f gets
    // !, and s gets $ with quoting. With c the value is empty and script form still adds $. With x
    // the value is empty and no suffix is added in either form.
    row("all, script", "bifscx", true,
        {"B%=1", "I%=-5", "F!=1.250000", "S$=\"t\"+chr(34)+\"x\"", "C$=", "X="});
    // An empty letter string writes no attributes even though six arguments are given.
    row("none", "", false, {});
    row("fewer letters than arguments", "bi", true, {"B%=1", "I%=-5"});
}

void TestPropertyElements::builderLetters()
{
    QFETCH(QString, letters);
    QFETCH(bool, script);
    QFETCH(QStringList, attributes);
    QDomDocument doc;
    // The builder takes the letters as a C string. The Latin-1 bytes are held in latin, so
    // constData() stays valid for the whole call.
    const QByteArray latin = letters.toLatin1();
    const QDomElement element = CreatePropertyElement(
        &doc, "ObjectPropertyTest", script, latin.constData(),
        {{"B", true}, {"I", -5}, {"F", QString("1.250000")}, {"S", QString("t\"x")}, {"C"}, {"X"}});
    QCOMPARE(element.tagName(), QStringLiteral("ObjectPropertyTest"));
    QCOMPARE(AttributeLines(element), attributes);
    QVERIFY(element.parentNode().isNull());
}

void TestPropertyElements::builderTyped()
{
    QDomDocument doc;
    // Missing arguments give no attribute; a null letters pointer gives a bare element.
    QDomElement e = CreatePropertyElement(&doc, "T", false, "ii", {{"A", 1}});
    QCOMPARE(AttributeLines(e), QStringList{"A=1"});
    e = CreatePropertyElement(&doc, "T", false, nullptr, {{"A", 1}});
    QVERIFY(e.attributes().isEmpty());
    // Values of another type are converted for their letter.
    e = CreatePropertyElement(&doc, "T", true, "bis", {{"A", 7}, {"B", true}, {"C", 3}});
    QCOMPARE(AttributeLines(e), (QStringList{"A%=1", "B%=1", "C$=\"3\""}));
    // The builder class writes the same.
    const QDomElement b = CPropertyElementBuilder(&doc, "ObjectPropertyPosition2D", true)
                              .Int("X", 1)
                              .Int("Y", 2)
                              .Element();
    QCOMPARE(AttributeLines(b), (QStringList{"X%=1", "Y%=2"}));
    const QDomElement c = CreatePropertyElement(&doc, "ObjectPropertyPosition2D", true, "ii",
                                                {{"X", 1}, {"Y", 2}});
    QCOMPARE(AttributeLines(c), AttributeLines(b));
}

void TestPropertyElements::quoteScriptText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Hello" << "\"Hello\"";
    QTest::newRow("empty") << "" << "\"\"";
    // A lone quote becomes an empty string, then +chr(34)+, then another empty string.
    QTest::newRow("one quote") << "\"" << "\"\"+chr(34)+\"\"";
    QTest::newRow("inner") << "a\"b" << "\"a\"+chr(34)+\"b\"";
    QTest::newRow("line feed untouched") << "a\nb" << "\"a\nb\"";
}

void TestPropertyElements::quoteScriptText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString quoted = QuoteScriptText(text);
    QCOMPARE(quoted, expected);
    // Every double quote of the result either opens or closes a string:
    // between "+chr(34)+" pieces no quote stays unbalanced.
    QString rest = quoted;
    // Removing each +chr(34)+ join together with its closing and reopening quotes must leave only
    // the outer pair. For example, "a"+chr(34)+"b" becomes "ab".
    rest.replace("\"+chr(34)+\"", "");
    QCOMPARE(rest.count('"'), 2);
    QVERIFY(rest.startsWith('"') && rest.endsWith('"'));
}

void TestPropertyElements::projectRoundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("dir");
    // Each factory is tried with a Linux project dir and a drive-letter one, giving two rows per
    // kind.
    for (const QString& kind : Makers().keys()) {
        QTest::newRow(qPrintable(kind + " /home/u/proj")) << kind << "/home/u/proj";
        QTest::newRow(qPrintable(kind + " C:/proj")) << kind << "C:/proj";
    }
}

void TestPropertyElements::projectRoundTrip()
{
    QFETCH(QString, kind);
    QFETCH(QString, dir);
    std::unique_ptr<CObjectProperty> before(Makers().value(kind)());
    QDomDocument doc;
    // The property is written in project form, reparsed, read back through CreateProperty by its
    // m_Type, and then written again. Equal attribute lines show that the values survived.
    const QDomElement element = Reparsed(before->ToXML(&doc, false, dir));
    std::unique_ptr<CObjectProperty> after(CreateProperty(before->m_Type, "K", &element, dir));
    QVERIFY(after);
    QCOMPARE(after->m_Type, before->m_Type);
    // Written again, the element is the same: the values survived.
    QDomDocument doc2;
    QCOMPARE(AttributeLines(Reparsed(after->ToXML(&doc2, false, dir))), AttributeLines(element));
    // UndefinedFileText() is written as an empty name, so it comes back empty rather than as the
    // original text. Every other file kind must keep its exact path.
    if (kind == "file undefined") {
        QVERIFY(static_cast<CObjectPropertyFile*>(after.get())->m_Filename.isEmpty());
    } else if (before->m_Type == PROPERTY_FILE) {
        QCOMPARE(static_cast<CObjectPropertyFile*>(after.get())->m_Filename,
                 static_cast<CObjectPropertyFile*>(before.get())->m_Filename);
    }
    // Float values must compare equal after the six-decimal text round trip; for example, 0.1f is
    // written as 0.100000.
    if (before->m_Type == PROPERTY_FLOAT)
        QCOMPARE(static_cast<CObjectPropertyFloat*>(after.get())->m_Value,
                 static_cast<CObjectPropertyFloat*>(before.get())->m_Value);
}

void TestPropertyElements::fontFamilySurvivesObjectName()
{
    // The object sets "Name" to the property key after the property wrote
    // its element; the family must survive in project form.
    CObjectPropertyFont font("Font", nullptr, QString());
    font.SetFont(SFontInfo("Courier New", 16));
    QDomDocument doc;
    QDomElement element = font.ToXML(&doc, false, QString());
    // The key overwrites Name after ToXML, as an object does. FontName still holds Courier New,
    // and reading takes FontName first.
    element.setAttribute("Name", "Font");
    element = Reparsed(element);
    CObjectPropertyFont back("Font", &element, QString());
    QCOMPARE(back.m_FontName, QStringLiteral("Courier New"));
    QCOMPARE(back.m_FontSize, 16);

    // In script form "Name$" carries the family and "Name" the key.
    QDomElement script = font.ToXML(&doc, true, QString());
    // Script form has exactly three attributes after Name is added: Name$ holding the quoted
    // family, Size%, and Name itself.
    script.setAttribute("Name", "Font");
    QCOMPARE(script.attribute("Name$"), QStringLiteral("\"Courier New\""));
    QCOMPARE(script.attributes().count(), 3);
}

void TestPropertyElements::fileRoundTripWithBackslashes()
{
    // An old Windows project stores "img\a.png": it reads as img/a.png inside
    // the project and is written back with "/".
    QDomDocument doc;
    QDomElement e = doc.createElement("ObjectPropertyFile");
    e.setAttribute("Filename", "img\\a.png");
    e.setAttribute("Filter", "4");
    // With a Linux dir, the backslash becomes a slash before the join. Writing against the same
    // dir gives the relative name back with "/".
    CObjectPropertyFile file("Normal", &e, "/home/u/proj");
    QCOMPARE(file.m_Filename, QStringLiteral("/home/u/proj/img/a.png"));
    QCOMPARE(file.ToXML(&doc, false, "/home/u/proj").attribute("Filename"),
             QStringLiteral("img/a.png"));
    // A built-in picture keeps its name through a round trip.
    e.setAttribute("Filename", "<PM>3dImage");
    // The same element is reused with only Filename changed, so Filter 4 still applies.
    CObjectPropertyFile builtIn("Normal", &e, "/home/u/proj");
    QCOMPARE(builtIn.m_Filename, QStringLiteral("<PM>3dImage"));
    QCOMPARE(builtIn.ToXML(&doc, false, "/home/u/proj").attribute("Filename"),
             QStringLiteral("<PM>3dImage"));
}

// Runs the slots without creating a GUI application object.
QTEST_GUILESS_MAIN(TestPropertyElements)
#include "tst_propertyelements.moc"
