// Our generator program (bin/tools/vdnrc) run as the editor runs it: the
// configuration path in single quotes, PATH as its only variable.
#include "core/CPublishCommands.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The entries of a zip archive whose entries are stored (not compressed),
// read through its central directory: name -> contents.
bool ReadStoredZip(const QString& path, QMap<QString, QByteArray>* entries, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // The whole archive is read into memory, and every offset below indexes into this buffer.
    const QByteArray zip = file.readAll();
    // Both readers return 0 for a field that would run past the end of the buffer, so a truncated
    // archive fails a signature check below rather than reading beyond the data.
    auto u16 = [&](qsizetype at) { return at + 2 <= zip.size() ? qFromLittleEndian<quint16>(zip.constData() + at) : 0; };
    auto u32 = [&](qsizetype at) { return at + 4 <= zip.size() ? qFromLittleEndian<quint32>(zip.constData() + at) : 0; };
    // The end-of-central-directory record follows all entries, so it is searched from the back.
    // The entry count sits 10 bytes into it and the central directory's offset 16 bytes in.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0) {
        *error = QStringLiteral("no end of central directory");
        return false;
    }
    const int count = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (int i = 0; i < count; ++i) {
        // Each central header must open with its signature. Because of the fallback to 0 above, a
        // count larger than the headers present also ends here.
        if (u32(at) != 0x02014b50) {
            *error = QStringLiteral("bad central header");
            return false;
        }
        // These are the central header's fixed offsets: the method, the size (stored and original
        // sizes agree when the method is 0), then the name, extra and comment lengths, then the
        // local header's offset. The name follows the 46 fixed bytes.
        const int method = u16(at + 10);
        const quint32 size = u32(at + 24);
        const int nameLength = u16(at + 28);
        const int extraLength = u16(at + 30);
        const int commentLength = u16(at + 32);
        const quint32 local = u32(at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // Only method 0 is accepted, and the recorded offset must land on a local header's
        // signature, so a compressed entry is reported by name instead of being returned as raw
        // bytes.
        if (method != 0 || u32(local) != 0x04034b50) {
            *error = QStringLiteral("entry %1 not stored").arg(name);
            return false;
        }
        // The data follow the local header's 30 fixed bytes plus its own name and extra lengths,
        // which may differ from the central header's. For example, a local header at 0 with a
        // 12-byte name and no extra puts the data at 42.
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        // QMap keeps one value per name and sorts its keys, so callers compare against
        // alphabetical name lists. A repeated name keeps the later entry's data.
        entries->insert(name, zip.mid(data, size));
        // Skips this header's fixed part and its three variable fields to reach the next central
        // header.
        at += 46 + nameLength + extraLength + commentLength;
    }
    return true;
}

} // namespace

// Each test writes inputs into a fresh temporary tree, runs the built generator through Run and
// checks its exit code and merged output. It then checks either the archive or, for refusals, that
// the earlier published file is untouched.
class TestPublishGenerator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, so each one starts from an empty directory
    // tree.
    void init();
    void writesArchive();
    // Each _data slot fills the table its test function reads with QFETCH, and the test then runs
    // once per row, after init.
    void refusesBadInput_data();
    void refusesBadInput();
    void refusesConfigurationNamedLikeAnEntry_data();
    void refusesConfigurationNamedLikeAnEntry();
    void acceptsNamesAtTheLimits();
    void refusesUnreadableInput_data();
    void refusesUnreadableInput();
    void usage();
    void fullDiskKeepsTheEarlierFile();
    void builtInPictures();
    void playerDecodesTitle_data();
    void playerDecodesTitle();

private:
    QString Write(const QString& name, const QByteArray& data);
    // Runs the generator; returns its exit code (-1 when it did not run
    // normally) and its output.
    // With fileSizeLimit >= 0 the generator runs as on a disk with that many
    // bytes of room per file.
    int Run(const QStringList& arguments, QString* output, qint64 fileSizeLimit = -1);
    // Writes the configuration tools/Demo.vdnrc (output proj/published/Demo.zkv)
    // with the given "[FileList]" lines and returns its path.
    QString WriteConfig(const QString& fileList);
    // "tovix --list" of a published file: its output lines, empty on failure.
    QStringList List(const QString& published);

    // Replaced in every init; the previous QTemporaryDir removes its directory when destroyed, so
    // no file carries over between tests.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestPublishGenerator::init()
{
    // Both binaries are looked up under the build tree given by QAZVEL_BINARY_DIR, and a missing
    // one fails the test with the build target to make.
    QVERIFY2(QFile::exists(QStringLiteral(QAZVEL_BINARY_DIR "/bin/tools/vdnrc")),
             "the generator is built with the project (target vdnrc)");
    QVERIFY2(QFile::exists(QStringLiteral(QAZVEL_BINARY_DIR "/bin/tovix")),
             "the player is built with the project (target tovix)");
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    // tools holds the configuration and script and is the generator's working directory. proj/img
    // and other give two distinct source files of the same base name a.png.
    QVERIFY(QDir(m_Dir->path()).mkpath("tools"));
    QVERIFY(QDir(m_Dir->path()).mkpath("proj/img"));
    QVERIFY(QDir(m_Dir->path()).mkpath("other"));
}

QString TestPublishGenerator::Write(const QString& name, const QByteArray& data)
{
    // Parent directories are not created, so a name must lie under a directory made in init or by
    // the test. WriteOnly truncates, so a second Write replaces earlier content. An open failure
    // is ignored and the path is returned all the same.
    const QString path = m_Dir->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return path;
}

int TestPublishGenerator::Run(const QStringList& arguments, QString* output,
                              qint64 fileSizeLimit)
{
    QProcess process;
    // The limit is applied in the child between fork and exec, so it binds only the generator.
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
    // process, which Run would report as -1.
    if (fileSizeLimit >= 0) {
        process.setChildProcessModifier([fileSizeLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit {};
            // The hard limit is read back and kept; only the soft limit is lowered.
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.setProgram(QStringLiteral(QAZVEL_BINARY_DIR "/bin/tools/vdnrc"));
    process.setArguments(arguments);
    process.setWorkingDirectory(m_Dir->filePath("tools"));
    // The environment comes from the editor's own CPublishCommands::GeneratorEnvironment, applied
    // to the system's with an empty second argument, so the generator runs under the editor's
    // conditions.
    process.setProcessEnvironment(CPublishCommands::GeneratorEnvironment(
        QProcessEnvironment::systemEnvironment(), QString()));
    // Merging stderr into stdout puts the generator's "vdnrc: error:" lines into the same text the
    // tests search.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // After 60 seconds the generator is killed and -1 is returned, with output left as the caller
    // had it. That fails both the tests expecting 0 and those expecting a positive code.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    *output = QString::fromLocal8Bit(process.readAll());
    // A crash also yields -1, so refusal tests, which demand a code above 0, can tell an orderly
    // refusal from a crash.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void TestPublishGenerator::writesArchive()
{
    // The script sets the title the player lists and asks for a menu page pointing at
    // data/menu1.png, which the file list below supplies.
    const QByteArray script = "$OPTIONS_TITLE=\"Demo\"\ngenerate_options()\n$MENU_LINKTO_FILE[1]=\"data/menu1.png\"\ngenerate_menu()";
    Write("tools/zkvconfig.xq", script);
    const QString menu = Write("proj/img/menu1.png", QByteArray("\x89PNG menu", 9));
    const QString back = Write("proj/img/back.png", "back");
    const QString text = Write("tools/text1.txt", "Please wait\nLoading");
    const QString boot = Write("proj/boot.png", "boot");
    const QString outDir = m_Dir->filePath("proj/published");
    // The arguments fill %1 to %6 in one pass: output directory, boot picture, the tools/ prefix
    // that together with zkv.xq names the script, then back, menu and text. menu1.png is listed
    // twice with the same target, which must be accepted.
    const QByteArray config = QStringLiteral(
        "[Configuration]\n"
        "outputfilename = \"Demo.zkv\"\n"
        "outputdirectory = \"%1\"\n"
        "boot = \"%2\"\n\n"
        "[Script]\n"
        "script = \"%3zkv.xq\" , \"Demo.xqs\"\n"
        "viewsource = TRUE\ndisableboot = TRUE\ndisablecontextmenu = FALSE\n\n"
        "[FileList]\n"
        "source = \"%4\" , \"data/back.png\"\n"
        "source = \"%5\" , \"data/menu1.png\"\n"
        "source = \"%5\" , \"data/menu1.png\"\n"
        "source = \"%6\" , \"data/text1.txt\"")
                                 .arg(outDir, boot, m_Dir->filePath("tools/"), back, menu, text)
                                 .toUtf8();
    const QString configPath = Write("tools/Demo.vdnrc", config);

    QString output;
    QCOMPARE(Run({"-v", "'" + configPath + "'"}, &output), 0);
    const QString published = outDir + "/Demo.zkv";
    // The success line must appear as a line of its own and, by the next check, as the very last
    // line of the output.
    QVERIFY2(output.split('\n').contains("File Generated : " + published), qPrintable(output));
    QVERIFY2(output.endsWith("File Generated : " + published + "\n"), qPrintable(output));

    QMap<QString, QByteArray> entries;
    QString error;
    QVERIFY2(ReadStoredZip(published, &entries, &error), qPrintable(error));
    // The expected names are in QMap's sorted order: the configuration under its own file name,
    // the boot picture under boot/, each listed target once, and the script as zkvconfig.xq.
    QCOMPARE(entries.keys(), (QStringList{"Demo.vdnrc", "boot/boot.png", "data/back.png",
                                          "data/menu1.png", "data/text1.txt", "zkvconfig.xq"}));
    QCOMPARE(entries.value("zkvconfig.xq"), script);
    QCOMPARE(entries.value("Demo.vdnrc"), config);
    // The explicit length 9 keeps the comparison to exactly the bytes written above.
    QCOMPARE(entries.value("data/menu1.png"), QByteArray("\x89PNG menu", 9));
    QCOMPARE(entries.value("data/text1.txt"), QByteArray("Please wait\nLoading"));
    QCOMPARE(entries.value("boot/boot.png"), QByteArray("boot"));

    // Our player reads it back: title, pages and files.
    QProcess player;
    // --list prints one line per item, with the title first and the menu page second.
    player.start(QStringLiteral(QAZVEL_BINARY_DIR "/bin/tovix"), {"--list", published});
    QVERIFY(player.waitForFinished(60000));
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    QCOMPARE(player.exitCode(), 0);
    const QStringList listed = QString::fromLocal8Bit(player.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(listed.mid(0, 2), (QStringList{"title: Demo", "page: menu MENU"}));
    // The number after a file's name is its size in bytes: the menu picture holds 1 + 3 + 1 + 4 =
    // 9 bytes.
    QVERIFY(listed.contains("file: data/menu1.png 9"));
    QVERIFY(listed.contains("file: zkvconfig.xq " + QString::number(script.size())));
}

void TestPublishGenerator::refusesBadInput_data()
{
    // Each row gives the [FileList] lines, whether a script is written, and a part of the expected
    // error. A %1 in either stands for the temporary directory.
    QTest::addColumn<QString>("fileList");
    QTest::addColumn<bool>("withScript");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << "source = \"%1/proj/img/gone.png\" , \"data/gone.png\"" << true
                                  << "missing file: %1/proj/img/gone.png";
    // With no script beside the configuration and an empty file list, the error only has to name
    // zkvconfig.xq.
    QTest::newRow("missing script") << QString() << false << "zkvconfig.xq";
    // Targets must stay relative and inside the archive: a climb out with .. and an absolute path
    // get the same message.
    QTest::newRow("target leaving the archive")
        << "source = \"%1/proj/img/a.png\" , \"../../a.png\"" << true << "not a relative name";
    QTest::newRow("absolute target") << "source = \"%1/proj/img/a.png\" , \"/etc/a.png\"" << true
                                     << "not a relative name";
    // Two different sources for one target are refused, unlike the same source listed twice in
    // writesArchive.
    QTest::newRow("two files, one target")
        << "source = \"%1/proj/img/a.png\" , \"data/a.png\"\nsource = \"%1/other/a.png\" , \"data/a.png\""
        << true << "would both be stored as data/a.png";
    QTest::newRow("one value only") << "source = \"%1/proj/img/a.png\"" << true << "needs two values";
    // <PM>3dText is known and passes, while the error for <PM>Sky also lists every known name.
    QTest::newRow("unknown built-in picture")
        << "source = \"<PM>3dText\" , \"data/<PM>3dText\"\nsource = \"<PM>Sky\" , \"data/<PM>Sky\"" << true
        << "<PM>Sky is not a built-in picture (known: <PM>None, <PM>3dText, <PM>3dScene, <PM>3dImage)";
    QTest::newRow("a built-in picture and a file, one target")
        << "source = \"<PM>3dText\" , \"data/a.png\"\nsource = \"%1/proj/img/a.png\" , \"data/a.png\"" << true
        << "would both be stored as data/a.png";
    QTest::newRow("a file in the place of the script")
        << "source = \"%1/proj/img/a.png\" , \"zkvconfig.xq\"" << true << "that entry holds the script";
    QTest::newRow("a file in the place of the configuration")
        << "source = \"%1/proj/img/a.png\" , \"Demo.vdnrc\"" << true << "that entry holds the configuration";
    QTest::newRow("a file in the place of the built-in pictures' record")
        << "source = \"<PM>None\" , \"data/<PM>None\"\nsource = \"%1/proj/img/a.png\" , \"builtins.lst\"" << true
        << "cannot be stored as builtins.lst";

    // Names the zip format cannot hold (its length fields have 16 bits) and
    // names far beyond any presentation's: 4 096 bytes of UTF-8 at most, so
    // 2 052 characters may already be too many. The first file-list line is
    // line 6.
    const QString tooLong = QStringLiteral("line 6: \"source\" holds a name longer than 4096 bytes");
    // "data/" plus 65 531 letters makes 65 536 bytes, one more than a 16-bit length field holds.
    QTest::newRow("target of 65 536 bytes")
        << "source = \"%1/proj/img/a.png\" , \"data/" + QString(65531, 'x') + "\"" << true << tooLong;
    QTest::newRow("target of 1 MiB")
        << "source = \"%1/proj/img/a.png\" , \"data/" + QString(1024 * 1024, 'x') + "\"" << true << tooLong;
    // Each é takes 2 bytes in UTF-8: 5 + 2045 × 2 + 2 = 4 097 bytes, in 5 + 2045 + 2 = 2 052
    // characters.
    QTest::newRow("target of 4 097 bytes in 2 052 characters")
        << "source = \"%1/proj/img/a.png\" , \"data/" + QString(2045, QChar(0xE9)) + "ab\"" << true << tooLong;

    // A NUL would cut the name where the archive and the file system take it
    // (QStringLiteral keeps it); other control characters have no place in
    // a name either, in any section. Later sections replace earlier values.
    QTest::newRow("NUL inside two targets")
        << QStringLiteral("source = \"%1/proj/img/a.png\" , \"data/pic\0one\"\n"
                          "source = \"%1/other/a.png\" , \"data/pic\0two\"")
        << true << "line 6: \"source\" holds the control character U+0000";
    QTest::newRow("NUL after the script's name")
        << QStringLiteral("source = \"%1/proj/img/a.png\" , \"zkvconfig.xq\0\"") << true
        << "line 6: \"source\" holds the control character U+0000";
    QTest::newRow("NUL in the output file name")
        << QStringLiteral("[Configuration]\noutputfilename = \"a\0b.zkv\"") << true
        << "line 7: \"outputfilename\" holds the control character U+0000";
    QTest::newRow("U+0001 in a target")
        << "source = \"%1/proj/img/a.png\" , \"data/a\x01.png\"" << true
        << "line 6: \"source\" holds the control character U+0001";
    // A tab counts as a control character too, even trailing a source path.
    QTest::newRow("tab in a listed file's path")
        << "source = \"%1/proj/img/a.png\t\" , \"data/a.png\"" << true
        << "line 6: \"source\" holds the control character U+0009";
    QTest::newRow("carriage return inside the output directory")
        << "[Configuration]\noutputdirectory = \"%1/proj/pub\rlished\"" << true
        << "line 7: \"outputdirectory\" holds the control character U+000D";
    // U+0085 lies in the C1 control range, so control characters beyond ASCII are refused as well.
    QTest::newRow("U+0085 in the boot file")
        << "[Configuration]\nboot = \"%1/proj/img/a.png" + QString(QChar(0x85)) + "\"" << true
        << "line 7: \"boot\" holds the control character U+0085";
    QTest::newRow("DEL in a script")
        << "[Script]\nscript = \"%1/tools/zkv\x7f.xq\" , \"Demo.xqs\"" << true
        << "line 7: \"script\" holds the control character U+007F";

    // libarchive composes a letter and its accent into one character when
    // it converts a name through a UTF-8 locale (the player's, and the
    // generator's when run by hand): these two are read back as one name.
    QTest::newRow("two files, one target once composed")
        << "source = \"%1/proj/img/a.png\" , \"data/" + QString(QChar(0xE9)) + ".png\"\n"
               "source = \"%1/other/a.png\" , \"data/e" + QString(QChar(0x301)) + ".png\""
        << true << "would both be stored as data/";
}

void TestPublishGenerator::refusesBadInput()
{
    QFETCH(QString, fileList);
    QFETCH(bool, withScript);
    QFETCH(QString, message);

    // Rows without a script leave tools/zkvconfig.xq absent, since each test starts from an empty
    // tree.
    if (withScript)
        Write("tools/zkvconfig.xq", "generate_options()");
    // a.png exists in two directories with different contents, so two sources of the same base
    // name are distinct files.
    Write("proj/img/a.png", "a");
    Write("other/a.png", "other a");
    // A published file of an earlier run stays as it was.
    QVERIFY(QDir(m_Dir->path()).mkpath("proj/published"));
    const QString published = Write("proj/published/Demo.zkv", "earlier");
    const QString configPath = Write(
        "tools/Demo.vdnrc",
        QStringLiteral("[Configuration]\noutputfilename = \"Demo.zkv\"\noutputdirectory = \"%1/proj/published\"\n\n[FileList]\n")
                .arg(m_Dir->path()).toUtf8()
            + fileList.arg(m_Dir->path()).toUtf8());

    QString output;
    const int code = Run({"-v", "'" + configPath + "'"}, &output);
    // A positive code separates a refusal from success (0) and from a crash or timeout (-1).
    QVERIFY2(code > 0, qPrintable(output));
    // message.arg fills the temporary directory into rows that name a path; rows without %1 stay
    // unchanged.
    QVERIFY2(output.contains(message.arg(m_Dir->path())), qPrintable(output));
    QVERIFY2(output.contains("vdnrc: error: "), qPrintable(output));
    QVERIFY(!output.contains("File Generated :"));
    QFile file(published);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The published file of the earlier run must still hold exactly its old bytes.
    QCOMPARE(file.readAll(), QByteArray("earlier"));
}

// The generator stores its configuration under the configuration's own
// file name, beside entries of fixed names: a configuration named like one
// of them would give the published file two entries of that name.
void TestPublishGenerator::refusesConfigurationNamedLikeAnEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileList");
    QTest::addColumn<QString>("message");
    QTest::newRow("the script") << "zkvconfig.xq" << "source = \"%1/proj/img/a.png\" , \"data/a.png\""
                                << "the configuration file cannot be named zkvconfig.xq";
    QTest::newRow("the built-in pictures' record")
        << "builtins.lst" << "source = \"<PM>None\" , \"data/<PM>None\""
        << "the configuration file cannot be named builtins.lst";
}

void TestPublishGenerator::refusesConfigurationNamedLikeAnEntry()
{
    QFETCH(QString, name);
    QFETCH(QString, fileList);
    QFETCH(QString, message);

    Write("tools/zkvconfig.xq", "generate_options()");
    Write("proj/img/a.png", "a");
    QVERIFY(QDir(m_Dir->path()).mkpath("proj/published"));
    const QString published = Write("proj/published/Demo.zkv", "earlier");
    // The configuration is renamed onto the name under test. For the script row that is the script
    // just written, so the file is removed first, because QFile::rename does not overwrite.
    const QString configPath = m_Dir->filePath("tools/" + name);
    QFile::remove(configPath);
    QVERIFY(QFile::rename(WriteConfig(fileList), configPath));

    QString output;
    const int code = Run({"-v", "'" + configPath + "'"}, &output);
    QVERIFY2(code > 0, qPrintable(output));
    // The error must carry the exact refusal for that configuration name.
    QVERIFY2(output.contains("vdnrc: error: " + message), qPrintable(output));
    QVERIFY(!output.contains("File Generated :"));
    QFile file(published);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier"));
}

// A target of 4 096 bytes of UTF-8 is stored whole, and a configuration
// written with CRLF line ends is read as ever: the line end is no control
// character inside a value.
void TestPublishGenerator::acceptsNamesAtTheLimits()
{
    Write("tools/zkvconfig.xq", "generate_options()");
    Write("proj/img/a.png", "a");
    // 5 bytes of data/, 2045 two-byte é and one a give 5 + 4090 + 1 = 4096 bytes, exactly the
    // limit.
    const QString target = "data/" + QString(2045, QChar(0xE9)) + "a";
    QCOMPARE(target.toUtf8().size(), 4096);
    const QString configPath = WriteConfig("source = \"%1/proj/img/a.png\" , \"" + target + "\"\n");
    QFile config(configPath);
    QVERIFY(config.open(QIODevice::ReadOnly));
    // Every line end becomes CRLF, including the one after the source line, and the result is
    // written back over configPath.
    const QByteArray crlf = config.readAll().replace("\n", "\r\n");
    config.close();
    Write("tools/Demo.vdnrc", crlf);

    QString output;
    // Run without -v here, unlike most tests.
    QCOMPARE(Run({"'" + configPath + "'"}, &output), 0);
    const QString published = m_Dir->filePath("proj/published/Demo.zkv");
    QVERIFY2(output.contains("File Generated : " + published), qPrintable(output));
    QMap<QString, QByteArray> entries;
    QString error;
    QVERIFY2(ReadStoredZip(published, &entries, &error), qPrintable(error));
    // The long name must come back whole as a key.
    QCOMPARE(entries.keys(), (QStringList{"Demo.vdnrc", target, "zkvconfig.xq"}));
    QCOMPARE(entries.value(target), QByteArray("a"));
    // The configuration is stored as given, CR bytes included.
    QCOMPARE(entries.value("Demo.vdnrc"), crlf);
    // The player must also open an archive holding the 4096-byte name.
    QVERIFY(!List(published).isEmpty());
}

void TestPublishGenerator::refusesUnreadableInput_data()
{
    // Which file is no regular file: the configuration, the script beside
    // it or a listed file; and what it is instead.
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // Three files by three kinds give nine rows, all expecting the same message.
    for (const char* which : {"configuration", "script", "listed file"}) {
        for (const char* kind : {"pipe", "directory", "device"})
            QTest::addRow("%s is a %s", which, kind) << which << kind << "not a regular file";
    }
    // 64 MiB are read at most of either (sparse files here); a listed file
    // of any size is copied in pieces.
    QTest::newRow("configuration is huge") << "configuration" << "huge" << "too large";
    QTest::newRow("script is huge") << "script" << "huge" << "too large";
}

// A pipe would block the generator until a writer comes, a device such as
// /dev/zero never ends and a huge configuration or script would be held
// whole: each is refused at once, by name, and nothing is generated.
void TestPublishGenerator::refusesUnreadableInput()
{
    QFETCH(QString, which);
    QFETCH(QString, kind);
    QFETCH(QString, message);

    Write("tools/zkvconfig.xq", "generate_options()");
    QVERIFY(QDir(m_Dir->path()).mkpath("proj/published"));
    const QString published = Write("proj/published/Demo.zkv", "earlier");
    // The file list always names proj/img/odd. The listed-file rows make that path odd, and the
    // script rows give it regular content.
    QString configPath = WriteConfig("source = \"%1/proj/img/odd\" , \"data/odd\"");
    // This picks the path to replace: a separate configuration Odd.vdnrc, the script beside
    // Demo.vdnrc, or the listed file.
    const QString odd = which == "configuration" ? m_Dir->filePath("tools/Odd.vdnrc")
                        : which == "script"      ? m_Dir->filePath("tools/zkvconfig.xq")
                                                 : m_Dir->filePath("proj/img/odd");
    // For the configuration rows the generator is pointed at Odd.vdnrc, while Demo.vdnrc stays an
    // ordinary configuration.
    if (which == "configuration")
        configPath = odd;
    else if (which == "script")
        Write("proj/img/odd", "odd");
    // Any file already at the path is removed first, since mkfifo, mkpath over a file and
    // QFile::link would not replace it.
    QFile::remove(odd);
    if (kind == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(odd).constData(), 0600), 0);
    else if (kind == "directory")
        QVERIFY(QDir().mkpath(odd));
    else if (kind == "device")
        QVERIFY(QFile::link("/dev/zero", odd));
    else if (which == "configuration")
        QVERIFY(QFile::copy(WriteConfig(QString()), odd) && QFile::resize(odd, 65 * 1024 * 1024));
    else
        QVERIFY(QFile(Write("tools/zkvconfig.xq", "generate_options()\n")).resize(65 * 1024 * 1024));

    QString output;
    const int code = Run({"-v", "'" + configPath + "'"}, &output);
    // The code is printed with the output, so a crash (-1) can be told apart from an unexpected
    // success.
    QVERIFY2(code > 0, qPrintable(QString::number(code) + ": " + output));
    QVERIFY2(output.contains("vdnrc: error: "), qPrintable(output));
    // The error has to name the offending path itself.
    QVERIFY2(output.contains(odd), qPrintable(output));
    QVERIFY2(output.contains(message), qPrintable(output));
    QVERIFY(!output.contains("File Generated :"));
    QFile file(published);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier"));
}

void TestPublishGenerator::usage()
{
    QString output;
    // With no arguments, the generator prints its usage and fails.
    QVERIFY(Run({}, &output) > 0);
    QVERIFY(output.contains("usage: vdnrc"));
    // A configuration that does not exist must be refused and named; this second run overwrites
    // output.
    QVERIFY(Run({"-v", "'" + m_Dir->filePath("tools/none.vdnrc") + "'"}, &output) > 0);
    QVERIFY2(output.contains("none.vdnrc"), qPrintable(output));
}

// Published once, then again without room for the new file: the second run
// fails, says why, never reports a generated file and leaves the first
// file byte for byte.
void TestPublishGenerator::fullDiskKeepsTheEarlierFile()
{
    // About 2 000 bytes of script and 3 000 of picture push the archive past 5 000 bytes, far
    // above the 1 KiB the second run may write.
    Write("tools/zkvconfig.xq", QByteArray("$OPTIONS_TITLE=\"Demo\"\ngenerate_options()\n")
                                    + QByteArray(2000, '#'));
    const QString picture = Write("proj/img/a.png", QByteArray(3000, 'p'));
    const QString outDir = m_Dir->filePath("proj/published");
    const QString configPath = Write(
        "tools/Demo.vdnrc",
        QStringLiteral("[Configuration]\noutputfilename = \"Demo.zkv\"\noutputdirectory = \"%1\"\n\n"
                       "[Script]\nscript = \"%2zkv.xq\" , \"Demo.xqs\"\n\n"
                       "[FileList]\nsource = \"%3\" , \"data/a.png\"")
            .arg(outDir, m_Dir->filePath("tools/"), picture)
            .toUtf8());
    const QString published = outDir + "/Demo.zkv";

    QString output;
    QCOMPARE(Run({"-v", "'" + configPath + "'"}, &output), 0);
    QVERIFY2(output.contains("File Generated : " + published), qPrintable(output));
    QFile file(published);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    // This confirms the first archive is larger than anything the second run can write.
    QVERIFY(first.size() > 5000);

    // The second run's archive changes (another picture) and finds 1 KiB.
    Write("proj/img/a.png", QByteArray(3000, 'q'));
    // 1024 is the per-file byte limit, so any write past 1 KiB fails.
    const int code = Run({"-v", "'" + configPath + "'"}, &output, 1024);
    QVERIFY2(code > 0, qPrintable(output));
    QVERIFY2(output.contains("vdnrc: error: "), qPrintable(output));
    // Which file and the system's reason.
    QVERIFY2(output.contains(published), qPrintable(output));
    QVERIFY2(output.contains("File too large"), qPrintable(output));
    QVERIFY(!output.contains("File Generated :"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The published file is reopened and compared whole. Since the second picture differs ('q' for
    // 'p'), a partial overwrite would show.
    QCOMPARE(file.readAll(), first);
    // Hidden files are listed too, so nothing from the failed run, hidden or not, may remain
    // beside Demo.zkv.
    QCOMPARE(QDir(outDir).entryList(QDir::Files | QDir::Hidden), QStringList{"Demo.zkv"});
}

QString TestPublishGenerator::WriteConfig(const QString& fileList)
{
    return Write("tools/Demo.vdnrc",
                 QStringLiteral("[Configuration]\noutputfilename = \"Demo.zkv\"\n"
                                "outputdirectory = \"%1/proj/published\"\n\n[FileList]\n%2")
                     .arg(m_Dir->path(), fileList.arg(m_Dir->path()))
                     .toUtf8());
}

QStringList TestPublishGenerator::List(const QString& published)
{
    QProcess player;
    player.start(QStringLiteral(QAZVEL_BINARY_DIR "/bin/tovix"), {"--list", published});
    // A timeout, crash or non-zero exit all give an empty list, which callers treat as failure.
    if (!player.waitForFinished(60000) || player.exitStatus() != QProcess::NormalExit
        || player.exitCode() != 0)
        return {};
    // Only standard output is read, and empty lines are dropped.
    return QString::fromLocal8Bit(player.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

void TestPublishGenerator::builtInPictures()
{
    // The editor lists built-in pictures like files (a preview page's
    // "<PM>None", a video's view effect); the same one may be listed twice.
    Write("tools/zkvconfig.xq", "$PREVIEW_PICTURE_FILE=\"data/<PM>None\"\ngenerate_preview()");
    Write("proj/img/a.png", "a");
    // <PM>None appears twice with the same target, and a.png is the only real file.
    const QString configPath = WriteConfig(
        "source = \"<PM>None\" , \"data/<PM>None\"\n"
        "source = \"%1/proj/img/a.png\" , \"data/a.png\"\n"
        "source = \"<PM>3dText\" , \"data/<PM>3dText\"\n"
        "source = \"<PM>None\" , \"data/<PM>None\"");

    QString output;
    QCOMPARE(Run({"'" + configPath + "'"}, &output), 0);
    const QString published = m_Dir->filePath("proj/published/Demo.zkv");
    QVERIFY2(output.contains("File Generated : " + published), qPrintable(output));
    // Four sources minus the file a.png and the repeated <PM>None leave 2 distinct built-ins.
    QVERIFY2(output.contains("2 built-in picture(s) recorded"), qPrintable(output));

    QMap<QString, QByteArray> entries;
    QString error;
    QVERIFY2(ReadStoredZip(published, &entries, &error), qPrintable(error));
    // Built-ins get no entry of their own under data/; they are recorded in builtins.lst.
    QCOMPARE(entries.keys(), (QStringList{"Demo.vdnrc", "builtins.lst", "data/a.png", "zkvconfig.xq"}));
    // There is one builtin line per distinct picture, in the order first listed, each ending in a
    // newline.
    QCOMPARE(entries.value("builtins.lst"),
             QByteArray("builtin = \"<PM>None\" , \"data/<PM>None\"\n"
                        "builtin = \"<PM>3dText\" , \"data/<PM>3dText\"\n"));

    const QStringList listed = List(published);
    // The player reports a built-in as target then picture name, and a file as name then size.
    QVERIFY(listed.contains("builtin: data/<PM>None <PM>None"));
    QVERIFY(listed.contains("builtin: data/<PM>3dText <PM>3dText"));
    QVERIFY(listed.contains("file: data/a.png 1"));
}

void TestPublishGenerator::playerDecodesTitle_data()
{
    // The title as the editor writes it into the script, and as shown.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("title");
    // Each row gives the script's expression for $OPTIONS_TITLE and the title that --list must
    // print.
    QTest::newRow("plain") << "\"Demo\"" << "Demo";
    // chr(13) is shown as a space, so "Two"+chr(13)+"lines" prints Two lines.
    QTest::newRow("line break") << "\"Two\"+chr(13)+\"lines\"" << "Two lines";
    QTest::newRow("quotes") << "\"Say \"+chr(34)+\"hi\"+chr(34)+\"\"" << "Say \"hi\"";
    QTest::newRow("both") << "\"\"+chr(34)+\"A\"+chr(34)+\"\"+chr(13)+\"B\"" << "\"A\" B";
    // A title whose text is a code itself: the quotes around it are codes.
    QTest::newRow("the text of a code")
        << "\"\"+chr(34)+\"+chr(13)+\"+chr(34)+\"\"" << "\"+chr(13)+\"";
    // An empty literal gives the line "title: " with nothing after it.
    QTest::newRow("empty") << "\"\"" << "";
}

void TestPublishGenerator::playerDecodesTitle()
{
    QFETCH(QString, value);
    QFETCH(QString, title);
    // The value is pasted into the script unchanged, as the editor writes it.
    Write("tools/zkvconfig.xq", ("$OPTIONS_TITLE=" + value + "\ngenerate_options()").toUtf8());
    QString output;
    // An empty file list yields an archive of only the configuration and the script.
    QCOMPARE(Run({"'" + WriteConfig(QString()) + "'"}, &output), 0);
    const QStringList listed = List(m_Dir->filePath("proj/published/Demo.zkv"));
    // value(0) gives an empty string when the player fails, so the comparison fails instead of
    // indexing past the end.
    QCOMPARE(listed.value(0), "title: " + title);
}

// Runs the tests with a QCoreApplication, which is enough for QProcess and QTemporaryDir.
QTEST_GUILESS_MAIN(TestPublishGenerator)
#include "tst_publishgenerator.moc"
