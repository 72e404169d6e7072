#pragma once

#include <QColor>
#include <QWidget>

// The time line of the chapters editor: a thin strip showing a time range
// with two intervals inside it (the long one for the chapter, the short one
// for its preview), a cursor for the current position and the cursor's time
// as text. Clicking or dragging moves the cursor and reports the new time;
// Left and Right ask for a step back or forward. With the constrain flag on,
// the interval setters keep the short interval inside the long one and the
// long one inside the range, and report every change they make.
//
// All times are seconds. The time-to-pixel mapping assumes a range starting
// at 0: time t is drawn at x = t / seconds per pixel + 1.
class CTimeBar : public QWidget
{
    Q_OBJECT

public:
    explicit CTimeBar(QWidget* parent = nullptr, const char* name = nullptr);

    // Minimum is the smaller, maximum the larger; seconds per pixel is
    // recomputed from the current width.
    void SetRange(float a, float b);
    float GetMinimum() const { return m_Minimum; }
    float GetMaximum() const { return m_Maximum; }
    float GetSecondsPerPixel() const { return m_SecondsPerPixel; }

    void SetLong(float start, float end);
    void SetLongStart(float start);
    void SetLongEnd(float end);
    void SetShort(float start, float end);
    void SetShortStart(float start);
    void SetShortEnd(float end);
    float GetLongStart() const { return m_LongStart; }
    float GetLongEnd() const { return m_LongEnd; }
    float GetShortStart() const { return m_ShortStart; }
    float GetShortEnd() const { return m_ShortEnd; }

    // Moves the cursor to t (not clamped) without emitting anything.
    void SetTime(float t);
    // The time the cursor stands at: (cursor - 1) x seconds per pixel, the
    // inverse of SetTime within one pixel.
    float GetTime() const;
    int GetCursor() const { return m_Cursor; }
    bool IsDragging() const { return m_Dragging; }

    void SetConstrained(bool constrained);
    bool IsConstrained() const { return m_Constrained; }

    QSize sizeHint() const override;

signals:
    void TimeChanged(float time);
    void LongChanged(float start, float end);
    void ShortChanged(float start, float end);
    void PrevStep();
    void NextStep();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Pulls the short interval inside the long one; true when it moved.
    bool PullShortInside();
    int ClampedX(int x) const;

    QColor m_FrameColor;
    QColor m_Background;
    QColor m_LongColor;
    QColor m_ShortColor;
    QColor m_FocusBackground;
    QColor m_FocusLongColor;
    QColor m_FocusShortColor;
    int m_Cursor = 1;
    bool m_Dragging = false;
    float m_Minimum = 0.0f;
    float m_Maximum = 0.0f;
    float m_Range = 0.0f;
    float m_LongStart = 0.0f;
    float m_LongEnd = 0.0f;
    float m_ShortStart = 0.0f;
    float m_ShortEnd = 0.0f;
    float m_SecondsPerPixel = 0.0f;
    bool m_Constrained = true;
};
