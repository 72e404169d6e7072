/*
 * Shows decoded frames: while polling, a 10 ms timer calls Poll, which asks the shared mailbox for
 * a frame newer than m_serial and, when one comes, stores it and repaints.
 */
#include "media/CVideoSurface.h"

#include "media/CFrameMailbox.h"

#include <QPainter>

CVideoSurface::CVideoSurface(std::shared_ptr<CFrameMailbox> mailbox, QWidget *parent)
    : QWidget(parent), m_mailbox(std::move(mailbox))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &CVideoSurface::Poll);
}

void CVideoSurface::SetFrame(const QImage &frame)
{
    m_frame = frame;
    update();
}

void CVideoSurface::SetPolling(bool on)
{
    if (on)
        m_timer.start();
    else
        m_timer.stop();
    // Polls once right away, so a frame that arrived since the last tick is shown even when
    // polling stops.
    Poll();
}

void CVideoSurface::Poll()
{
    QImage frame;
    if (m_mailbox && m_mailbox->TakeIfNewer(&m_serial, &frame))
        SetFrame(frame);
}

void CVideoSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_frame.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), m_frame);
}
