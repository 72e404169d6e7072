/*
 * Tests how the caption assignments of text pages in generated script lines are moved into files,
 * and the file writers used for that. ExportTextPages takes a directory ending in '/' and the
 * script lines. It writes each caption to a file, empties the caption in its line and points the
 * matching FILE line at that file. The CTextFileWriter cases cover replacing, appending,
 * unwritable paths and a disk that fills during a write. CFileSizeLimit from the support code
 * imposes the full-disk limit only for the length of its scope.
 */
#include "core/CScriptGenerator.h"
#include "core/CTextFileWriter.h"
#include "core/CTextPagesExport.h"
#include "document/CObjectPropertyText.h"
#include "document/CObjectText.h"
#include "pages/CPageReadMe.h"
#include "pages/CPageText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "../support/FileFaults.h"

namespace {

// Returns the marker "<missing>" for a file that cannot be opened, so a comparison against
// expected contents fails visibly instead of matching an empty file.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Succeeds only when the file opens for writing, which truncates it, and every byte is written.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The directory ends in '/', so "<tmp>text1.txt" becomes "<dir>/text1.txt". The list is taken by
// value, so the caller's expected list is left as it was.
QStringList WithDirectory(QStringList lines, const QString& dir)
{
    for (QString& line : lines)
        line.replace(QStringLiteral("<tmp>"), dir);
    return lines;
}

} // namespace

// There is no fixture and no core: each case makes its own QTemporaryDir, which is removed when
// the case returns.
class TestTextExport : public QObject
{
    Q_OBJECT

private slots:
    void exportTexts_data();
    void exportTexts();
    void exportFailureStillRewrites();
    void realPagesRoundTrip();
    void writeLines_data();
    void writeLines();
    void writeTextFileReplaces();
    void appendTextFile();
    void unwritablePaths();
    void writersOnAFullDisk_data();
    void writersOnAFullDisk();
    void exportOnAFullDiskNamesTheFile();
};

void TestTextExport::exportTexts_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected"); // "<tmp>" stands for the directory
    // Names are listed in name order, to match the sorted entryList below, and "contents" holds
    // the expected bytes in the same order. intro.txt and readme.txt appear in every row, written
    // empty when the script has no such caption.
    QTest::addColumn<QStringList>("files");    // file names of the directory
    QTest::addColumn<QList<QByteArray>>("contents");

    // Each chr(13) join becomes '\n' in the file, so "Please wait"+chr(13)+"Loading" ends up in
    // text1.txt as "Please wait\nLoading". The caption line is emptied, the FILE line points at
    // the file, and the FONTSIZE and generate_text() lines pass through unchanged.
    QTest::newRow("text page with two lines")
        << QStringList{QStringLiteral(
                           "$TEXT_TEXT_TEXT_CAPTION=\"Please wait\"+chr(13)+\"Loading\""),
                       QStringLiteral("%TEXT_TEXT_TEXT_FONTSIZE=12"),
                       QStringLiteral("$TEXT_TEXT_FILE_FILE=\"\""),
                       QStringLiteral("generate_text()")}
        << QStringList{QStringLiteral("$TEXT_TEXT_TEXT_CAPTION=\"\""),
                       QStringLiteral("%TEXT_TEXT_TEXT_FONTSIZE=12"),
                       QStringLiteral("$TEXT_TEXT_FILE_FILE=\"<tmp>text1.txt\""),
                       QStringLiteral("generate_text()")}
        << QStringList{QStringLiteral("intro.txt"), QStringLiteral("readme.txt"),
                       QStringLiteral("text1.txt")}
        << QList<QByteArray>{"", "", "Please wait\nLoading"};

    // Text pages are numbered in script order: the first caption goes to text1.txt, written empty,
    // and the second to text2.txt. Each FILE line gets the number of the caption before it.
    QTest::newRow("two text pages in script order; empty and three-line captions")
        << QStringList{QStringLiteral("$TEXT_TEXT_TEXT_CAPTION=\"\""),
                       QStringLiteral("$TEXT_TEXT_FILE_FILE=\"\""),
                       QStringLiteral("generate_text()"),
                       QStringLiteral("$TEXT_TEXT_TEXT_CAPTION=\"a\"+chr(13)+\"b\"+chr(13)+\"c\""),
                       QStringLiteral("$TEXT_TEXT_FILE_FILE=\"\""),
                       QStringLiteral("generate_text()")}
        << QStringList{QStringLiteral("$TEXT_TEXT_TEXT_CAPTION=\"\""),
                       QStringLiteral("$TEXT_TEXT_FILE_FILE=\"<tmp>text1.txt\""),
                       QStringLiteral("generate_text()"),
                       QStringLiteral("$TEXT_TEXT_TEXT_CAPTION=\"\""),
                       QStringLiteral("$TEXT_TEXT_FILE_FILE=\"<tmp>text2.txt\""),
                       QStringLiteral("generate_text()")}
        << QStringList{QStringLiteral("intro.txt"), QStringLiteral("readme.txt"),
                       QStringLiteral("text1.txt"), QStringLiteral("text2.txt")}
        << QList<QByteArray>{"", "", "", "a\nb\nc"};

    // Link files are numbered by their order in the script, links1 and links2, not by the [12] and
    // [13] indexes, which stay on the rewritten lines. A trailing chr(13) survives as a final
    // newline in "Hello\n".
    QTest::newRow("links with two-digit indexes, read-me and introduction")
        << QStringList{QStringLiteral("$README_TEXT_TEXT_CAPTION=\"Read me\""),
                       QStringLiteral("$README_TEXT_FILE_FILE=\"\""),
                       QStringLiteral("$INT_TEXT_TEXT_CAPTION=\"Hello\"+chr(13)+\"\""),
                       QStringLiteral("$INT_TEXT_FILE_FILE=\"\""),
                       QStringLiteral("$LINKS_LINK_TEXT_CAPTION[12]=\"L1\""),
                       QStringLiteral("$LINKS_LINK_FILE_FILE[12]=\"\""),
                       QStringLiteral("$LINKS_LINK_TEXT_CAPTION[13]=\"L2\""),
                       QStringLiteral("$LINKS_LINK_FILE_FILE[13]=\"\"")}
        << QStringList{QStringLiteral("$README_TEXT_TEXT_CAPTION=\"\""),
                       QStringLiteral("$README_TEXT_FILE_FILE=\"<tmp>readme.txt\""),
                       QStringLiteral("$INT_TEXT_TEXT_CAPTION=\"\""),
                       QStringLiteral("$INT_TEXT_FILE_FILE=\"<tmp>intro.txt\""),
                       QStringLiteral("$LINKS_LINK_TEXT_CAPTION[12]=\"\""),
                       QStringLiteral("$LINKS_LINK_FILE_FILE[12]=\"<tmp>links1.txt\""),
                       QStringLiteral("$LINKS_LINK_TEXT_CAPTION[13]=\"\""),
                       QStringLiteral("$LINKS_LINK_FILE_FILE[13]=\"<tmp>links2.txt\"")}
        << QStringList{QStringLiteral("intro.txt"), QStringLiteral("links1.txt"),
                       QStringLiteral("links2.txt"), QStringLiteral("readme.txt")}
        << QList<QByteArray>{"Hello\n", "L1", "L2", "Read me"};

    // chr(34) decodes to a double quote. The text "+chr(13)+" that sits inside quotes is kept
    // literally, because only the joins outside the quotes are codes. UTF-8 text is written back
    // as UTF-8 bytes. With no FILE lines in the script, only the caption lines are rewritten.
    QTest::newRow("quotes decoded; a text spelling the codes comes back as typed")
        << QStringList{QStringLiteral(
                           "$README_TEXT_TEXT_CAPTION=\"say \"+chr(34)+\"hi\"+chr(34)+\"\""),
                       QStringLiteral(
                           "$INT_TEXT_TEXT_CAPTION=\"\"+chr(34)+\"+chr(13)+\"+chr(34)+\"\""),
                       QString::fromUtf8("$TEXT_TEXT_TEXT_CAPTION=\"caf\xc3\xa9\"")}
        << QStringList{QStringLiteral("$README_TEXT_TEXT_CAPTION=\"\""),
                       QStringLiteral("$INT_TEXT_TEXT_CAPTION=\"\""),
                       QStringLiteral("$TEXT_TEXT_TEXT_CAPTION=\"\"")}
        << QStringList{QStringLiteral("intro.txt"), QStringLiteral("readme.txt"),
                       QStringLiteral("text1.txt")}
        << QList<QByteArray>{"\"+chr(13)+\"", "say \"hi\"", "caf\xc3\xa9"};

    // These lines belong to a menu page. Values that spell caption or file names do not make them
    // caption lines, so they pass through unchanged and only the two empty standard files are
    // written.
    QTest::newRow("values that spell the names are not captions")
        << QStringList{QStringLiteral("$MENU_TEXTONE_TEXT_CAPTION=\"README_TEXT_TEXT_CAPTION\""),
                       QStringLiteral("$MENU_TEXTTWO_TEXT_CAPTION=\"TEXT_TEXT_FILE_FILE=x\""),
                       QStringLiteral("generate_menu()")}
        << QStringList{QStringLiteral("$MENU_TEXTONE_TEXT_CAPTION=\"README_TEXT_TEXT_CAPTION\""),
                       QStringLiteral("$MENU_TEXTTWO_TEXT_CAPTION=\"TEXT_TEXT_FILE_FILE=x\""),
                       QStringLiteral("generate_menu()")}
        << QStringList{QStringLiteral("intro.txt"), QStringLiteral("readme.txt")}
        << QList<QByteArray>{"", ""};
}

void TestTextExport::exportTexts()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, files);
    QFETCH(QList<QByteArray>, contents);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tmp = dir.path() + QLatin1Char('/');
    QVERIFY(CTextPagesExport::ExportTextPages(tmp, &lines));
    QCOMPARE(lines, WithDirectory(expected, tmp));
    // entryList sorted by name gives the same order as "files", so contents are compared by
    // position.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), files);
    for (int i = 0; i < files.size(); ++i)
        QCOMPARE(ReadBytes(tmp + files.at(i)), contents.at(i));
}

// A directory that cannot take the files fails the export, but the lines are
// rewritten all the same.
void TestTextExport::exportFailureStillRewrites()
{
    QTemporaryDir dir;
    // The subdirectory does not exist, so every file write fails.
    const QString tmp = dir.path() + QStringLiteral("/missing/");
    QStringList lines = {QStringLiteral("$TEXT_TEXT_TEXT_CAPTION=\"x\""),
                         QStringLiteral("$TEXT_TEXT_FILE_FILE=\"\"")};
    // The export reports failure, yet the lines still point at the files it could not write.
    QVERIFY(!CTextPagesExport::ExportTextPages(tmp, &lines));
    QCOMPARE(lines, (QStringList{QStringLiteral("$TEXT_TEXT_TEXT_CAPTION=\"\""),
                                 QStringLiteral("$TEXT_TEXT_FILE_FILE=\"") + tmp
                                     + QStringLiteral("text1.txt\"")}));
}

// Captions of real pages reach their files exactly as the author typed them,
// double quotes and line breaks included.
void TestTextExport::realPagesRoundTrip()
{
    // The pages are built without a project, turned into script lines by the real generator, and
    // then exported. The caption mixes everything the script encoding has to escape: quotes, line
    // breaks, an empty line, non-ASCII text and a literal spelling of the chr code.
    SProjectOptions options;
    auto text = std::make_unique<CPageText>(options, nullptr, QString());
    auto readMe = std::make_unique<CPageReadMe>(options, nullptr, QString());
    text->SetName(QStringLiteral("Text (1)"));
    readMe->SetName(QStringLiteral("ReadMe"));
    const QString caption = QString::fromUtf8("Say \"hi\"\nto caf\xc3\xa9\n\n\"+chr(13)+\" end\"");
    STextInfo info = text->GetTextObject()->m_Text->GetTextInfo();
    info.m_Caption = caption;
    text->GetTextObject()->m_Text->SetTextInfo(info);
    info = readMe->GetTextObject()->m_Text->GetTextInfo();
    info.m_Caption = QStringLiteral("Undefined");
    readMe->GetTextObject()->m_Text->SetTextInfo(info);

    QDomDocument doc;
    // Each entry holds the page's name, its type and the XML the page writes for itself.
    const QList<CScriptGenerator::SPage> pages = {
        {text->GetName(), PAGE_TEXT, text->ToXML(&doc, text->GetName(), true, QString())},
        {readMe->GetName(), PAGE_READ_ME, readMe->ToXML(&doc, readMe->GetName(), true, QString())}};
    QStringList lines =
        CScriptGenerator::GenerateScriptLines(options, QStringLiteral("/p/Demo.zkp"), pages, {});

    QTemporaryDir dir;
    const QString tmp = dir.path() + QLatin1Char('/');
    QVERIFY(CTextPagesExport::ExportTextPages(tmp, &lines));
    QCOMPARE(ReadBytes(tmp + QStringLiteral("text1.txt")), caption.toUtf8());
    QCOMPARE(ReadBytes(tmp + QStringLiteral("readme.txt")), QByteArray()); // the unset word
    QVERIFY(lines.contains(QStringLiteral("$TEXT_TEXT_TEXT_CAPTION=\"\"")));
    QVERIFY(lines.contains(QStringLiteral("$TEXT_TEXT_FILE_FILE=\"") + tmp
                           + QStringLiteral("text1.txt\"")));
    QVERIFY(lines.contains(QStringLiteral("$README_TEXT_FILE_FILE=\"") + tmp
                           + QStringLiteral("readme.txt\"")));
}

void TestTextExport::writeLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");

    // Lines are joined with '\n' and no trailing newline. So two empty lines give a single "\n",
    // and an empty list gives an empty file.
    QTest::newRow("two lines") << QStringList{QStringLiteral("A"), QStringLiteral("B")}
                               << QByteArray("A\nB");
    QTest::newRow("empty list") << QStringList() << QByteArray();
    QTest::newRow("empty lines") << QStringList{QString(), QString()} << QByteArray("\n");
    // The expected bytes are UTF-8, which matches the local 8-bit encoding only where the locale
    // is UTF-8.
    QTest::newRow("local 8-bit encoding")
        << QStringList{QString::fromUtf8("\xc3\xa9t\xc3\xa9")} << QByteArray("\xc3\xa9t\xc3\xa9");
}

void TestTextExport::writeLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/zkvconfig.xq");
    // The older, longer content shows that WriteLines truncates the file rather than writing over
    // its start.
    QVERIFY(WriteBytes(path, "an older and much longer script\n"));
    QVERIFY(CTextFileWriter::WriteLines(path, lines));
    QCOMPARE(ReadBytes(path), bytes);
}

void TestTextExport::writeTextFileReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/text1.txt");
    QVERIFY(CTextFileWriter::WriteTextFile(path, QStringLiteral("first\nversion\n")));
    QCOMPARE(ReadBytes(path), QByteArray("first\nversion\n"));
    // The shorter second text must leave no trailing bytes of the first.
    QVERIFY(CTextFileWriter::WriteTextFile(path, QStringLiteral("2")));
    QCOMPARE(ReadBytes(path), QByteArray("2"));
}

void TestTextExport::appendTextFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/batch.log");
    // The first append creates the file, and the second adds to its end in order.
    QVERIFY(CTextFileWriter::AppendTextFile(path, QStringLiteral("   - Initialisation\n")));
    QVERIFY(CTextFileWriter::AppendTextFile(path, QStringLiteral("   - Done\n\n")));
    QCOMPARE(ReadBytes(path), QByteArray("   - Initialisation\n   - Done\n\n"));
}

// Each writer fails when a parent directory is missing. WriteTextFile also fails on a directory
// path and on an empty path, and the directory itself survives the attempt.
void TestTextExport::unwritablePaths()
{
    QTemporaryDir dir;
    const QString missing = dir.path() + QStringLiteral("/no/such/dir/file.txt");
    QVERIFY(!CTextFileWriter::WriteTextFile(missing, QStringLiteral("x")));
    QVERIFY(!CTextFileWriter::WriteLines(missing, {QStringLiteral("x")}));
    QVERIFY(!CTextFileWriter::AppendTextFile(missing, QStringLiteral("x")));
    QVERIFY(!CTextFileWriter::WriteTextFile(dir.path(), QStringLiteral("x"))); // a directory
    QVERIFY(!CTextFileWriter::WriteTextFile(QString(), QStringLiteral("x")));
    QVERIFY(QFileInfo(dir.path()).isDir());
}

// A disk that fills up during a write: the writer says so and a file it
// replaces stays as it was (an appended file keeps what it had).
void TestTextExport::writersOnAFullDisk_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("size");
    // Each of the three writers runs with 3000 and 50000 characters. The limit is half the size,
    // e.g. 1500 bytes for 3000 'x', so every write runs out of room partway.
    for (const char* writer : {"WriteTextFile", "WriteLines", "AppendTextFile"}) {
        QTest::addRow("%s, small", writer) << writer << 3000;
        QTest::addRow("%s, beyond the save buffer", writer) << writer << 50000;
    }
}

void TestTextExport::writersOnAFullDisk()
{
    QFETCH(QString, writer);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/out.txt");
    const QByteArray old = "an earlier file\n";
    QVERIFY(WriteBytes(path, old));
    const QString text(size, QLatin1Char('x'));

    bool written = true;
    QString reason;
    {
        // The limit holds only inside this block and is lifted before the checks below read the
        // files.
        CFileSizeLimit full(static_cast<rlim_t>(size / 2));
        if (writer == "WriteTextFile")
            written = CTextFileWriter::WriteTextFile(path, text, &reason);
        else if (writer == "WriteLines")
            written = CTextFileWriter::WriteLines(path, {text, text}, &reason);
        else
            written = CTextFileWriter::AppendTextFile(path, text, &reason);
    }
    QVERIFY(!written);
    QVERIFY(!reason.isEmpty());
    // A failed append may leave part of the new text after the old content, so only the old prefix
    // is checked; a replaced file must match the old content exactly.
    if (writer == "AppendTextFile")
        QVERIFY(ReadBytes(path).startsWith(old));
    else
        QCOMPARE(ReadBytes(path), old);
    // Hidden files are included, so no leftover file of any kind may remain beside out.txt.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
}

void TestTextExport::exportOnAFullDiskNamesTheFile()
{
    QTemporaryDir dir;
    const QString tmp = dir.path() + QStringLiteral("/");
    // A 4000-character caption cannot fit under the 1024-byte limit.
    QStringList lines = {QStringLiteral("$README_TEXT_TEXT_CAPTION=\"") + QString(4000, 'r')
                             + QStringLiteral("\""),
                         QStringLiteral("$README_TEXT_FILE_FILE=\"\"")};
    QString failure;
    {
        CFileSizeLimit full(1024);
        QVERIFY(!CTextPagesExport::ExportTextPages(tmp, &lines, &failure));
    }
    // The message starts with the full path of the file that failed, followed by a reason after ":
    // ". The file is not left behind.
    QVERIFY2(failure.startsWith(QStringLiteral("Could not write ") + tmp + "readme.txt: "),
             qPrintable(failure));
    QVERIFY(!QFile::exists(tmp + "readme.txt"));
}

QTEST_MAIN(TestTextExport)
#include "tst_textexport.moc"
