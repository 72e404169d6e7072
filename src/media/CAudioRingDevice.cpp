/*
 * Lets a sink pull from the shared ring: reads drain the ring, writes are refused, and a 20 ms
 * timer runs from open to close, raising readyRead whenever bytes wait.
 */
#include "media/CAudioRingDevice.h"

#include "media/CAudioRing.h"

CAudioRingDevice::CAudioRingDevice(std::shared_ptr<CAudioRing> ring, QObject *parent)
    : QIODevice(parent), m_ring(std::move(ring))
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &CAudioRingDevice::Notify);
}

bool CAudioRingDevice::open(OpenMode mode)
{
    // Unbuffered keeps QIODevice from holding a copy of ring bytes of its own, so each read takes
    // straight from the ring.
    if (!QIODevice::open(mode | QIODevice::Unbuffered))
        return false;
    m_timer.start();
    return true;
}

void CAudioRingDevice::close()
{
    m_timer.stop();
    QIODevice::close();
}

void CAudioRingDevice::Notify()
{
    if (m_ring->Available() > 0)
        emit readyRead();
}

bool CAudioRingDevice::isSequential() const
{
    return true;
}

qint64 CAudioRingDevice::bytesAvailable() const
{
    return m_ring->Available() + QIODevice::bytesAvailable();
}

qint64 CAudioRingDevice::readData(char *data, qint64 maxSize)
{
    return m_ring->Read(data, maxSize);
}

qint64 CAudioRingDevice::writeData(const char *, qint64)
{
    return -1;
}
