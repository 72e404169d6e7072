#pragma once

#include "document/SFontInfo.h"

#include <QString>

// Caption, font and colour: the value of a text property.
struct STextInfo
{
    QString m_Caption;
    SFontInfo m_Font;
    int m_Red = 0;
    int m_Green = 0;
    int m_Blue = 0;

    STextInfo() = default;
    STextInfo(const QString& caption, const SFontInfo& font, int red, int green, int blue)
        : m_Caption(caption), m_Font(font), m_Red(red), m_Green(green), m_Blue(blue) {}
};
