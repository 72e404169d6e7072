// Our player (bin/tovix and its window) given published files received from
// others: damaged, hostile or merely odd archives, built here byte by byte.
#include "CPlayerWindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

quint32 Crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A raw deflate stream that unpacks to count zero bytes (count = 1 + 258 k):
// one fixed-code block of a literal zero and k copies of 258 bytes at
// distance 1, 13 bits each.
QByteArray DeflatedZeros(qint64 count)
{
    QByteArray out;
    quint32 bits = 0;
    int used = 0;
    auto put = [&](quint32 value, int length, bool huffman) {
        for (int i = 0; i < length; ++i) {
            const int shift = huffman ? length - 1 - i : i;
            bits |= ((value >> shift) & 1u) << used;
            if (++used == 8) {
                out.append(static_cast<char>(bits));
                bits = 0;
                used = 0;
            }
        }
    };
    put(1, 1, false);      // last block
    put(1, 2, false);      // fixed codes
    put(0x30, 8, true);    // literal 0
    for (qint64 k = (count - 1) / 258; k > 0; --k) {
        put(0xC5, 8, true); // length 258
        put(0, 5, true);    // distance 1
    }
    put(0, 7, true);       // end of block
    if (used > 0)
        out.append(static_cast<char>(bits));
    return out;
}

struct SZipEntry
{
    QByteArray m_Name;
    QByteArray m_Data;          // as stored
    bool m_Deflated = false;    // m_Data is a raw deflate stream
    qint64 m_Size = -1;         // recorded size; -1: m_Data's
    bool m_Utf8 = true;         // the name is flagged as UTF-8
};

// A zip archive with a central directory, its entries as given (sizes and
// checksums as recorded, true or not).
QByteArray Zip(const QList<SZipEntry>& entries)
{
    QByteArray zip;
    QByteArray directory;
    auto u16 = [](QByteArray& to, quint16 value) {
        const quint16 little = qToLittleEndian(value);
        to.append(reinterpret_cast<const char*>(&little), 2);
    };
    auto u32 = [](QByteArray& to, quint32 value) {
        const quint32 little = qToLittleEndian(value);
        to.append(reinterpret_cast<const char*>(&little), 4);
    };
    for (const SZipEntry& entry : entries) {
        const quint32 offset = static_cast<quint32>(zip.size());
        const quint16 flags = entry.m_Utf8 ? 0x0800 : 0;
        const quint16 method = entry.m_Deflated ? 8 : 0;
        const quint32 crc = entry.m_Deflated ? 0 : Crc32(entry.m_Data);
        const quint32 size = static_cast<quint32>(entry.m_Size >= 0 ? entry.m_Size : entry.m_Data.size());
        u32(zip, 0x04034b50);
        u16(zip, 20);
        u16(zip, flags);
        u16(zip, method);
        u32(zip, 0x00210000); // 1980-01-01 00:00
        u32(zip, crc);
        u32(zip, static_cast<quint32>(entry.m_Data.size()));
        u32(zip, size);
        u16(zip, static_cast<quint16>(entry.m_Name.size()));
        u16(zip, 0);
        zip += entry.m_Name + entry.m_Data;

        u32(directory, 0x02014b50);
        u16(directory, 0x031E);
        u16(directory, 20);
        u16(directory, flags);
        u16(directory, method);
        u32(directory, 0x00210000);
        u32(directory, crc);
        u32(directory, static_cast<quint32>(entry.m_Data.size()));
        u32(directory, size);
        u16(directory, static_cast<quint16>(entry.m_Name.size()));
        u16(directory, 0);
        u16(directory, 0);
        u16(directory, 0);
        u16(directory, 0);
        u32(directory, 0100644u << 16);
        u32(directory, offset);
        directory += entry.m_Name;
    }
    const quint32 at = static_cast<quint32>(zip.size());
    zip += directory;
    u32(zip, 0x06054b50);
    u16(zip, 0);
    u16(zip, 0);
    u16(zip, static_cast<quint16>(entries.size()));
    u16(zip, static_cast<quint16>(entries.size()));
    u32(zip, static_cast<quint32>(directory.size()));
    u32(zip, at);
    u16(zip, 0);
    return zip;
}

// data in a gzip wrapper (deflated by zlib through qCompress).
QByteArray Gzip(const QByteArray& data)
{
    const QByteArray zlib = qCompress(data, 9);
    // qCompress: 4 bytes of length, the zlib header (2), deflate, Adler-32 (4).
    QByteArray gzip("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    gzip += zlib.mid(6, zlib.size() - 10);
    quint32 crc = qToLittleEndian(Crc32(data));
    quint32 size = qToLittleEndian(static_cast<quint32>(data.size()));
    gzip.append(reinterpret_cast<const char*>(&crc), 4);
    gzip.append(reinterpret_cast<const char*>(&size), 4);
    return gzip;
}

SZipEntry Script(const QByteArray& text)
{
    return {"zkvconfig.xq", text};
}

const QByteArray DemoScript = "$OPTIONS_TITLE=\"Demo\"\ngenerate_options()\n"
                              "$MENU_LINKTO_FILE[1]=\"data/a.png\"\ngenerate_menu()\n";

// Runs "tovix --list path" with its output discarded and returns its peak
// resident memory in KiB; -1 when it did not end with status 0 in time.
long PeakMemoryOfListing(const QString& path)
{
    QByteArray program(QAZVEL_BINARY_DIR "/bin/tovix");
    QByteArray option("--list");
    QByteArray file = QFile::encodeName(path);
    char* arguments[] = {program.data(), option.data(), file.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage {};
    QDeadlineTimer deadline(120000);
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (deadline.hasExpired()) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            return -1;
        }
        QThread::msleep(20);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

struct SListing
{
    int m_Code = -1; // -1: hung or crashed
    QStringList m_Lines;
    QString m_Error;
};

} // namespace

class TestPlayer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void refusesWhatItCannotRead_data();
    void refusesWhatItCannotRead();
    void showsNamesAsText_data();
    void showsNamesAsText();
    void capsWhatItLists();
    void showsTitleAsText_data();
    void showsTitleAsText();
    void listingThatCannotBeWrittenFails();
    void longScriptsStayWithinMemory();

private:
    QString Write(const QString& name, const QByteArray& data);
    // "tovix --list path", run in an empty directory of its own.
    SListing List(const QString& path);

    std::unique_ptr<QTemporaryDir> m_Dir;
};

void TestPlayer::init()
{
    QVERIFY2(QFile::exists(QStringLiteral(QAZVEL_BINARY_DIR "/bin/tovix")),
             "the player is built with the project (target tovix)");
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    QVERIFY(QDir(m_Dir->path()).mkpath("run"));
}

QString TestPlayer::Write(const QString& name, const QByteArray& data)
{
    const QString path = m_Dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

SListing TestPlayer::List(const QString& path)
{
    SListing listing;
    QProcess player;
    player.setWorkingDirectory(m_Dir->filePath("run"));
    player.start(QStringLiteral(QAZVEL_BINARY_DIR "/bin/tovix"), {"--list", path});
    if (!player.waitForFinished(60000)) {
        player.kill();
        player.waitForFinished(5000);
        return listing;
    }
    listing.m_Lines = QString::fromUtf8(player.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    listing.m_Error = QString::fromUtf8(player.readAllStandardError());
    if (player.exitStatus() == QProcess::NormalExit)
        listing.m_Code = player.exitCode();
    return listing;
}

void TestPlayer::refusesWhatItCannotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // part of the message

    QTest::newRow("pipe") << "pipe" << "not a regular file";
    QTest::newRow("device") << "device" << "not a regular file";
    QTest::newRow("directory") << "directory" << "not a regular file";
    QTest::newRow("missing") << "missing" << "No such file";
    QTest::newRow("empty file") << "empty" << "";
    QTest::newRow("not a zip") << "text" << "";
    QTest::newRow("cut short") << "truncated" << "";
    QTest::newRow("a zip in gzip") << "gzip" << "";
    QTest::newRow("no script") << "no script" << "holds no presentation script";
    QTest::newRow("two scripts") << "two scripts" << "holds zkvconfig.xq twice";
    QTest::newRow("script recorded huge") << "script recorded huge" << "larger than";
    QTest::newRow("script unpacking to 256 MiB") << "script bomb" << "its zkvconfig.xq is larger than";
    QTest::newRow("built-ins unpacking to 256 MiB") << "built-ins bomb" << "its builtins.lst is larger than";
}

// Said plainly, at once, in both the listing (status 1, the reason on
// standard error, nothing listed) and the window.
void TestPlayer::refusesWhatItCannotRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    const QByteArray demo = Zip({Script(DemoScript), {"data/a.png", QByteArray(5000, 'a')}});
    // An entry recorded as 100 bytes that unpacks to 256 MiB.
    auto bomb = [](const QByteArray& name) { return SZipEntry {name, DeflatedZeros(256 * 1024 * 1024), true, 100}; };
    QString path = m_Dir->filePath("Demo.zkv");
    if (kind == "pipe") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "device") {
        path = "/dev/zero";
    } else if (kind == "directory") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "empty") {
        Write("Demo.zkv", QByteArray());
    } else if (kind == "text") {
        Write("Demo.zkv", DemoScript);
    } else if (kind == "truncated") {
        Write("Demo.zkv", demo.left(demo.size() * 2 / 3));
    } else if (kind == "gzip") {
        Write("Demo.zkv", Gzip(demo));
    } else if (kind == "no script") {
        Write("Demo.zkv", Zip({{"data/a.png", "a"}}));
    } else if (kind == "two scripts") {
        Write("Demo.zkv", Zip({Script(DemoScript), Script("$OPTIONS_TITLE=\"Other\"\n")}));
    } else if (kind == "script recorded huge") {
        SZipEntry script = Script(DemoScript);
        script.m_Size = 0xFFFFFFF0;
        Write("Demo.zkv", Zip({script}));
    } else if (kind == "script bomb") {
        Write("Demo.zkv", Zip({bomb("zkvconfig.xq")}));
    } else if (kind == "built-ins bomb") {
        Write("Demo.zkv", Zip({Script(DemoScript), bomb("builtins.lst")}));
    } else {
        QVERIFY(kind == "missing");
    }

    const SListing listing = List(path);
    QCOMPARE(listing.m_Code, 1);
    QCOMPARE(listing.m_Lines, QStringList());
    QVERIFY2(listing.m_Error.startsWith("tovix: "), qPrintable(listing.m_Error));
    QVERIFY2(listing.m_Error.contains(path), qPrintable(listing.m_Error));
    QVERIFY2(listing.m_Error.contains(reason), qPrintable(listing.m_Error));

    CPlayerWindow window;
    QVERIFY(!window.Load(path));
    const auto* status = window.findChild<QLabel*>("Status");
    QVERIFY2(status->text().contains(path) && status->text().contains(reason), qPrintable(status->text()));
    QCOMPARE(window.findChild<QLabel*>("Title")->text(), "Cannot show the presentation");
    QCOMPARE(window.findChild<QListWidget*>("Files")->count(), 0);
    QCOMPARE(window.windowTitle(), CPlayerWindow::BaseTitle());
}

void TestPlayer::showsNamesAsText_data()
{
    // An entry name as stored (bytes, flagged as UTF-8 or not) and as listed.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("shown");

    QTest::newRow("leaving the archive") << QByteArray("../../etc/passwd") << true << "../../etc/passwd";
    QTest::newRow("absolute") << QByteArray("/etc/passwd") << true << "/etc/passwd";
    QTest::newRow("markup") << QByteArray("<b>bold</b>") << true << "<b>bold</b>";
    QTest::newRow("non-ASCII") << QByteArray("caf\xc3\xa9.png") << true << QString::fromUtf8("caf\xc3\xa9.png");
    QTest::newRow("line break faking a listing line")
        << QByteArray("a\nfile: evil.png 1") << true << "a\\x0Afile: evil.png 1";
    QTest::newRow("carriage return and tab") << QByteArray("a\rb\tc") << true << "a\\x0Db\\x09c";
    QTest::newRow("terminal escape") << QByteArray("\x1b[2Jred") << true << "\\x1B[2Jred";
    QTest::newRow("direction override")
        << QByteArray("a\xe2\x80\xaegnp.exe") << true << "a\\u202Egnp.exe";
    // libarchive keeps no name it cannot convert: one replacement character
    // stands for it.
    QTest::newRow("invalid UTF-8") << QByteArray("a\xff\xfe" "b") << true << QString(QChar(0xFFFD));
    QTest::newRow("invalid UTF-8, not flagged") << QByteArray("a\xff" "b") << false
                                                << QString::fromUtf8("a\xef\xbf\xbd" "b");
    QTest::newRow("very long") << QByteArray(5000, 'n') << true << QString(1000, 'n') + QChar(0x2026);
}

// Entry names are only shown: whatever they hold, they read as one line of
// text, and nothing is written anywhere.
void TestPlayer::showsNamesAsText()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, utf8);
    QFETCH(QString, shown);

    SZipEntry odd {name, "x"};
    odd.m_Utf8 = utf8;
    const QString path = Write("Demo.zkv", Zip({Script(DemoScript), odd}));

    const SListing listing = List(path);
    QCOMPARE(listing.m_Code, 0);
    QCOMPARE(listing.m_Lines,
             (QStringList{"title: Demo", "page: menu MENU",
                          "file: zkvconfig.xq " + QString::number(DemoScript.size()),
                          "file: " + shown + " 1"}));
    QCOMPARE(QDir(m_Dir->filePath("run")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());

    CPlayerWindow window;
    QVERIFY(window.Load(path));
    const auto* files = window.findChild<QListWidget*>("Files");
    QCOMPARE(files->count(), 2);
    QVERIFY2(files->item(1)->text().startsWith(shown + "  ("), qPrintable(files->item(1)->text()));
}

// Thousands of entries, pages and built-in pictures: the first ones are
// listed, the rest counted.
void TestPlayer::capsWhatItLists()
{
    const int listed = 10000;
    QByteArray script = "$OPTIONS_TITLE=\"Many\"\n";
    for (int i = 0; i < listed + 200; ++i)
        script += "$P" + QByteArray::number(i) + "_X=\"1\"\ngenerate_text()\n";
    QByteArray builtIns;
    for (int i = 0; i < listed + 300; ++i)
        builtIns += "builtin = \"<PM>None\" , \"data/<PM>None" + QByteArray::number(i) + "\"\n";
    QList<SZipEntry> entries {Script(script), {"builtins.lst", builtIns}};
    for (int i = 0; i < listed + 500; ++i)
        entries.append({"data/" + QByteArray::number(i), QByteArray()});
    const QString path = Write("Many.zkv", Zip(entries));

    const SListing listing = List(path);
    QCOMPARE(listing.m_Code, 0);
    auto count = [&](const QString& start) {
        return std::count_if(listing.m_Lines.cbegin(), listing.m_Lines.cend(),
                             [&](const QString& line) { return line.startsWith(start); });
    };
    QCOMPARE(count("page: "), listed);
    QCOMPARE(count("file: "), listed);
    QCOMPARE(count("builtin: "), listed);
    QVERIFY(listing.m_Lines.contains("page: text P0"));
    QVERIFY(listing.m_Lines.contains("pages not listed: 200"));
    QVERIFY(listing.m_Lines.contains("files not listed: 502"));
    QVERIFY(listing.m_Lines.contains("builtins not listed: 300"));

    CPlayerWindow window;
    QVERIFY(window.Load(path));
    const auto* pages = window.findChild<QListWidget*>("Pages");
    QCOMPARE(pages->count(), listed + 1);
    QVERIFY2(pages->item(listed)->text().contains("200 more"), qPrintable(pages->item(listed)->text()));
    const auto* files = window.findChild<QListWidget*>("Files");
    QCOMPARE(files->count(), 2 * listed + 2);
    QVERIFY2(files->item(listed)->text().contains("502 more"), qPrintable(files->item(listed)->text()));
}

void TestPlayer::showsTitleAsText_data()
{
    // The title's value in the script, and the title shown.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("megabytes long") << QByteArray(4 * 1024 * 1024, 'T') << QString(1000, 'T') + QChar(0x2026);
    // %TALL% is a picture 2000 pixels high.
    QTest::newRow("rich text naming a picture")
        << QByteArray("<img src=\"%TALL%\" height=\"2000\"><h1>Big</h1>")
        << "<img src=\"%TALL%\" height=\"2000\"><h1>Big</h1>";
    QTest::newRow("control characters") << QByteArray("A\tB\x1b" "C") << "A\\x09B\\x1BC";
    // "[*]" in a window title is where Qt marks unsaved changes.
    QTest::newRow("window title placeholder") << QByteArray("A [*] B [*][*]") << "A [*] B [*][*]";
}

// The title is shown as the characters it holds: never taken for markup
// (which would load the pictures it names), never longer than the cap.
void TestPlayer::showsTitleAsText()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, shown);

    QImage picture(10, 2000, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString tall = m_Dir->filePath("tall.png");
    QVERIFY(picture.save(tall));
    value.replace("%TALL%", tall.toUtf8());
    shown.replace("%TALL%", tall);

    const QString path = Write("Demo.zkv", Zip({Script("$OPTIONS_TITLE=\"" + value + "\"\ngenerate_options()\n")}));
    const SListing listing = List(path);
    QCOMPARE(listing.m_Code, 0);
    QCOMPARE(listing.m_Lines.value(0), "title: " + shown);

    CPlayerWindow window;
    QVERIFY(window.Load(path));
    const auto* title = window.findChild<QLabel*>("Title");
    QCOMPARE(title->text(), shown);
    // The title the window system shows.
    QVERIFY(window.winId());
    const QString windowTitle = window.windowHandle()->title();
    QVERIFY2(windowTitle.startsWith(shown + " - "), qPrintable(windowTitle.left(2000)));
    // As plain text the line is a few lines high at most.
    window.resize(480, 480);
    QVERIFY2(title->sizeHint().height() < 1000, qPrintable(QString::number(title->sizeHint().height())));
}

// The listing sent to a file on a full disk (here: a file size limit) is
// not reported as done.
void TestPlayer::listingThatCannotBeWrittenFails()
{
    const QString path = Write("Demo.zkv", Zip({Script(DemoScript), {"data/a.png", "a"}}));
    const QString listing = m_Dir->filePath("listing.txt");
    QProcess player;
    player.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    player.setStandardOutputFile(listing);
    player.start(QStringLiteral(QAZVEL_BINARY_DIR "/bin/tovix"), {"--list", path});
    QVERIFY(player.waitForFinished(60000));
    QCOMPARE(player.exitStatus(), QProcess::NormalExit);
    const QString error = QString::fromUtf8(player.readAllStandardError());
    QCOMPARE(player.exitCode(), 1);
    QVERIFY2(error.startsWith("tovix: ") && error.contains("File too large"), qPrintable(error));
}

// A script of millions of lines (4 Mi pages, 52 MiB) is read line by line in
// place: the player needs a few times the script's size, not the gigabytes
// a string for every line took.
void TestPlayer::longScriptsStayWithinMemory()
{
    const QByteArray script = "$OPTIONS_TITLE=\"Long\"\n" + QByteArray("generate_x()\n").repeated(4 * 1024 * 1024);
    const QString path = Write("Long.zkv", Zip({Script(script)}));
    const long peak = PeakMemoryOfListing(path);
    QVERIFY(peak > 0);
    QVERIFY2(peak < 800 * 1024, qPrintable(QStringLiteral("%1 MiB").arg(peak / 1024)));
}

QTEST_MAIN(TestPlayer)
#include "tst_player.moc"
