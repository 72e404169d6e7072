// Every container the video file filters offer is one the player opens: a
// short clip of each kind, written by the ffmpeg tool, opens, shows its
// first picture and knows its duration (chapters are marked against it).

#include "../support/FfmpegTool.h"
#include "base/FileFilters.h"
#include "media/CVideoPlayer.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The ffmpeg output options that write a clip of the suffix: a codec the
// container takes and, where the suffix does not name a muxer, the format.
QStringList OutputOptions(const QString& suffix)
{
    static const QHash<QString, QStringList> options{
        {"mp4", {"-c:v", "libx264"}},
        {"m4v", {"-c:v", "mpeg4"}},
        {"mov", {"-c:v", "libx264"}},
        {"mkv", {"-c:v", "libx264"}},
        {"webm", {"-c:v", "libvpx"}},
        {"mpg", {"-c:v", "mpeg2video", "-f", "mpeg"}},
        {"mpeg", {"-c:v", "mpeg1video", "-f", "mpeg"}},
        {"mpe", {"-c:v", "mpeg2video", "-f", "mpeg"}},
        {"vob", {"-c:v", "mpeg2video", "-f", "vob"}},
        {"ts", {"-c:v", "mpeg2video", "-f", "mpegts"}},
        {"m2ts", {"-c:v", "libx264", "-f", "mpegts"}},
        {"mts", {"-c:v", "libx264", "-f", "mpegts"}},
        {"avi", {"-c:v", "mpeg4"}},
        {"wmv", {"-c:v", "wmv2", "-f", "asf"}},
        {"asf", {"-c:v", "wmv2", "-f", "asf"}},
        {"flv", {"-c:v", "flv"}},
        {"ogv", {"-c:v", "libtheora", "-f", "ogg"}},
        {"3gp", {"-c:v", "mpeg4"}},
    };
    return options.value(suffix);
}

} // namespace

class TestVideoContainers : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_Dir;

    bool Ffmpeg(const QStringList& arguments) { return RunFfmpeg(m_Dir.path(), arguments); }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("the ffmpeg command-line tool is needed to make the test media");
        QVERIFY(m_Dir.isValid());
    }

    void opens_data()
    {
        QTest::addColumn<QString>("suffix");
        for (const QString& suffix : VideoFileSuffixes())
            QTest::newRow(qPrintable(suffix)) << suffix;
    }

    void opens()
    {
        QFETCH(QString, suffix);
        const QStringList options = OutputOptions(suffix);
        QVERIFY2(!options.isEmpty(), "no way to write such a clip");
        // Upper case as cameras write them: the name does not choose the reader.
        const QString name = QStringLiteral("CLIP.") + suffix.toUpper();
        QVERIFY(Ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc=s=176x144:r=25:d=1", "-g", "5",
                                   "-pix_fmt", "yuv420p"}
                       + options + QStringList{name}));

        CVideoPlayer player;
        QVERIFY(player.Open(m_Dir.filePath(name), true));
        QVERIFY(player.GetImage());
        QCOMPARE(player.GetImage()->size(), QSize(176, 144));
        QVERIFY(player.GetDuration() > 0.5);
    }
};

QTEST_MAIN(TestVideoContainers)
#include "tst_videocontainers.moc"
