/*
 * Checks how doubles become ints when the plain cast would be undefined: out-of-range values go to
 * the nearest limit and NaN becomes zero.
 */
#include "platform/base/Numeric.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Numeric, FloatsBeyondTheIntRangeClampAndNanIsZero)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Truncation goes toward zero and halves round away from it, so -2.5 gives -2 and -3.
    // 2147483646.9 is in range, yet rounding lifts it to the maximum.
    const struct
    {
        double value;
        int truncated;
        int rounded;
    } cases[] = {
        {0.0, 0, 0},
        {2.5, 2, 3},
        {-2.5, -2, -3},
        {-0.4, 0, 0},
        {2147483646.9, 2147483646, kMax},
        {2147483648.0, kMax, kMax},
        {-2147483649.0, kMin, kMin},
        {3.0e38, kMax, kMax},
        {-3.0e38, kMin, kMin},
        {std::numeric_limits<double>::infinity(), kMax, kMax},
        {-std::numeric_limits<double>::infinity(), kMin, kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ClampToInt(c.value), c.truncated);
        EXPECT_EQ(RoundToInt(c.value), c.rounded);
    }
}

TEST(Numeric, PixelsStayWithinAMillionOfTheOrigin)
{
    // In-range values lose their fraction, so -12.7 gives -12.
    EXPECT_EQ(ClampToPixels(3.0e9), 1000000);
    EXPECT_EQ(ClampToPixels(-3.0e38), -1000000);
    EXPECT_EQ(ClampToPixels(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(ClampToPixels(-12.7), -12);
}
