// The name filters shared by the editor's file dialogs: the text of a
// filter, the all-files entry, and the suffixes the video and picture
// filters offer.

#include "base/FileFilters.h"

#include <QImageReader>
#include <QSet>
#include <QtTest>

class TestFileFilters : public QObject
{
    Q_OBJECT

private slots:
    void filterTexts_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("one filter gets the all-files entry")
            << QStringList{NameFilter("Videos", {"mp4", "avi"})}
            << QStringList{"Videos (*.mp4 *.avi)", "Every file (*)"};
        QTest::newRow("a filter without suffixes")
            << QStringList{NameFilter("None", {})} << QStringList{"None ()", "Every file (*)"};
        QTest::newRow("no filters") << QStringList{} << QStringList{"Every file (*)"};
        QTest::newRow("an all-files entry is not repeated")
            << QStringList{AllFilesFilter("Alle Dateien")} << QStringList{"Alle Dateien (*)"};
        QTest::newRow("one that ends the list is kept at its place")
            << QStringList{"Projects (*.zkp)", "All files (*)"}
            << QStringList{"Projects (*.zkp)", "All files (*)"};
        // "*.*" misses files without a dot: it is not an all-files entry.
        QTest::newRow("*.* is not all files")
            << QStringList{"All files (*.*)"} << QStringList{"All files (*.*)", "Every file (*)"};
    }

    void filterTexts()
    {
        QFETCH(QStringList, filters);
        QFETCH(QStringList, expected);
        QCOMPARE(WithAllFiles(filters, "Every file"), expected);
    }

    void videoSuffixes()
    {
        const QStringList suffixes = VideoFileSuffixes();
        QCOMPARE(QSet<QString>(suffixes.begin(), suffixes.end()).size(), suffixes.size());
        // The containers authors mostly have, and the MPEG files of old projects.
        for (const char* wanted :
             {"mp4", "m4v", "mov", "mkv", "webm", "mpg", "mpeg", "mpe", "vob", "ts", "avi"})
            QVERIFY2(suffixes.contains(QLatin1String(wanted)), wanted);
        for (const QString& suffix : suffixes)
            QCOMPARE(suffix, suffix.toLower());
    }

    // Exactly what Qt's image plugins read here, so no filter hides a picture
    // the canvas could show and none offers one it cannot.
    void imageSuffixes()
    {
        const QStringList suffixes = ImageFileSuffixes();
        QSet<QString> readable;
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            readable << QString::fromLatin1(format).toLower();
        QVERIFY(readable.contains("png"));
        QVERIFY(readable.contains("jpeg"));
        readable << QStringLiteral("jpe");
        QCOMPARE(QSet<QString>(suffixes.begin(), suffixes.end()), readable);
        QCOMPARE(QSet<QString>(suffixes.begin(), suffixes.end()).size(), suffixes.size());

        // The familiar ones lead, the rest follow in alphabetical order.
        QStringList familiar;
        for (const char* suffix : {"png", "jpg", "jpeg", "jpe", "bmp", "gif"})
            if (readable.contains(QLatin1String(suffix)))
                familiar << QLatin1String(suffix);
        QCOMPARE(suffixes.mid(0, familiar.size()), familiar);
        QStringList others = suffixes.mid(familiar.size());
        QStringList sorted = others;
        sorted.sort();
        QCOMPARE(others, sorted);
    }

    // ".jpe" is offered although no plugin names it: the reader must know
    // such a file by its content.
    void jpeSuffixLoads()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = dir.filePath("photo.jpe");
        QVERIFY(picture.save(path, "JPEG"));
        const QImage loaded(path);
        QCOMPARE(loaded.size(), QSize(8, 6));
    }
};

QTEST_MAIN(TestFileFilters)
#include "tst_filefilters.moc"
