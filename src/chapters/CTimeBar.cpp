#include "chapters/CTimeBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Converts a pixel coordinate computed in floating point to an int,
// truncating toward zero. Values that do not fit (an empty range, times far
// outside it) are held at a bound far outside any widget instead of
// overflowing the conversion.
int TruncatedPixel(double value)
{
    constexpr double Bound = 1.0e7;
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, -Bound, Bound));
}

} // namespace

CTimeBar::CTimeBar(QWidget* parent, const char* name)
    : QWidget(parent)
    , m_FrameColor(Qt::black)
    , m_Background(QColor::fromRgb(0xFFFFFF))
    , m_LongColor(QColor::fromRgb(0x2689CF))
    , m_ShortColor(QColor::fromRgb(0x9ED1F5))
    , m_FocusBackground(QColor::fromRgb(0xEAE5F0))
    , m_FocusLongColor(QColor::fromRgb(0x9A7DBC))
    , m_FocusShortColor(QColor::fromRgb(0xC3B4D5))
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("Time bar"));
    m_Dragging = false;
    SetRange(0.0f, 100.0f);
    SetLong(0.0f, m_Maximum);
    SetShort(0.0f, m_Maximum * 0.1f);
    SetTime(0.0f);
    setFont(QFont(QStringLiteral("arial"), 8));
    setFocusPolicy(Qt::StrongFocus);
}

void CTimeBar::SetRange(float a, float b)
{
    m_Minimum = std::min(a, b);
    m_Maximum = std::max(a, b);
    m_Range = m_Maximum - m_Minimum;
    // A bar narrower than its frame still maps one pixel, so the mapping
    // never divides by zero.
    const int inner = std::max(1, width() - 2);
    m_SecondsPerPixel = m_Range / float(inner);
    update();
}

bool CTimeBar::PullShortInside()
{
    bool moved = false;
    if (m_ShortStart < m_LongStart) {
        m_ShortStart = m_LongStart;
        moved = true;
    }
    if (m_ShortStart > m_LongEnd) {
        m_ShortStart = m_LongEnd;
        moved = true;
    }
    if (m_ShortEnd > m_LongEnd) {
        m_ShortEnd = m_LongEnd;
        moved = true;
    }
    if (m_ShortEnd < m_ShortStart) {
        m_ShortEnd = m_ShortStart;
        moved = true;
    }
    return moved;
}

void CTimeBar::SetLong(float start, float end)
{
    if (!m_Constrained) {
        m_LongStart = start;
        m_LongEnd = end;
        return;
    }
    const float e = end > m_Maximum ? m_Maximum : end;
    const float s = start > m_Maximum ? m_Minimum : start;
    m_LongStart = std::min(s, e);
    m_LongEnd = std::max(s, e);
    const bool shortMoved = PullShortInside();
    repaint();
    emit LongChanged(m_LongStart, m_LongEnd);
    if (shortMoved)
        emit ShortChanged(m_ShortStart, m_ShortEnd);
}

void CTimeBar::SetLongStart(float start)
{
    SetLong(start, m_LongEnd);
}

void CTimeBar::SetLongEnd(float end)
{
    SetLong(m_LongStart, end);
}

void CTimeBar::SetShort(float start, float end)
{
    if (!m_Constrained) {
        m_ShortStart = start;
        m_ShortEnd = end;
        return;
    }
    m_ShortStart = std::min(start, end);
    m_ShortEnd = std::max(start, end);
    PullShortInside();
    repaint();
    emit ShortChanged(m_ShortStart, m_ShortEnd);
}

void CTimeBar::SetShortStart(float start)
{
    SetShort(start, m_ShortEnd);
}

void CTimeBar::SetShortEnd(float end)
{
    SetShort(m_ShortStart, end);
}

void CTimeBar::SetTime(float t)
{
    // An empty range has no seconds per pixel: every time sits at the start.
    if (m_SecondsPerPixel > 0.0f)
        m_Cursor = TruncatedPixel(double(t / m_SecondsPerPixel) + 1.0);
    else
        m_Cursor = 1;
    repaint();
}

float CTimeBar::GetTime() const
{
    // Time t is drawn at x = t / seconds per pixel + 1 (x 0 is the frame), so
    // the cursor's pixel stands for one pixel less: the first inner pixel is
    // time 0, and a time set and read back stays the same.
    return float(std::max(0, m_Cursor - 1)) * m_SecondsPerPixel;
}

void CTimeBar::SetConstrained(bool constrained)
{
    m_Constrained = constrained;
}

QSize CTimeBar::sizeHint() const
{
    return QSize(200, 20);
}

int CTimeBar::ClampedX(int x) const
{
    // Time 0 is drawn at x 1 and the range end at x width - 1 (over the
    // right frame line, as the long interval's end is): a click or drag
    // reaches both.
    return std::max(1, std::min(x, width() - 1));
}

void CTimeBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_FrameColor);
    const int w = width();
    const int h = height();

    painter.drawLine(0, 5, 0, h - 6);
    painter.drawLine(w - 1, 5, w - 1, h - 6);
    painter.drawLine(1, 5, w - 2, 5);
    painter.drawLine(1, h - 6, w - 2, h - 6);

    if (!isEnabled()) {
        painter.fillRect(1, 6, w - 2, h - 12, QBrush(Qt::black, Qt::DiagCrossPattern));
        return;
    }

    const double inner = w - 2;
    const double range = m_Range;
    auto pixel = [inner, range](float t) {
        return range > 0.0 ? TruncatedPixel(inner * double(t) / range + 1.0) : 1;
    };
    auto extent = [inner, range](float t, int from) {
        return range > 0.0 ? TruncatedPixel(inner * double(t) / range - from + 1.0) : 0;
    };
    const int longX = pixel(m_LongStart);
    const int longWidth = extent(m_LongEnd, longX);
    const int shortX = pixel(m_ShortStart);
    const int shortWidth = extent(m_ShortEnd, shortX);

    const bool focused = hasFocus();
    painter.fillRect(1, 6, w - 2, h - 12, focused ? m_FocusBackground : m_Background);
    painter.fillRect(longX, 6, longWidth, h - 12, focused ? m_FocusLongColor : m_LongColor);
    painter.fillRect(shortX, 6, shortWidth, h - 12, focused ? m_FocusShortColor : m_ShortColor);

    // Triangles over the long interval's ends, pointing down.
    int a = longX;
    painter.drawLine(a - 2, 1, a + 2, 1);
    painter.drawLine(a - 2, 2, a + 2, 2);
    painter.drawLine(a - 1, 3, a + 1, 3);
    painter.drawPoint(a, 4);
    int b = longX + longWidth;
    painter.drawLine(b - 3, 1, b + 1, 1);
    painter.drawLine(b - 3, 2, b + 1, 2);
    painter.drawLine(b - 2, 3, b, 3);
    painter.drawPoint(b - 1, 4);

    // Triangles under the short interval's ends, pointing up.
    a = shortX;
    painter.drawLine(a - 2, h - 2, a + 2, h - 2);
    painter.drawLine(a - 2, h - 3, a + 2, h - 3);
    painter.drawLine(a - 1, h - 4, a + 1, h - 4);
    painter.drawPoint(a, h - 5);
    b = shortX + shortWidth;
    painter.drawLine(b - 3, h - 2, b + 1, h - 2);
    painter.drawLine(b - 3, h - 3, b + 1, h - 3);
    painter.drawLine(b - 2, h - 4, b, h - 4);
    painter.drawPoint(b - 1, h - 5);

    // The cursor with its caps.
    const int c = m_Cursor;
    painter.drawLine(c, 2, c, h - 2);
    painter.drawLine(c - 2, 0, c + 2, 0);
    painter.drawLine(c - 1, 1, c + 1, 1);
    painter.drawLine(c - 2, h - 1, c + 2, h - 1);
    painter.drawLine(c - 1, h - 2, c + 1, h - 2);

    const QString text = QString::number(double(GetTime()), 'g', 6);
    const int textX = c < w - 44 ? c + 8 : c - 44;
    painter.drawText(textX, h / 2 + 4, text);
}

void CTimeBar::mousePressEvent(QMouseEvent* event)
{
    m_Cursor = ClampedX(event->position().toPoint().x());
    update();
    emit TimeChanged(GetTime());
    if (event->button() == Qt::LeftButton)
        m_Dragging = true;
    event->accept();
}

void CTimeBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_Dragging)
        return;
    m_Cursor = ClampedX(event->position().toPoint().x());
    repaint();
    emit TimeChanged(GetTime());
}

void CTimeBar::mouseReleaseEvent(QMouseEvent* event)
{
    update();
    m_Dragging = false;
    event->accept();
}

void CTimeBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        emit PrevStep();
        break;
    case Qt::Key_Right:
        emit NextStep();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // The dialog's own keys: Return applies, Escape cancels, wherever
        // the focus stands.
        event->ignore();
        return;
    default:
        break;
    }
    // Every other key that reaches the bar ends here.
    event->accept();
}

void CTimeBar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void CTimeBar::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
