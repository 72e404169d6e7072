#pragma once

#include <QImage>

#include <mutex>

// The latest frame of playback, handed from the decoding thread to the
// widget that shows it. The widget polls the serial number.
class CFrameMailbox
{
public:
    void Put(const QImage &frame)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frame = frame;
        ++m_serial;
    }

    // Copies the frame into frame when it is newer than serial.
    bool TakeIfNewer(quint64 *serial, QImage *frame) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_serial == *serial)
            return false;
        *serial = m_serial;
        *frame = m_frame;
        return true;
    }

private:
    mutable std::mutex m_mutex;
    QImage m_frame;
    quint64 m_serial = 0;
};
