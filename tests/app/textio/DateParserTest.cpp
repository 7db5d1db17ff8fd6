/*
 * Checks date parsing from a table of texts, each tried under a numeric format code, and the two
 * helpers beside it: the mapping from list position to code and the check of day, month and year.
 * A case either names the expected date or marks the text as refused. The format must be set
 * before Parse, and the time is read only after Parse succeeds.
 */
#include "app/textio/DateParser.h"

#include <gtest/gtest.h>

namespace {

// For a refused text only the zero year counts; month and day are not compared. Zero is free to
// serve as the mark because no accepted case has that year.
struct DateCase
{
    int format;
    const char *text;
    int year; // 0: refused
    int month;
    int day;
};

class DateParserCases : public ::testing::TestWithParam<DateCase>
{};

TEST_P(DateParserCases, ParsesOrRefuses)
{
    const DateCase &c = GetParam();
    CDateParser parser;
    parser.SetFormat(c.format);
    const BOOL parsed = parser.Parse(QString::fromLatin1(c.text));
    if (c.year == 0) {
        EXPECT_FALSE(parsed) << c.text;
        // Ends the case here, so GetTime is not read after a refused parse.
        return;
    }
    ASSERT_TRUE(parsed) << c.text;
    const CTime time = parser.GetTime();
    EXPECT_EQ(time.GetYear(), c.year) << c.text;
    EXPECT_EQ(time.GetMonth(), c.month) << c.text;
    EXPECT_EQ(time.GetDay(), c.day) << c.text;
    // The texts carry no time of day, so the result must be midnight.
    EXPECT_EQ(time.GetHour(), 0);
    EXPECT_EQ(time.GetMinute(), 0);
}

// Two-digit years: "01" gives 2001 and "70" gives 1970, while "12/31/69" is refused, as 1969 and
// 2069 both lie outside the accepted range. Six digits under code 1 read as month, day and a
// four-digit year: "312001" is 3, 1, 2001, but "031501" would start with month 0. Spaces may
// surround a part but not split its digits.
INSTANTIATE_TEST_SUITE_P(
    Formats, DateParserCases,
    ::testing::Values(
        // mm/dd/yy takes any year length; mm/dd/yyyy exactly four digits.
        DateCase{2, "1/2/1999", 1999, 1, 2}, DateCase{3, "1/2/99", 0, 0, 0}, DateCase{3, "01/02/1999", 1999, 1, 2},
        DateCase{2, "12/25", 2000, 12, 25}, DateCase{2, "3/4/01", 2001, 3, 4}, DateCase{2, "3/4/70", 1970, 3, 4},
        DateCase{2, "12/31/69", 0, 0, 0}, DateCase{2, " 3 / 4 / 2001 ", 2001, 3, 4},
        // Compact forms pick the layout by length.
        DateCase{0, "10170", 1970, 1, 1}, DateCase{0, "101570", 1970, 10, 15}, DateCase{0, "1170", 1970, 1, 1},
        DateCase{0, "0315", 0, 0, 0}, DateCase{0, "1234567", 0, 0, 0}, DateCase{1, "03152001", 2001, 3, 15},
        DateCase{1, "3152001", 2001, 3, 15}, DateCase{1, "312001", 2001, 3, 1}, DateCase{1, "031501", 0, 0, 0},
        DateCase{0, "0a1570", 0, 0, 0},
        // Dashes.
        DateCase{4, "3-4-01", 2001, 3, 4}, DateCase{5, "3-4-2001", 2001, 3, 4}, DateCase{5, "3-4-01", 0, 0, 0},
        DateCase{4, "3/4/01", 0, 0, 0},
        // Leap years and the range.
        DateCase{3, "2/29/2000", 2000, 2, 29}, DateCase{3, "2/29/1900", 0, 0, 0}, DateCase{3, "2/29/2001", 0, 0, 0},
        DateCase{3, "2/29/2004", 2004, 2, 29}, DateCase{3, "1/17/2038", 2038, 1, 17}, DateCase{3, "1/18/2038", 0, 0, 0},
        DateCase{3, "12/31/1969", 0, 0, 0}, DateCase{3, "1/1/1970", 1970, 1, 1},
        DateCase{3, "12/31/2037", 2037, 12, 31}, DateCase{3, "4/31/2001", 0, 0, 0}, DateCase{3, "13/1/2001", 0, 0, 0},
        DateCase{3, "0/1/2001", 0, 0, 0},
        // Anything but digits in a part.
        DateCase{3, "3/4 /2001x", 0, 0, 0}, DateCase{3, "3/a/2001", 0, 0, 0}, DateCase{3, "3/4/20 01", 0, 0, 0},
        DateCase{2, "3/4/2001/5", 0, 0, 0}, DateCase{3, "3/4/2001 0:00:00", 0, 0, 0},
        DateCase{3, "2001-03-04", 0, 0, 0}, DateCase{2, "", 0, 0, 0}, DateCase{6, "3/4/2001", 0, 0, 0},
        DateCase{-1, "030401", 0, 0, 0}));

TEST(DateParser, ListIndexMapsToFormatCode)
{
    // The index is the position in the list, the value the format code: the first entry gives 2,
    // the third gives 0.
    const int expected[] = {2, 3, 0, 1, 4, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(CDateParser::FormatFromListIndex(i), expected[i]);
    // Positions outside the list fall back to 0, which is also the code of the third entry, so the
    // result does not reveal a bad index.
    EXPECT_EQ(CDateParser::FormatFromListIndex(6), 0);
    EXPECT_EQ(CDateParser::FormatFromListIndex(-1), 0);
    EXPECT_STREQ(CDateParser::kListTexts[0], "mm/dd/yy");
}

TEST(DateParser, ValidateChecksMonthLengths)
{
    CDateParser parser;
    // The arguments run day, month, year, unlike the month-first texts above.
    EXPECT_TRUE(parser.Validate(30, 4, 2001));
    EXPECT_FALSE(parser.Validate(31, 4, 2001));
    EXPECT_FALSE(parser.Validate(0, 4, 2001));
    EXPECT_TRUE(parser.Validate(29, 2, 2000));
    // Two rules refuse this: 2100 is not divisible by 400, so it is no leap year, and it lies past
    // the last accepted day in January 2038.
    EXPECT_FALSE(parser.Validate(29, 2, 2100));
    EXPECT_FALSE(parser.Validate(1, 2, 2038));
}

} // namespace
