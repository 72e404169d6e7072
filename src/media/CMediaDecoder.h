#pragma once

#include "media/LibavPointers.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>
#include <deque>
#include <memory>

// Demuxes and decodes one local media file with FFmpeg. Not thread-aware:
// after Open it is used by one thread at a time. Times are in 100-nanosecond
// units counted from the start of the video stream (of the audio stream when
// there is no video).
class CMediaDecoder
{
public:
    enum class Result { Video, Audio, End, Interrupted };
    // Times handed out (positions, durations) lie within plus or minus this
    // (about 3600 years), so that sums of a few of them cannot overflow.
    static constexpr qint64 MaxTimeUnits = Q_INT64_C(1) << 60;

    // Opens file for reading through the file protocol only, finds its
    // streams and opens their decoders. Null on any failure; the whole object
    // or nothing. While it runs, and later during decoding, a set abort flag
    // makes FFmpeg give up.
    static std::unique_ptr<CMediaDecoder> Open(const QString &file, const std::atomic<bool> *abort);
    ~CMediaDecoder();

    CMediaDecoder(const CMediaDecoder &) = delete;
    CMediaDecoder &operator=(const CMediaDecoder &) = delete;

    bool HasVideo() const { return m_video != nullptr; }
    bool HasAudio() const { return m_audio != nullptr; }
    int Width() const;
    int Height() const;
    qint64 DurationUnits() const { return m_durationUnits; }
    // Frames per second as the container or the codec reports it; 0 when unknown.
    double FrameRate() const { return m_frameRate; }

    // Decodes the frame shown at units (greatest presentation time not after
    // units; the first frame when units lies before it), then moves stepAfter
    // frames further. Converts the frame into image (Format_RGB32). False
    // when no frame could be decoded or the abort flag was set.
    bool GrabFrame(qint64 units, int stepAfter, QImage *image, qint64 *frameUnits, int *stepped);

    // Sound for playback: decoded frames are converted to interleaved
    // signed 16-bit samples at the given rate and channel count.
    bool EnableAudio(int sampleRate, int channels);
    void DisableAudio();
    bool IsAudioEnabled() const { return m_swr != nullptr; }

    // Starts playback at units after GrabFrame has placed the video there:
    // sound before units is dropped. Without video, seeks to units.
    void PrepareAudioAt(qint64 units);
    // The next decoded frame of playback, video converted into image or
    // sound into pcm, with its time.
    Result NextPlaybackFrame(QImage *image, QByteArray *pcm, qint64 *units);

    // The smallest gap between two frame times, from the frame rate.
    qint64 FrameDurationUnits() const;

private:
    CMediaDecoder() = default;
    static int InterruptCallback(void *opaque);
    static int OpenNested(AVFormatContext *context, AVIOContext **pb, const char *url, int flags,
                          AVDictionary **options);

    bool Interrupted() const;
    // Places reading before the key frame at or before units and forgets
    // what was decoded; false when the file could not be placed anywhere.
    bool SeekTo(qint64 units);
    AVFramePtr PullVideoFrame();
    AVFramePtr DecodeVideoFrame();
    void DateFrame(AVFramePtr frame);
    void FlushUndated();
    qint64 FrameStep() const;
    qint64 FramePts(const AVFrame *frame);
    qint64 PtsToUnits(qint64 pts) const;
    // The time of pts (in timeBase) after the start of the reference stream.
    qint64 TimeSinceStart(qint64 pts, AVRational timeBase) const;
    qint64 UnitsToPts(qint64 units) const;
    bool CanContinueTo(qint64 targetPts) const;
    bool SkippablePacket(const AVPacket *packet);
    bool ConvertVideo(const AVFrame *frame, QImage *image);
    bool ConvertAudio(const AVFrame *frame, QByteArray *pcm);
    void SendVideo(const AVPacket *packet);
    void SendAudio(const AVPacket *packet);

    const std::atomic<bool> *m_abort = nullptr;
    qint64 m_openDeadlineMs = 0;
    int m_openCount = 0;
    AVFormatContextPtr m_format;
    AVCodecContextPtr m_video;
    AVCodecContextPtr m_audio;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    AVRational m_videoTimeBase{1, 1};
    AVRational m_audioTimeBase{1, 1};
    qint64 m_startPts = 0;         // start of the reference stream, in its time base
    AVRational m_startTimeBase{1, 1};
    qint64 m_durationUnits = 0;
    double m_frameRate = 0.0;

    AVPacketPtr m_packet;
    AVFramePtr m_scratch;
    AVFramePtr m_current;          // the last frame taken (shown)
    qint64 m_currentPts = 0;
    AVFramePtr m_next;             // decoded, not taken yet
    std::deque<AVFramePtr> m_dated;   // decoded and dated, before m_next
    std::deque<AVFramePtr> m_undated; // decoded, waiting for a time
    qint64 m_nextPts = 0;
    qint64 m_lastPts = AV_NOPTS_VALUE;
    qint64 m_skipTargetPts = AV_NOPTS_VALUE;    // looking for the frame at this pts
    qint64 m_seenBeforeTarget = AV_NOPTS_VALUE; // latest picture read up to it
    bool m_demuxEnd = false;
    bool m_videoEnd = false;
    bool m_audioEnd = false;
    bool m_needKeyFrame = false;
    int m_skippedBeforeKey = 0;
    int m_decodeErrors = 0;        // in a row, from the video decoder
    std::deque<AVPacketPtr> m_audioPackets; // read while grabbing, for playback
    qint64 m_audioFrom = 0;        // sound before this time is not played

    SwsContextPtr m_sws;
    SwrContextPtr m_swr;
    int m_outRate = 0;
    int m_outChannels = 0;
};
