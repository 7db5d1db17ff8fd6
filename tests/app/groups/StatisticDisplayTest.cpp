/*
 * Checks how statistics become the numbers and texts shown to the user: rounding half away from
 * zero, single-precision values read back as the decimal they were written as, and stored Decimal
 * values divided by 100. The display functions are static and keep nothing between calls, so each
 * expectation stands alone.
 */
#include "app/database/CategoryValue.h"
#include "app/database/ColumnDesc.h"
#include "app/groups/StatisticDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(StatisticDisplayTest, RoundsTheShownDecimalsHalfAwayFromZero)
{
    // The values sit on or near a half, where binary storage goes wrong: 20610.5 / 100 should be
    // 206.105, but the nearest double can fall just below it and would then round down to 206.10.
    const struct
    {
        double value;
        int decimals;
        const char *text;
    } cases[] = {
        // A Decimal statistic in stored units divided by 100 lands a bit off its decimal.
        {20610.5 / 100.0, 2, "206.11"},
        {20612.583333 / 100.0, 2, "206.13"},
        {27341439 / 100.0, 2, "273414.39"},
        {72.125, 2, "72.13"}, // printf's "%1.2f" gives 72.12
        {2.675, 2, "2.68"}, // stored as 2.67499999...
        {-2.25, 1, "-2.3"},
        {-0.001, 2, "0.00"}, // no sign on a value shown as zero
        {0.0, 2, "0.00"},
        {9.995, 2, "10.00"},
        {99.5, 0, "100"},
        {12.25, 1, "12.3"},
        {1.0 / 3.0 * 100.0, 1, "33.3"},
        {2147483647.0 * 4, 2, "8589934588.00"},
        {0.5, 15, "0.500000000"}, // at most nine decimals
        {1.25, -1, "1"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CStatisticDisplay::Format(c.value, c.decimals), QLatin1String(c.text))
            << c.value << " " << c.decimals;
        // The rounded number must equal the text read back, so a value compared in code agrees
        // with the one shown, for example 2.68 for 2.675.
        EXPECT_DOUBLE_EQ(CStatisticDisplay::Round(c.value, c.decimals), QString::fromLatin1(c.text).toDouble())
            << c.value;
    }
    EXPECT_EQ(CStatisticDisplay::Format(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("nan"));
}

TEST(StatisticDisplayTest, SinglePrecisionValuesShowTheDecimalTheyWereWrittenAs)
{
    // Widened to double, 2.675f is about 2.67499995. That is much further from 2.675 than the
    // double 2.675 is, so the value is first brought back to its short decimal.
    EXPECT_EQ(CStatisticDisplay::FormatSingle(2.675f, 2), QStringLiteral("2.68"));
    EXPECT_EQ(CStatisticDisplay::FormatSingle(123.455f, 2), QStringLiteral("123.46"));
    EXPECT_EQ(CStatisticDisplay::FormatSingle(-2.25f, 1), QStringLiteral("-2.3"));
    // Plain widening would give about 206.1100006.
    EXPECT_DOUBLE_EQ(CStatisticDisplay::FromSingle(206.11f), 206.11);
    EXPECT_DOUBLE_EQ(CStatisticDisplay::FromSingle(0.0f), 0.0);
}

TEST(StatisticDisplayTest, ADecimalIsShownInHundredthsAndMissingCodesPassUnchanged)
{
    CColumnDesc decimal;
    decimal.SetType(CT_DECIMAL);
    CColumnDesc number;
    number.SetType(CT_NUMBER);
    EXPECT_DOUBLE_EQ(CStatisticDisplay::ToShown(20610.5, decimal), 206.105);
    EXPECT_DOUBLE_EQ(CStatisticDisplay::ToShown(20610.5, number), 20610.5);
    // Codes are not quantities: divided by 100, they would no longer be recognised as codes.
    EXPECT_DOUBLE_EQ(CStatisticDisplay::ToShown(VALUE_MISSING, decimal), VALUE_MISSING);
    EXPECT_DOUBLE_EQ(CStatisticDisplay::ToShown(VALUE_NONE, decimal), VALUE_NONE);
    // The stored 20610.5 becomes 206.105 and is then rounded up at the half, which joins the
    // scaling and the rounding in one call.
    EXPECT_EQ(CStatisticDisplay::FormatStored(20610.5, decimal), QStringLiteral("206.11"));
    EXPECT_EQ(CStatisticDisplay::FormatStored(27341439.0, decimal), QStringLiteral("273414.39"));
    EXPECT_EQ(CStatisticDisplay::FormatStored(1234.5, number, 1), QStringLiteral("1234.5"));
}

} // namespace
