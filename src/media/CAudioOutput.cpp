/*
 * Plays 16-bit sound on the default output device. Create negotiates a format, then wires a byte
 * ring, a read-only device over it and a sink reading that device. Start and Stop both stop the
 * sink and empty the ring, so no stale sound plays after a restart.
 */
#include "media/CAudioOutput.h"

#include "media/CAudioRing.h"
#include "media/CAudioRingDevice.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

std::unique_ptr<CAudioOutput> CAudioOutput::Create()
{
    // Without an application object or an output device, callers get nullptr instead of an output.
    if (!QCoreApplication::instance())
        return nullptr;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;

    QAudioFormat format = device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    // Channels are clamped to one or two, so a six-channel preference becomes stereo; if that
    // fails, 48 kHz stereo is tried once.
    format.setChannelCount(qBound(1, format.channelCount(), 2));
    if (format.sampleRate() <= 0)
        format.setSampleRate(48000);
    if (!device.isFormatSupported(format)) {
        format.setSampleRate(48000);
        format.setChannelCount(2);
        if (!device.isFormatSupported(format))
            return nullptr;
    }

    std::unique_ptr<CAudioOutput> output(new CAudioOutput);
    output->m_format = format;
    // Two seconds of sound at most wait in the ring.
    output->m_ring = std::make_shared<CAudioRing>(qsizetype(format.bytesForDuration(2000000)));
    output->m_device = std::make_unique<CAudioRingDevice>(output->m_ring);
    output->m_sink = std::make_unique<QAudioSink>(device, format);
    // A sink already in error discards the whole object.
    if (output->m_sink->error() != QAudio::NoError)
        return nullptr;
    return output;
}

CAudioOutput::~CAudioOutput()
{
    if (m_sink)
        m_sink->stop();
}

bool CAudioOutput::Start()
{
    m_sink->stop();
    m_ring->Clear();
    // The device is opened once and reused on later starts.
    if (!m_device->isOpen() && !m_device->open(QIODevice::ReadOnly))
        return false;
    m_sink->setVolume(m_gain);
    m_sink->start(m_device.get());
    return m_sink->error() == QAudio::NoError;
}

void CAudioOutput::Stop()
{
    m_sink->stop();
    m_ring->Clear();
}

void CAudioOutput::SetGain(double gain)
{
    // Clamped before reaching the sink, so 1.5 plays at full volume and -0.2 is silent.
    m_gain = qBound(0.0, gain, 1.0);
    m_sink->setVolume(m_gain);
}
