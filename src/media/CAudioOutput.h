#pragma once

#include <QAudioFormat>

#include <memory>

class QAudioSink;
class CAudioRing;
class CAudioRingDevice;

// The sound output of playback: a QAudioSink on the default output device,
// pulling interleaved 16-bit samples from a ring that the decoding thread
// fills. Exists only when an output device does.
class CAudioOutput
{
public:
    // Null when there is no output device or it takes no 16-bit format.
    static std::unique_ptr<CAudioOutput> Create();
    ~CAudioOutput();

    CAudioOutput(const CAudioOutput &) = delete;
    CAudioOutput &operator=(const CAudioOutput &) = delete;

    int SampleRate() const { return m_format.sampleRate(); }
    int Channels() const { return m_format.channelCount(); }
    std::shared_ptr<CAudioRing> Ring() const { return m_ring; }

    // Starts pulling from an emptied ring; false when the device refuses.
    bool Start();
    void Stop();
    // Linear gain, 0 (silent) to 1 (full).
    void SetGain(double gain);

private:
    CAudioOutput() = default;

    QAudioFormat m_format;
    std::shared_ptr<CAudioRing> m_ring;
    std::unique_ptr<CAudioRingDevice> m_device;
    std::unique_ptr<QAudioSink> m_sink;
    double m_gain = 1.0;
};
