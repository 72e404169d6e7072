#pragma once

#include <QIODevice>
#include <QTimer>

#include <memory>

class CAudioRing;

// Read-only sequential device over a CAudioRing, pulled by QAudioSink. A
// sink that found the ring empty waits for readyRead, which the decoding
// thread cannot send to it; a timer on this thread tells it when sound has
// arrived.
class CAudioRingDevice : public QIODevice
{
    Q_OBJECT

public:
    explicit CAudioRingDevice(std::shared_ptr<CAudioRing> ring, QObject *parent = nullptr);

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    void Notify();

    std::shared_ptr<CAudioRing> m_ring;
    QTimer m_timer;
};
