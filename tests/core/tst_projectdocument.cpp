// The project document around the pages: reading with its checks, writing
// through a save file, the "Config" element, the path halves and the ".zkp"
// naming rule.

#include "core/CProjectDocument.h"
#include "core/ProjectPaths.h"
#include "pages/TPageType.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <algorithm>

// Checks, without a GUI, the pure path helpers, the ".zkp" naming rule, the mapping of tags to
// page types, parsing with its refusals, the byte form ToBytes writes, Write's replace-or-keep
// behaviour, and reading back the "Config" element.
class TestProjectDocument : public QObject
{
    Q_OBJECT

private slots:
    void fileNameOfPath_data();
    void fileNameOfPath();
    void dirNameOfPath_data();
    void dirNameOfPath();
    void projectExtension_data();
    void projectExtension();
    void pageTypeOfTag();

    void parseRefuses_data();
    void parseRefuses();
    void deepNestingIsRefusedQuickly();
    void windowsEncodedFileLoads_data();
    void windowsEncodedFileLoads();
    void readMissingFile();

    void writtenFormHasIndentAndNoDeclaration();
    void writtenFormIsQDomsWithSortedAttributes_data();
    void writtenFormIsQDomsWithSortedAttributes();
    void attributesAreWrittenSorted();
    void writeReplacesCompletely();
    void failedWriteLeavesOldFile();

    void configRoundTrip();
    void configEdgeCases_data();
    void configEdgeCases();
};

// FileNameOfPath cuts after the last '/' when there is one and only otherwise after the last '\';
// for "C:\a/b\p.zkp" the cut falls after "C:\a/", leaving "b\p.zkp".
void TestProjectDocument::fileNameOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("slashes") << "C:/dir/p.zkp" << "p.zkp";
    QTest::newRow("backslashes") << "C:\\dir\\p.zkp" << "p.zkp";
    QTest::newRow("bare") << "p.zkp" << "p.zkp";
    // A trailing separator leaves nothing after it, so the name is empty rather than "dir".
    QTest::newRow("trailing slash") << "C:/dir/" << "";
    QTest::newRow("slash looked for first") << "C:\\a/b\\p.zkp" << "b\\p.zkp";
    QTest::newRow("empty") << "" << "";
}

void TestProjectDocument::fileNameOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(FileNameOfPath(path), expected);
}

// DirNameOfPath takes what precedes the separator FileNameOfPath would cut at, and is empty when
// there is none.
void TestProjectDocument::dirNameOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("drive") << "C:/a/b.zkp" << "C:/a";
    QTest::newRow("bare") << "b.zkp" << "";
    // A file directly under "/" gives "", not "/": nothing precedes the separator.
    QTest::newRow("root") << "/b.zkp" << "";
    QTest::newRow("backslashes") << "C:\\a\\b\\c.zkp" << "C:\\a\\b";
    // The '/' after "C:" is found first, so the backslash in "a\b.zkp" is not treated as a
    // separator and the directory is just "C:".
    QTest::newRow("slash looked for first") << "C:/a\\b.zkp" << "C:";
    QTest::newRow("unix") << "/home/u/p/x.zkp" << "/home/u/p";
}

void TestProjectDocument::dirNameOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(DirNameOfPath(path), expected);
}

// WithProjectExtension appends ".zkp" unless the name already ends in it, compared without regard
// to case; any other extension is kept and ".zkp" follows it.
void TestProjectDocument::projectExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "/p/Demo" << "/p/Demo.zkp";
    QTest::newRow("upper case kept") << "/p/Demo.ZKP" << "/p/Demo.ZKP";
    QTest::newRow("other extension") << "/p/Demo.txt" << "/p/Demo.txt.zkp";
    QTest::newRow("already") << "/p/Demo.zkp" << "/p/Demo.zkp";
    // A name shorter than the extension itself still gets it appended: "kp" becomes "kp.zkp".
    QTest::newRow("short") << "kp" << "kp.zkp";
}

void TestProjectDocument::projectExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(CProjectDocument::WithProjectExtension(name), expected);
}

// Only the exact, case-sensitive tags of the eight page kinds map to a type; the generic "Page",
// the "Config" and "Options" elements and a lower-case tag all give -1.
void TestProjectDocument::pageTypeOfTag()
{
    QCOMPARE(CProjectDocument::PageTypeOfTag("PageIntro"), int(PAGE_INTRODUCTION));
    QCOMPARE(CProjectDocument::PageTypeOfTag("PageMenu"), int(PAGE_MENU));
    QCOMPARE(CProjectDocument::PageTypeOfTag("PageLink"), int(PAGE_LINKS));
    QCOMPARE(CProjectDocument::PageTypeOfTag("PageText"), int(PAGE_TEXT));
    QCOMPARE(CProjectDocument::PageTypeOfTag("PageReadMe"), int(PAGE_READ_ME));
    QCOMPARE(CProjectDocument::PageTypeOfTag("PageGallery"), int(PAGE_GALLERY));
    QCOMPARE(CProjectDocument::PageTypeOfTag("PageChapters"), int(PAGE_CHAPTERS));
    QCOMPARE(CProjectDocument::PageTypeOfTag("PagePreview"), int(PAGE_PREVIEW));
    QCOMPARE(CProjectDocument::PageTypeOfTag("Page"), -1);
    QCOMPARE(CProjectDocument::PageTypeOfTag("Config"), -1);
    QCOMPARE(CProjectDocument::PageTypeOfTag("Options"), -1);
    QCOMPARE(CProjectDocument::PageTypeOfTag("pagemenu"), -1);
}

// Inputs Parse must reject, each with a non-empty reason: nothing, whitespace, mismatched or
// unclosed tags, a foreign root, plain text, two roots and binary bytes.
void TestProjectDocument::parseRefuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blank") << QByteArray("  \n\t\n");
    QTest::newRow("malformed") << QByteArray("<ZKP-Document><Config></Options></ZKP-Document>");
    QTest::newRow("truncated")
        << QByteArray("<ZKP-Document>\n        <Config/>\n        <PageMenu Name=\"Menu\">\n");
    QTest::newRow("wrong root") << QByteArray("<Project><PageMenu Name=\"Menu\"/></Project>");
    QTest::newRow("text only") << QByteArray("just some words");
    QTest::newRow("two roots") << QByteArray("<ZKP-Document/><ZKP-Document/>");
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
}

void TestProjectDocument::parseRefuses()
{
    QFETCH(QByteArray, bytes);
    QDomDocument doc;
    // The document starts out holding a tree, so the checks below prove that a failed Parse
    // empties it instead of leaving the old content or a partial one.
    doc.setContent(QStringLiteral("<old/>"));
    QString reason;
    QVERIFY(!CProjectDocument::Parse(bytes, doc, &reason));
    QVERIFY(!reason.isEmpty());
    // Nothing of a partial tree is handed out.
    QVERIFY(doc.documentElement().isNull());
    QVERIFY(!doc.hasChildNodes());
}

// Parse enforces a nesting limit, CProjectDocument::MaxDepth, that cuts off the depth walk long
// before 100000 levels would be processed.
void TestProjectDocument::deepNestingIsRefusedQuickly()
{
    // Well formed, but nested far deeper than any project.
    const int depth = 100000;
    QByteArray bytes = "<ZKP-Document>";
    for (int i = 0; i < depth; ++i)
        bytes += "<a>";
    for (int i = 0; i < depth; ++i)
        bytes += "</a>";
    bytes += "</ZKP-Document>";
    QDomDocument doc;
    QString reason;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!CProjectDocument::Parse(bytes, doc, &reason));
    QVERIFY(doc.isNull() || !doc.hasChildNodes());
    QVERIFY(!reason.isEmpty());
    // Generous bound even under the sanitizers; the unchecked parse takes minutes.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));

    // A project at the limit still loads.
    QByteArray limit = "<ZKP-Document>";
    // The loop starts at 1 because the root counts as a level: MaxDepth - 1 nested "<a>" elements
    // plus ZKP-Document make exactly MaxDepth levels, which must still be accepted.
    for (int i = 1; i < CProjectDocument::MaxDepth; ++i)
        limit += "<a>";
    for (int i = 1; i < CProjectDocument::MaxDepth; ++i)
        limit += "</a>";
    limit += "</ZKP-Document>";
    QVERIFY(CProjectDocument::Parse(limit, doc));
}

// The same Windows-1252 body is tried with no declaration, with one naming no encoding and with
// one naming windows-1252; Parse must decode it in all three.
void TestProjectDocument::windowsEncodedFileLoads_data()
{
    QTest::addColumn<QByteArray>("declaration");
    QTest::newRow("no declaration") << QByteArray();
    QTest::newRow("declaration without encoding") << QByteArray("<?xml version=\"1.0\"?>\n");
    QTest::newRow("declared windows-1252")
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n");
}

void TestProjectDocument::windowsEncodedFileLoads()
{
    QFETCH(QByteArray, declaration);
    // "Caf\xe9 \x80 \x93x\x94" in Windows-1252: é, the euro sign and curly quotes.
    const QByteArray bytes = declaration
        + "<ZKP-Document>\n<Options Title=\"Caf\xe9 \x80 \x93x\x94\"/>\n</ZKP-Document>\n";
    QDomDocument doc;
    QString reason;
    QVERIFY2(CProjectDocument::Parse(bytes, doc, &reason), qPrintable(reason));
    QCOMPARE(doc.documentElement().firstChildElement("Options").attribute("Title"),
             QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cx\xe2\x80\x9d"));

    // The same text in UTF-8 is read as UTF-8, not re-decoded.
    const QByteArray utf8 =
        "<ZKP-Document><Options Title=\"Caf\xc3\xa9\"/></ZKP-Document>";
    // The fallback must not apply to valid UTF-8: "\xc3\xa9" stays one é instead of becoming two
    // Windows-1252 characters.
    QVERIFY(CProjectDocument::Parse(utf8, doc));
    QCOMPARE(doc.documentElement().firstChildElement("Options").attribute("Title"),
             QString::fromUtf8("Caf\xc3\xa9"));

    // A malformed 8-bit file still fails.
    QVERIFY(!CProjectDocument::Parse("<ZKP-Document><Options Title=\"Caf\xe9\">", doc));
    // doc still holds the tree from the successful parse above, so this proves a failure clears
    // it.
    QVERIFY(!doc.hasChildNodes());
}

void TestProjectDocument::readMissingFile()
{
    QTemporaryDir dir;
    QDomDocument doc;
    QString reason;
    QVERIFY(!CProjectDocument::Read(dir.filePath("missing.zkp"), doc, &reason));
    QVERIFY(!reason.isEmpty());
    // Read must also fail, and not read as an empty file, when the path names a directory.
    QVERIFY(!CProjectDocument::Read(dir.path(), doc, &reason)); // a directory
}

// ToBytes writes no XML declaration, indents each level by eight spaces and encodes as UTF-8; an
// empty list gives an empty "<Config/>".
void TestProjectDocument::writtenFormHasIndentAndNoDeclaration()
{
    QDomDocument doc;
    QDomElement root = doc.createElement(CProjectDocument::RootTag);
    doc.appendChild(root);
    QDomElement config = CProjectDocument::CreateConfigElement(doc, {});
    root.appendChild(config);
    QDomElement options = doc.createElement("Options");
    options.setAttribute("Title", QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
    root.appendChild(options);
    const QByteArray bytes = CProjectDocument::ToBytes(doc);
    QVERIFY(bytes.startsWith("<ZKP-Document>\n        <Config/>\n        <Options"));
    QVERIFY(!bytes.contains("<?xml"));
    QVERIFY(bytes.contains("\xc3\xa9t\xc3\xa9")); // UTF-8
    QDomDocument back;
    // The undeclared UTF-8 output must parse back to the same accented title, so the written form
    // and Parse agree on the encoding.
    QVERIFY(CProjectDocument::Parse(bytes, back));
    QCOMPARE(back.documentElement().firstChildElement("Options").attribute("Title"),
             QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
}

void TestProjectDocument::writtenFormIsQDomsWithSortedAttributes_data()
{
    // Documents whose elements carry one attribute at most, so that QDom's
    // own writer has no order to choose: the bytes must be the same.
    QTest::addColumn<QString>("xml");
    QTest::newRow("escaped in attributes")
        << "<ZKP-Document><Options Title=\"a&lt;b>c]]&gt;d&amp;e&quot;f'g&#xa;h&#xd;i&#x9;j"
           " \xc3\xa9 \xf0\x9d\x84\x9e\"/></ZKP-Document>";
    QTest::newRow("line feeds only")
        << "<ZKP-Document><Options Comment=\"&#xa;&#xa;two&#xa;\"/></ZKP-Document>";
    QTest::newRow("escaped in text")
        << "<ZKP-Document><T>a&lt;b>c]]&gt;d&amp;e\"f'g\nh&#xd;i\tj</T></ZKP-Document>";
    QTest::newRow("mixed content")
        << "<ZKP-Document><A X=\"1\">text<B/>tail<C><D Y=\"2\"/></C>end</A></ZKP-Document>";
    QTest::newRow("nested and empty")
        << "<ZKP-Document><Config/><PageMenu Name=\"Menu\"><ObjectScreen ID=\"0\">"
           "<Property Key=\"Size\"/></ObjectScreen></PageMenu><Options/></ZKP-Document>";
    QTest::newRow("comments")
        << "<ZKP-Document><!-- a note --><Config/><!--ends with a dash-->"
           "<A>t<!--in text-->u</A></ZKP-Document>";
    QTest::newRow("CDATA") << "<ZKP-Document><A><![CDATA[<raw> & \"]]></A></ZKP-Document>";
}

// With at most one attribute per element, ToBytes must match QDomDocument::save at indent 8 byte
// for byte, including its escaping of quotes, line breaks, carriage returns, tabs and "]]>".
void TestProjectDocument::writtenFormIsQDomsWithSortedAttributes()
{
    QFETCH(QString, xml);
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    // A comment whose text ends with "-" is only possible when built.
    doc.documentElement().appendChild(doc.createComment(QStringLiteral("dash-")));
    QByteArray expected;
    {
        // The stream is scoped so that it flushes into expected before the comparison.
        QTextStream stream(&expected);
        doc.save(stream, 8);
    }
    const QByteArray bytes = CProjectDocument::ToBytes(doc);
    QCOMPARE(bytes, expected);

    // Every character comes back: a reload writes the same bytes again.
    QDomDocument back;
    QVERIFY(CProjectDocument::Parse(bytes, back));
    // Writing the reparsed tree must give the same bytes, so nothing is lost or changed by one
    // save and load cycle.
    QCOMPARE(CProjectDocument::ToBytes(back), bytes);
}

// Fifty-two attributes on one element, named "aKey", "AKey", "bKey" and so on, are set first in
// that order and then in reverse; both must serialise the same.
void TestProjectDocument::attributesAreWrittenSorted()
{
    // Many attributes: QDom's hash would put them in an order of its own.
    QStringList names;
    for (int i = 0; i < 26; ++i) {
        names << QString(QLatin1Char(char('a' + i))) + QStringLiteral("Key");
        names << QString(QLatin1Char(char('A' + i))) + QStringLiteral("Key");
    }
    QStringList sorted = names;
    // QString sorts by UTF-16 code unit, so every upper-case name precedes every lower-case one:
    // "AKey" ... "ZKey", then "aKey" ... "zKey".
    std::sort(sorted.begin(), sorted.end());

    auto build = [](const QStringList& order) {
        QDomDocument doc;
        QDomElement root = doc.createElement(CProjectDocument::RootTag);
        QDomElement element = doc.createElement(QStringLiteral("Property"));
        for (const QString& name : order)
            element.setAttribute(name, name.toLower() + QStringLiteral("\n\""));
        root.appendChild(element);
        doc.appendChild(root);
        return doc;
    };
    QStringList reversed = names;
    std::reverse(reversed.begin(), reversed.end());
    const QByteArray bytes = CProjectDocument::ToBytes(build(names));
    QCOMPARE(CProjectDocument::ToBytes(build(reversed)), bytes);

    // The expected text is built by hand from the sorted names, so it checks the order itself and
    // not only that both builds agree.
    QByteArray expected = "<ZKP-Document>\n        <Property";
    for (const QString& name : std::as_const(sorted))
        expected += ' ' + name.toLatin1() + "=\"" + name.toLower().toLatin1() + "&#xa;&quot;\"";
    expected += "/>\n</ZKP-Document>\n";
    QCOMPARE(bytes, expected);
}

// A longer existing file is overwritten: the 10000 bytes of 'x' must not leave a tail behind the
// shorter new content.
void TestProjectDocument::writeReplacesCompletely()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.zkp");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(10000, 'x'));
    }
    QDomDocument doc;
    doc.appendChild(doc.createElement(CProjectDocument::RootTag));
    QString reason;
    QVERIFY2(CProjectDocument::Write(path, doc, &reason), qPrintable(reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), CProjectDocument::ToBytes(doc));
    // No save or temporary file may be left beside the target after a successful write.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {"p.zkp"});
}

// A regular file stands where the target's directory should be, so Write can neither create the
// target nor a save file beside it.
void TestProjectDocument::failedWriteLeavesOldFile()
{
    QTemporaryDir dir;
    // A file stands where the directory of the target would be.
    const QString blocker = dir.filePath("blocker");
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old content");
    }
    QDomDocument doc;
    doc.appendChild(doc.createElement(CProjectDocument::RootTag));
    QString reason;
    QVERIFY(!CProjectDocument::Write(blocker + "/p.zkp", doc, &reason));
    QVERIFY(!reason.isEmpty());
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The failure must leave that file's old content untouched.
    QCOMPARE(file.readAll(), QByteArray("old content"));
}

void TestProjectDocument::configRoundTrip()
{
    // Entries with the extreme int values, negative coordinates, each of the three states, and a
    // name with markup, an ampersand and non-ASCII test both the number round trip and attribute
    // escaping.
    const QList<SPageConfig> entries = {
        {"Menu", 10, 20, SPageConfig::StateNormal},
        {"Links (1)", -300, -2147483647 - 1, SPageConfig::StateHidden},
        {QString::fromUtf8("T\xc3\xa9xt & <1>"), 2147483647, 0, SPageConfig::StateMinimized},
    };
    QDomDocument doc;
    QDomElement root = doc.createElement(CProjectDocument::RootTag);
    doc.appendChild(root);
    root.appendChild(CProjectDocument::CreateConfigElement(doc, entries));
    QDomDocument back;
    // The entries are checked after a full write and parse, not just on the built tree, so the
    // written text itself must hold them.
    QVERIFY(CProjectDocument::Parse(CProjectDocument::ToBytes(doc), back));
    const QList<SPageConfig> read = CProjectDocument::ReadConfigEntries(back);
    QCOMPARE(read.size(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(read.at(i).Name, entries.at(i).Name);
        QCOMPARE(read.at(i).X, entries.at(i).X);
        QCOMPARE(read.at(i).Y, entries.at(i).Y);
        QCOMPARE(read.at(i).State, entries.at(i).State);
    }
}

// Each row wraps Config fragments in a ZKP-Document root and names what FindConfigEntry then
// returns for "A" and for "B".
void TestProjectDocument::configEdgeCases_data()
{
    QTest::addColumn<QString>("content");
    // "Name:X,Y,State" of what FindConfigEntry gives for "A" and "B", "-" when none.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("later entry wins")
        << "<Config><Page Name='A' X='1' Y='2' State='0'/><Page Name='A' X='3' Y='4' State='2'/>"
           "</Config>"
        << "A:3,4,2" << "-";
    // A Page lacking State is dropped entirely, so the earlier complete entry for "A" remains.
    QTest::newRow("missing State ignored")
        << "<Config><Page Name='A' X='1' Y='2' State='1'/><Page Name='A' X='5' Y='6'/></Config>"
        << "A:1,2,1" << "-";
    // Values that do not parse as decimal integers, including hex "0x10" and "1.5", read as 0
    // rather than rejecting the entry.
    QTest::newRow("not a number reads 0")
        << "<Config><Page Name='A' X='abc' Y='0x10' State='1.5'/></Config>" << "A:0,0,0" << "-";
    QTest::newRow("other tags skipped")
        << "<Config><Window Name='B' X='1' Y='1' State='0'/><Page Name='B' X='7' Y='8' "
           "State='0'/></Config>"
        << "-" << "B:7,8,0";
    QTest::newRow("comment inside stepped over")
        << "<Config><Page Name='A' X='1' Y='1' State='0'/><!-- c --><Page Name='B' X='2' Y='2' "
           "State='0'/></Config>"
        << "A:1,1,0" << "B:2,2,0";
    QTest::newRow("comment before Config stepped over")
        << "<!-- c --><Config><Page Name='A' X='1' Y='1' State='0'/></Config>" << "A:1,1,0"
        << "-";
    QTest::newRow("Config after other elements")
        << "<Options/><PageMenu Name='A'/><Config><Page Name='A' X='9' Y='9' State='0'/></Config>"
        << "A:9,9,0" << "-";
    // Only the first Config element is read; the Page in the second one is ignored.
    QTest::newRow("first Config only")
        << "<Config><Page Name='A' X='1' Y='1' State='0'/></Config><Config><Page Name='B' X='2' "
           "Y='2' State='0'/></Config>"
        << "A:1,1,0" << "-";
    QTest::newRow("no Config") << "<Options/>" << "-" << "-";
    // Name matching is exact: neither letter case nor a trailing space is forgiven.
    QTest::newRow("name compared exactly")
        << "<Config><Page Name='a' X='1' Y='1' State='0'/><Page Name='B ' X='1' Y='1' "
           "State='0'/></Config>"
        << "-" << "-";
}

void TestProjectDocument::configEdgeCases()
{
    QFETCH(QString, content);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QDomDocument doc;
    QVERIFY(CProjectDocument::Parse(("<ZKP-Document>" + content + "</ZKP-Document>").toUtf8(),
                                    doc));
    const QList<SPageConfig> entries = CProjectDocument::ReadConfigEntries(doc);
    // Formats the found entry as "Name:X,Y,State", or "-" when FindConfigEntry returns null,
    // matching the data columns.
    auto describe = [&entries](const QString& name) {
        const SPageConfig* entry = CProjectDocument::FindConfigEntry(entries, name);
        if (!entry)
            return QStringLiteral("-");
        return QStringLiteral("%1:%2,%3,%4").arg(entry->Name).arg(entry->X).arg(entry->Y).arg(
            entry->State);
    };
    QCOMPARE(describe("A"), a);
    QCOMPARE(describe("B"), b);
}

// Only QDom and file work is tested, so no GUI application is created.
QTEST_GUILESS_MAIN(TestProjectDocument)
#include "tst_projectdocument.moc"
