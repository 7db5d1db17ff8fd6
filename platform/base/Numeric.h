#pragma once

#include <cmath>
#include <limits>

// Floating values to int without undefined behaviour: NaN gives 0, a value beyond the int
// range gives the nearest end of it. Stored and computed figures may hold anything.
inline int ClampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value); // toward zero, as a cast
}

// The nearest int, halves away from zero, clamped as ClampToInt.
inline int RoundToInt(double value)
{
    return ClampToInt(std::round(value));
}

// A device coordinate or extent computed from stored values: kept within a million pixels of
// the origin, far outside any page, so that drawing can still add to it without overflow.
inline int ClampToPixels(double value)
{
    constexpr double kLimit = 1.0e6;
    return ClampToInt(std::isnan(value) ? 0.0 : (value < -kLimit ? -kLimit : (value > kLimit ? kLimit : value)));
}
