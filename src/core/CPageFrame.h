#pragma once

#include <QMdiSubWindow>
#include <QPoint>

// The frame window of a page in the workspace. Closing it only hides it (the
// page lives until it is deleted or the project closes), and it keeps the
// position it has as a normal window while it is minimized or maximized,
// which is the one a project stores: the workspace moves a minimized
// window's icon to its bottom edge and restores the window to its old place.
class CPageFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit CPageFrame(QWidget* parent = nullptr);

    // The top-left corner of the frame as a normal window: where it is now
    // when it is shown normally (or hidden), else where it stood before it
    // was minimized or maximized.
    QPoint NormalPosition() const;

    // Shows the page again after its frame was closed, in the state and place
    // it had; a minimized frame is restored. The frame comes to the front and
    // becomes the workspace's active window.
    void Reopen();

protected:
    void changeEvent(QEvent* event) override;

private:
    QPoint m_NormalPosition;
};
