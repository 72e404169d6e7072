// The checked file access every reader and writer shares: only regular files
// are read, reads are capped, and a write that does not reach the disk whole
// (a full disk, here a file size limit) fails and leaves the old file.

#include "base/FileAccess.h"
#include "base/ImageFile.h"

#include "../support/FileFaults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads a whole file for comparisons; when it cannot be opened it returns the marker "<missing>",
// so a lost file never matches expected content, not even an empty one.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// True only when the file opens and every byte is written; Make turns a false result into an empty
// path, which the tests check before going on.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestFileAccess : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readWholeFile_data();
    void readWholeFile();
    void writeOnAFullDisk_data();
    void writeOnAFullDisk();
    void writeRefusals();
    void commitChecksWhatTheCallerWrote();
    void append();
    void loadImageFile_data();
    void loadImageFile();

private:
    // Creates what kind names at name inside the test directory and returns
    // its path: "file" (with bytes), "missing", "directory", "pipe",
    // "device" (/dev/zero itself).
    QString Make(const QString& kind, const QString& name, const QByteArray& bytes = {});
    // Held by pointer so init can replace it; the replaced directory and its files go with it,
    // since QTemporaryDir removes itself on destruction by default.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

// Qt calls init before every test function and again before every data row, so each row starts in
// a fresh, empty directory.
void TestFileAccess::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

// An empty return means the thing could not be made. "missing" returns a path that is never
// created, and "device" ignores both name and bytes.
QString TestFileAccess::Make(const QString& kind, const QString& name, const QByteArray& bytes)
{
    const QString path = m_Dir->filePath(name);
    if (kind == "file")
        return WriteBytes(path, bytes) ? path : QString();
    if (kind == "directory")
        return QDir().mkpath(path) ? path : QString();
    if (kind == "pipe")
        return MakeFifo(path) ? path : QString();
    if (kind == "device")
        return QStringLiteral("/dev/zero");
    return path; // missing
}

void TestFileAccess::readWholeFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("reason");

    // The length 9 is given so the array keeps the bytes after the embedded zero; the row checks
    // that a read returns binary content whole.
    QTest::newRow("regular file") << "file" << QByteArray("<a>\0b</a>", 9) << qint64(100) << true
                                  << QString();
    QTest::newRow("empty file") << "file" << QByteArray() << qint64(100) << true << QString();
    // Together with the next row this pins the cap as inclusive: 10 bytes under a cap of 10 are
    // read, 11 are refused.
    QTest::newRow("exactly the cap") << "file" << QByteArray(10, 'x') << qint64(10) << true
                                     << QString();
    QTest::newRow("one byte over the cap")
        << "file" << QByteArray(11, 'x') << qint64(10) << false << "too large";
    QTest::newRow("missing") << "missing" << QByteArray() << qint64(100) << false
                             << "does not exist";
    QTest::newRow("directory") << "directory" << QByteArray() << qint64(100) << false
                               << "not a regular file";
    QTest::newRow("named pipe") << "pipe" << QByteArray() << qint64(100) << false
                                << "not a regular file";
    // Would never end, whatever the cap.
    QTest::newRow("device") << "device" << QByteArray() << qint64(1) << false
                            << "not a regular file";
}

void TestFileAccess::readWholeFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, cap);
    QFETCH(bool, read);
    QFETCH(QString, reason);

    const QString path = Make(kind, "input", bytes);
    QVERIFY(!path.isEmpty());
    // Only the pipe row watches the real path; the other rows watch a name that is never created,
    // so the check below can only fail where a pipe exists.
    CPipeWatch watch(kind == "pipe" ? path : m_Dir->filePath("no-pipe"));
    // Preset so a refused read can be seen to leave the output untouched, as the else branch
    // checks.
    QByteArray got("untouched");
    QString why;
    QCOMPARE(ReadWholeFile(path, cap, &got, &why), read);
    QVERIFY2(!watch.Opened(), "a pipe was opened and waited on");
    if (read) {
        QCOMPARE(got, bytes);
        QVERIFY(IsReadableRegularFile(path));
    } else {
        QCOMPARE(got, QByteArray("untouched"));
        QVERIFY2(why.contains(reason), qPrintable(why));
    }
}

void TestFileAccess::writeOnAFullDisk_data()
{
    // size is the number of bytes written, limit the file size limit in bytes that CFileSizeLimit
    // puts on the write.
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    // Below QSaveFile's 16 KiB buffer everything is written only when the
    // buffer is flushed; above it the last block is.
    QTest::newRow("small file, nothing fits") << 2000 << 0;
    QTest::newRow("small file, part fits") << 2000 << 1024;
    // 40000 bytes pass as two full 16384-byte blocks (32768 bytes, under the 36000 limit) and a
    // last block of 7232 bytes that crosses it.
    QTest::newRow("large file, last block does not fit") << 40000 << 36000;
}

void TestFileAccess::writeOnAFullDisk()
{
    QFETCH(int, size);
    QFETCH(int, limit);
    // The target already holds known text, so the test can prove a failed write leaves it as it
    // was.
    const QString path = Make("file", "out.txt", "the earlier file");
    QByteArray bytes(size, 'n');
    QString reason;
    {
        // The braces end the limit before the old text is read back and the same write is repeated
        // with room.
        CFileSizeLimit full(static_cast<rlim_t>(limit));
        QVERIFY(!WriteWholeFile(path, bytes, &reason));
    }
    QVERIFY(!reason.isEmpty());
    QCOMPARE(ReadBytes(path), QByteArray("the earlier file"));
    // No temporary file is left behind.
    QCOMPARE(QDir(m_Dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});

    // With room again the same write goes through.
    QVERIFY(WriteWholeFile(path, bytes, &reason));
    QCOMPARE(ReadBytes(path), bytes);
}

void TestFileAccess::writeRefusals()
{
    QString reason;
    const QString blocker = Make("file", "blocker", "a file");
    // Three targets that cannot be written: a path below a regular file, a directory, and an empty
    // name; none may touch the blocker.
    QVERIFY(!WriteWholeFile(blocker + "/inside.txt", "x", &reason));
    QVERIFY(!reason.isEmpty());
    QVERIFY(!WriteWholeFile(m_Dir->path(), "x", &reason)); // a directory
    QVERIFY(!WriteWholeFile(QString(), "x", &reason));
    QCOMPARE(ReadBytes(blocker), QByteArray("a file"));
}

// Writers that stream into a save file of their own (the generator's
// archive) use the check for the commit only.
void TestFileAccess::commitChecksWhatTheCallerWrote()
{
    const QString path = Make("file", "archive.zkv", "earlier archive");
    QString reason;
    {
        // 512 bytes of room against eight writes of 256 bytes (2048 bytes): all stay in
        // QSaveFile's buffer, so only the commit can notice the shortage.
        CFileSizeLimit full(512);
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Buffered: each write reports success.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(file.write(QByteArray(256, 'a')), qint64(256));
        QVERIFY(!CommitSaveFile(file, &reason));
    }
    QVERIFY(!reason.isEmpty());
    QCOMPARE(ReadBytes(path), QByteArray("earlier archive"));

    // The limit has ended here, so a fresh save file for the same path commits and replaces the
    // archive.
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("new archive");
    QVERIFY(CommitSaveFile(file, &reason));
    QCOMPARE(ReadBytes(path), QByteArray("new archive"));
}

void TestFileAccess::append()
{
    const QString log = m_Dir->filePath("batch.log");
    QString reason;
    // The log does not exist before the first call: AppendToFile creates it, and the second call
    // adds after the first line.
    QVERIFY(AppendToFile(log, "one\n", &reason));
    QVERIFY(AppendToFile(log, "two\n", &reason));
    QCOMPARE(ReadBytes(log), QByteArray("one\ntwo\n"));
    {
        // The log already holds 8 bytes; the 15-byte line would take it past the 10-byte limit.
        CFileSizeLimit full(10);
        QVERIFY(!AppendToFile(log, "three and more\n", &reason));
    }
    QVERIFY(!reason.isEmpty());
    // Only the start is compared: the earlier lines must survive whatever the refused append left
    // after them.
    QVERIFY(ReadBytes(log).startsWith("one\ntwo\n"));

    // A pipe would wait for a reader; a directory cannot take lines.
    const QString pipe = Make("pipe", "pipe.log");
    QVERIFY(!pipe.isEmpty());
    // The 5-second bound catches an append that blocks while opening the pipe and waits for a
    // reader.
    QElapsedTimer timer;
    timer.start();
    // Cleared so the check below reads only this call's reason.
    reason.clear();
    QVERIFY(!AppendToFile(pipe, "x", &reason));
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(reason.contains("not a regular file"));
    QVERIFY(!AppendToFile(Make("directory", "dir.log"), "x", &reason));
}

void TestFileAccess::loadImageFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("loads");
    QTest::newRow("picture") << "picture" << true;
    QTest::newRow("not a picture") << "file" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("named pipe") << "pipe" << false;
    QTest::newRow("device") << "device" << false;
}

void TestFileAccess::loadImageFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, loads);
    QString path;
    if (kind == "picture") {
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        path = m_Dir->filePath("picture.png");
        QVERIFY(picture.save(path));
    } else {
        // For "file" the text goes under a .png name, so only the content can make the load fail.
        path = Make(kind, "picture.png", "not a picture");
    }
    CPipeWatch watch(kind == "pipe" ? path : m_Dir->filePath("no-pipe"));
    const QImage image = LoadImageFile(path);
    QVERIFY2(!watch.Opened(), "a pipe was opened and waited on");
    QCOMPARE(image.isNull(), !loads);
    if (loads)
        QCOMPARE(image.size(), QSize(7, 5));
}

QTEST_MAIN(TestFileAccess)
#include "tst_fileaccess.moc"
