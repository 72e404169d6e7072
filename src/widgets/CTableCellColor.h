#pragma once

#include "widgets/CTableCell.h"

#include <QColor>

// Holds the colour of a colour row; what it shows is its summary text.
class CTableCellColor : public CTableCell
{
public:
    explicit CTableCellColor(const QColor& color);

    QColor Color() const { return m_Color; }
    void SetColor(const QColor& color) { m_Color = color; }

private:
    QColor m_Color;
};
