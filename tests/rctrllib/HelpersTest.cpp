/*
 * Checks the free helpers of the control library against results worked out by hand: fitting a
 * design box to a placement, splitting text, points on curves, page and device units, scale ticks,
 * log entries, exception texts and the message table. The tests share no state, so they can run in
 * any order. Those with a table of cases print the inputs of a failing case beside the
 * expectation. Only the log test writes to disk, in a temporary folder that goes away with its
 * QTemporaryDir.
 */
#include "rctrllib/DrawHelpers.h"
#include "rctrllib/ErrorLog.h"
#include "rctrllib/Messages.h"

#include "platform/gdi/Canvas.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace {

// A design box of a by b, a placement of w by h, and the size that FitAspect and FitExtent must
// both give for them.
struct FitCase
{
    int a, b, w, h;
    CSize expected;
};

// A side of zero counts as one pixel, which avoids a division by zero. A placement of 0 by 14 is
// taken as 1 by 14, so a width of 250 needs a height of 250 * 14 = 3500.
TEST(DrawHelpers, FitAspectOfAnEmptyPlacementIsOnePixel)
{
    EXPECT_EQ(FitAspect(20, 280, 0, 14), CSize(20, 280));
    EXPECT_EQ(FitAspect(180, 30, 0, 0), CSize(180, 180));
    EXPECT_EQ(FitExtent(225, 75, 0, 0), CSize(225, 225));
    EXPECT_EQ(FitExtent(250, 20, 0, 14), CSize(250, 3500));
}

// A design box and a placement of wildly different proportions give the largest side an int
// holds, never an undefined conversion.
TEST(DrawHelpers, FitOfExtremeProportionsStopsAtTheLargestSide)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    // The exact height would be 225 * kMax, far beyond an int, so the result stops at kMax while
    // the width stays as designed.
    EXPECT_EQ(FitExtent(225, 75, 1, kMax), CSize(225, kMax));
    EXPECT_EQ(FitExtent(400000, 20, 1, 600000), CSize(400000, kMax));
    EXPECT_EQ(FitAspect(20, 280, kMax, 1), CSize(kMax, 280));
}

// The logical box takes the placement's proportions by growing one side and shrinking neither. For
// 220 by 110 in a square the height grows to 220; in 880 by 220, which is 4 to 1, the width grows
// to 110 * 4 = 440.
TEST(DrawHelpers, FitAspectKeepsTheDesignSpaceWhole)
{
    const FitCase cases[] = {
        {220, 110, 440, 440, {220, 220}},
        {220, 110, 880, 220, {440, 110}},
        {300, 20, 600, 100, {300, 50}},
        {10, 10, 100, 100, {10, 10}},
    };
    for (const FitCase &c : cases) {
        EXPECT_EQ(FitAspect(c.a, c.b, c.w, c.h), c.expected) << c.a << "x" << c.b << " in " << c.w << "x" << c.h;
        EXPECT_EQ(FitExtent(c.a, c.b, c.w, c.h), c.expected) << c.a << "x" << c.b << " in " << c.w << "x" << c.h;
    }
    // Exactly the design's proportions: both rules give the design box.
    EXPECT_EQ(FitExtent(200, 100, 400, 200), CSize(200, 100));
}

TEST(DrawHelpers, SplitStringTrimsEveryPiece)
{
    struct Case
    {
        QString text;
        QStringList pieces;
    };
    const Case cases[] = {
        {QStringLiteral("one , two ,three"), {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}},
        {QString(), {QString()}},
        {QStringLiteral("  alone  "), {QStringLiteral("alone")}},
        {QStringLiteral("a,"), {QStringLiteral("a"), QString()}},
        {QStringLiteral(",,"), {QString(), QString(), QString()}},
    };
    for (const Case &c : cases) {
        // The list starts with an old entry to show that SplitString replaces its content instead
        // of adding to it. The return value is the number of pieces, and empty text still gives
        // one empty piece.
        QStringList pieces{QStringLiteral("left over")};
        EXPECT_EQ(SplitString(c.text, pieces, QLatin1Char(',')), c.pieces.size()) << c.text.toStdString();
        EXPECT_EQ(pieces, c.pieces) << c.text.toStdString();
    }
}

// Angles are in radians and run counterclockwise from the right, while y grows downwards. A
// quarter turn therefore leads to the top: y 0 on the ellipse, and 10 - 5 = 5 on the circle.
TEST(DrawHelpers, PointsOnEllipsesAndCircles)
{
    EXPECT_EQ(GetEllipsePoint(CRect(0, 0, 100, 50), 0.0), CPoint(100, 25));
    EXPECT_EQ(GetEllipsePoint(CRect(0, 0, 100, 50), std::numbers::pi / 2), CPoint(50, 0));
    EXPECT_EQ(GetPolarPoint(10, 10, 5, std::numbers::pi / 2), CPoint(10, 5));
}

TEST(DrawHelpers, PageAndDeviceUnits)
{
    // At 300 dpi a page unit, a hundredth of an inch, is three pixels, so (150, 300) becomes (50,
    // 100).
    Canvas canvas(10, 10, 300);
    CPoint p(150, 300);
    DeviceToPage(&canvas.dc(), p);
    EXPECT_EQ(p, CPoint(50, 100));

    // At 96 dpi the size converts apart from the corner, each division truncated.
    EXPECT_EQ(PageToDeviceRect(CRect(100, 50, 350, 200), 96, 96), CRect(96, 48, 336, 192));
    // Left is 33 * 96 / 100 = 31 and the width of 33 also gives 31, so right is 62. Converting the
    // right edge by itself would give 63.
    EXPECT_EQ(PageToDeviceRect(CRect(33, 0, 66, 10), 96, 96), CRect(31, 0, 62, 9));
    // Truncation goes towards zero: -4.8 becomes -4, not -5.
    EXPECT_EQ(PageToDeviceRect(CRect(-5, 0, 0, 0), 96, 96).left, -4);
}

// A whole-number scale keeps its interval; one with decimals ticks at round values, about as
// many as its interval gives the designed range, also on the widest ranges.
TEST(DrawHelpers, PositiveIntervalTicksOfScalesWithDecimals)
{
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    struct Case
    {
        int min, max, interval, decimals;
        long long designRange, first, step;
    };
    // With decimals, designRange / interval is the wished number of parts, and the range over that
    // number is brought to a round step: 400 / 10 = 40 becomes 50, 275 / 10 = 27.5 becomes 20. The
    // first tick is the lowest multiple of the step that is not below the minimum, as 140 is for
    // 125.
    const Case cases[] = {
        {0, 400, 10, 0, 100, 0, 10}, // whole numbers: as the interval says
        {15, 400, 7, 0, 100, 15, 7}, // from the minimum
        {0, 400, 10, 2, 100, 0, 50}, // 0.00-4.00 in ten parts: every 0.50
        {-250, 250, 10, 2, 100, -250, 50}, // -2.50 is a multiple of 0.50
        {125, 400, 10, 2, 100, 140, 20}, // 1.25-4.00: every 0.20 from 1.40
        {0, 400, 25, 2, 100, 0, 100}, // four parts: every 1.00
        {0, 1, 10, 2, 100, 0, 1}, // one hundredth: no step below it
        {lo, hi, 10, 2, 100, -2000000000, 500000000}, // the widest range
        {0, 400, 1, 2, 2147483647LL * 2, 0, 1}, // more parts than hundredths
    };
    for (const Case &c : cases) {
        const CScaleTicks ticks = PositiveIntervalTicks(c.min, c.max, c.interval, c.decimals, c.designRange);
        EXPECT_EQ(ticks.first, c.first) << c.min << ".." << c.max << " by " << c.interval;
        EXPECT_EQ(ticks.step, c.step) << c.min << ".." << c.max << " by " << c.interval;
    }
}

TEST(ErrorLog, EntryLayout)
{
    const QDateTime time(QDate(2003, 3, 14), QTime(9, 5, 7));
    // The message holds a percent sign to show that FormatLogEntry copies it as plain text.
    const QString entry = FormatLogEntry(time, QStringLiteral("RCtrl"), 42, QStringLiteral("100% wrong"));
    EXPECT_EQ(entry, QString(61, QLatin1Char('-')) + QStringLiteral("\r\n03/14/2003  09:05:07\r\nRCtrl (42)\r\n\r\n"
                                                                    "100% wrong\r\n\r\n"));
}

TEST(ErrorLog, AppendsAndNeverTruncates)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("errors.txt"));
    // LogError keeps %s as it stands, whereas LogErrorF fills the placeholders from its further
    // arguments.
    EXPECT_TRUE(LogError(path, QStringLiteral("A"), 1, QStringLiteral("first %s")));
    EXPECT_TRUE(LogErrorF(path, QStringLiteral("B"), 2, QStringLiteral("second %s %d"), QStringLiteral("x"), 7));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // One dashed line for each call shows that the second entry was added behind the first.
    // QString::count also counts overlapping matches, so a line longer than 61 dashes would raise
    // the number.
    EXPECT_EQ(text.count(QString(61, QLatin1Char('-'))), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nfirst %s\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nsecond x 7\r\n")));
    EXPECT_FALSE(
        LogError(dir.filePath(QStringLiteral("missing/errors.txt")), QStringLiteral("A"), 1, QStringLiteral("x")));
}

TEST(CustomException, MessageIntoABuffer)
{
    // The old content shows that an exception without a message still clears the buffer, although
    // it returns false. A message that is too long is cut to seven characters, which leaves the
    // eighth for the terminating zero.
    char buffer[8] = "unused";
    EXPECT_FALSE(CCustomException(QString()).GetErrorMessage(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(CCustomException(QStringLiteral("a longer message")).GetErrorMessage(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "a longe");
    const CCustomException e =
        MakeSetterException(QStringLiteral("CRCtrlTherm"), QStringLiteral("SetColor()"),
                            QStringLiteral("Value must be CLR_RED, CLR_YELLOW, CLR_GREEN, or CLR_GREY."));
    EXPECT_EQ(e.GetErrorMessage(),
              QStringLiteral("CRCtrlTherm::SetColor()\nValue must be CLR_RED, CLR_YELLOW, CLR_GREEN, or CLR_GREY."));
    EXPECT_EQ(GetExceptionText(CCustomException(QString(300, QLatin1Char('x')))).size(), 254);
}

TEST(Messages, TableTexts)
{
    EXPECT_EQ(FormatResString(IDS_NOT_FOUND, QStringLiteral("[Reports]"), QStringLiteral("{X}")),
              QStringLiteral("Record not found while attempting to load object.  Default values used.\r\n"
                             "  Table  = '[Reports]'\r\n  ID  = '{X}'"));
    EXPECT_EQ(FormatResString(IDS_CONTENTS_SAVE, 0xC0000203u, QStringLiteral("[Controls]"), QStringLiteral("{P}")),
              QStringLiteral("There was an error saving the contents of a control: 0xC0000203\r\n"
                             "  Table  = '[Controls]'\r\n  ControlID  = '{P}'"));
    // Each number from 101 to 116 must have a text. Numbers outside the table give an empty
    // string, also when arguments are passed for formatting.
    for (unsigned n = 101; n <= 116; ++n)
        EXPECT_FALSE(LoadResString(n).isEmpty()) << n;
    EXPECT_TRUE(LoadResString(117).isEmpty());
    EXPECT_TRUE(FormatResString(100, 1).isEmpty());
}

} // namespace
