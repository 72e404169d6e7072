#pragma once

#include "widgets/CTableCell.h"

#include <QFont>

// Holds the font of a font row; what it shows is its summary text.
class CTableCellFont : public CTableCell
{
public:
    explicit CTableCellFont(const QFont& font);

    QFont Font() const { return m_Font; }
    void SetFont(const QFont& font) { m_Font = font; }

private:
    QFont m_Font;
};
