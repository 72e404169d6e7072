#pragma once

#include <QMetaType>

// A 2D size in pixels, carried by signals from the pages to the property sheet.
struct SSize2D
{
    int m_Width = 0;
    int m_Height = 0;

    SSize2D() = default;
    SSize2D(int width, int height) : m_Width(width), m_Height(height) {}

    bool operator==(const SSize2D& other) const
    {
        return m_Width == other.m_Width && m_Height == other.m_Height;
    }
    bool operator!=(const SSize2D& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(SSize2D)
