#pragma once

#include <QString>

// Font name and point size: the value of a font property and the font part of
// STextInfo.
struct SFontInfo
{
    QString m_Name;
    int m_Size = 0;

    SFontInfo() = default;
    SFontInfo(const QString& name, int size) : m_Name(name), m_Size(size) {}
};
