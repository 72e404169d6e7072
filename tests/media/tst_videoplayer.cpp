#include "../support/FfmpegTool.h"
#include "media/CMediaWorker.h"
#include "media/CVideoPlayer.h"
#include "media/CVideoSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <limits>

#include <memory>

namespace {

// A grab or an open that fails must say so at once. This bound only tells
// "at once" from waiting for the grab time-out; it is no speed goal.
constexpr qint64 AnswerBoundMs = 2000;
static_assert(AnswerBoundMs < CVideoPlayer::GrabTimeoutMs);

constexpr int ClipFrames = 100;
constexpr double ClipRate = 25.0;

// The numbered clips show their frame number in binary as 12 stripes of
// 8 pixels (white = 1, least significant bit on the left) across the top 16
// rows; the bottom 16 rows are white.
const char NumberedFilter[] =
        "color=c=black:s=96x32:r=25:d=4,format=gray,"
        "geq=lum='if(lt(Y\\,16)\\,if(bitand(N\\,pow(2\\,floor(X/8)))\\,235\\,16)\\,235)',"
        "format=yuv420p";
// The same numbering over a moving test picture of a realistic size: MPEG
// program streams put several tiny pictures into one packet, and FFmpeg's
// parser misdates pictures after a seek in such streams.
const char LargeNumberedFilter[] =
        "testsrc2=s=320x240:r=25:d=4,format=gray,"
        "geq=lum='if(lt(Y\\,16)*lt(X\\,96)\\,if(bitand(N\\,pow(2\\,floor(X/8)))\\,235\\,16)\\,lum(X\\,Y))',"
        "format=yuv420p";

int frameNumber(const QImage &image)
{
    if (image.width() < 96 || image.height() < 16)
        return -1;
    int number = 0;
    for (int bit = 0; bit < 12; ++bit) {
        if (qGray(image.pixel(bit * 8 + 4, 8)) > 128)
            number |= 1 << bit;
    }
    return number;
}

// The frame shown at t on a 25 fps clip of 100 frames.
int expectedFrame(double t)
{
    return qBound(0, int(std::floor(t * ClipRate + 1e-9)), ClipFrames - 1);
}

} // namespace

class TestVideoPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void closedPlayer();
    void stateTable();
    void failedOpen_data();
    void failedOpen();
    void failedOpenClosesPrevious();
    void fileWithoutVideo();
    void truncatedPlayableFile();
    void secondsToUnits_data();
    void secondsToUnits();
    void seekUnits();
    void volumeTable_data();
    void volumeTable();
    void volumeClamping();
    void exactFrames_data();
    void exactFrames();
    void steppedFrame();
    void rowOrderOfGrabbedFrame();
    void rowOrderOfBottomUpBuffer();
    void abandonedGrabCannotWriteLater();
    void playbackInWindow();
    void videoWindowGoesFirst();
    void playbackRestsAtEnd();
    void damagedFilesAnswerAtOnce_data();
    void damagedFilesAnswerAtOnce();
    void framesUpToTheCut_data();
    void framesUpToTheCut();

private:
    QString clip(const QString &name) const { return m_dir.filePath(name); }
    bool ffmpeg(const QStringList &arguments);
    // How many video frames the ffmpeg tools decode from the clip; -1 when unknown.
    int framesDecodedByFfprobe(const QString &name);

    QTemporaryDir m_dir;
};

bool TestVideoPlayer::ffmpeg(const QStringList &arguments)
{
    return RunFfmpeg(m_dir.path(), arguments);
}

int TestVideoPlayer::framesDecodedByFfprobe(const QString &name)
{
    QProcess process;
    process.setProgram(QStringLiteral("ffprobe"));
    process.setArguments({"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                          "stream=nb_read_frames", "-of", "csv=p=0", clip(name)});
    process.start();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    bool ok = false;
    const int frames = process.readAllStandardOutput().trimmed().toInt(&ok);
    return ok ? frames : -1;
}

void TestVideoPlayer::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("the ffmpeg command-line tool is needed to make the test media");
    QVERIFY(m_dir.isValid());

    // Three B-frames between references, the middle one a reference itself.
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", NumberedFilter, "-c:v", "libx264", "-g", "25", "-bf", "3",
                    "-x264-params", "b-adapt=0:b-pyramid=normal", "-crf", "12", "numbered.mp4"}));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", LargeNumberedFilter, "-c:v", "mpeg2video", "-g", "12", "-bf", "2",
                    "-q:v", "2", "-f", "mpeg", "numbered.mpg"}));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=3", "-f", "lavfi", "-i",
                    "sine=f=440:d=3", "-c:v", "libx264", "-g", "50", "-c:a", "aac", "-shortest", "av.mp4"}));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=3", "-c:v", "libx264", "-g", "50",
                    "-movflags", "+faststart", "faststart.mp4"}));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "sine=f=440:d=1", "-c:a", "aac", "audio.m4a"}));

    const auto writeFile = [this](const QString &name, const QByteArray &data) {
        QFile file(clip(name));
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
    const auto readFile = [this](const QString &name) {
        QFile file(clip(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    QByteArray noise(20000, '\0');
    QRandomGenerator generator(42);
    for (char &c : noise)
        c = char(generator.bounded(256));
    QVERIFY(writeFile("noise.mp4", noise));
    QVERIFY(writeFile("notes.txt", "This is not a video.\n"));
    QVERIFY(writeFile("empty.mp4", QByteArray()));
    const QByteArray av = readFile("av.mp4");
    QVERIFY(writeFile("truncated.mp4", av.left(av.size() / 2)));
    const QByteArray fast = readFile("faststart.mp4");
    QVERIFY(writeFile("truncated-faststart.mp4", fast.left(fast.size() / 2)));
    QImage picture(96, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(clip("picture.mp4"), "PNG"));

    // Damaged and unusual clips. The numbered pictures of a realistic size
    // with B-frames (H.264) or without (MPEG-4 part 2), the index in front,
    // so that damage behind it leaves the file readable.
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", LargeNumberedFilter, "-c:v", "libx264", "-g", "25", "-bf", "3",
                    "-movflags", "+faststart", "indexed.mp4"}));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", LargeNumberedFilter, "-c:v", "mpeg4", "-g", "25", "-q:v", "3",
                    "indexed.avi"}));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", NumberedFilter, "-frames:v", "1", "-c:v", "libx264",
                    "one-frame.mp4"}));
    // A raw H.264 stream carries no times at all.
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", NumberedFilter, "-c:v", "libx264", "-g", "25", "-f", "h264",
                    "no-times.h264"}));
    // Two transport streams one after the other: the times start again.
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", NumberedFilter, "-c:v", "mpeg2video", "-g", "12", "-f", "mpegts",
                    "part.ts"}));
    // A video stream without a single frame, beside sound or alone.
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "sine=f=440:d=2", "-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=2",
                    "-map", "0:a", "-map", "1:v", "-c:a", "aac", "-c:v", "libx264", "-frames:v", "0",
                    "no-frames-av.mkv"}));
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=2", "-c:v", "libx264", "-frames:v", "0",
                    "no-frames.mkv"}));
    // Times so late that they do not fit in 100-nanosecond units, while the
    // times since the start do.
    QVERIFY(ffmpeg({"-f", "lavfi", "-i", NumberedFilter, "-c:v", "libx264", "-g", "25", "-output_ts_offset",
                    "922337203684", "late.mkv"}));
    const QByteArray part = readFile("part.ts");
    QVERIFY(writeFile("times-start-again.ts", part + part));

    for (const char *name : {"indexed.mp4", "indexed.avi", "numbered.mpg"}) {
        const QByteArray data = readFile(name);
        QVERIFY(!data.isEmpty());
        // An eighth of the file from its middle on: noise, or zeros.
        QByteArray noisy = data;
        QByteArray zeroed = data;
        for (qsizetype i = data.size() / 2; i < data.size() / 2 + data.size() / 8; ++i) {
            noisy[i] = char(generator.bounded(256));
            zeroed[i] = '\0';
        }
        QVERIFY(writeFile(QStringLiteral("noise-") + name, noisy));
        QVERIFY(writeFile(QStringLiteral("zeros-") + name, zeroed));
    }
    const QByteArray indexed = readFile("indexed.mp4");
    const qsizetype media = indexed.indexOf("mdat") + 4;
    QVERIFY(media > 4);
    for (int percent : {30, 50, 70, 90}) {
        QVERIFY(writeFile(QStringLiteral("cut%1.mp4").arg(percent),
                          indexed.left(media + (indexed.size() - media) * percent / 100)));
    }
    QVERIFY(writeFile("index-only.mp4", indexed.left(media)));
    // A codec nobody decodes, and H.264 data labelled as another codec.
    QVERIFY(writeFile("unknown-codec.mp4", QByteArray(indexed).replace("avc1", "zzzz")));
    QVERIFY(writeFile("wrong-codec.mp4", QByteArray(indexed).replace("avc1", "mp4v")));
    QVERIFY(writeFile("unknown-codec-av.mp4", QByteArray(av).replace("avc1", "zzzz")));

    QVERIFY(writeFile("list.ffconcat", "ffconcat version 1.0\nfile numbered.mp4\n"));
    QVERIFY(writeFile("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4.0,\nnumbered.mpg\n"
                                   "#EXT-X-ENDLIST\n"));
}

void TestVideoPlayer::closedPlayer()
{
    CVideoPlayer player;
    QVERIFY(!player.IsOpen());
    QVERIFY(!player.IsPlaying());
    QVERIFY(player.IsHalted());
    QVERIFY(!player.GetImage());
    QVERIFY(player.GetFileName().isEmpty());
    QCOMPARE(player.GetVolume(), 0);
    QCOMPARE(player.GetPosition(), 0.0);
    QCOMPARE(player.GetDuration(), 0.0);
    QCOMPARE(player.GetFrameRate(), 30.0);
    QVERIFY(!player.Close());
    QVERIFY(!player.Step(1));
    QVERIFY(!player.TogglePlay(1));
    QVERIFY(!player.IsPlaying());
    QWidget window;
    QVERIFY(!player.SetVideoWindow(&window, 0, 0, 10, 10));
    const uchar pixels[4] = {1, 2, 3, 4};
    QVERIFY(!player.GrabFrameToImage(pixels, 1, 1, 32));
    player.Seek(1.0f);
    QVERIFY(!player.GetImage());
}

void TestVideoPlayer::stateTable()
{
    enum Action { Open, TogglePlay, TogglePause, SeekTo, Step, Close };
    struct Row
    {
        Action action;
        bool open;
        bool playing;
        bool halted;
    };
    const Row rows[] = {
        {Open, true, false, true},          // stopped after open
        {TogglePlay, true, true, false},    // running
        {TogglePause, true, false, true},   // paused
        {TogglePause, true, true, false},   // running again
        {SeekTo, true, true, false},        // a seek while running keeps running
        {TogglePlay, true, false, true},    // stopped
        {TogglePause, true, true, false},   // pause toggles a stopped player into running
        {TogglePause, true, false, true},
        {SeekTo, true, false, true},        // a seek while paused grabs and ends stopped
        {TogglePlay, true, true, false},
        {Step, true, false, true},          // a step halts
        {Close, false, false, true},
        {TogglePlay, false, false, true},   // nothing happens while closed
    };

    CVideoPlayer player;
    int index = 0;
    for (const Row &row : rows) {
        switch (row.action) {
        case Open:
            QVERIFY(player.Open(clip("av.mp4"), true));
            break;
        case TogglePlay:
            QVERIFY(!player.TogglePlay(1));
            break;
        case TogglePause:
            QVERIFY(!player.TogglePause(1));
            break;
        case SeekTo:
            player.Seek(1.0f);
            break;
        case Step:
            QVERIFY(player.Step(1));
            break;
        case Close:
            QVERIFY(player.Close());
            break;
        }
        QVERIFY2(player.IsOpen() == row.open, qPrintable(QString::number(index)));
        QVERIFY2(player.IsPlaying() == row.playing, qPrintable(QString::number(index)));
        QVERIFY2(player.IsHalted() == row.halted, qPrintable(QString::number(index)));
        ++index;
    }
}

void TestVideoPlayer::failedOpen_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("empty name") << QString();
    QTest::newRow("missing") << QStringLiteral("missing.mp4");
    QTest::newRow("directory") << QStringLiteral(".");
    QTest::newRow("empty file") << QStringLiteral("empty.mp4");
    QTest::newRow("text") << QStringLiteral("notes.txt");
    QTest::newRow("picture named .mp4") << QStringLiteral("picture.mp4");
    QTest::newRow("index without pictures") << QStringLiteral("index-only.mp4");
    QTest::newRow("video stream without frames") << QStringLiteral("no-frames.mkv");
    QTest::newRow("codec nobody decodes") << QStringLiteral("unknown-codec.mp4");
    QTest::newRow("data of another codec") << QStringLiteral("wrong-codec.mp4");
    QTest::newRow("noise") << QStringLiteral("noise.mp4");
    QTest::newRow("truncated, index at the end") << QStringLiteral("truncated.mp4");
    QTest::newRow("concatenation list") << QStringLiteral("list.ffconcat");
    QTest::newRow("playlist") << QStringLiteral("list.m3u8");
    QTest::newRow("address") << QStringLiteral("http://127.0.0.1:9/clip.mp4");
    QTest::newRow("protocol prefix") << QStringLiteral("concat:numbered.mp4|numbered.mp4");
}

void TestVideoPlayer::failedOpen()
{
    QFETCH(QString, file);
    QString path = file.isEmpty() || file.contains("://") ? file : clip(file);
    if (file.startsWith("concat:"))
        path = "concat:" + clip("numbered.mp4") + '|' + clip("numbered.mp4");
    CVideoPlayer player;
    for (int attempt = 0; attempt < 2; ++attempt) { // a second try tries again
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!player.Open(path, true));
        QVERIFY2(timer.elapsed() < AnswerBoundMs, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!player.IsOpen());
        QVERIFY(player.GetFileName().isEmpty());
        QVERIFY(!player.GetImage());
        QVERIFY(player.IsHalted());
        QCOMPARE(player.GetDuration(), 0.0);
    }
}

void TestVideoPlayer::failedOpenClosesPrevious()
{
    CVideoPlayer player;
    QVERIFY(player.Open(clip("numbered.mp4"), true));
    QVERIFY(player.GetImage());
    QCOMPARE(player.GetFileName(), clip("numbered.mp4"));
    QVERIFY(!player.Open(clip("noise.mp4"), true));
    QVERIFY(!player.IsOpen());
    QVERIFY(player.GetFileName().isEmpty());
    QVERIFY(!player.GetImage());
    QCOMPARE(player.GetVideoWidth(), 0);

    // A closed player names no file, so its users open the file again.
    QVERIFY(player.Open(clip("numbered.mp4"), true));
    QVERIFY(player.Close());
    QVERIFY(player.GetFileName().isEmpty());
    QVERIFY(!player.GetImage());
    QCOMPARE(player.GetVolume(), 255); // the volume survives a close
}

void TestVideoPlayer::fileWithoutVideo()
{
    CVideoPlayer player;
    QVERIFY(player.Open(clip("audio.m4a"), true));
    QVERIFY(!player.GetImage());
    QCOMPARE(player.GetVolume(), 255);
    QVERIFY(player.GetDuration() > 0.9 && player.GetDuration() < 1.2);
    player.Seek(0.5f);
    QVERIFY(!player.GetImage());
    QVERIFY(!player.Step(1));
    QVERIFY(!player.IsPlaying());
    QVERIFY(player.IsHalted());
    player.TogglePlay(1);
    QVERIFY(player.IsPlaying());
    QVERIFY(!player.Step(1)); // no frames to step: the flags stay
    QVERIFY(player.IsPlaying());
    QVERIFY(!player.IsHalted());
    QTRY_VERIFY_WITH_TIMEOUT(player.GetPosition() > 0.1, 3000);
    player.TogglePlay(0);
    QVERIFY(player.IsHalted());
    QVERIFY(!player.GetImage());
}

void TestVideoPlayer::truncatedPlayableFile()
{
    CVideoPlayer player;
    if (!player.Open(clip("truncated-faststart.mp4"), true)) {
        QVERIFY(player.GetFileName().isEmpty());
        return;
    }
    QVERIFY(player.GetImage());
    // Past the data that is there: the last frame that could be decoded, or nothing new.
    player.Seek(2.9f);
    QVERIFY(player.GetImage());
    QCOMPARE(player.GetImage()->size(), QSize(160, 120));
    player.Seek(0.2f);
    QVERIFY(player.GetImage());
}

void TestVideoPlayer::secondsToUnits_data()
{
    QTest::addColumn<float>("seconds");
    QTest::addColumn<qint64>("units");
    QTest::newRow("1.5") << 1.5f << Q_INT64_C(15000000);
    QTest::newRow("0") << 0.0f << Q_INT64_C(0);
    QTest::newRow("2.75") << 2.75f << Q_INT64_C(27500000);
    // Times from a received file: limited to 0..10^6 s, NaN as 0.
    QTest::newRow("1e6") << 1e6f << Q_INT64_C(10000000000000);
    QTest::newRow("1e30") << 1e30f << Q_INT64_C(10000000000000);
    QTest::newRow("inf") << std::numeric_limits<float>::infinity() << Q_INT64_C(10000000000000);
    QTest::newRow("negative") << -3.0f << Q_INT64_C(0);
    QTest::newRow("-inf") << -std::numeric_limits<float>::infinity() << Q_INT64_C(0);
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << Q_INT64_C(0);
}

void TestVideoPlayer::secondsToUnits()
{
    QFETCH(float, seconds);
    QFETCH(qint64, units);
    QCOMPARE(CVideoPlayer::SecondsToUnits(seconds), units);
}

void TestVideoPlayer::seekUnits()
{
    CVideoPlayer player;
    QVERIFY(player.Open(clip("numbered.mp4"), true));
    QCOMPARE(player.GetDuration(), 4.0);
    QCOMPARE(player.GetFrameRate(), 25.0);
    player.Seek(1.5f);
    QCOMPARE(player.GetSeekPosition(), Q_INT64_C(15000000));
    QCOMPARE(player.GetPosition(), 1.5);
    QCOMPARE(player.GetVolume(), 255); // the stored volume is kept across the grab
}

void TestVideoPlayer::volumeTable_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("level");
    QTest::newRow("0") << 0 << -10000;
    QTest::newRow("1") << 1 << -7678;
    QTest::newRow("64") << 64 << -1994;
    QTest::newRow("128") << 128 << -997;
    QTest::newRow("192") << 192 << -413;
    QTest::newRow("252") << 252 << -21;
    QTest::newRow("253") << 253 << -14;
    QTest::newRow("254") << 254 << -5;
    QTest::newRow("255") << 255 << 0;
    QTest::newRow("below") << -5 << -10000;
    QTest::newRow("above") << 300 << 0;
}

void TestVideoPlayer::volumeTable()
{
    QFETCH(int, volume);
    QFETCH(int, level);
    QCOMPARE(CVideoPlayer::VolumeToHundredthsDb(volume), level);
    const double gain = CVideoPlayer::VolumeToGain(volume);
    if (level == -10000)
        QCOMPARE(gain, 0.0);
    else
        QVERIFY(qAbs(20.0 * std::log10(gain) * 100.0 - level) < 0.01);
}

void TestVideoPlayer::volumeClamping()
{
    CVideoPlayer player;
    QVERIFY(!player.SetVolume(100));
    QCOMPARE(player.GetVolume(), 0); // nothing stored while closed

    QVERIFY(player.Open(clip("av.mp4"), false));
    QCOMPARE(player.GetVolume(), 255);
    QCOMPARE(player.GetAppliedVolume(), 0);
    QVERIFY(!player.SetVolume(-5));
    QCOMPARE(player.GetVolume(), 0);
    QCOMPARE(player.GetAppliedVolume(), -10000);
    QVERIFY(!player.SetVolume(300));
    QCOMPARE(player.GetVolume(), 255);
    QCOMPARE(player.GetAppliedVolume(), 0);
    QVERIFY(!player.SetVolume(128));
    QCOMPARE(player.GetAppliedVolume(), -997);
    player.Seek(1.0f); // muted during the grab, restored after
    QCOMPARE(player.GetVolume(), 128);
    QCOMPARE(player.GetAppliedVolume(), -997);
}

void TestVideoPlayer::exactFrames_data()
{
    QTest::addColumn<QString>("file");
    // Frame times are k / 25 s; times between frames show the earlier one,
    // a time on a frame shows that frame. Backward jumps within and across
    // key-frame intervals, forward steps within one (decoding on without a
    // seek), B-frames that nothing refers to, the end, and beyond it.
    const QList<double> times{0.0, 1.5, (13 + 0.5) / 25, (99 + 0.5) / 25, 2.0, (1 + 0.5) / 25,
                              (3 + 0.5) / 25, (13 + 0.5) / 25, (15 + 0.5) / 25, (60 + 0.5) / 25,
                              (61 + 0.5) / 25, (49 + 0.5) / 25, (47 + 0.5) / 25, 10.0, 3.0};
    QTest::addColumn<QList<double>>("times");
    QTest::addColumn<double>("duration"); // 0: the file does not say
    QTest::newRow("H.264, B-frames, key every 25") << QStringLiteral("numbered.mp4") << times << 4.0;
    QTest::newRow("MPEG-2 program stream, no index") << QStringLiteral("numbered.mpg") << times << 4.0;
    // Frames without any time are counted from the first one at the frame rate.
    QTest::newRow("raw H.264, no times") << QStringLiteral("no-times.h264") << times << 0.0;
    // The second half repeats the first with the same times.
    QTest::newRow("times start again") << QStringLiteral("times-start-again.ts") << times << 4.0;
    // The file claims a duration from time 0 on, too long to count.
    QTest::newRow("starts very late") << QStringLiteral("late.mkv") << times << 0.0;
}

void TestVideoPlayer::exactFrames()
{
    QFETCH(QString, file);
    QFETCH(QList<double>, times);
    QFETCH(double, duration);
    CVideoPlayer player;
    QVERIFY(player.Open(clip(file), true));
    QVERIFY(player.GetImage());
    QCOMPARE(frameNumber(*player.GetImage()), 0);
    QCOMPARE(player.GetImage()->format(), QImage::Format_RGB32);
    QVERIFY(qAbs(player.GetDuration() - duration) < 0.05);
    QCOMPARE(player.GetFrameRate(), 25.0);
    for (double t : times) {
        player.Seek(float(t));
        QVERIFY(player.GetImage());
        QVERIFY2(frameNumber(*player.GetImage()) == expectedFrame(t),
                 qPrintable(QString("at %1 s: frame %2, expected %3").arg(t)
                                    .arg(frameNumber(*player.GetImage())).arg(expectedFrame(t))));
    }
}

void TestVideoPlayer::steppedFrame()
{
    CVideoPlayer player;
    QVERIFY(player.Open(clip("numbered.mp4"), true));
    player.Seek(float((24 + 0.5) / 25)); // frame 24, last of the first key-frame interval
    QCOMPARE(frameNumber(*player.GetImage()), 24);
    QVERIFY(player.Step(1));
    QCOMPARE(frameNumber(*player.GetImage()), 25);
    QVERIFY(player.IsHalted());
    QVERIFY(qAbs(player.GetPosition() - 1.0) < 1e-6);
    QVERIFY(player.Step(3));
    QCOMPARE(frameNumber(*player.GetImage()), 28);

    // Three steps asked, one possible: the last frame, at its time.
    player.Seek(3.93f); // frame 98
    QCOMPARE(frameNumber(*player.GetImage()), 98);
    QVERIFY(!player.Step(3));
    QCOMPARE(frameNumber(*player.GetImage()), 99);
    QVERIFY(qAbs(player.GetPosition() - 3.96) < 1e-6);

    // At the end a step shows the last frame and leaves the position where
    // it was, never before it.
    for (float t : {3.97f, 10.0f}) {
        player.Seek(t);
        QCOMPARE(frameNumber(*player.GetImage()), 99);
        const double position = player.GetPosition();
        QVERIFY(position >= 3.96);
        QVERIFY(!player.Step(1));
        QCOMPARE(frameNumber(*player.GetImage()), 99);
        QCOMPARE(player.GetPosition(), position);
        QVERIFY(player.IsHalted());
    }
    QCOMPARE(player.GetPosition(), 4.0);
    QVERIFY(!player.Step(0));
}

void TestVideoPlayer::rowOrderOfGrabbedFrame()
{
    CVideoPlayer player;
    QVERIFY(player.Open(clip("numbered.mp4"), true));
    const QImage image = *player.GetImage(); // frame 0: black stripes above, white below
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(player.GetVideoWidth(), 96);
    QCOMPARE(player.GetVideoHeight(), 32);
    for (int x = 4; x < 96; x += 8) {
        QVERIFY(qGray(image.pixel(x, 4)) < 64);
        QVERIFY(qGray(image.pixel(x, 28)) > 192);
    }
    QCOMPARE(qAlpha(image.pixel(0, 0)), 255);

    // A copy taken by a caller keeps its frame when the player grabs the next one.
    player.Seek(1.5f);
    QCOMPARE(frameNumber(image), 0);
    QCOMPARE(frameNumber(*player.GetImage()), 37);
}

void TestVideoPlayer::rowOrderOfBottomUpBuffer()
{
    CVideoPlayer player;
    QVERIFY(player.Open(clip("numbered.mp4"), true));
    const quint32 pixels[8] = {0xA, 0xB, 0xC, 0xD, 0xE, 0xF, 0x10, 0x11};
    const auto data = reinterpret_cast<const uchar *>(pixels);
    QVERIFY(!player.GrabFrameToImage(data, 4, 2, 24));
    QVERIFY(!player.GrabFrameToImage(data, 0, 2, 32));
    QVERIFY(!player.GrabFrameToImage(data, 4, -2, 32));
    QCOMPARE(player.GetImage()->size(), QSize(96, 32));

    QVERIFY(player.GrabFrameToImage(data, 4, 2, 32));
    const QImage &image = *player.GetImage();
    QCOMPARE(image.size(), QSize(4, 2));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    const QList<quint32> top{0xff00000E, 0xff00000F, 0xff000010, 0xff000011};
    const QList<quint32> bottom{0xff00000A, 0xff00000B, 0xff00000C, 0xff00000D};
    for (int x = 0; x < 4; ++x) {
        QCOMPARE(quint32(image.pixel(x, 0)), top[x]);
        QCOMPARE(quint32(image.pixel(x, 1)), bottom[x]);
    }
    QCOMPARE(player.GetVideoWidth(), 4);
    QCOMPARE(player.GetVideoHeight(), 2);
}

void TestVideoPlayer::abandonedGrabCannotWriteLater()
{
    std::unique_ptr<CMediaWorker> worker = CMediaWorker::Open(clip("numbered.mp4"));
    QVERIFY(worker);
    QImage image;
    qint64 units = -1;
    // No time at all to answer: the caller gives up and keeps its image.
    QVERIFY(!worker->Grab(Q_INT64_C(32000000), 0, 0, &image, &units, nullptr));
    QVERIFY(image.isNull());
    QCOMPARE(units, Q_INT64_C(-1));
    // The next request gets its own frame, never the abandoned one.
    QVERIFY(worker->Grab(Q_INT64_C(4200000), 0, CVideoPlayer::GrabTimeoutMs, &image, &units, nullptr));
    QCOMPARE(frameNumber(image), 10);
    QCOMPARE(units, Q_INT64_C(4000000));
    QTest::qWait(50);
    QCOMPARE(frameNumber(image), 10);
}

void TestVideoPlayer::playbackInWindow()
{
    QWidget window;
    window.resize(200, 150);
    window.show();
    CVideoPlayer player;
    QVERIFY(player.Open(clip("av.mp4"), true));
    QVERIFY(player.SetVideoWindow(&window, 10, 5, 160, 120));
    const auto surfaces = window.findChildren<CVideoSurface *>();
    QCOMPARE(surfaces.size(), 1);
    CVideoSurface *surface = surfaces.first();
    QCOMPARE(surface->geometry(), QRect(10, 5, 160, 120));
    QVERIFY(surface->isVisible());
    QCOMPARE(surface->Frame(), *player.GetImage()); // the grabbed frame is shown
    const QImage first = surface->Frame();

    QVERIFY(qAbs(player.GetDuration() - 3.0) < 0.1);
    QCOMPARE(player.GetPosition(), 0.0);
    player.TogglePlay(1);
    QTRY_VERIFY_WITH_TIMEOUT(player.GetPosition() > 0.3, 3000);
    QVERIFY(player.IsPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(surface->Frame() != first, 3000); // frames reach the window

    player.TogglePause(0);
    QVERIFY(player.IsHalted());
    const double paused = player.GetPosition();
    QTest::qWait(150);
    QCOMPARE(player.GetPosition(), paused);

    // A seek while running moves the position and keeps playing, without a grab.
    player.TogglePause(0);
    const qint64 imageKey = player.GetImage()->cacheKey();
    player.Seek(2.0f);
    QVERIFY(player.IsPlaying());
    QVERIFY(player.GetPosition() >= 2.0);
    QCOMPARE(player.GetImage()->cacheKey(), imageKey);

    // Moving the video to another window while running.
    QWidget other;
    other.show();
    QVERIFY(player.SetVideoWindow(&other, 0, 0, 80, 60));
    QCOMPARE(surface->parentWidget(), &other);
    QCOMPARE(surface->geometry(), QRect(0, 0, 80, 60));
    QVERIFY(surface->IsPolling());

    // Closing while running ends the decoding thread and removes the video.
    QVERIFY(player.Close());
    QVERIFY(other.findChildren<CVideoSurface *>().isEmpty());
    QVERIFY(!player.IsPlaying());
}

void TestVideoPlayer::videoWindowGoesFirst()
{
    CVideoPlayer player;
    QVERIFY(player.Open(clip("av.mp4"), true));
    {
        QWidget window;
        QVERIFY(player.SetVideoWindow(&window, 0, 0, 16, 16));
        player.TogglePlay(1);
        QTest::qWait(50);
    } // the window and the video in it are gone
    QTest::qWait(50);
    player.TogglePlay(0);
    QVERIFY(player.IsHalted());
    if (!QApplication::activeWindow())
        QVERIFY(player.SetVideoWindow(nullptr, 0, 0, 0, 0)); // nowhere to show: hidden
    QVERIFY(player.Close());
}

void TestVideoPlayer::playbackRestsAtEnd()
{
    CVideoPlayer player;
    QVERIFY(player.Open(clip("av.mp4"), true));
    const double duration = player.GetDuration();
    player.Seek(float(duration - 0.3));
    player.TogglePlay(1);
    QTRY_COMPARE_WITH_TIMEOUT(player.GetPosition(), duration, 3000);
    QTest::qWait(100);
    QCOMPARE(player.GetPosition(), duration);
    QVERIFY(player.IsPlaying());
    player.TogglePlay(0);
    QCOMPARE(player.GetPosition(), duration);
    // A step at the rest shows the last frame and keeps the position.
    QVERIFY(!player.Step(1));
    QVERIFY(player.GetImage());
    QCOMPARE(player.GetPosition(), duration);
}

void TestVideoPlayer::damagedFilesAnswerAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("video");
    QTest::newRow("H.264, noise") << QStringLiteral("noise-indexed.mp4") << true;
    QTest::newRow("H.264, zeros") << QStringLiteral("zeros-indexed.mp4") << true;
    QTest::newRow("MPEG-4 in AVI, noise") << QStringLiteral("noise-indexed.avi") << true;
    QTest::newRow("MPEG-4 in AVI, zeros") << QStringLiteral("zeros-indexed.avi") << true;
    QTest::newRow("program stream, noise") << QStringLiteral("noise-numbered.mpg") << true;
    QTest::newRow("program stream, zeros") << QStringLiteral("zeros-numbered.mpg") << true;
    QTest::newRow("cut short") << QStringLiteral("cut50.mp4") << true;
    QTest::newRow("cut short, with sound") << QStringLiteral("truncated-faststart.mp4") << true;
    QTest::newRow("one frame") << QStringLiteral("one-frame.mp4") << true;
    QTest::newRow("no times") << QStringLiteral("no-times.h264") << true;
    QTest::newRow("times start again") << QStringLiteral("times-start-again.ts") << true;
    // Files that open for their sound and give no frame.
    QTest::newRow("video of a codec nobody decodes") << QStringLiteral("unknown-codec-av.mp4") << false;
    QTest::newRow("sound only") << QStringLiteral("audio.m4a") << false;
    QTest::newRow("video stream without frames") << QStringLiteral("no-frames-av.mkv") << false;
}

void TestVideoPlayer::damagedFilesAnswerAtOnce()
{
    QFETCH(QString, file);
    QFETCH(bool, video);
    CVideoPlayer player;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(player.Open(clip(file), true));
    QVERIFY2(timer.elapsed() < AnswerBoundMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(player.GetImage() != nullptr, video);

    // Times before, inside and past what the file holds, back and forth.
    for (double t : {0.5, 2.0, 3.9, 100.0, 1.0, 0.0}) {
        timer.restart();
        player.Seek(float(t));
        QVERIFY2(timer.elapsed() < AnswerBoundMs,
                 qPrintable(QString("at %1 s: %2 ms").arg(t).arg(timer.elapsed())));
        QCOMPARE(player.GetImage() != nullptr, video);
        QVERIFY(player.IsHalted());
    }
    player.Seek(100.0f);
    for (int i = 0; i < 2; ++i) {
        const double position = player.GetPosition();
        timer.restart();
        player.Step(1);
        QVERIFY2(timer.elapsed() < AnswerBoundMs, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(player.GetPosition() >= position);
    }

    // The worker answers "no frame" itself, well before the time-out.
    std::unique_ptr<CMediaWorker> worker = CMediaWorker::Open(clip(file));
    QVERIFY(worker);
    QImage image;
    qint64 units = 0;
    timer.restart();
    worker->Grab(Q_INT64_C(1000000000), 5, CVideoPlayer::GrabTimeoutMs, &image, &units, nullptr);
    QVERIFY2(timer.elapsed() < AnswerBoundMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(image.isNull(), !video);
}

void TestVideoPlayer::framesUpToTheCut_data()
{
    QTest::addColumn<QString>("file");
    for (int percent : {30, 50, 70, 90}) {
        const QString name = QStringLiteral("cut%1.mp4").arg(percent);
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestVideoPlayer::framesUpToTheCut()
{
    // A clip cut short ends in a damaged picture; the pictures that the
    // decoding threads hand on after it are still shown.
    QFETCH(QString, file);
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        QSKIP("the ffprobe command-line tool counts the frames to expect");
    const int expected = framesDecodedByFfprobe(file);
    QVERIFY(expected > 0);

    CVideoPlayer player;
    QVERIFY(player.Open(clip(file), true));
    QCOMPARE(frameNumber(*player.GetImage()), 0);
    int frames = 1;
    int last = 0;
    while (frames <= ClipFrames && player.Step(1)) {
        const int number = frameNumber(*player.GetImage());
        QVERIFY2(number > last, qPrintable(QString("%1 after %2").arg(number).arg(last)));
        last = number;
        ++frames;
    }
    QCOMPARE(frames, expected);
    // Any time past the cut shows the last of them.
    for (float t : {3.9f, 100.0f}) {
        player.Seek(t);
        QCOMPARE(frameNumber(*player.GetImage()), last);
    }

    // Playback shows them as well.
    QWidget window;
    window.resize(320, 240);
    window.show();
    player.Seek(float((last - 10) / ClipRate));
    QVERIFY(player.SetVideoWindow(&window, 0, 0, 320, 240));
    const auto *surface = window.findChild<CVideoSurface *>();
    QVERIFY(surface);
    player.TogglePlay(1);
    QTRY_COMPARE_WITH_TIMEOUT(frameNumber(surface->Frame()), last, 5000);
}

QTEST_MAIN(TestVideoPlayer)
#include "tst_videoplayer.moc"
