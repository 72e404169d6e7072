#pragma once

#include <QMetaType>

// What a number cell holds: an integer or a real value with its range. An
// integer is held as a double too.
struct SNumberRecord
{
    bool m_Integer = true;
    double m_Value = 0.0;
    double m_Minimum = 0.0;
    double m_Maximum = 0.0;
    qint32 m_Decimals = 0;
};

Q_DECLARE_METATYPE(SNumberRecord)
