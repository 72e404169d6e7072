// Property kinds: defaults, FromXML, setters, Clamp.

#include "document/CObjectProperty.h"

#include <QDomDocument>
#include <QtTest>

#include <memory>

namespace {

// Parses one element from its text.
QDomElement ParseElement(const QString& xml)
{
    // Reassigned on every call, so the element from an earlier call is replaced; callers such as
    // Read use the returned element at once, before parsing again.
    static QDomDocument document; // keeps the nodes alive
    document = QDomDocument();
    QString message;
    // On malformed text setContent returns false and documentElement() is null. The warning is
    // logged and the null element is still returned; absentElementAttributes shows that an integer
    // property reads a null element as 0.
    const bool ok = document.setContent(xml, &message);
    if (!ok)
        qWarning() << "bad XML" << xml << message;
    return document.documentElement();
}

// Builds a property of kind T from parsed XML under the key "Key". dir is passed as the third
// constructor argument; fileFromXml shows it is the base that relative file names are joined to.
template <class T>
std::unique_ptr<T> Read(const QString& xml, const QString& dir = QString())
{
    const QDomElement element = ParseElement(xml);
    // The name given to the constructor wins over any Name attribute: textFromXml expects
    // GetName() to be "Key" although its XML says Name="Text".
    return std::make_unique<T>(QStringLiteral("Key"), &element, dir);
}

// Passing nullptr instead of an element gives the constructor's own defaults (checked in
// defaults()). A present but empty element reads empty texts and zeros instead
// (absentElementAttributes).
template <class T>
std::unique_ptr<T> Fresh(const QString& dir = QString())
{
    return std::make_unique<T>(QStringLiteral("Display"), nullptr, dir);
}

} // namespace

// Each slot checks one aspect of the property kinds. A slot ending in _data fills a QTest table,
// and the slot with the same name without the suffix runs once per row of it.
class TestProperties : public QObject
{
    Q_OBJECT

private slots:
    void baseFlags();
    void defaults();
    void types();
    void textFromXml();
    void colorFromXml();
    void fontFromXml_data();
    void fontFromXml();
    void integerFromXml_data();
    void integerFromXml();
    void floatFromXml_data();
    void floatFromXml();
    void booleanFromXml_data();
    void booleanFromXml();
    void fileFromXml_data();
    void fileFromXml();
    void positionFromXml_data();
    void positionFromXml();
    void sizeFromXml();
    void selectFromXml_data();
    void selectFromXml();
    void chapterFromXml();
    void absentElementAttributes();
    void setters();
    void integerClamp_data();
    void integerClamp();
    void floatClamp_data();
    void floatClamp();
    void createProperty();
};

void TestProperties::baseFlags()
{
    auto p = Fresh<CObjectPropertyInteger>();
    QCOMPARE(p->GetName(), QStringLiteral("Display"));
    QCOMPARE(p->m_ReadOnly, false);
    QCOMPARE(p->m_RangeOn, false);
    QCOMPARE(p->m_Changed, false);
    QCOMPARE(p->m_Shown, true);
    QVERIFY(p->parent() == nullptr);
    QVERIFY(p->objectName().isEmpty());
    QCOMPARE(p->Reserved5(7), 0);

    // The base class alone writes a bare ObjectProperty element with no attributes. It is not
    // appended to doc, so the caller decides where it goes.
    CObjectProperty base(QStringLiteral("B"));
    QDomDocument doc;
    const QDomElement e = base.ToXML(&doc, false, QString());
    QCOMPARE(e.tagName(), QStringLiteral("ObjectProperty"));
    QVERIFY(e.attributes().isEmpty());
    QVERIFY(e.parentNode().isNull());
}

void TestProperties::defaults()
{
    auto text = Fresh<CObjectPropertyText>();
    // Text and font properties differ in the case of the default family: "arial" here, "Arial" for
    // a font property below.
    QCOMPARE(text->m_Caption, QStringLiteral("Undefined"));
    QCOMPARE(text->m_FontName, QStringLiteral("arial"));
    QCOMPARE(text->m_FontSize, 12);
    QCOMPARE(text->m_Red, 0);
    QCOMPARE(text->m_Green, 0);
    QCOMPARE(text->m_Blue, 0);

    auto color = Fresh<CObjectPropertyColor>();
    QCOMPARE(color->m_Red, 0);
    QCOMPARE(color->m_Green, 0);
    QCOMPARE(color->m_Blue, 0);

    auto font = Fresh<CObjectPropertyFont>();
    QCOMPARE(font->m_FontName, QStringLiteral("Arial"));
    QCOMPARE(font->m_FontSize, 12);

    QCOMPARE(Fresh<CObjectPropertyInteger>()->m_Value, 0);
    QCOMPARE(Fresh<CObjectPropertyFloat>()->m_Value, 0.0f);
    QCOMPARE(Fresh<CObjectPropertyBoolean>()->m_Value, false);

    // The directory argument does not fill m_Filename; a fresh file property stays empty with
    // filter 0.
    auto file = Fresh<CObjectPropertyFile>(QStringLiteral("/p"));
    QVERIFY(file->m_Filename.isEmpty());
    QCOMPARE(int(file->m_Filter), 0);

    auto pos = Fresh<CObjectPropertyPosition2D>();
    QCOMPARE(pos->m_X, 0);
    QCOMPARE(pos->m_Y, 0);
    auto size = Fresh<CObjectPropertySize2D>();
    QCOMPARE(size->m_Width, 0);
    QCOMPARE(size->m_Height, 0);

    auto select = Fresh<CObjectPropertySelect>();
    QVERIFY(select->m_Entries.isEmpty());
    QCOMPARE(select->m_Selected, 0);

    auto chapter = Fresh<CObjectPropertyChapter>();
    // A fresh chapter has index -1, but reading an element without Index gives 0 (see
    // chapterFromXml).
    QCOMPARE(chapter->m_ChapterIndex, -1);
    QVERIFY(chapter->m_ChapterName.isEmpty());
}

void TestProperties::types()
{
    // These numbers are what CreateProperty maps back to classes in createProperty. The gaps (6,
    // 9, 11 to 18) have no class here and give nullptr there.
    QCOMPARE(int(Fresh<CObjectPropertyText>()->m_Type), 0);
    QCOMPARE(int(Fresh<CObjectPropertyColor>()->m_Type), 1);
    QCOMPARE(int(Fresh<CObjectPropertyFont>()->m_Type), 2);
    QCOMPARE(int(Fresh<CObjectPropertyInteger>()->m_Type), 3);
    QCOMPARE(int(Fresh<CObjectPropertyFloat>()->m_Type), 4);
    QCOMPARE(int(Fresh<CObjectPropertyBoolean>()->m_Type), 5);
    QCOMPARE(int(Fresh<CObjectPropertyFile>()->m_Type), 7);
    QCOMPARE(int(Fresh<CObjectPropertyPosition2D>()->m_Type), 8);
    QCOMPARE(int(Fresh<CObjectPropertySize2D>()->m_Type), 10);
    QCOMPARE(int(Fresh<CObjectPropertySelect>()->m_Type), 19);
    QCOMPARE(int(Fresh<CObjectPropertyChapter>()->m_Type), 20);
    // Read from an element too.
    QCOMPARE(int(Read<CObjectPropertySelect>("<E/>")->m_Type), 19);
    // GetType() reports the same value as m_Type.
    QCOMPARE(int(Read<CObjectPropertyChapter>("<E/>")->GetType()), 20);
}

void TestProperties::textFromXml()
{
    // &#xa; is the XML character reference for a line feed, so the caption holds a real newline.
    // ColorBlue 300 is kept as written: no 0 to 255 range is applied when reading.
    auto p = Read<CObjectPropertyText>(
        "<ObjectPropertyText Name=\"Text\" Caption=\"Hello&#xa;World\" FontName=\"Verdana\""
        " FontSize=\"14\" ColorRed=\"1\" ColorGreen=\"2\" ColorBlue=\"300\"/>");
    QCOMPARE(p->GetName(), QStringLiteral("Key"));
    QCOMPARE(p->m_Caption, QStringLiteral("Hello\nWorld"));
    QCOMPARE(p->m_FontName, QStringLiteral("Verdana"));
    QCOMPARE(p->m_FontSize, 14);
    QCOMPARE(p->m_Red, 1);
    QCOMPARE(p->m_Green, 2);
    QCOMPARE(p->m_Blue, 300);
    // GetTextInfo bundles caption, font name and size, and the three colour parts into one
    // STextInfo value.
    const STextInfo info = p->GetTextInfo();
    QCOMPARE(info.m_Caption, QStringLiteral("Hello\nWorld"));
    QCOMPARE(info.m_Font.m_Name, QStringLiteral("Verdana"));
    QCOMPARE(info.m_Font.m_Size, 14);
    QCOMPARE(info.m_Blue, 300);
}

void TestProperties::colorFromXml()
{
    // A non-numeric Green reads as 0 and a negative Blue is kept. Reading neither rejects the
    // element nor clamps colour parts.
    auto p = Read<CObjectPropertyColor>("<C Red=\"10\" Green=\"x\" Blue=\"-3\"/>");
    QCOMPARE(p->m_Red, 10);
    QCOMPARE(p->m_Green, 0);
    QCOMPARE(p->m_Blue, -3);
}

void TestProperties::fontFromXml_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    // When FontName is present it is read before Name, and even an empty FontName wins. Without
    // it, Name is used, so an older file whose Name holds the key "Font" yields "Font" as the
    // family.
    QTest::newRow("plain Name and Size") << "<F Name=\"Verdana\" Size=\"9\"/>" << "Verdana" << 9;
    QTest::newRow("extra attribute read first")
        << "<F Name=\"Font\" Size=\"9\" FontName=\"Tahoma\"/>" << "Tahoma" << 9;
    QTest::newRow("older object file: Name holds the key")
        << "<F Name=\"Font\" Size=\"11\"/>" << "Font" << 11;
    QTest::newRow("empty extra attribute wins") << "<F Name=\"X\" FontName=\"\" Size=\"1\"/>" << ""
                                                << 1;
    // With neither attribute the family is empty and the size 0, not the fresh defaults Arial and
    // 12.
    QTest::newRow("nothing") << "<F/>" << "" << 0;
}

void TestProperties::fontFromXml()
{
    QFETCH(QString, xml);
    QFETCH(QString, family);
    QFETCH(int, size);
    auto p = Read<CObjectPropertyFont>(xml);
    QCOMPARE(p->m_FontName, family);
    QCOMPARE(p->m_FontSize, size);
    QCOMPARE(p->GetFont().m_Name, family);
}

void TestProperties::integerFromXml_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    // Values are parsed as base-10 int. Any text that fails reads as 0 rather than as a partial or
    // wrapped value: fractions, a 0x prefix, and 99999999999, which is past the int maximum
    // 2147483647.
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("real text") << "1.5" << 0;
    QTest::newRow("hex is not decimal") << "0x10" << 0;
    QTest::newRow("overflow") << "99999999999" << 0;
}

void TestProperties::integerFromXml()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    // The element is built in code rather than parsed, so every attribute text reaches the
    // constructor exactly as given, including the empty string.
    QDomDocument doc;
    QDomElement e = doc.createElement("ObjectPropertyInteger");
    e.setAttribute("Value", value);
    CObjectPropertyInteger p("K", &e, QString());
    QCOMPARE(p.m_Value, expected);
}

void TestProperties::floatFromXml_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<float>("expected");
    QTest::newRow("fixed") << "2.500000" << 2.5f;
    QTest::newRow("negative") << "-1.000000" << -1.0f;
    // Exponent notation is accepted: 1.5e3 reads as 1500. Text that fails to parse reads as 0.
    QTest::newRow("exponent") << "1.5e3" << 1500.0f;
    QTest::newRow("not a number") << "abc" << 0.0f;
    QTest::newRow("empty") << "" << 0.0f;
    QTest::newRow("integer text") << "3" << 3.0f;
}

void TestProperties::floatFromXml()
{
    QFETCH(QString, value);
    QFETCH(float, expected);
    QDomDocument doc;
    QDomElement e = doc.createElement("ObjectPropertyFloat");
    e.setAttribute("Value", value);
    CObjectPropertyFloat p("K", &e, QString());
    QCOMPARE(p.m_Value, expected);
}

void TestProperties::booleanFromXml_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");
    // The value is read as an integer and any nonzero number is true, so 2 and -1 count as true.
    // The word "true" is not a number and reads as false, like an empty value.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("2") << "2" << true;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("word true") << "true" << false;
    QTest::newRow("empty") << "" << false;
}

void TestProperties::booleanFromXml()
{
    QFETCH(QString, value);
    QFETCH(bool, expected);
    QDomDocument doc;
    QDomElement e = doc.createElement("ObjectPropertyBoolean");
    e.setAttribute("Value", value);
    CObjectPropertyBoolean p("K", &e, QString());
    QCOMPARE(p.m_Value, expected);
}

void TestProperties::fileFromXml_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedFilter");
    // Relative names are joined to dir and normalised; each "../" steps up one directory, so
    // C:/proj/sub with ../x.png gives C:/proj/x.png. Backslashes become slashes, and names with a
    // drive letter or a leading slash are kept. Names starting with <PM> are left alone. An empty
    // name stays empty instead of becoming dir.
    QTest::newRow("empty stays empty") << "C:/proj" << "" << "4" << "" << 4;
    QTest::newRow("relative, drive") << "C:/proj" << "img/a.png" << "4" << "C:/proj/img/a.png" << 4;
    QTest::newRow("up, drive") << "C:/proj/sub" << "../x.png" << "0" << "C:/proj/x.png" << 0;
    QTest::newRow("relative, linux") << "/home/u/proj" << "img/a.png" << "5"
                                     << "/home/u/proj/img/a.png" << 5;
    QTest::newRow("up, linux") << "/home/u/proj" << "../../x.png" << "3" << "/home/x.png" << 3;
    QTest::newRow("backslashes") << "C:/proj" << "img\\a.png" << "4" << "C:/proj/img/a.png" << 4;
    QTest::newRow("backslash up") << "/p/sub" << "..\\x.png" << "4" << "/p/x.png" << 4;
    QTest::newRow("absolute kept, drive") << "C:/proj" << "D:/x.png" << "4" << "D:/x.png" << 4;
    QTest::newRow("absolute backslashes") << "C:/proj" << "D:\\a\\x.png" << "4" << "D:/a/x.png"
                                          << 4;
    QTest::newRow("absolute kept, linux") << "/p" << "/data/x.png" << "4" << "/data/x.png" << 4;
    QTest::newRow("built-in picture") << "/p" << "<PM>None" << "4" << "<PM>None" << 4;
    QTest::newRow("built-in picture, drive") << "C:/proj" << "<PM>3dScene" << "6"
                                             << "<PM>3dScene" << 6;
    // Single-dot segments and doubled slashes are removed: /p with ./a/./b//c.png gives
    // /p/a/b/c.png.
    QTest::newRow("dot segments") << "/p" << "./a/./b//c.png" << "4" << "/p/a/b/c.png" << 4;
    // A non-numeric filter reads as 0. A number past the filter constants used here, such as 17,
    // is kept unchanged.
    QTest::newRow("bad filter") << "/p" << "a.png" << "x" << "/p/a.png" << 0;
    QTest::newRow("foreign filter kept") << "/p" << "a.png" << "17" << "/p/a.png" << 17;
}

void TestProperties::fileFromXml()
{
    QFETCH(QString, dir);
    QFETCH(QString, filename);
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QFETCH(int, expectedFilter);
    QDomDocument doc;
    QDomElement e = doc.createElement("ObjectPropertyFile");
    e.setAttribute("Filename", filename);
    e.setAttribute("Filter", filter);
    // The third constructor argument is the project directory that relative names are resolved
    // against.
    CObjectPropertyFile p("K", &e, dir);
    QCOMPARE(p.m_Filename, expected);
    QCOMPARE(int(p.m_Filter), expectedFilter);
}

void TestProperties::positionFromXml_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("both") << "<P X=\"3\" Y=\"4\"/>" << 3 << 4;
    QTest::newRow("only X") << "<P X=\"5\"/>" << 5 << 0;
    // Each coordinate is read on its own: a bad X gives 0 while Y still reads -2.
    QTest::newRow("malformed") << "<P X=\"five\" Y=\"-2\"/>" << 0 << -2;
    // Attributes with the % suffix of script form are not read back, so both coordinates stay 0.
    QTest::newRow("script names are not read") << "<P X%=\"5\" Y%=\"6\"/>" << 0 << 0;
}

void TestProperties::positionFromXml()
{
    QFETCH(QString, xml);
    QFETCH(int, x);
    QFETCH(int, y);
    // Text with '%' in an attribute name cannot be parsed, so this row's xml only marks the case.
    // The element and values below are fixed rather than taken from the row.
    if (xml.contains('%')) {
        // '%' is not allowed in XML names: build the element directly.
        QDomDocument doc;
        QDomElement e = doc.createElement("P");
        e.setAttribute("X%", "5");
        e.setAttribute("Y%", "6");
        CObjectPropertyPosition2D p("K", &e, QString());
        QCOMPARE(p.m_X, x);
        QCOMPARE(p.m_Y, y);
        return;
    }
    auto p = Read<CObjectPropertyPosition2D>(xml);
    QCOMPARE(p->m_X, x);
    QCOMPARE(p->m_Y, y);
}

void TestProperties::sizeFromXml()
{
    auto p = Read<CObjectPropertySize2D>("<S Width=\"320\" Height=\"240\"/>");
    QCOMPARE(p->m_Width, 320);
    QCOMPARE(p->m_Height, 240);
    // Width is absent and reads as 0, while Height is read independently.
    auto q = Read<CObjectPropertySize2D>("<S Height=\"7\"/>");
    QCOMPARE(q->m_Width, 0);
    QCOMPARE(q->m_Height, 7);
}

void TestProperties::selectFromXml_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("expectedEntries");
    QTest::addColumn<int>("expectedSelected");
    // Entries is split on commas with empty pieces dropped, while spaces around entries stay.
    // Selected is not checked against the list, so 5 and -1 are kept; only a non-numeric index
    // falls back to 0.
    QTest::newRow("three") << "Left,Center,Right" << "1" << QStringList{"Left", "Center", "Right"}
                           << 1;
    QTest::newRow("empty piece dropped") << "a,,b,c" << "0" << QStringList{"a", "b", "c"} << 0;
    QTest::newRow("leading and trailing commas") << ",a,b," << "1" << QStringList{"a", "b"} << 1;
    QTest::newRow("empty") << "" << "0" << QStringList{} << 0;
    QTest::newRow("index out of range kept") << "a,b" << "5" << QStringList{"a", "b"} << 5;
    QTest::newRow("negative index kept") << "a,b" << "-1" << QStringList{"a", "b"} << -1;
    QTest::newRow("bad index") << "a,b" << "x" << QStringList{"a", "b"} << 0;
    QTest::newRow("spaces kept") << " a , b" << "0" << QStringList{" a ", " b"} << 0;
}

void TestProperties::selectFromXml()
{
    QFETCH(QString, entries);
    QFETCH(QString, selected);
    QFETCH(QStringList, expectedEntries);
    QFETCH(int, expectedSelected);
    QDomDocument doc;
    QDomElement e = doc.createElement("ObjectPropertySelect");
    e.setAttribute("Entries", entries);
    e.setAttribute("Selected", selected);
    CObjectPropertySelect p("K", &e, QString());
    QCOMPARE(p.m_Entries, expectedEntries);
    QCOMPARE(p.m_Selected, expectedSelected);
}

void TestProperties::chapterFromXml()
{
    // For a chapter, Name carries the chapter name, not the property key, and Index carries the
    // chapter number.
    auto p = Read<CObjectPropertyChapter>("<C Name=\"Intro\" Index=\"3\"/>");
    QCOMPARE(p->m_ChapterName, QStringLiteral("Intro"));
    QCOMPARE(p->m_ChapterIndex, 3);
    auto q = Read<CObjectPropertyChapter>("<C/>");
    QCOMPARE(q->m_ChapterIndex, 0); // absent reads as empty text, so 0
    QVERIFY(q->m_ChapterName.isEmpty());
}

void TestProperties::absentElementAttributes()
{
    // An element without attributes reads empty texts and zeros, not the
    // defaults of a fresh property.
    auto text = Read<CObjectPropertyText>("<T/>");
    QVERIFY(text->m_Caption.isEmpty());
    QVERIFY(text->m_FontName.isEmpty());
    QCOMPARE(text->m_FontSize, 0);
    auto font = Read<CObjectPropertyFont>("<F/>");
    QVERIFY(font->m_FontName.isEmpty());
    QCOMPARE(font->m_FontSize, 0);
    // The file property gets a dir here, but an empty Filename is not joined to it.
    auto file = Read<CObjectPropertyFile>("<F/>", "/p");
    QVERIFY(file->m_Filename.isEmpty());
    QCOMPARE(int(file->m_Filter), 0);
    auto select = Read<CObjectPropertySelect>("<S/>");
    QVERIFY(select->m_Entries.isEmpty());
    // Null element (not a null pointer) reads like an empty element.
    QDomElement null;
    CObjectPropertyInteger i("K", &null, QString());
    QCOMPARE(i.m_Value, 0);
}

void TestProperties::setters()
{
    auto text = Fresh<CObjectPropertyText>();
    text->SetTextInfo(STextInfo("Cap", SFontInfo("Times", 20), 1, 2, 3));
    QCOMPARE(text->m_Caption, QStringLiteral("Cap"));
    QCOMPARE(text->m_FontName, QStringLiteral("Times"));
    QCOMPARE(text->m_FontSize, 20);
    QCOMPARE(text->m_Red, 1);
    QCOMPARE(text->m_Green, 2);
    QCOMPARE(text->m_Blue, 3);
    // Setting values through these setters leaves m_Changed false.
    QCOMPARE(text->m_Changed, false);

    auto font = Fresh<CObjectPropertyFont>();
    font->SetFont(SFontInfo("Courier", 8));
    QCOMPARE(font->m_FontName, QStringLiteral("Courier"));
    QCOMPARE(font->m_FontSize, 8);

    auto file = Fresh<CObjectPropertyFile>();
    file->SetFilename("/a/b.png");
    QCOMPARE(file->m_Filename, QStringLiteral("/a/b.png"));
    file->SetFile("/c.avi", FILTER_VIDEOS);
    QCOMPARE(file->m_Filename, QStringLiteral("/c.avi"));
    QCOMPARE(int(file->m_Filter), 5);

    auto select = Fresh<CObjectPropertySelect>();
    QStringList list{"x", "y"};
    select->SetEntries(list, 1);
    QCOMPARE(select->m_Entries, list);
    QCOMPARE(select->m_Selected, 1);
    // SetEntries shares the caller's list through implicit sharing; no deep copy is made until one
    // side changes.
    QVERIFY(select->m_Entries.isSharedWith(list));
    QCOMPARE(select->GetSelectedEntry(), QStringLiteral("y"));
    // SetPropertyEntries is the free-function form that takes the property pointer, the entries
    // and the index.
    SetPropertyEntries(select.get(), {"p", "q", "r"}, 2);
    QCOMPARE(select->m_Entries.size(), 3);
    QCOMPARE(select->m_Selected, 2);
    // Index 3 is past the end of a three-entry list, so GetSelectedEntry returns an empty string.
    select->m_Selected = 3;
    QVERIFY(select->GetSelectedEntry().isEmpty());

    auto chapter = Fresh<CObjectPropertyChapter>();
    chapter->SetChapter("Intro", 4);
    QCOMPARE(chapter->m_ChapterName, QStringLiteral("Intro"));
    QCOMPARE(chapter->m_ChapterIndex, 4);

    auto color = Fresh<CObjectPropertyColor>();
    // SetPropertyRGB, SetPropertyXY and GetPropertyXY are free helpers that take the property
    // pointer. GetPropertyXY returns its values through the reference arguments x and y.
    SetPropertyRGB(color.get(), 10, 20, 30);
    QCOMPARE(color->m_Red, 10);
    QCOMPARE(color->m_Green, 20);
    QCOMPARE(color->m_Blue, 30);

    auto pos = Fresh<CObjectPropertyPosition2D>();
    SetPropertyXY(pos.get(), 12, 34);
    int x = 0, y = 0;
    GetPropertyXY(pos.get(), x, y);
    QCOMPARE(x, 12);
    QCOMPARE(y, 34);
    QCOMPARE(pos->m_Changed, false);
}

void TestProperties::integerClamp_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    // Values below m_Min become m_Min; otherwise values above m_Max become m_Max. The two checks
    // exclude each other. With min 5 and max 1, the value 3 is below 5 and becomes 5 even though
    // it is above 1, while 7 is not below 5 and becomes 1.
    QTest::newRow("below") << 1 << 5 << 0 << 1;
    QTest::newRow("above") << 1 << 5 << 9 << 5;
    QTest::newRow("inside") << 1 << 5 << 3 << 3;
    QTest::newRow("at min") << 1 << 5 << 1 << 1;
    QTest::newRow("at max") << 1 << 5 << 5 << 5;
    QTest::newRow("min > max, below") << 5 << 1 << 3 << 5;
    QTest::newRow("min > max, above") << 5 << 1 << 7 << 1;
}

void TestProperties::integerClamp()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(int, expected);
    // The test sets only m_Min and m_Max and leaves m_RangeOn at its default false, so Clamp
    // applies the bounds whatever that flag holds.
    auto p = Fresh<CObjectPropertyInteger>();
    p->m_Min = min;
    p->m_Max = max;
    QCOMPARE(p->Clamp(value), expected);
}

void TestProperties::floatClamp_data()
{
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("expected");
    QTest::newRow("below") << 0.5f << 2.5f << 0.0f << 0.5f;
    QTest::newRow("above") << 0.5f << 2.5f << 9.0f << 2.5f;
    QTest::newRow("inside") << 0.5f << 2.5f << 1.25f << 1.25f;
    // The float rule matches the integer one: 2.0 is below min 3.0 and returns 3.0, although it is
    // also above max 1.0.
    QTest::newRow("min > max") << 3.0f << 1.0f << 2.0f << 3.0f;
}

void TestProperties::floatClamp()
{
    QFETCH(float, min);
    QFETCH(float, max);
    QFETCH(float, value);
    QFETCH(float, expected);
    auto p = Fresh<CObjectPropertyFloat>();
    p->m_Min = min;
    p->m_Max = max;
    QCOMPARE(p->Clamp(value), expected);
    // Default range lets every value through.
    auto q = Fresh<CObjectPropertyFloat>();
    QCOMPARE(q->Clamp(-1e30f), -1e30f);
    auto i = Fresh<CObjectPropertyInteger>();
    QCOMPARE(i->Clamp(-123456), -123456);
}

void TestProperties::createProperty()
{
    // These are the kinds that have classes in types(). Each must give a non-null property
    // carrying the same m_Type.
    const QList<int> kinds{0, 1, 2, 3, 4, 5, 7, 8, 10, 19, 20};
    for (int kind : kinds) {
        // CreateProperty returns a raw pointer whose ownership the caller takes; unique_ptr
        // deletes it at the end of each iteration.
        std::unique_ptr<CObjectProperty> p(
            CreateProperty(TPropertyType(kind), "N", nullptr, QString()));
        QVERIFY(p);
        QCOMPARE(int(p->m_Type), kind);
    }
    // Numbers with no class, including -1, must give nullptr.
    for (int kind : {6, 9, 11, 12, 13, 18, 21, -1})
        QVERIFY(CreateProperty(TPropertyType(kind), "N", nullptr, QString()) == nullptr);
}

// Runs the slots without creating a GUI application object.
QTEST_GUILESS_MAIN(TestProperties)
#include "tst_properties.moc"
