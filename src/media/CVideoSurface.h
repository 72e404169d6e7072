#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

class CFrameMailbox;

// The widget in which a player shows its video: paints the latest frame
// stretched over its whole area, black before the first one. While playing
// it polls the decoding thread's mailbox for new frames.
class CVideoSurface : public QWidget
{
    Q_OBJECT

public:
    CVideoSurface(std::shared_ptr<CFrameMailbox> mailbox, QWidget *parent);

    void SetFrame(const QImage &frame);
    QImage Frame() const { return m_frame; }
    void SetPolling(bool on);
    bool IsPolling() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Poll();

    std::shared_ptr<CFrameMailbox> m_mailbox;
    QImage m_frame;
    quint64 m_serial = 0;
    QTimer m_timer;
};
