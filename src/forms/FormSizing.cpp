/*
 * Measures the text at the button's own font and adds the style's margin and frame twice: a
 * 40-pixel text with margin 6 and frame 2 gives 56.
 */
#include "forms/FormSizing.h"

#include <QPushButton>
#include <QStyle>

int ButtonTextWidth(const QPushButton* button)
{
    const QStyle* style = button->style();
    return button->fontMetrics().horizontalAdvance(button->text())
           + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
           + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}
