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

private:
    QString clip(const QString &name) const { return m_dir.filePath(name); }
    bool ffmpeg(const QStringList &arguments);

    QTemporaryDir m_dir;
};

bool TestVideoPlayer::ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.setProgram(QStringLiteral("ffmpeg"));
    process.setArguments(QStringList{"-y", "-v", "error", "-nostdin"} + arguments);
    process.setWorkingDirectory(m_dir.path());
    process.start();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return false;
    }
    return true;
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
        QVERIFY(!player.Open(path, true));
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
    QTest::newRow("H.264, B-frames, key every 25") << QStringLiteral("numbered.mp4") << times;
    QTest::newRow("MPEG-2 program stream, no index") << QStringLiteral("numbered.mpg") << times;
}

void TestVideoPlayer::exactFrames()
{
    QFETCH(QString, file);
    QFETCH(QList<double>, times);
    CVideoPlayer player;
    QVERIFY(player.Open(clip(file), true));
    QVERIFY(player.GetImage());
    QCOMPARE(frameNumber(*player.GetImage()), 0);
    QCOMPARE(player.GetImage()->format(), QImage::Format_RGB32);
    QVERIFY(qAbs(player.GetDuration() - 4.0) < 0.05);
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

    player.Seek(3.97f); // frame 99, the last
    QCOMPARE(frameNumber(*player.GetImage()), 99);
    QVERIFY(!player.Step(1));
    QCOMPARE(frameNumber(*player.GetImage()), 99);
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
}

QTEST_MAIN(TestVideoPlayer)
#include "tst_videoplayer.moc"
