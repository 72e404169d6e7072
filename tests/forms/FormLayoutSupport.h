#pragma once

// Checks for the dialogs whose widgets follow a reference geometry but are
// laid out for the font in use: every text fits its widget, and the widgets
// keep the reference arrangement and at least the reference widths.

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace FormLayout {

// Makes the application font larger by extraPoints for as long as it lives,
// so that a test can lay a dialog out at a larger font than the system's.
class CLargerFont
{
public:
    explicit CLargerFont(int extraPoints) : m_SystemFont(QApplication::font())
    {
        QFont font = m_SystemFont;
        font.setPointSize(font.pointSize() + extraPoints);
        QApplication::setFont(font);
    }
    ~CLargerFont() { QApplication::setFont(m_SystemFont); }
    CLargerFont(const CLargerFont&) = delete;
    CLargerFont& operator=(const CLargerFont&) = delete;

private:
    QFont m_SystemFont;
};

struct SReference
{
    const char* m_Name;
    QRect m_Rect;
};

// The width a widget needs to show its whole text, -1 for widgets without
// one. A push button needs its text with the style's margin and frame on
// both sides (the style's size hint asks for a wide button whatever the text).
inline int NeededWidth(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->sizeHint().width();
    if (auto* check = qobject_cast<const QCheckBox*>(widget))
        return check->sizeHint().width();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->sizeHint().width();
    if (auto* button = qobject_cast<const QPushButton*>(widget)) {
        const QStyle* style = button->style();
        return button->fontMetrics().horizontalAdvance(button->text())
               + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
               + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }
    return -1;
}

// The visible labels, check boxes, combo boxes and push buttons of the
// window whose text does not fit their width or height, or that their
// parent or the window cuts off; one line each, empty when all is well.
inline QStringList TextsThatDoNotFit(QWidget* window)
{
    QStringList problems;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const int needed = NeededWidth(widget);
        if (needed < 0 || !widget->isVisible())
            continue;
        const QString name = widget->objectName();
        if (widget->width() < needed)
            problems << QStringLiteral("%1: %2 wide, its text needs %3")
                            .arg(name).arg(widget->width()).arg(needed);
        if (widget->height() < widget->fontMetrics().height())
            problems << QStringLiteral("%1: %2 high, its text needs %3")
                            .arg(name).arg(widget->height()).arg(widget->fontMetrics().height());
        if (!widget->parentWidget()->rect().contains(widget->geometry()))
            problems << name + QStringLiteral(": cut off by its parent");
        const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (!window->rect().contains(inWindow))
            problems << name + QStringLiteral(": cut off by the window");
    }
    return problems;
}

// Where the widgets break the reference: for every two widgets with the same
// parent, one left of the other on a shared row or one above the other in
// the reference must be so in the window too; and no widget may be narrower
// than its reference. One line per break, empty when none.
inline QStringList ArrangementBreaks(QWidget* window, const QList<SReference>& reference)
{
    QStringList breaks;
    QList<QWidget*> widgets;
    for (const SReference& entry : reference) {
        auto* widget = window->findChild<QWidget*>(QLatin1String(entry.m_Name));
        widgets << widget;
        if (!widget)
            breaks << QStringLiteral("%1: missing").arg(entry.m_Name);
        else if (widget->width() < entry.m_Rect.width())
            breaks << QStringLiteral("%1: %2 wide, narrower than %3")
                          .arg(entry.m_Name).arg(widget->width()).arg(entry.m_Rect.width());
    }
    for (int a = 0; a < reference.size(); ++a) {
        for (int b = 0; b < reference.size(); ++b) {
            QWidget* first = widgets[a];
            QWidget* second = widgets[b];
            if (a == b || !first || !second || first->parentWidget() != second->parentWidget())
                continue;
            const QRect r1 = reference[a].m_Rect;
            const QRect r2 = reference[b].m_Rect;
            const QRect g1 = first->geometry();
            const QRect g2 = second->geometry();
            const bool shareRow = r1.top() <= r2.bottom() && r2.top() <= r1.bottom();
            if (shareRow && r1.x() + r1.width() <= r2.x() && g1.x() + g1.width() > g2.x())
                breaks << QStringLiteral("%1 is no longer left of %2")
                              .arg(reference[a].m_Name, reference[b].m_Name);
            if (r1.y() + r1.height() <= r2.y() && g1.y() + g1.height() > g2.y())
                breaks << QStringLiteral("%1 is no longer above %2")
                              .arg(reference[a].m_Name, reference[b].m_Name);
        }
    }
    return breaks;
}

} // namespace FormLayout
