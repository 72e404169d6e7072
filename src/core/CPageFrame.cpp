#include "core/CPageFrame.h"

#include <QEvent>
#include <QMdiArea>
#include <QWindowStateChangeEvent>

namespace {

bool IsNormalState(Qt::WindowStates states)
{
    return !(states & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

} // namespace

CPageFrame::CPageFrame(QWidget* parent)
    : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

QPoint CPageFrame::NormalPosition() const
{
    return IsNormalState(windowState()) ? pos() : m_NormalPosition;
}

void CPageFrame::Reopen()
{
    // Closing the frame closed (hid) the page inside it too: showing only
    // the frame would show an empty window.
    if (QWidget* page = widget())
        page->show();
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

void CPageFrame::changeEvent(QEvent* event)
{
    // The state has changed already, the geometry not yet: the frame still
    // stands where it stood as a normal window.
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (IsNormalState(change->oldState()))
            m_NormalPosition = pos();
    }
    QMdiSubWindow::changeEvent(event);
}
