#include "media/CMediaDecoder.h"

#include "base/FileAccess.h"
#include "media/PacketReference.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <QtNumeric>

#include <cmath>
#include <limits>

namespace {

constexpr AVRational UnitsTimeBase{1, 10000000};
// Opening and probing a file gives up after this long.
constexpr qint64 OpenTimeoutMs = 10000;
// A seek that lands after the wanted time is retried this much earlier, doubling.
constexpr qint64 FirstBackoffUnits = 10000000;
// Without a key-frame index, continue decoding instead of seeking for gaps up to this.
constexpr qint64 ContinueWithoutIndexUnits = 10000000;
// After a seek, frames before the first key frame are dropped, but never more than this.
constexpr int MaxSkippedBeforeKey = 600;
// Sound packets kept while grabbing, for a playback that starts there.
constexpr size_t MaxQueuedAudioPackets = 512;
// Decoding threads per stream.
constexpr int MaxDecodingThreads = 6;
// Decoding errors in a row after which a video stream counts as ended.
constexpr int MaxConsecutiveDecodeErrors = 100;
// Frames without a time wait at most this many for one with a time.
constexpr size_t MaxUndatedFrames = 32;
// The demuxers a video or sound file may be read with.
const char AllowedFormats[] =
        "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,avi,asf,mpeg,mpegts,mpegvideo,m4v,h264,hevc,"
        "flv,ogg,dv,nut,rm,mxf,wav,w64,aiff,mp3,aac,flac,ac3,yuv4mpegpipe,ivf,gif,mjpeg";

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Times read from a file may hold any value. Sums, differences and changes
// of time base stop at the ends of the range instead of overflowing; the
// lower end stays above AV_NOPTS_VALUE, which means "no time".
constexpr qint64 LatestTime = std::numeric_limits<qint64>::max();
constexpr qint64 EarliestTime = std::numeric_limits<qint64>::min() + 1;

qint64 addTimes(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (qAddOverflow(a, b, &sum))
        return b > 0 ? LatestTime : EarliestTime;
    return std::max(sum, EarliestTime);
}

qint64 subtractTimes(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (qSubOverflow(a, b, &difference))
        return b < 0 ? LatestTime : EarliestTime;
    return std::max(difference, EarliestTime);
}

// av_rescale_q_rnd answers INT64_MIN to any overflow, also of a positive value.
qint64 rescaleTime(qint64 value, AVRational from, AVRational to,
                   AVRounding rounding = AV_ROUND_NEAR_INF)
{
    const qint64 rescaled = av_rescale_q_rnd(value, from, to, rounding);
    if (rescaled == std::numeric_limits<qint64>::min())
        return value > 0 ? LatestTime : EarliestTime;
    return rescaled;
}

} // namespace

int CMediaDecoder::InterruptCallback(void *opaque)
{
    auto decoder = static_cast<const CMediaDecoder *>(opaque);
    if (decoder->Interrupted())
        return 1;
    return decoder->m_openDeadlineMs != 0 && nowMs() > decoder->m_openDeadlineMs ? 1 : 0;
}

// Only the file itself may be opened: demuxers that follow references to
// further files or addresses (playlists, concatenation lists, external data
// references) are refused here.
int CMediaDecoder::OpenNested(AVFormatContext *context, AVIOContext **pb, const char *url,
                              int flags, AVDictionary **options)
{
    auto decoder = static_cast<CMediaDecoder *>(context->opaque);
    if (!decoder || decoder->m_openCount > 0
            || (flags & AVIO_FLAG_WRITE))
        return AVERROR(EPERM);
    ++decoder->m_openCount;
    av_dict_set(options, "protocol_whitelist", "file", 0);
    return avio_open2(pb, url, flags, &context->interrupt_callback, options);
}

std::unique_ptr<CMediaDecoder> CMediaDecoder::Open(const QString &file, const std::atomic<bool> *abort)
{
    if (file.isEmpty())
        return nullptr;
    if (!IsReadableRegularFile(file))
        return nullptr;

    std::unique_ptr<CMediaDecoder> decoder(new CMediaDecoder);
    decoder->m_abort = abort;
    decoder->m_packet = makeAVPacket();
    decoder->m_scratch = makeAVFrame();
    if (!decoder->m_packet || !decoder->m_scratch)
        return nullptr;

    AVFormatContext *context = avformat_alloc_context();
    if (!context)
        return nullptr;
    context->interrupt_callback.callback = &CMediaDecoder::InterruptCallback;
    context->interrupt_callback.opaque = decoder.get();
    context->opaque = decoder.get();
    context->io_open = &CMediaDecoder::OpenNested;
    decoder->m_format.reset(context); // avformat_close_input frees a context that is not open too

    AVDictionary *rawOptions = nullptr;
    av_dict_set(&rawOptions, "protocol_whitelist", "file", 0);
    // Container formats only: no playlists, concatenation lists, manifests or
    // session descriptions, which would read further files or addresses.
    av_dict_set(&rawOptions, "format_whitelist", AllowedFormats, 0);
    AVDictionaryPtr options(rawOptions);
    const QByteArray url = "file:" + QFile::encodeName(QFileInfo(file).absoluteFilePath());
    decoder->m_openDeadlineMs = nowMs() + OpenTimeoutMs;
    // avformat_open_input frees the context on failure.
    AVFormatContext *opened = decoder->m_format.release();
    rawOptions = options.release();
    const int openResult = avformat_open_input(&opened, url.constData(), nullptr, &rawOptions);
    options.reset(rawOptions);
    if (openResult < 0)
        return nullptr;
    decoder->m_format.reset(opened);
    if (avformat_find_stream_info(opened, nullptr) < 0)
        return nullptr;

    const auto openCodec = [&decoder](int index, AVCodecContextPtr *out) {
        AVStream *stream = decoder->m_format->streams[index];
        const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!codec)
            return false;
        AVCodecContextPtr codecContext(avcodec_alloc_context3(codec));
        if (!codecContext || avcodec_parameters_to_context(codecContext.get(), stream->codecpar) < 0)
            return false;
        codecContext->pkt_timebase = stream->time_base;
        // A few frame threads speed decoding up; many of them make every
        // seek slower (each flush waits for all) and cost memory per player.
        codecContext->thread_count = qBound(1, QThread::idealThreadCount(), MaxDecodingThreads);
        if (avcodec_open2(codecContext.get(), codec, nullptr) < 0)
            return false;
        *out = std::move(codecContext);
        return true;
    };

    const int videoIndex = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex >= 0 && !(opened->streams[videoIndex]->disposition & AV_DISPOSITION_ATTACHED_PIC)
            && openCodec(videoIndex, &decoder->m_video)) {
        decoder->m_videoIndex = videoIndex;
        decoder->m_videoTimeBase = opened->streams[videoIndex]->time_base;
    }
    const int audioIndex = av_find_best_stream(opened, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
    if (audioIndex >= 0 && openCodec(audioIndex, &decoder->m_audio)) {
        decoder->m_audioIndex = audioIndex;
        decoder->m_audioTimeBase = opened->streams[audioIndex]->time_base;
    }
    if (!decoder->m_video && !decoder->m_audio)
        return nullptr;
    if (decoder->m_video && (decoder->m_video->width <= 0 || decoder->m_video->height <= 0))
        return nullptr;

    for (unsigned i = 0; i < opened->nb_streams; ++i) {
        if (int(i) != decoder->m_videoIndex && int(i) != decoder->m_audioIndex)
            opened->streams[i]->discard = AVDISCARD_ALL;
    }

    AVStream *reference = opened->streams[decoder->m_video ? decoder->m_videoIndex : decoder->m_audioIndex];
    decoder->m_startTimeBase = reference->time_base;
    decoder->m_startPts = reference->start_time != AV_NOPTS_VALUE ? reference->start_time : 0;
    if (decoder->m_video) {
        // Time 0 is the first frame shown. A stream's start time may be that
        // of its first packet in decoding order (MPEG program streams), so it
        // is taken from the first decoded frame.
        decoder->m_next = decoder->PullVideoFrame();
        if (decoder->m_next) {
            decoder->m_nextPts = decoder->FramePts(decoder->m_next.get());
            decoder->m_startPts = decoder->m_nextPts;
        } else if (decoder->Interrupted() || !decoder->m_audio || nowMs() > decoder->m_openDeadlineMs) {
            return nullptr;
        } else {
            // Video that does not decode: the sound alone remains.
            decoder->m_video.reset();
            decoder->m_videoIndex = -1;
            reference = opened->streams[decoder->m_audioIndex];
            decoder->m_startTimeBase = reference->time_base;
            decoder->m_startPts = reference->start_time != AV_NOPTS_VALUE ? reference->start_time : 0;
            decoder->SeekTo(0);
        }
    }

    qint64 duration = 0;
    if (opened->duration != AV_NOPTS_VALUE && opened->duration > 0) {
        qint64 containerDuration = opened->duration;
        if (opened->start_time != AV_NOPTS_VALUE && reference->start_time != AV_NOPTS_VALUE) {
            // The container's duration runs from its own start; count from
            // the reference stream's (later when another stream starts first).
            const qint64 referenceStart = rescaleTime(reference->start_time, reference->time_base, AV_TIME_BASE_Q);
            containerDuration = subtractTimes(containerDuration, subtractTimes(referenceStart, opened->start_time));
        }
        duration = rescaleTime(containerDuration, AV_TIME_BASE_Q, UnitsTimeBase);
    } else if (reference->duration != AV_NOPTS_VALUE && reference->duration > 0) {
        duration = rescaleTime(reference->duration, reference->time_base, UnitsTimeBase);
    }
    // A duration too long to count is not known.
    decoder->m_durationUnits = duration > 0 && duration <= MaxTimeUnits ? duration : 0;

    if (decoder->m_video) {
        AVRational rate = opened->streams[decoder->m_videoIndex]->avg_frame_rate;
        if (rate.num <= 0 || rate.den <= 0)
            rate = av_guess_frame_rate(opened, opened->streams[decoder->m_videoIndex], nullptr);
        if (rate.num > 0 && rate.den > 0)
            decoder->m_frameRate = av_q2d(rate);
    }
    decoder->m_openDeadlineMs = 0;
    return decoder;
}

CMediaDecoder::~CMediaDecoder() = default;

int CMediaDecoder::Width() const
{
    return m_video ? m_video->width : 0;
}

int CMediaDecoder::Height() const
{
    return m_video ? m_video->height : 0;
}

qint64 CMediaDecoder::FrameDurationUnits() const
{
    const double rate = m_frameRate > 0.0 ? m_frameRate : 30.0;
    return qint64(10000000.0 / rate);
}

bool CMediaDecoder::Interrupted() const
{
    return m_abort && m_abort->load();
}

qint64 CMediaDecoder::PtsToUnits(qint64 pts) const
{
    return TimeSinceStart(pts, m_videoTimeBase);
}

// Counted in the stream's own time base first: a stream may start so late
// that its times in units do not fit, while the time since its start does.
qint64 CMediaDecoder::TimeSinceStart(qint64 pts, AVRational timeBase) const
{
    const qint64 start = rescaleTime(m_startPts, m_startTimeBase, timeBase);
    const qint64 units = rescaleTime(subtractTimes(pts, start), timeBase, UnitsTimeBase);
    return qBound(-MaxTimeUnits, units, MaxTimeUnits);
}

// The greatest video pts whose time is not after units.
qint64 CMediaDecoder::UnitsToPts(qint64 units) const
{
    const qint64 start = rescaleTime(m_startPts, m_startTimeBase, m_videoTimeBase);
    return addTimes(start, rescaleTime(units, UnitsTimeBase, m_videoTimeBase, AV_ROUND_DOWN));
}

qint64 CMediaDecoder::FramePts(const AVFrame *frame)
{
    return frame->pts;
}

qint64 CMediaDecoder::FrameStep() const
{
    AVRational rate = m_format->streams[m_videoIndex]->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = m_format->streams[m_videoIndex]->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        return std::max<qint64>(1, av_rescale_q(FrameDurationUnits(), UnitsTimeBase, m_videoTimeBase));
    return std::max<qint64>(1, av_rescale_q(1, av_inv_q(rate), m_videoTimeBase));
}

// Gives every decoded frame its presentation time in frame->pts. Some
// streams (MPEG program streams) carry times only on some pictures; a frame
// without one follows the previous frame by one frame duration, and frames
// before the first dated one after a seek are dated back from it.
void CMediaDecoder::DateFrame(AVFramePtr frame)
{
    const qint64 step = FrameStep();
    if (frame->pts != AV_NOPTS_VALUE) {
        const qint64 count = qint64(m_undated.size());
        for (qint64 i = 0; i < count; ++i) {
            m_undated[size_t(i)]->pts = subtractTimes(frame->pts, (count - i) * step);
            m_dated.push_back(std::move(m_undated[size_t(i)]));
        }
        m_undated.clear();
        m_lastPts = frame->pts;
        m_dated.push_back(std::move(frame));
    } else if (m_lastPts != AV_NOPTS_VALUE) {
        frame->pts = addTimes(m_lastPts, step);
        m_lastPts = frame->pts;
        m_dated.push_back(std::move(frame));
    } else {
        m_undated.push_back(std::move(frame));
        if (m_undated.size() > MaxUndatedFrames)
            FlushUndated();
    }
}

// No dated frame is coming: the decoder's best guess, else one frame apart.
void CMediaDecoder::FlushUndated()
{
    const qint64 step = FrameStep();
    for (AVFramePtr &frame : m_undated) {
        qint64 pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE || (m_lastPts != AV_NOPTS_VALUE && pts <= m_lastPts))
            pts = m_lastPts == AV_NOPTS_VALUE ? UnitsToPts(0) : addTimes(m_lastPts, step);
        frame->pts = pts;
        m_lastPts = pts;
        m_dated.push_back(std::move(frame));
    }
    m_undated.clear();
}

bool CMediaDecoder::SeekTo(qint64 units)
{
    const int index = m_video ? m_videoIndex : m_audioIndex;
    const AVRational timeBase = m_format->streams[index]->time_base;
    const qint64 start = rescaleTime(m_startPts, m_startTimeBase, timeBase);
    const qint64 target = addTimes(start, rescaleTime(std::max<qint64>(0, units), UnitsTimeBase, timeBase));
    const bool byteSeek = !(m_format->iformat->flags & AVFMT_NO_BYTE_SEEK);
    // The start of a stream without an index (MPEG program and transport
    // streams) is found by its byte position: a search by time may land on
    // a later key frame.
    const bool fromStart = units <= 0 && (m_format->iformat->flags & AVFMT_TS_DISCONT) && byteSeek;
    bool placed = fromStart && av_seek_frame(m_format.get(), index, 0, AVSEEK_FLAG_BYTE) >= 0;
    if (!placed)
        placed = av_seek_frame(m_format.get(), index, target, AVSEEK_FLAG_BACKWARD) >= 0;
    if (!placed)
        placed = av_seek_frame(m_format.get(), index, start, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) >= 0;
    // Streams without any times (raw elementary streams) cannot be searched
    // by time: read them again from their first byte, where the frames are
    // dated from 0 on; reading on from where the last read stopped would
    // date later frames as the first ones.
    if (!placed && byteSeek)
        placed = av_seek_frame(m_format.get(), index, 0, AVSEEK_FLAG_BYTE) >= 0;
    if (m_video)
        avcodec_flush_buffers(m_video.get());
    if (m_audio)
        avcodec_flush_buffers(m_audio.get());
    if (m_swr)
        swr_init(m_swr.get());
    m_current.reset();
    m_next.reset();
    m_dated.clear();
    m_undated.clear();
    m_seenBeforeTarget = AV_NOPTS_VALUE;
    m_lastPts = AV_NOPTS_VALUE;
    m_demuxEnd = false;
    m_videoEnd = false;
    m_audioEnd = false;
    m_needKeyFrame = true;
    m_skippedBeforeKey = 0;
    m_decodeErrors = 0;
    m_audioPackets.clear();
    return placed;
}

void CMediaDecoder::SendVideo(const AVPacket *packet)
{
    // A damaged packet is skipped; the decoder resynchronises on the next ones.
    avcodec_send_packet(m_video.get(), packet);
}

void CMediaDecoder::SendAudio(const AVPacket *packet)
{
    avcodec_send_packet(m_audio.get(), packet);
}

// The next video frame in presentation order with its time in pts, or null
// at the end of the stream (after draining the decoder) or when interrupted.
AVFramePtr CMediaDecoder::PullVideoFrame()
{
    for (;;) {
        if (!m_dated.empty()) {
            AVFramePtr frame = std::move(m_dated.front());
            m_dated.pop_front();
            return frame;
        }
        if (m_videoEnd) {
            if (m_undated.empty())
                return nullptr;
            FlushUndated();
            continue;
        }
        AVFramePtr frame = DecodeVideoFrame();
        if (!frame) {
            if (Interrupted())
                return nullptr;
            m_videoEnd = true;
            continue;
        }
        DateFrame(std::move(frame));
    }
}

// The next frame out of the decoder, reading packets as needed.
AVFramePtr CMediaDecoder::DecodeVideoFrame()
{
    while (!Interrupted()) {
        const int received = avcodec_receive_frame(m_video.get(), m_scratch.get());
        if (received == 0) {
            const bool key = m_scratch->key_frame || m_scratch->pict_type == AV_PICTURE_TYPE_I;
            if (m_needKeyFrame && !key && m_skippedBeforeKey < MaxSkippedBeforeKey) {
                ++m_skippedBeforeKey;
                av_frame_unref(m_scratch.get());
                continue;
            }
            m_needKeyFrame = false;
            m_decodeErrors = 0;
            AVFramePtr frame = std::move(m_scratch);
            m_scratch = makeAVFrame();
            if (!m_scratch)
                return nullptr;
            return frame;
        }
        if (received != AVERROR(EAGAIN)) {
            // A damaged picture is reported here when decoding threads hand
            // on their results (while draining at the end, too); the
            // pictures after it still come. Only the end, or nothing but
            // errors, ends the stream.
            if (received == AVERROR_EOF || ++m_decodeErrors > MaxConsecutiveDecodeErrors) {
                m_videoEnd = true;
                return nullptr;
            }
            continue;
        }
        if (m_demuxEnd) {
            // The flush packet went in already and still nothing: the end.
            m_videoEnd = true;
            return nullptr;
        }
        const int read = av_read_frame(m_format.get(), m_packet.get());
        if (read < 0) {
            if (Interrupted())
                return nullptr;
            // End of file, or a truncated or unreadable rest: drain what the
            // decoder holds back so the last frames are not lost.
            m_demuxEnd = true;
            SendVideo(nullptr);
            if (m_audio)
                SendAudio(nullptr);
            continue;
        }
        if (m_packet->stream_index == m_videoIndex) {
            if (!SkippablePacket(m_packet.get()))
                SendVideo(m_packet.get());
        } else if (m_packet->stream_index == m_audioIndex) {
            // Keep the most recent sound, which lies around the wanted time.
            if (m_audioPackets.size() >= MaxQueuedAudioPackets)
                m_audioPackets.pop_front();
            AVPacketPtr copy(av_packet_clone(m_packet.get()));
            if (copy)
                m_audioPackets.push_back(std::move(copy));
        }
        av_packet_unref(m_packet.get());
    }
    return nullptr;
}

// While looking for the frame at m_skipTargetPts, a picture that nothing
// refers to is left undecoded when a picture already read lies after it and
// not after the target: then it cannot be the frame shown at the target.
bool CMediaDecoder::SkippablePacket(const AVPacket *packet)
{
    if (m_skipTargetPts == AV_NOPTS_VALUE || packet->pts == AV_NOPTS_VALUE)
        return false;
    const bool skip = m_seenBeforeTarget != AV_NOPTS_VALUE && packet->pts < m_seenBeforeTarget
            && IsNonReferencePacket(m_format->streams[m_videoIndex]->codecpar, packet);
    if (packet->pts <= m_skipTargetPts
            && (m_seenBeforeTarget == AV_NOPTS_VALUE || packet->pts > m_seenBeforeTarget))
        m_seenBeforeTarget = packet->pts;
    return skip;
}

bool CMediaDecoder::CanContinueTo(qint64 targetPts) const
{
    if (!m_current || m_currentPts > targetPts)
        return false;
    if (m_next && m_nextPts > targetPts)
        return true;
    if (!m_next && m_videoEnd && m_dated.empty() && m_undated.empty())
        return true;
    AVStream *stream = m_format->streams[m_videoIndex];
    if (avformat_index_get_entries_count(stream) > 0) {
        const AVIndexEntry *key = avformat_index_get_entry_from_timestamp(stream, targetPts, AVSEEK_FLAG_BACKWARD);
        return key && key->timestamp <= m_currentPts;
    }
    return rescaleTime(subtractTimes(targetPts, m_currentPts), m_videoTimeBase, UnitsTimeBase)
            <= ContinueWithoutIndexUnits;
}

bool CMediaDecoder::GrabFrame(qint64 units, int stepAfter, QImage *image, qint64 *frameUnits, int *stepped)
{
    if (stepped)
        *stepped = 0;
    if (!m_video || Interrupted())
        return false;
    const qint64 targetPts = UnitsToPts(std::max<qint64>(0, units));
    // Pictures read for an earlier, later target say nothing about this one.
    if (m_seenBeforeTarget != AV_NOPTS_VALUE && m_seenBeforeTarget > targetPts)
        m_seenBeforeTarget = AV_NOPTS_VALUE;
    m_skipTargetPts = targetPts;
    const auto stopSkipping = qScopeGuard([this] { m_skipTargetPts = AV_NOPTS_VALUE; });

    if (!CanContinueTo(targetPts)) {
        qint64 seekUnits = std::max<qint64>(0, units);
        qint64 backoff = FirstBackoffUnits;
        for (;;) {
            if (!SeekTo(seekUnits))
                return false; // the file cannot be read from anywhere but where it is
            m_next = PullVideoFrame();
            if (!m_next) {
                if (Interrupted())
                    return false;
                if (seekUnits == 0)
                    break; // no frame anywhere
                seekUnits = 0;
                continue;
            }
            m_nextPts = FramePts(m_next.get());
            // The seek may land on a key frame shown after the wanted time
            // (indexes by decoding time, missing index): go back further.
            if (m_nextPts <= targetPts || seekUnits == 0)
                break;
            seekUnits = std::max<qint64>(0, seekUnits - backoff);
            backoff *= 2;
        }
    }

    for (;;) {
        if (!m_next) {
            m_next = PullVideoFrame();
            if (!m_next)
                break;
            m_nextPts = FramePts(m_next.get());
        }
        if (m_current && m_nextPts > targetPts)
            break;
        m_current = std::move(m_next);
        m_currentPts = m_nextPts;
    }
    if (Interrupted()) {
        // A packet may have been lost on the way: start afresh next time.
        m_current.reset();
        m_next.reset();
        return false;
    }
    if (!m_current)
        return false;

    // Stepping shows every following frame: nothing may be left out now.
    m_skipTargetPts = AV_NOPTS_VALUE;
    for (int i = 0; i < stepAfter; ++i) {
        if (!m_next) {
            m_next = PullVideoFrame();
            if (!m_next)
                break;
            m_nextPts = FramePts(m_next.get());
        }
        m_current = std::move(m_next);
        m_currentPts = m_nextPts;
        if (stepped)
            ++*stepped;
    }
    if (Interrupted()) {
        m_current.reset();
        m_next.reset();
        return false;
    }
    if (!ConvertVideo(m_current.get(), image))
        return false;
    if (frameUnits)
        *frameUnits = std::max<qint64>(0, PtsToUnits(m_currentPts));
    return true;
}

bool CMediaDecoder::ConvertVideo(const AVFrame *frame, QImage *image)
{
    if (frame->width <= 0 || frame->height <= 0)
        return false;
    m_sws.reset(sws_getCachedContext(m_sws.release(), frame->width, frame->height,
                                     AVPixelFormat(frame->format), frame->width, frame->height,
                                     AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!m_sws)
        return false;
    QImage converted(frame->width, frame->height, QImage::Format_RGB32);
    if (converted.isNull())
        return false;
    uint8_t *destination[4] = {converted.bits(), nullptr, nullptr, nullptr};
    const int destinationStride[4] = {int(converted.bytesPerLine()), 0, 0, 0};
    if (sws_scale(m_sws.get(), frame->data, frame->linesize, 0, frame->height, destination,
                  destinationStride) != frame->height)
        return false;
    // Format_RGB32 wants the top byte set; the conversion may leave it 0.
    // Plain local bounds and a row pointer let the compiler vectorise this.
    const int width = frame->width;
    const int height = frame->height;
    const qsizetype stride = converted.bytesPerLine();
    uchar *row = converted.bits();
    for (int y = 0; y < height; ++y, row += stride) {
        quint32 *line = reinterpret_cast<quint32 *>(row);
        for (int x = 0; x < width; ++x)
            line[x] |= 0xff000000u;
    }
    *image = std::move(converted);
    return true;
}

bool CMediaDecoder::EnableAudio(int sampleRate, int channels)
{
    DisableAudio();
    if (!m_audio || sampleRate <= 0 || channels <= 0)
        return false;
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    AVChannelLayout inLayout;
    if (m_audio->ch_layout.nb_channels > 0)
        av_channel_layout_copy(&inLayout, &m_audio->ch_layout);
    else
        av_channel_layout_default(&inLayout, 2);
    SwrContext *raw = nullptr;
    const int result = swr_alloc_set_opts2(&raw, &outLayout, AV_SAMPLE_FMT_S16, sampleRate, &inLayout,
                                           m_audio->sample_fmt, m_audio->sample_rate, 0, nullptr);
    SwrContextPtr swr(raw);
    av_channel_layout_uninit(&outLayout);
    av_channel_layout_uninit(&inLayout);
    if (result < 0 || !swr || swr_init(swr.get()) < 0)
        return false;
    m_swr = std::move(swr);
    m_outRate = sampleRate;
    m_outChannels = channels;
    return true;
}

void CMediaDecoder::DisableAudio()
{
    m_swr.reset();
    m_outRate = 0;
    m_outChannels = 0;
}

bool CMediaDecoder::ConvertAudio(const AVFrame *frame, QByteArray *pcm)
{
    if (!m_swr || frame->nb_samples <= 0)
        return false;
    const int capacity = swr_get_out_samples(m_swr.get(), frame->nb_samples);
    if (capacity <= 0)
        return false;
    pcm->resize(qsizetype(capacity) * m_outChannels * 2);
    uint8_t *out[1] = {reinterpret_cast<uint8_t *>(pcm->data())};
    const int converted = swr_convert(m_swr.get(), out, capacity,
                                      const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
    if (converted <= 0) {
        pcm->clear();
        return false;
    }
    pcm->resize(qsizetype(converted) * m_outChannels * 2);
    return true;
}

void CMediaDecoder::PrepareAudioAt(qint64 units)
{
    m_audioFrom = units;
    if (m_audio && m_swr)
        avcodec_flush_buffers(m_audio.get());
    if (!m_video) {
        SeekTo(units);
        m_needKeyFrame = false;
    }
}

CMediaDecoder::Result CMediaDecoder::NextPlaybackFrame(QImage *image, QByteArray *pcm, qint64 *units)
{
    while (!Interrupted()) {
        if (m_next) {
            AVFramePtr frame = std::move(m_next);
            m_current.reset();
            const qint64 pts = m_nextPts;
            if (ConvertVideo(frame.get(), image)) {
                *units = std::max<qint64>(0, PtsToUnits(pts));
                return Result::Video;
            }
            continue;
        }
        if (m_audio && m_swr && !m_audioEnd) {
            const int received = avcodec_receive_frame(m_audio.get(), m_scratch.get());
            if (received == 0) {
                qint64 pts = m_scratch->best_effort_timestamp;
                const qint64 time = pts == AV_NOPTS_VALUE ? m_audioFrom : TimeSinceStart(pts, m_audioTimeBase);
                const qint64 length = av_rescale_q(m_scratch->nb_samples, AVRational{1, std::max(1, m_scratch->sample_rate)}, UnitsTimeBase);
                const bool converted = ConvertAudio(m_scratch.get(), pcm);
                av_frame_unref(m_scratch.get());
                if (converted && addTimes(time, length) > m_audioFrom) {
                    *units = time;
                    return Result::Audio;
                }
                continue;
            }
            if (received == AVERROR_EOF)
                m_audioEnd = true;
        }
        if (m_video) {
            if (!m_dated.empty()) {
                m_next = std::move(m_dated.front());
                m_dated.pop_front();
                m_nextPts = m_next->pts;
                continue;
            }
            if (!m_videoEnd) {
                const int received = avcodec_receive_frame(m_video.get(), m_scratch.get());
                if (received == 0) {
                    m_needKeyFrame = false;
                    m_decodeErrors = 0;
                    AVFramePtr frame = std::move(m_scratch);
                    m_scratch = makeAVFrame();
                    if (!m_scratch)
                        return Result::End;
                    DateFrame(std::move(frame));
                    continue;
                }
                if (received != AVERROR(EAGAIN)) {
                    // As in DecodeVideoFrame: a damaged picture does not end playback.
                    if (received == AVERROR_EOF || ++m_decodeErrors > MaxConsecutiveDecodeErrors)
                        m_videoEnd = true;
                    continue;
                }
            } else if (!m_undated.empty()) {
                FlushUndated();
                continue;
            }
        }
        if (!m_audioPackets.empty()) {
            AVPacketPtr packet = std::move(m_audioPackets.front());
            m_audioPackets.pop_front();
            if (m_audio && m_swr && !m_audioEnd)
                SendAudio(packet.get());
            continue;
        }
        if (m_demuxEnd) {
            const bool videoDone = !m_video || (m_videoEnd && m_dated.empty() && m_undated.empty());
            const bool audioDone = !m_audio || !m_swr || m_audioEnd;
            if (videoDone && audioDone)
                return Result::End;
            if (!videoDone && m_video) {
                // Flushed, yet the decoder asks for more: nothing will come.
                m_videoEnd = true;
            }
            if (!audioDone)
                m_audioEnd = true;
            continue;
        }
        const int read = av_read_frame(m_format.get(), m_packet.get());
        if (read < 0) {
            if (Interrupted())
                break;
            m_demuxEnd = true;
            if (m_video)
                SendVideo(nullptr);
            if (m_audio && m_swr)
                SendAudio(nullptr);
            continue;
        }
        if (m_packet->stream_index == m_videoIndex)
            SendVideo(m_packet.get());
        else if (m_packet->stream_index == m_audioIndex && m_swr && !m_audioEnd)
            SendAudio(m_packet.get());
        av_packet_unref(m_packet.get());
    }
    return Result::Interrupted;
}
