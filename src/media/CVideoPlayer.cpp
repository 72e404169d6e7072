/*
 * Presents one open file through a CMediaWorker. Seeking, stepping and the first frame use bounded
 * synchronous grabs, whose frames are kept in m_image and pushed to the surface. Playing hands the
 * worker an audio ring and lets the surface poll the worker's mailbox. The worker owns the clock,
 * so every position read back comes from it.
 */
#include "media/CVideoPlayer.h"

#include "base/ValueLimits.h"
#include "media/CAudioOutput.h"
#include "media/CMediaWorker.h"
#include "media/CVideoSurface.h"

#include <QApplication>

#include <cmath>

namespace {

constexpr qint64 UnitsPerSecond = 10000000;

} // namespace

CVideoPlayer::CVideoPlayer() = default;

CVideoPlayer::~CVideoPlayer()
{
    Close();
}

// Volumes 1..252 follow 1000 · log2((v + 0.25) / 256), truncated toward zero. For example, 128
// gives log2(0.501) ≈ -0.997, so -997. Volume 0 becomes silence, and 253..255 come from the table.
int CVideoPlayer::VolumeToHundredthsDb(int volume)
{
    volume = qBound(0, volume, 255);
    switch (volume) {
    case 0:
        return -10000;
    case 253:
        return -14;
    case 254:
        return -5;
    case 255:
        return 0;
    default:
        return int(1000.0 * std::log2((volume + 0.25) / 256.0));
    }
}

double CVideoPlayer::VolumeToGain(int volume)
{
    const int level = VolumeToHundredthsDb(volume);
    if (level <= -10000)
        return 0.0;
    // Hundredths of a decibel divided by 2000 give the amplitude exponent: -997 gives 10^-0.4985 ≈
    // 0.317.
    return std::pow(10.0, level / 2000.0);
}

qint64 CVideoPlayer::SecondsToUnits(float seconds)
{
    // A time from a project file may be anything a float holds.
    return qint64(ValueLimits::LimitedSeconds(double(seconds)) * double(UnitsPerSecond));
}

bool CVideoPlayer::Open(const QString &file, bool grab)
{
    // Any earlier file, thread and surface are released first, so a failed open leaves the player
    // closed with no file name.
    Close();
    m_worker = CMediaWorker::Open(file);
    if (!m_worker) {
        m_fileName.clear();
        return false;
    }
    m_fileName = file;
    m_videoWidth = m_worker->Width();
    m_videoHeight = m_worker->Height();
    m_seekPosition = 0;
    m_open = true;
    // With no sound output yet, ApplyVolume only records the level here. The first frame is
    // grabbed at level 0, and afterwards the volume becomes 255 whether or not grab was asked.
    if (grab) {
        ApplyVolume(0);
        GrabAt(0);
    }
    m_volume = 255;
    ApplyVolume(m_volume);
    return true;
}

bool CVideoPlayer::Close()
{
    if (!m_open)
        return false;
    // The worker goes first; its destructor stops and joins the decoding thread. The surface is
    // deleted through its guarded pointer, which is null when no surface exists.
    m_worker.reset();
    m_audio.reset();
    m_audioChecked = false;
    delete m_surface.data();
    m_image.reset();
    m_fileName.clear();
    m_open = false;
    m_playing = false;
    m_halted = true;
    m_videoWidth = 0;
    m_videoHeight = 0;
    return true;
}

QImage *CVideoPlayer::GetImage() const
{
    return m_image.get();
}

QString CVideoPlayer::GetFileName() const
{
    return m_fileName;
}

bool CVideoPlayer::IsOpen() const
{
    return m_open;
}

bool CVideoPlayer::GrabAt(qint64 units)
{
    QImage frame;
    qint64 frameUnits = 0;
    if (!m_worker->Grab(units, 0, GrabTimeoutMs, &frame, &frameUnits, nullptr))
        return false;
    KeepFrame(std::move(frame));
    ShowImageInWindow();
    return true;
}

void CVideoPlayer::KeepFrame(QImage&& frame)
{
    // The video size follows the grabbed frame, replacing the size reported at open.
    m_videoWidth = frame.width();
    m_videoHeight = frame.height();
    if (m_image)
        *m_image = std::move(frame);
    else
        m_image = std::make_unique<QImage>(std::move(frame));
}

void CVideoPlayer::ShowImageInWindow()
{
    if (m_surface && m_image)
        m_surface->SetFrame(*m_image);
}

void CVideoPlayer::Seek(float t)
{
    if (!m_open)
        return;
    m_seekPosition = SecondsToUnits(t);
    // The grab takes the time as asked (past the end: the last frame); the
    // position reported stays within the duration.
    const qint64 units = std::max<qint64>(0, m_seekPosition);
    // With a 10 s file, t = 12 grabs at 120,000,000 units, which shows the last frame, while the
    // position becomes 100,000,000.
    const qint64 duration = m_worker->DurationUnits();
    const qint64 position = duration > 0 ? std::min(units, duration) : units;
    // While playing, a seek restarts the run at the clamped position instead of grabbing.
    if (m_playing) {
        StartRunning(position);
        return;
    }
    const int volume = m_volume;
    // Sound is muted around the grab and then restored to the stored volume.
    ApplyVolume(0);
    GrabAt(units);
    m_worker->SetPositionUnits(position);
    ApplyVolume(volume);
    m_playing = false;
    m_halted = true;
}

qint64 CVideoPlayer::GetSeekPosition() const
{
    return m_seekPosition;
}

void CVideoPlayer::StartRunning(qint64 units)
{
    // The sound output is created at most once per open file, and only for a file with audio.
    if (!m_audioChecked && m_worker->HasAudio()) {
        m_audioChecked = true;
        m_audio = CAudioOutput::Create();
    }
    if (m_audio) {
        m_audio->SetGain(VolumeToGain(m_volume));
        if (!m_audio->Start())
            m_audio.reset(); // the device went away: play silently
    }
    if (m_audio)
        m_worker->Play(units, m_audio->Ring(), m_audio->SampleRate(), m_audio->Channels());
    else
        m_worker->Play(units, nullptr, 0, 0);
    // The surface polls the mailbox only while playing; Halt turns polling off again.
    if (m_surface)
        m_surface->SetPolling(true);
    m_playing = true;
    m_halted = false;
}

void CVideoPlayer::Halt()
{
    m_worker->Halt();
    if (m_audio)
        m_audio->Stop();
    if (m_surface)
        m_surface->SetPolling(false);
    m_playing = false;
    m_halted = true;
}

bool CVideoPlayer::TogglePlay(int)
{
    if (!m_open)
        return false;
    // Both toggles resume from the worker's clock position, which Halt froze where playback
    // stopped.
    if (m_playing)
        Halt();
    else
        StartRunning(m_worker->PositionUnits());
    return false;
}

bool CVideoPlayer::TogglePause(int)
{
    if (!m_open)
        return false;
    if (!m_halted)
        Halt();
    else
        StartRunning(m_worker->PositionUnits());
    return false;
}

bool CVideoPlayer::IsPlaying() const
{
    return m_playing;
}

bool CVideoPlayer::IsHalted() const
{
    return m_halted;
}

bool CVideoPlayer::Step(int n)
{
    if (!m_open || !m_worker->HasVideo() || n <= 0)
        return false;
    // Stepping during playback halts first, so the step counts from the frozen position.
    if (m_playing)
        Halt();
    QImage frame;
    qint64 frameUnits = 0;
    int stepped = 0;
    const qint64 from = m_worker->PositionUnits();
    if (!m_worker->Grab(from, n, GrabTimeoutMs, &frame, &frameUnits, &stepped))
        return false;
    KeepFrame(std::move(frame));
    // A step moves to the time of the frame it reached. At the end nothing
    // follows: the last frame stays shown and the position stays where it
    // was (at or after that frame's time, e.g. the duration after playback
    // ended), so a step never moves the position backwards.
    m_worker->SetPositionUnits(std::max(from, frameUnits));
    ShowImageInWindow();
    // Fewer frames than asked means the end was reached; the frame reached is still kept and
    // shown.
    if (stepped != n)
        return false;
    m_halted = true;
    return true;
}

bool CVideoPlayer::SetVolume(int v)
{
    if (!m_open)
        return false;
    m_volume = qBound(0, v, 255);
    ApplyVolume(m_volume);
    return false;
}

void CVideoPlayer::ApplyVolume(int v)
{
    // The level is recorded even with no sound output, so GetAppliedVolume reports it before
    // playback starts.
    m_appliedVolume = VolumeToHundredthsDb(v);
    if (m_audio)
        m_audio->SetGain(VolumeToGain(v));
}

int CVideoPlayer::GetVolume() const
{
    return m_volume;
}

int CVideoPlayer::GetAppliedVolume() const
{
    return m_appliedVolume;
}

bool CVideoPlayer::SetVideoWindow(QWidget *window, int x, int y, int w, int h)
{
    if (!m_open)
        return false;
    // A null window falls back to the active window only when the application is a widget
    // application; the cast fails for a plain core or GUI application.
    if (!window && qobject_cast<QApplication *>(QCoreApplication::instance()))
        window = QApplication::activeWindow();
    if (!window) {
        if (m_surface)
            m_surface->hide();
        return true;
    }
    // The surface is created once, reading frames from the worker's mailbox, and moved to the new
    // parent when the window changes.
    if (!m_surface)
        m_surface = new CVideoSurface(m_worker->Mailbox(), window);
    else if (m_surface->parentWidget() != window)
        m_surface->setParent(window);
    m_surface->setGeometry(x, y, std::max(0, w), std::max(0, h));
    if (m_image)
        m_surface->SetFrame(*m_image);
    // Polling follows the play state, so a surface set up during playback keeps receiving frames.
    m_surface->SetPolling(m_playing);
    m_surface->show();
    m_surface->raise();
    return true;
}

double CVideoPlayer::GetPosition() const
{
    if (!m_open)
        return 0.0;
    return double(m_worker->PositionUnits()) / UnitsPerSecond;
}

double CVideoPlayer::GetDuration() const
{
    if (!m_open)
        return 0.0;
    return double(m_worker->DurationUnits()) / UnitsPerSecond;
}

double CVideoPlayer::GetFrameRate() const
{
    // 30 frames per second is reported when nothing is open or the rate is unknown.
    if (!m_open || m_worker->FrameRate() <= 0.0)
        return 30.0;
    return m_worker->FrameRate();
}

int CVideoPlayer::GetVideoWidth() const
{
    return m_videoWidth;
}

int CVideoPlayer::GetVideoHeight() const
{
    return m_videoHeight;
}

bool CVideoPlayer::GrabFrameToImage(const unsigned char *data, int width, int height, int bits)
{
    if (!m_open || !data || width <= 0 || height <= 0 || bits != 32)
        return false;
    QImage frame(width, height, QImage::Format_RGB32);
    if (frame.isNull())
        return false;
    const qsizetype rowBytes = qsizetype(width) * 4;
    for (int i = 0; i < height; ++i) {
        // Source row i lands in image row height - 1 - i: with height 3, rows 0, 1 and 2 go to
        // rows 2, 1 and 0.
        auto target = reinterpret_cast<quint32 *>(frame.scanLine(height - 1 - i));
        memcpy(target, data + i * rowBytes, size_t(rowBytes));
        // No alpha: the top byte of every pixel is set.
        for (int x = 0; x < width; ++x)
            target[x] |= 0xff000000u;
    }
    KeepFrame(std::move(frame));
    return true;
}
