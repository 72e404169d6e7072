#pragma once

#include <QtGlobal>

#include <cmath>

// Limits for numbers that come from a project file (or any other outside
// source) before they enter arithmetic. A received file may carry any number
// an attribute can hold; these bounds lie far beyond what a real page or
// video uses, so values in range pass unchanged, while sums, products and
// casts of limited values stay inside int and qint64.
namespace ValueLimits {

// Coordinates and sizes on a page: no page reaches this far in any direction.
constexpr int MaxCoordinate = 1 << 20;
// The largest screen (canvas) width or height a page is given.
constexpr int MaxScreenSize = 8192;
// The longest time, in seconds, that a video position may stand for.
constexpr double MaxSeconds = 1e6;

// A coordinate (position or offset) within -MaxCoordinate..MaxCoordinate.
constexpr int LimitedCoordinate(qint64 value)
{
    return value < -MaxCoordinate ? -MaxCoordinate
                                  : value > MaxCoordinate ? MaxCoordinate : int(value);
}

constexpr int LimitedCoordinate(int value)
{
    return LimitedCoordinate(qint64(value));
}

// A computed coordinate within -MaxCoordinate..MaxCoordinate, truncated
// toward zero; NaN gives 0.
inline int LimitedCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= -MaxCoordinate)
        return -MaxCoordinate;
    if (value >= MaxCoordinate)
        return MaxCoordinate;
    return int(value);
}

// A width or height within 0..MaxCoordinate (negative sizes give 0).
constexpr int LimitedSize(qint64 value)
{
    return value < 0 ? 0 : value > MaxCoordinate ? MaxCoordinate : int(value);
}

// A screen width or height within 0..MaxScreenSize.
constexpr int LimitedScreenSize(qint64 value)
{
    return value < 0 ? 0 : value > MaxScreenSize ? MaxScreenSize : int(value);
}

// A time in seconds within 0..MaxSeconds; NaN gives 0.
inline double LimitedSeconds(double seconds)
{
    if (std::isnan(seconds) || seconds <= 0.0)
        return 0.0;
    return seconds >= MaxSeconds ? MaxSeconds : seconds;
}

} // namespace ValueLimits
