/*
 * Shows progress text in three labels of a dialog that widens to fit the longest line and shortens
 * what still does not fit. Each setter first stores the whole text on its label as a property.
 * FitWidth then widens all three labels and the dialog together, up to a screen-based limit.
 * ShowWithin rebuilds every label's shown text from its stored text, and the dialog repaints at
 * once. Escape emits Abort instead of closing.
 */
#include "forms/CProgressDialog.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace {

QLabel* CreateLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    // Labels draw no background of their own, so the dialog's shows through.
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setText(QString());
    return label;
}

// The whole text of a label, before any shortening.
const char FullTextProperty[] = "fullText";

QString FullText(const QLabel* label)
{
    return label->property(FullTextProperty).toString();
}

// Gap between the labels and the dialog's left and right edges.
constexpr int SideMargin = 10;

} // namespace

CProgressDialog::CProgressDialog(QWidget* parent, const char* name, bool modal,
                                 Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(name ? QLatin1String(name) : QLatin1String("ProgressDialog"));
    setModal(modal);
    setWindowTitle(QString());
    resize(420, 150);

    m_Message = CreateLabel(this, "Message", QRect(10, 10, 400, 60));
    m_Step = CreateLabel(this, "Step", QRect(10, 80, 400, 30));
    m_Detail = CreateLabel(this, "Detail", QRect(10, 120, 400, 20));
}

void CProgressDialog::SetCaption(const QString& text)
{
    setWindowTitle(text);
    update();
}

void CProgressDialog::SetMessage(const QString& text)
{
    ShowText(m_Message, text);
}

void CProgressDialog::SetStep(const QString& text)
{
    ShowText(m_Step, text);
}

void CProgressDialog::SetDetail(const QString& text)
{
    ShowText(m_Detail, text);
}

void CProgressDialog::ShowText(QLabel* label, const QString& text)
{
    label->setProperty(FullTextProperty, text);
    // FitWidth must run first, because ShowWithin shortens lines against the label widths it sets.
    // All three labels are redone because a wider dialog may now show whole a text that was
    // shortened before.
    const bool grown = FitWidth();
    for (QLabel* each : {m_Message, m_Step, m_Detail})
        ShowWithin(each);
    // When the labels grew, the whole dialog is repainted, since every label and the frame changed
    // size; otherwise only the label whose text changed.
    if (grown)
        repaint();
    else
        label->repaint();
}

void CProgressDialog::ShowWithin(QLabel* label)
{
    const QString text = FullText(label);
    const QFontMetrics metrics(label->font());
    const int width = label->width();
    // Each line is measured and shortened on its own, so the line breaks stay. Eliding in the
    // middle keeps both the start and the end of a path.
    QStringList lines = text.split(QLatin1Char('\n'));
    bool shortened = false;
    for (QString& line : lines) {
        if (metrics.horizontalAdvance(line) > width) {
            line = metrics.elidedText(line, Qt::ElideMiddle, width);
            shortened = true;
        }
    }
    label->setText(lines.join(QLatin1Char('\n')));
    // The tool tip is cleared when nothing was cut, so an earlier full text does not linger.
    label->setToolTip(shortened ? text : QString());
}

int CProgressDialog::WidestAllowed() const
{
    const QScreen* shown = screen();
    const int screenWidth = shown ? shown->availableGeometry().width() : 1024;
    // For example, an available width of 1920 allows 1880 pixels, and 984 when there is no screen.
    // Taking the maximum with the current width means the limit never asks the labels to shrink.
    return std::max(m_Message->width(), screenWidth - 4 * SideMargin);
}

bool CProgressDialog::FitWidth()
{
    // The dialog only grows: one that shrank and grew with every output
    // line of a publish would jump about on the screen.
    int needed = m_Message->width();
    for (const QLabel* label : {m_Message, m_Step, m_Detail}) {
        const QFontMetrics metrics(label->font());
        const QStringList lines = FullText(label).split(QLatin1Char('\n'));
        for (const QString& line : lines)
            needed = std::max(needed, metrics.horizontalAdvance(line) + 1);
    }
    needed = std::min(needed, WidestAllowed());
    if (needed <= m_Message->width())
        return false;

    const int grow = needed - m_Message->width();
    for (QLabel* label : {m_Message, m_Step, m_Detail})
        label->resize(needed, label->height());
    resize(needed + 2 * SideMargin, height());
    // An open dialog stays centred where it was.
    if (isVisible()) {
        // Moving left by half the growth keeps the centre in place: 121 pixels of growth move it
        // 60 to the left. The clamp then keeps the frame's right edge inside the screen's
        // available area, and its left edge not before that area.
        int left = x() - grow / 2;
        if (const QScreen* shown = screen()) {
            const QRect area = shown->availableGeometry();
            left = std::max(area.left(), std::min(left, area.right() + 1 - frameGeometry().width()));
        }
        move(left, y());
    }
    return true;
}

void CProgressDialog::keyPressEvent(QKeyEvent* e)
{
    // QDialog would close on Escape; here Escape only asks to abort.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        emit Abort();
        return;
    }
    e->ignore();
}
