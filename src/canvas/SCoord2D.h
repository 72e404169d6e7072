#pragma once

#include <QMetaType>

// A 2D coordinate in page pixels, carried by signals between the canvas, the
// pages and the pages manager.
struct SCoord2D
{
    int m_X = 0;
    int m_Y = 0;

    SCoord2D() = default;
    SCoord2D(int x, int y) : m_X(x), m_Y(y) {}

    bool operator==(const SCoord2D& other) const { return m_X == other.m_X && m_Y == other.m_Y; }
    bool operator!=(const SCoord2D& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(SCoord2D)
