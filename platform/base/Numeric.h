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
