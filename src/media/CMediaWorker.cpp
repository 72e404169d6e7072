/*
 * Runs one decoding thread per open file and steers it from the GUI thread through a single
 * pending command guarded by m_mutex. Post numbers each command and raises the abort flag, so a
 * decoder call still in progress gives up; Run then takes the newest command, clears the flag and
 * dispatches it. A grab is answered through m_grabAnswered and matched by serial. A play run paces
 * frames and sound against a steady clock, which PositionLocked reads as start units plus elapsed
 * time.
 */
#include "media/CMediaWorker.h"

#include "media/CAudioRing.h"
#include "media/CFrameMailbox.h"
#include "media/CMediaDecoder.h"

namespace {

// Sound is decoded at most this far ahead of the clock.
constexpr qint64 AudioLeadUnits = 3000000;

// A wait of at most about eleven days: a damaged time far ahead must not
// overflow the clock arithmetic.
constexpr qint64 MaxWaitUnits = Q_INT64_C(10000000) * 1000000;

// Clamps to 0..MaxWaitUnits, then divides by 10 because one microsecond is ten units: 25,000,000
// units (2.5 s) give 2,500,000 µs, and a negative gap gives zero, so a frame already due is not
// waited for.
std::chrono::microseconds unitsToDuration(qint64 units)
{
    return std::chrono::microseconds(qBound<qint64>(0, units, MaxWaitUnits) / 10);
}

} // namespace

std::unique_ptr<CMediaWorker> CMediaWorker::Open(const QString &file)
{
    std::unique_ptr<CMediaWorker> worker(new CMediaWorker);
    worker->m_decoder = CMediaDecoder::Open(file, &worker->m_abort);
    // On failure the worker is destroyed before any thread exists, so its destructor finds nothing
    // to join.
    if (!worker->m_decoder)
        return nullptr;
    worker->m_mailbox = std::make_shared<CFrameMailbox>();
    worker->m_thread = std::thread([w = worker.get()] { w->Run(); });
    return worker;
}

CMediaWorker::~CMediaWorker()
{
    {
        // Both flags are set under the lock: quit ends Run's wait or its next loop, and abort
        // makes a decoder call in progress give up before the join.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_abort = true;
    }
    m_commandChanged.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool CMediaWorker::HasVideo() const { return m_decoder->HasVideo(); }
bool CMediaWorker::HasAudio() const { return m_decoder->HasAudio(); }
int CMediaWorker::Width() const { return m_decoder->Width(); }
int CMediaWorker::Height() const { return m_decoder->Height(); }
qint64 CMediaWorker::DurationUnits() const { return m_decoder->DurationUnits(); }
double CMediaWorker::FrameRate() const { return m_decoder->FrameRate(); }

// Called with m_mutex held.
void CMediaWorker::Post(SCommand command)
{
    // Serials start at 1, so a pending command is one with a nonzero serial, and Run resets
    // m_command to serial 0 once it is taken. A newer Post overwrites a command not yet taken, so
    // only the latest one runs.
    command.serial = ++m_serial;
    m_command = std::move(command);
    m_abort = true;
    m_commandChanged.notify_all();
}

bool CMediaWorker::Grab(qint64 units, int stepAfter, int timeoutMs, QImage *image,
                        qint64 *frameUnits, int *stepped)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // A grab freezes the playback clock at its current reading, so the position stays where
    // playback was.
    if (m_running) {
        m_position = PositionLocked();
        m_running = false;
    }
    SCommand command;
    command.kind = Kind::Grab;
    command.units = units;
    command.stepAfter = stepAfter;
    Post(command);
    // Only a RunGrab carrying this serial may answer. Resetting m_grabSerial to 0 afterwards,
    // whether answered or timed out, makes any later answer for it be dropped.
    m_grabSerial = m_serial;
    m_grabDone = false;
    const bool answered = m_grabAnswered.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                                  [this] { return m_grabDone; });
    m_grabSerial = 0;
    if (!answered) {
        // Give up: the decoding thread stops, and its answer will be dropped.
        m_abort = true;
        return false;
    }
    if (!m_grabOk)
        return false;
    *image = std::move(m_grabImage);
    m_grabImage = QImage();
    if (frameUnits)
        *frameUnits = m_grabUnits;
    if (stepped)
        *stepped = m_grabStepped;
    return true;
}

void CMediaWorker::Play(qint64 units, std::shared_ptr<CAudioRing> ring, int sampleRate, int channels)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    SCommand command;
    command.kind = Kind::Play;
    command.units = units;
    command.ring = std::move(ring);
    command.sampleRate = sampleRate;
    command.channels = channels;
    m_running = true;
    m_runFrom = units;
    m_runStart = Clock::now();
    Post(command);
}

void CMediaWorker::Halt()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running) {
        m_position = PositionLocked();
        m_running = false;
    }
    Post(SCommand());
}

bool CMediaWorker::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

qint64 CMediaWorker::PositionLocked() const
{
    if (!m_running)
        return m_position;
    // Elapsed microseconds times 10 are units: started at 50,000,000 units (5 s) and read 2 s
    // later, the position is 70,000,000, capped at the duration when it is known.
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - m_runStart);
    qint64 position = m_runFrom + qint64(elapsed.count()) * 10;
    const qint64 duration = m_decoder->DurationUnits();
    if (duration > 0)
        position = std::min(position, duration);
    return position;
}

qint64 CMediaWorker::PositionUnits() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return PositionLocked();
}

void CMediaWorker::SetPositionUnits(qint64 units)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_position = units;
}

void CMediaWorker::Run()
{
    for (;;) {
        SCommand command;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_commandChanged.wait(lock, [this] { return m_quit || m_command.serial != 0; });
            if (m_quit)
                return;
            command = std::move(m_command);
            m_command = SCommand();
            // The abort flag is cleared only here, under the lock, as the command is taken, so an
            // abort meant for the previous command does not stop this one.
            m_abort = false;
        }
        switch (command.kind) {
        case Kind::Grab:
            RunGrab(command);
            break;
        case Kind::Play:
            RunPlay(command);
            break;
        // Idle, posted by Halt, does nothing: posting it has already interrupted the run in
        // progress.
        case Kind::Idle:
            break;
        }
    }
}

void CMediaWorker::RunGrab(const SCommand &command)
{
    QImage image;
    qint64 units = 0;
    int stepped = 0;
    const bool ok = m_decoder->GrabFrame(command.units, command.stepAfter, &image, &units, &stepped);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_grabSerial != command.serial)
        return; // the caller gave up or asked for something else
    m_grabOk = ok;
    m_grabImage = ok ? std::move(image) : QImage();
    m_grabUnits = units;
    m_grabStepped = stepped;
    m_grabDone = true;
    m_grabAnswered.notify_all();
    if (ok)
        m_mailbox->Put(m_grabImage);
}

bool CMediaWorker::WaitUntil(Clock::time_point time, quint64 serial)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // True when time passes with the serial unchanged; false as soon as any Post or quit wakes it.
    // This is how a pacing wait is cut short by a new command.
    return !m_commandChanged.wait_until(lock, time, [this, serial] {
        return m_quit || m_serial != serial;
    });
}

void CMediaWorker::RunPlay(const SCommand &command)
{
    const quint64 serial = command.serial;
    const qint64 from = command.units;
    QImage image;
    if (m_decoder->HasVideo()) {
        qint64 frameUnits = 0;
        // Grabbing first places the decoder at the frame shown at from and puts a picture up
        // before the clock starts. A failed grab without abort still lets playback go on.
        if (m_decoder->GrabFrame(from, 0, &image, &frameUnits, nullptr))
            m_mailbox->Put(image);
        else if (m_abort)
            return;
    }
    const bool sound = command.ring && m_decoder->HasAudio()
            && (m_decoder->IsAudioEnabled() || m_decoder->EnableAudio(command.sampleRate, command.channels));
    if (!sound)
        m_decoder->DisableAudio();
    m_decoder->PrepareAudioAt(from);

    // The clock starts once the first frame is there.
    const auto start = Clock::now();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A command posted while the first frame was being decoded wins, and the clock start is
        // then left alone.
        if (m_serial != serial || m_quit)
            return;
        m_runStart = start;
    }

    const int bytesPerSecond = sound ? command.sampleRate * command.channels * 2 : 0;
    QByteArray pcm;
    for (;;) {
        qint64 units = 0;
        const CMediaDecoder::Result result = m_decoder->NextPlaybackFrame(&image, &pcm, &units);
        switch (result) {
        case CMediaDecoder::Result::Interrupted:
        case CMediaDecoder::Result::End:
            // Playback rests at the end; the clock runs on to the duration.
            return;
        case CMediaDecoder::Result::Video:
            // Frames earlier than from are shown without waiting; later ones wait until their
            // offset from from has elapsed on the clock.
            if (units >= from && !WaitUntil(start + unitsToDuration(units - from), serial))
                return;
            m_mailbox->Put(image);
            break;
        case CMediaDecoder::Result::Audio: {
            // Sound is released up to AudioLeadUnits (3 s) before its time, so the ring is filled
            // ahead of what the output plays.
            if (!WaitUntil(start + unitsToDuration(std::max<qint64>(0, units - from - AudioLeadUnits)), serial))
                return;
            qsizetype skip = 0;
            if (units < from) {
                const int frameBytes = command.channels * 2;
                // Drops the part before from, rounded down to whole sample frames: 12,345 units
                // early at 192,000 bytes per second give 237 bytes, cut to 236 for 4-byte stereo
                // frames. A frame lying wholly before from is skipped entirely.
                skip = qsizetype((from - units) * bytesPerSecond / 10000000 / frameBytes * frameBytes);
            }
            if (skip < pcm.size())
                command.ring->Write(pcm.constData() + skip, pcm.size() - skip);
            break;
        }
        }
    }
}
