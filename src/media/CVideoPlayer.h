#pragma once

#include <QtGlobal>
#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;
class CAudioOutput;
class CMediaWorker;
class CVideoSurface;

// Opens one local video file at a time, plays, pauses and steps it on a
// decoding thread of its own, shows it inside a widget, and grabs single
// frames as 32-bit images (QImage::Format_RGB32, rows top to bottom).
//
// Times are in seconds; Seek converts them to 100-nanosecond units. Volumes
// are 0 to 255 and are mapped to hundredths of a decibel through a fixed table.
// Every operation is called on the GUI thread.
class CVideoPlayer
{
public:
    // How long a frame grab waits for the decoding thread before giving up.
    static constexpr int GrabTimeoutMs = 5000;

    CVideoPlayer();
    ~CVideoPlayer();

    CVideoPlayer(const CVideoPlayer &) = delete;
    CVideoPlayer &operator=(const CVideoPlayer &) = delete;

    // Closes any open file, opens file (a local file only); with grab, grabs
    // the first frame into the image. False, an empty file name and a null
    // image when the file cannot be opened.
    bool Open(const QString &file, bool grab);
    // Releases the file, the decoding thread, the video widget and the
    // image, and empties the file name (so that users that compare it open
    // the file again); the volume stays. False when nothing was open.
    bool Close();

    // The last grabbed frame, owned by the player; null when none.
    QImage *GetImage() const;
    QString GetFileName() const;
    bool IsOpen() const;

    // Sets the position to t seconds; when not playing, grabs the frame
    // shown at t (the one with the greatest presentation time not after t)
    // and leaves the player stopped.
    void Seek(float t);
    // The last position set by Seek, in 100-nanosecond units.
    qint64 GetSeekPosition() const;

    // Not playing -> run; playing -> stop. The argument is ignored.
    bool TogglePlay(int ignored);
    // Running -> pause; halted -> run. The argument is ignored.
    bool TogglePause(int ignored);
    bool IsPlaying() const;
    bool IsHalted() const;
    // Shows the n-th next frame (and grabs it); true on success, and then
    // the player is halted. Near the end it shows the last frame and returns
    // false; the position never moves backwards.
    bool Step(int n);

    // v is clamped to 0..255, stored and applied; only while open.
    bool SetVolume(int v);
    int GetVolume() const;
    // The level last applied to the sound output, in hundredths of a
    // decibel (the volume table's value).
    int GetAppliedVolume() const;

    // Shows the video in window at (x, y) with size w x h. A null window
    // means the active window; when there is none the video is hidden.
    // False when not open.
    bool SetVideoWindow(QWidget *window, int x, int y, int w, int h);

    double GetPosition() const;
    double GetDuration() const;
    double GetFrameRate() const;
    int GetVideoWidth() const;
    int GetVideoHeight() const;

    // Copies a 32-bit frame whose rows are stored bottom to top into the
    // image (rows top to bottom). False unless open, width and height are
    // positive and bits is 32.
    bool GrabFrameToImage(const unsigned char *data, int width, int height, int bits);

    // The volume table: hundredths of a decibel for volume 0..255
    // (clamped), and the matching linear gain.
    static int VolumeToHundredthsDb(int volume);
    static double VolumeToGain(int volume);
    // Seconds to 100-nanosecond units, truncated toward zero; times are
    // limited to 0..10^6 s and NaN counts as 0.
    static qint64 SecondsToUnits(float seconds);

private:
    bool GrabAt(qint64 units);
    // Makes the frame the current image (reusing the image held, when there
    // is one) and takes the video size from it.
    void KeepFrame(QImage&& frame);
    void ApplyVolume(int v);
    void ShowImageInWindow();
    void StartRunning(qint64 units);
    void Halt();

    std::unique_ptr<CMediaWorker> m_worker;
    std::unique_ptr<CAudioOutput> m_audio;
    std::unique_ptr<QImage> m_image;
    QPointer<CVideoSurface> m_surface;
    QString m_fileName;
    qint64 m_seekPosition = 0;
    int m_volume = 0;
    int m_appliedVolume = -10000;
    bool m_playing = false;
    bool m_halted = true;
    bool m_open = false;
    bool m_audioChecked = false;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
};
