#pragma once

#include <QImage>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class CAudioRing;
class CFrameMailbox;
class CMediaDecoder;

// The decoding thread of one open file. The GUI thread hands it one command
// at a time (grab a frame, play, halt); a new command interrupts the one in
// progress. A grab is answered through a condition variable with a bounded
// wait; an answer that comes after the caller gave up is dropped, so a late
// run never writes into the caller's image.
class CMediaWorker
{
public:
    // Opens file and starts the thread; null when the file cannot be opened.
    static std::unique_ptr<CMediaWorker> Open(const QString &file);
    ~CMediaWorker();

    CMediaWorker(const CMediaWorker &) = delete;
    CMediaWorker &operator=(const CMediaWorker &) = delete;

    bool HasVideo() const;
    bool HasAudio() const;
    int Width() const;
    int Height() const;
    qint64 DurationUnits() const;
    double FrameRate() const;
    std::shared_ptr<CFrameMailbox> Mailbox() const { return m_mailbox; }

    // The frame shown at units, then stepAfter frames further. True with the
    // frame and its time when it arrived within timeoutMs.
    bool Grab(qint64 units, int stepAfter, int timeoutMs, QImage *image, qint64 *frameUnits,
              int *stepped);
    // Plays from units; frames go to the mailbox, sound to ring when it is set.
    void Play(qint64 units, std::shared_ptr<CAudioRing> ring, int sampleRate, int channels);
    // Stops playing; the position stays where playback was.
    void Halt();
    bool IsRunning() const;
    qint64 PositionUnits() const;
    void SetPositionUnits(qint64 units);

private:
    enum class Kind { Idle, Grab, Play };
    struct SCommand
    {
        Kind kind = Kind::Idle;
        quint64 serial = 0;
        qint64 units = 0;
        int stepAfter = 0;
        std::shared_ptr<CAudioRing> ring;
        int sampleRate = 0;
        int channels = 0;
    };
    using Clock = std::chrono::steady_clock;

    CMediaWorker() = default;
    void Post(SCommand command);
    void Run();
    void RunGrab(const SCommand &command);
    void RunPlay(const SCommand &command);
    // Sleeps until time; false when a new command came meanwhile.
    bool WaitUntil(Clock::time_point time, quint64 serial);
    qint64 PositionLocked() const;

    // Declared first so that it outlives the decoder, which polls it.
    std::atomic<bool> m_abort{false};
    std::unique_ptr<CMediaDecoder> m_decoder;
    std::shared_ptr<CFrameMailbox> m_mailbox;

    mutable std::mutex m_mutex;
    std::condition_variable m_commandChanged;
    std::condition_variable m_grabAnswered;
    SCommand m_command;
    quint64 m_serial = 0;
    bool m_quit = false;

    // The grab the GUI thread waits for (0: none) and its answer.
    quint64 m_grabSerial = 0;
    bool m_grabDone = false;
    bool m_grabOk = false;
    QImage m_grabImage;
    qint64 m_grabUnits = 0;
    int m_grabStepped = 0;

    // Playback clock: position = start units + time since start.
    bool m_running = false;
    Clock::time_point m_runStart;
    qint64 m_runFrom = 0;
    qint64 m_position = 0;

    std::thread m_thread;
};
