#include "platform/base/OleDate.h"
#include "platform/base/Time.h"
#include "platform/base/TimeFormat.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

namespace {

TEST(OleDate, DayNumbersCountFromTheEndOf1899)
{
    // The whole part counts days from 30 December 1899, while the fraction is a time of day that
    // runs forward even below zero: -1.25 is one day back and then 06:00 on 29 December, not 18:00
    // on the 28th.
    const struct
    {
        double day;
        QDateTime time;
    } cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {36526.5, QDateTime(QDate(2000, 1, 1), QTime(12, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {2.75, QDateTime(QDate(1900, 1, 1), QTime(18, 0))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(COleDateTime(c.day).ToQDateTime(), c.time);
        // Back again the number must match too: 29 December at 06:00 is -1.25, not the -0.75 that
        // plain subtraction gives.
        EXPECT_DOUBLE_EQ(COleDateTime(c.time).m_dt, c.day);
    }
}

TEST(OleDate, PartsAndInvalidDates)
{
    const COleDateTime date(2003, 2, 28, 13, 14, 15);
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(date.GetYear(), 2003);
    EXPECT_EQ(date.GetMonth(), 2);
    EXPECT_EQ(date.GetDay(), 28);
    EXPECT_EQ(date.GetHour(), 13);
    EXPECT_EQ(date.GetMinute(), 14);
    EXPECT_EQ(date.GetSecond(), 15);
    // Weekdays count from 1 for Sunday.
    EXPECT_EQ(date.GetDayOfWeek(), 6); // a Friday
    // 2003 is no leap year, and the date is refused rather than carried over to 1 March.
    EXPECT_EQ(COleDateTime(2003, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
}

// A stored day number no date stands for is an invalid date from the moment it is read: it
// never reaches the conversion to a calendar day.
TEST(OleDate, DayNumbersOutsideTheCalendarAreInvalid)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 2958466 is the day after 31 December 9999 and -657435 the day before 1 January 100. 9.3e18
    // lies just above the largest 64-bit integer, so the range has to be checked before a cast to
    // an integer.
    for (double day : {std::nan(""), inf, -inf, 1e300, -1e300, 2958466.0, -657435.0, 9.3e18}) {
        SCOPED_TRACE(day);
        const COleDateTime date(day);
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
        EXPECT_FALSE(date.ToQDateTime().isValid());
        EXPECT_EQ(date.Format(QStringLiteral("%Y")), QStringLiteral("Invalid DateTime"));
    }
    // The first and last moments of the calendar still are dates.
    EXPECT_EQ(COleDateTime(-657434.0).ToQDateTime(), QDateTime(QDate(100, 1, 1), QTime(0, 0)));
    EXPECT_EQ(COleDateTime(2958465.5).ToQDateTime(), QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
}

TEST(OleDate, NearlyWholeDayRoundsToTheNextDay)
{
    // 1e-10 of a day is about nine microseconds; cutting off instead of rounding would show the
    // last moment of 30 December.
    EXPECT_EQ(COleDateTime(1.0 - 1e-10).ToQDateTime(), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
}

class EnglishWhateverTheLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QLocale() copies the current default, so it has to be taken before setDefault replaces
        // it.
        m_saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(m_saved); }
    QLocale m_saved;
};

TEST_F(EnglishWhateverTheLocale, FormatTimeUsesEnglishNames)
{
    const QDateTime time(QDate(2004, 3, 7), QTime(9, 5, 3));
    const struct
    {
        const char *format;
        const char *text;
    } cases[] = {
        {"%d %B %Y  %H:%M:%S", "07 March 2004  09:05:03"},
        {"%#d %b %y", "7 Mar 04"},
        {"%A %a %m/%d/%Y", "Sunday Sun 03/07/2004"},
        {"%I:%M %p %%", "09:05 AM %"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatTime(time, QString::fromLatin1(c.format)), QString::fromLatin1(c.text)) << c.format;
}

TEST(Time, LocalPartsRoundTripInSummerTime)
{
    // In July a zone with summer time is an hour off its standard offset; a conversion that
    // ignored this would return hour 8 or 10.
    const CTime time(2004, 7, 7, 9, 5, 3);
    EXPECT_EQ(time.GetYear(), 2004);
    EXPECT_EQ(time.GetMonth(), 7);
    EXPECT_EQ(time.GetDay(), 7);
    EXPECT_EQ(time.GetHour(), 9);
    EXPECT_EQ(time.GetMinute(), 5);
    EXPECT_EQ(time.GetSecond(), 3);
    EXPECT_EQ(time.GetDayOfWeek(), 4);
    EXPECT_EQ(time.GetTime(), QDateTime(QDate(2004, 7, 7), QTime(9, 5, 3)).toSecsSinceEpoch());
    EXPECT_EQ(time.Format(QStringLiteral("%d %B %Y  %H:%M:%S")), QStringLiteral("07 July 2004  09:05:03"));
}

TEST(Time, MidnightBefore1970IsNegative)
{
    // The count is signed: years before the epoch give negative seconds that still convert back to
    // the right year.
    EXPECT_LT(CTime(1965, 6, 1, 0, 0, 0).GetTime(), 0);
    EXPECT_EQ(CTime(1965, 6, 1, 0, 0, 0).GetYear(), 1965);
}

TEST(Time, ComparesBySeconds)
{
    EXPECT_LT(CTime(10), CTime(11));
    EXPECT_EQ(CTime(10), CTime(10));
    EXPECT_LE(CTime(2000, 1, 1, 0, 0, 0), CTime::GetCurrentTime());
}

} // namespace
