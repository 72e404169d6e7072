/*
 * Tests the conversion of an SProjectOptions record to and from XML. InitProjectOptions resets a
 * record, and ProjectOptionsToXML builds an "Options" element in one of two forms. The project
 * form uses plain attribute names with file paths relative to a directory. The script form uses
 * names with a % or $ sigil, quoted texts and absolute paths. ProjectOptionsFromXML fills a record
 * from the first "Options" element under the document root. Reading tests start from a junk-filled
 * record, so any field found at its default proves the reader reset it rather than skipped it.
 */
#include "document/SProjectOptions.h"

#include <QDomDocument>
#include <QtTest>

namespace {

// Attributes of an element as a name -> value map (the DOM's own order is not
// stable across runs).
QMap<QString, QString> Attributes(const QDomElement& element)
{
    // A QMap keeps its keys sorted, so comparisons and key counts do not depend on the order the
    // DOM reports attributes in.
    QMap<QString, QString> result;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        result.insert(attribute.name(), attribute.value());
    }
    return result;
}

// Writes the element into a document, serialises it and parses it again, so
// the tests see what a file holds.
QDomElement RoundTripElement(const QDomElement& element, QDomDocument& holder)
{
    // The element is imported into a fresh document under a ZKP-Document root, serialised with an
    // indent of 8 and parsed into the caller's holder. A failed parse gives a null element, which
    // callers check with isNull.
    QDomDocument doc;
    QDomElement root = doc.createElement("ZKP-Document");
    doc.appendChild(root);
    root.appendChild(doc.importNode(element, true));
    if (!holder.setContent(doc.toString(8)))
        return QDomElement();
    return holder.documentElement().firstChildElement("Options");
}

// Every field is set away from its default, so a reader that leaves a field untouched is caught.
// Most paths sit under dir and should be stored relative. NextNormal lies on another drive,
// NextClick is a null string, the title holds quotes and the comment spans two lines.
SProjectOptions FullRecord(const QString& dir)
{
    SProjectOptions record;
    record.SizeWidth = 640;
    record.SizeHeight = 480;
    record.BackNormal = dir + "/img/back.png";
    record.BackOver = dir + "/img/back_over.png";
    record.BackClick = dir + "/img/back_click.png";
    record.Boot = dir + "/boot.mpg";
    record.Title = "My \"great\" show";
    record.PrevNormal = dir + "/nav/prev.png";
    record.PrevOver = dir + "/nav/prev_o.png";
    record.PrevClick = dir + "/nav/prev_c.png";
    record.NextNormal = "C:/elsewhere/next.png";
    record.NextOver = dir + "/next_o.png";
    record.NextClick = QString();
    record.Author = "Ann";
    record.Comment = "line one\nline two";
    return record;
}

// Compares all fifteen fields; a field added to the record must be added here too, or the
// round-trip and default tests stop covering it.
bool SameRecord(const SProjectOptions& a, const SProjectOptions& b)
{
    return a.SizeWidth == b.SizeWidth && a.SizeHeight == b.SizeHeight
           && a.BackNormal == b.BackNormal && a.BackOver == b.BackOver
           && a.BackClick == b.BackClick && a.Boot == b.Boot && a.Title == b.Title
           && a.PrevNormal == b.PrevNormal && a.PrevOver == b.PrevOver
           && a.PrevClick == b.PrevClick && a.NextNormal == b.NextNormal
           && a.NextOver == b.NextOver && a.NextClick == b.NextClick && a.Author == b.Author
           && a.Comment == b.Comment;
}

// The fifteen attribute names the project form must write; the script form writes the same names
// with a sigil appended.
const QStringList Keys = {"SizeWidth", "SizeHeight", "Title", "Author", "Comment",
                          "BackNormal", "BackOver", "BackClick", "Boot", "PrevNormal",
                          "PrevOver", "PrevClick", "NextNormal", "NextOver", "NextClick"};

} // namespace

class TestProjectOptions : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void projectFormHoldsEveryAttribute();
    void scriptFormHasSigilsAndQuotes();
    void scriptFormEscapesQuotesInTexts();
    void roundTripThroughProjectForm();
    void readingFromDocuments_data();
    void readingFromDocuments();
    void scriptFormNamesAreNotRead();
    void nullDocumentGivesDefaults();
};

void TestProjectOptions::defaults()
{
    // Starting from a full record forces InitProjectOptions to overwrite every field, not just the
    // ones it happens to touch.
    SProjectOptions record = FullRecord("C:/proj");
    InitProjectOptions(record);
    QVERIFY(SameRecord(record, SProjectOptions()));
    QCOMPARE(record.SizeWidth, 352);
    QCOMPARE(record.SizeHeight, 288);
    QVERIFY(record.BackNormal.isEmpty());
    QVERIFY(record.Comment.isEmpty());
}

void TestProjectOptions::projectFormHoldsEveryAttribute()
{
    SProjectOptions record;
    InitProjectOptions(record);
    record.SizeWidth = 640;
    // A negative height is written as it is ("-5"), with no clamping.
    record.SizeHeight = -5;
    record.BackNormal = "C:/proj/img/back.png";
    record.Boot = "C:/data/boot.mpg";

    QDomDocument doc;
    QDomDocument holder;
    const QDomElement element
        = RoundTripElement(ProjectOptionsToXML(doc, record, false, "C:/proj"), holder);
    QVERIFY(!element.isNull());
    QCOMPARE(element.tagName(), QString("Options"));
    const QMap<QString, QString> attributes = Attributes(element);
    // Comparing counts as well as checking each key catches extra attributes the writer should not
    // add.
    QCOMPARE(attributes.keys().size(), Keys.size());
    for (const QString& key : Keys)
        QVERIFY2(attributes.contains(key), qPrintable(key));
    QCOMPARE(attributes.value("SizeWidth"), QString("640"));
    QCOMPARE(attributes.value("SizeHeight"), QString("-5"));
    QCOMPARE(attributes.value("Title"), QString(""));
    // A path under C:/proj loses that prefix, while C:/data/boot.mpg takes one parent step to
    // become "../data/boot.mpg".
    QCOMPARE(attributes.value("BackNormal"), QString("img/back.png"));
    QCOMPARE(attributes.value("Boot"), QString("../data/boot.mpg"));
    QCOMPARE(attributes.value("NextClick"), QString(""));
}

void TestProjectOptions::scriptFormHasSigilsAndQuotes()
{
    SProjectOptions record;
    InitProjectOptions(record);
    record.SizeWidth = 640;
    record.Author = "Ann";
    record.BackNormal = "C:/proj/img/back.png";

    // The script form is handed to the script generator as a tree; its
    // attribute names ("SizeWidth%") are not XML names, so it is read as such.
    QDomDocument doc;
    const QDomElement element = ProjectOptionsToXML(doc, record, true, "C:/other");
    QCOMPARE(element.tagName(), QString("Options"));
    const QMap<QString, QString> attributes = Attributes(element);
    // Integers take the % sigil, while texts and paths take $ and are wrapped in double quotes.
    QCOMPARE(attributes.size(), Keys.size());
    QCOMPARE(attributes.value("SizeWidth%"), QString("640"));
    // SizeHeight was never set, so it carries the 288 that InitProjectOptions gave it.
    QCOMPARE(attributes.value("SizeHeight%"), QString("288"));
    QCOMPARE(attributes.value("Title$"), QString("\"\""));
    QCOMPARE(attributes.value("Author$"), QString("\"Ann\""));
    // Absolute whatever directory is passed.
    QCOMPARE(attributes.value("BackNormal$"), QString("\"C:/proj/img/back.png\""));
    QCOMPARE(attributes.value("NextClick$"), QString("\"\""));
    QVERIFY(!attributes.contains("SizeWidth"));
    QVERIFY(!attributes.contains("Title"));
}

void TestProjectOptions::scriptFormEscapesQuotesInTexts()
{
    // A double quote inside a title must not end the script string early.
    SProjectOptions record;
    record.Title = "My \"great\" show";
    QDomDocument doc;
    // The directory is null here, which is harmless because Title is not a path.
    const QString written = ProjectOptionsToXML(doc, record, true, QString()).attribute("Title$");
    QVERIFY(written.startsWith('"'));
    QVERIFY(written.endsWith('"'));
    // Between the outer quotes, a quote only appears as part of the joining
    // sequence, which stands for the quote character itself.
    const QString joiner = "\"+chr(34)+\"";
    QString inner = written.mid(1, written.size() - 2);
    // For the title My "great" show, the only form that passes both checks is "My
    // "+chr(34)+"great"+chr(34)+" show".
    QVERIFY2(!QString(inner).remove(joiner).contains('"'), qPrintable(written));
    QCOMPARE(inner.replace(joiner, "\""), record.Title);

    // The project form keeps the text as it is.
    QCOMPARE(ProjectOptionsToXML(doc, record, false, QString()).attribute("Title"), record.Title);
}

void TestProjectOptions::roundTripThroughProjectForm()
{
    // A real temporary directory gives the platform's own path form for the relative/absolute
    // conversion.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const SProjectOptions record = FullRecord(dir.path());

    QDomDocument doc;
    QDomElement root = doc.createElement("ZKP-Document");
    doc.appendChild(root);
    // Config comes first, so the reader has to look for Options by name rather than take the
    // root's first child.
    root.appendChild(doc.createElement("Config"));
    root.appendChild(ProjectOptionsToXML(doc, record, false, dir.path()));

    // Stored relative...
    const QDomElement stored = root.firstChildElement("Options");
    QCOMPARE(stored.attribute("BackNormal"), QString("img/back.png"));
    QCOMPARE(stored.attribute("PrevClick"), QString("nav/prev_c.png"));
    QCOMPARE(stored.attribute("NextClick"), QString());

    // ...and absolute again after reading the saved text back.
    QDomDocument reread;
    QVERIFY(reread.setContent(doc.toString(8)));
    // Filled with junk under X:/junk so that every compared field must come from the document.
    SProjectOptions loaded = FullRecord("X:/junk");
    ProjectOptionsFromXML(loaded, &reread, dir.path());
    QCOMPARE(loaded.BackNormal, record.BackNormal);
    QCOMPARE(loaded.Boot, record.Boot);
    // NextNormal lay outside the directory and reads back as the same absolute path.
    QCOMPARE(loaded.NextNormal, record.NextNormal);
    QCOMPARE(loaded.Comment, record.Comment);
    QCOMPARE(loaded.Title, record.Title);
    QVERIFY(loaded.NextClick.isEmpty());
    QVERIFY(SameRecord(loaded, record));
}

void TestProjectOptions::readingFromDocuments_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("backNormal");

    QTest::newRow("full") << "<ZKP-Document><Config/><Options SizeWidth=\"320\" "
                             "SizeHeight=\"240\" Title=\"T\" BackNormal=\"b.png\"/></ZKP-Document>"
                          << 320 << 240 << "T" << "/proj/b.png";
    // "abc" reads as 0, not the 352 default, while the missing height keeps 288.
    QTest::newRow("malformed width, no height")
        << "<ZKP-Document><Options SizeWidth=\"abc\"/></ZKP-Document>" << 0 << 288 << ""
        << "";
    QTest::newRow("no options element")
        << "<ZKP-Document><Config/><PageMenu Name=\"M\"/></ZKP-Document>" << 352 << 288 << ""
        << "";
    QTest::newRow("first Options element wins")
        << "<ZKP-Document><Options SizeWidth=\"100\"/><Options SizeWidth=\"200\"/></ZKP-Document>"
        << 100 << 288 << "" << "";
    // A lowercase "options" element is ignored, so every field stays at its default.
    QTest::newRow("tag compared exactly")
        << "<ZKP-Document><options SizeWidth=\"100\"/></ZKP-Document>" << 352 << 288 << "" << "";
    QTest::newRow("absolute file kept")
        << "<ZKP-Document><Options BackNormal=\"/abs/b.png\"/></ZKP-Document>" << 352 << 288
        << "" << "/abs/b.png";
    // "../x/b.png" resolved against /proj steps up to /x/b.png.
    QTest::newRow("relative with parent step")
        << "<ZKP-Document><Options BackNormal=\"../x/b.png\"/></ZKP-Document>" << 352 << 288
        << "" << "/x/b.png";
    // A remark ahead of the element does not cost the project its options.
    QTest::newRow("comment among the root's children")
        << "<ZKP-Document><!-- saved by hand --><Options SizeWidth=\"320\"/></ZKP-Document>"
        << 320 << 288 << "" << "";
    QTest::newRow("declaration and comment ahead of the root")
        << "<?xml version=\"1.0\"?><!-- x --><ZKP-Document><Options SizeHeight=\"240\"/>"
           "</ZKP-Document>"
        << 352 << 240 << "" << "";
    // An empty file attribute is not joined to the directory; it stays empty.
    QTest::newRow("empty file attribute stays empty")
        << "<ZKP-Document><Options BackNormal=\"\"/></ZKP-Document>" << 352 << 288 << "" << "";
}

void TestProjectOptions::readingFromDocuments()
{
    QFETCH(QString, xml);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, title);
    QFETCH(QString, backNormal);

    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    // The junk prefill means each expected default proves the reader reset that field.
    SProjectOptions record = FullRecord("/junk");
    ProjectOptionsFromXML(record, &doc, "/proj");
    QCOMPARE(record.SizeWidth, width);
    QCOMPARE(record.SizeHeight, height);
    QCOMPARE(record.Title, title);
    QCOMPARE(record.BackNormal, backNormal);
    // Fields without an attribute are back at their defaults.
    QVERIFY(record.Author.isEmpty());
    QVERIFY(record.NextNormal.isEmpty());
}

void TestProjectOptions::scriptFormNamesAreNotRead()
{
    // A tree holding the script form (names with sigils) reads as defaults.
    QDomDocument doc;
    QDomElement root = doc.createElement("ZKP-Document");
    doc.appendChild(root);
    SProjectOptions written;
    written.SizeWidth = 640;
    written.Title = "T";
    // Kept in memory and not reparsed, because sigil names are not valid XML names.
    root.appendChild(ProjectOptionsToXML(doc, written, true, "/proj"));
    SProjectOptions record = FullRecord("/junk");
    ProjectOptionsFromXML(record, &doc, "/proj");
    // The width 640 and title T are not picked up, because the reader looks only for the plain
    // names.
    QVERIFY(SameRecord(record, SProjectOptions()));
}

void TestProjectOptions::nullDocumentGivesDefaults()
{
    SProjectOptions record = FullRecord("/junk");
    // A null document pointer still resets the record to defaults instead of leaving the junk in
    // place.
    ProjectOptionsFromXML(record, nullptr, "/proj");
    QVERIFY(SameRecord(record, SProjectOptions()));
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestProjectOptions)
#include "tst_projectoptions.moc"
