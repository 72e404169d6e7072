#pragma once

#include "widgets/CTableCell.h"

// A number with a text; never edited and shows no text.
class CTableCellExtra : public CTableCell
{
public:
    CTableCellExtra(int number, const QString& extra);

    int Number() const { return m_Number; }
    QString Extra() const { return m_Extra; }

private:
    int m_Number = 0;
    QString m_Extra;
};
