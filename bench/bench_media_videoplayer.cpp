// Frame grabbing speed: CVideoPlayer::Seek + GetImage on an open player
// against one "ffmpeg -ss T -i clip -frames:v 1" process per frame, for a
// generated 60 s clip in H.264 (key frame every 250 frames) and MPEG-2 (every
// 12). Every frame carries its number, so both answers are checked for the
// exact frame. Usage: bench_media_videoplayer [work directory]

#include "media/CVideoPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Must match the s=640x360 size in NumberedSource: the player check compares the image width with
// Width, and the ffmpeg check needs Width*Height*4 bytes.
constexpr int Width = 640;
constexpr int Height = 360;
constexpr int Rate = 25;
constexpr int Seconds = 60;
// 25 * 60 = 1500 frames, numbered 0 to 1499; twelve stripes can hold numbers up to 4095, so every
// frame number fits.
constexpr int Frames = Rate * Seconds;
constexpr int Samples = 50;

// 12 stripes of 16 pixels across the top 16 rows: white = bit set.
const char NumberedSource[] =
        "testsrc2=s=640x360:r=25:d=60,format=gray,"
        "geq=lum='if(lt(Y\\,16)*lt(X\\,192)\\,if(bitand(N\\,pow(2\\,floor(X/16)))\\,235\\,16)\\,lum(X\\,Y))',"
        "format=yuv420p";

// Reads row 8, the middle of the 16 marked rows, at x = bit*16+8, the middle of each stripe, with
// 4 bytes per pixel and the mean of the first three. Frame 5 (binary 101) lights stripes 0 and 2,
// so bits 0 and 2 are set and 5 is returned.
int numberFromPixels(const uchar *rgb32, qsizetype bytesPerLine)
{
    int number = 0;
    for (int bit = 0; bit < 12; ++bit) {
        const uchar *pixel = rgb32 + 8 * bytesPerLine + (bit * 16 + 8) * 4;
        const int grey = (pixel[0] + pixel[1] + pixel[2]) / 3;
        if (grey > 128)
            number |= 1 << bit;
    }
    return number;
}

// Waits up to 300000 ms (five minutes); on timeout the process is killed and reaped, and false is
// returned. Success needs a normal exit with code 0.
bool runFfmpeg(const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.setProgram(QStringLiteral("ffmpeg"));
    process.setArguments(QStringList{"-nostdin", "-y", "-v", "error"} + arguments);
    process.start();
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Takes a copy so sorting keeps the caller's order; no values gives 0, and an even count gives the
// mean of the middle two, so {1, 2, 3, 4} gives 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0);
}

struct SResult
{
    double playerMs = 0;
    double ffmpegMs = 0;
    int playerExact = 0;
    int ffmpegExact = 0;
};

// All player samples run first, then all ffmpeg samples; if the clip cannot be opened, every field
// stays 0.
SResult measure(const QString &clip, const std::vector<int> &frames)
{
    SResult result;
    CVideoPlayer player;
    if (!player.Open(clip, true)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(clip));
        return result;
    }
    std::vector<double> playerTimes;
    std::vector<double> ffmpegTimes;
    for (int frame : frames) {
        // Between two frame times the earlier frame is shown.
        const float t = float((frame + 0.5) / Rate);
        QElapsedTimer timer;
        timer.start();
        player.Seek(t);
        const QImage *image = player.GetImage();
        // The time covers both Seek and GetImage; nanoseconds / 1e6 gives milliseconds.
        playerTimes.push_back(timer.nsecsElapsed() / 1e6);
        // A null image, or one of another width, counts as wrong; the height is not checked.
        if (image && image->width() == Width && numberFromPixels(image->constBits(), image->bytesPerLine()) == frame)
            ++result.playerExact;
    }
    for (int frame : frames) {
        // ffmpeg -ss keeps the first frame at or after T: the frame's own time.
        const QString at = QString::number(double(frame) / Rate, 'f', 3);
        QByteArray raw;
        QElapsedTimer timer;
        timer.start();
        // Raw BGRA on standard output has 4 bytes per pixel, the layout numberFromPixels reads,
        // with 640 * 4 = 2560 bytes per row.
        const bool ok = runFfmpeg({"-ss", at, "-i", clip, "-frames:v", "1", "-f", "rawvideo",
                                   "-pix_fmt", "bgra", "-"}, &raw);
        ffmpegTimes.push_back(timer.nsecsElapsed() / 1e6);
        if (ok && raw.size() >= qsizetype(Width) * Height * 4
                && numberFromPixels(reinterpret_cast<const uchar *>(raw.constData()), Width * 4) == frame)
            ++result.ffmpegExact;
    }
    result.playerMs = median(playerTimes);
    result.ffmpegMs = median(ffmpegTimes);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir temporary;
    // A given directory keeps the clips for later runs; otherwise they go into the temporary
    // directory, which is removed when temporary is destroyed.
    const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(directory);

    struct SClip
    {
        const char *title;
        QString file;
        QStringList encoding;
    };
    // -g 250 with -keyint_min 250 and -sc_threshold 0 keeps H.264 key frames exactly 250 frames
    // (10 s) apart, so a target can lie up to 249 frames past a key frame; the MPEG-2 clip uses
    // groups of 12 with two B-frames.
    const std::vector<SClip> clips{
        {"H.264, key frame every 250", QDir(directory).filePath("bench-h264.mp4"),
         {"-c:v", "libx264", "-g", "250", "-keyint_min", "250", "-sc_threshold", "0", "-crf", "20"}},
        {"MPEG-2, key frame every 12", QDir(directory).filePath("bench-mpeg2.mpg"),
         {"-c:v", "mpeg2video", "-g", "12", "-bf", "2", "-q:v", "3", "-f", "mpeg"}},
    };
    for (const SClip &clip : clips) {
        // An existing file is reused as it is, so a clip must be deleted before a changed encoding
        // takes effect.
        if (QFileInfo::exists(clip.file))
            continue;
        std::printf("generating %s ...\n", qPrintable(clip.file));
        std::fflush(stdout);
        if (!runFfmpeg(QStringList{"-f", "lavfi", "-i", NumberedSource} + clip.encoding + QStringList{clip.file})) {
            std::fprintf(stderr, "ffmpeg could not generate %s\n", qPrintable(clip.file));
            return 1;
        }
    }

    // A fixed seed gives the same frames on every run and for both clips; bounded(1500) yields 0
    // to 1499, and repeats are possible.
    QRandomGenerator random(20261217);
    std::vector<int> frames;
    for (int i = 0; i < Samples; ++i)
        frames.push_back(int(random.bounded(Frames)));

    std::printf("%d random frames of a %d s %dx%d clip at %d fps; median per frame\n", Samples, Seconds,
                Width, Height, Rate);
    std::printf("%-28s %14s %14s %8s %10s %10s\n", "clip", "player (ms)", "ffmpeg (ms)", "ratio",
                "player ok", "ffmpeg ok");
    bool goal = true;
    for (const SClip &clip : clips) {
        const SResult r = measure(clip.file, frames);
        // ffmpeg time over player time; it is 0 when the player median is 0, as when the clip
        // could not be opened.
        const double ratio = r.playerMs > 0 ? r.ffmpegMs / r.playerMs : 0.0;
        std::printf("%-28s %14.2f %14.2f %8.1f %7d/%d %7d/%d\n", clip.title, r.playerMs, r.ffmpegMs, ratio,
                    r.playerExact, Samples, r.ffmpegExact, Samples);
        // ffmpeg's exact count is printed but is not part of the goal.
        goal = goal && ratio >= 10.0 && r.playerExact == Samples;
    }
    std::printf("goal (at least 10 times faster, every frame exact): %s\n", goal ? "met" : "NOT met");
    // Exit code 2 marks a missed goal, apart from 1 for a clip that could not be generated.
    return goal ? 0 : 2;
}
