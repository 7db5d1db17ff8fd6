/*
 * Checks a report that sorts one variable's values for a year into equal intervals, works out
 * their mean and deviation and draws them as bars under a normal curve. The tests build on each
 * other: first the interval arithmetic on fields set by hand, then the default width taken from
 * the dictionary's bounds, then whole computations over added students, and last the stored record
 * and the picture. Bounds and rows are put in place before the cursor opens, and the column, year
 * and width before Compute. Several counts are compared with SQL run on the same database file
 * through a separate reader, so the report is not checked against its own arithmetic.
 */
#include "GaugeHistogramPieFixture.h"

#include "../../tools/RawDatabase.h"
#include "app/reports/Histogram.h"

#include <cmath>

namespace {

// Both colours have to equal those the report draws with, since pixels are counted only on an
// exact match.
constexpr COLORREF kBar = RGB(153, 207, 22);
constexpr COLORREF kCurve = RGB(0, 0, 255);

class HistogramTest : public ChartReportTest
{
protected:
    // The cursor stays closed here, because each test or derived fixture first sets its bounds and
    // adds its own rows.
    void SetUp() override
    {
        ChartReportTest::SetUp();
        if (HasFatalFailure())
            return;
        Adopt(m_hist);
        m_hist.SetName(QStringLiteral("Math"));
        m_hist.m_nColumn = kScore;
        m_hist.m_nDataYear = kYear;
    }

    // The width and the flag go together: the flag marks the width as picked. The tests rely on
    // this to get intervals of 10, where the default for bounds of 0 to 99 would be 11.
    void UseWidth(int width)
    {
        m_hist.m_nWidth = width;
        m_hist.m_bWidthChosen = TRUE;
    }

    CHistogram m_hist;
};

// ---------------------------------------------------------------- interval arithmetic

struct IntervalCase
{
    const char *name;
    BOOL decimal;
    float min, max;
    // The whole part of the width; the fraction below is added to it, so 1 and 0.5 make intervals
    // of 1.5.
    int width;
    // The step is the grid the origin is aligned on, and may differ from the width.
    float fraction, step;
    BOOL ok;
    float origin;
    int intervals;
};

class HistogramIntervals : public HistogramTest, public testing::WithParamInterface<IntervalCase>
{};

TEST_P(HistogramIntervals, OriginAndCountFromRangeAndWidth)
{
    const IntervalCase c = GetParam();
    m_hist.m_bDecimal = c.decimal;
    m_hist.m_fMin = c.min;
    m_hist.m_fMax = c.max;
    m_hist.m_nWidth = c.width;
    m_hist.m_fFraction = c.fraction;
    // Only fields are needed for this call: no cursor is open and no student has been added.
    EXPECT_EQ(m_hist.SetIntervalWidth(c.step), c.ok);
    if (c.ok) {
        // Origin and count are compared only on success; the zeros in the refused cases are never
        // read.
        EXPECT_FLOAT_EQ(m_hist.m_fOrigin, c.origin);
        EXPECT_EQ(m_hist.m_nIntervals, c.intervals);
        EXPECT_TRUE(m_messages.isEmpty());
    } else {
        // A refusal tells the user exactly once.
        EXPECT_EQ(m_messages.size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Histogram, HistogramIntervals,
    testing::Values(
        IntervalCase{"bounds 0 to 100 by 10 keep 100 in an eleventh interval", FALSE, 0, 100, 10, 0, 0, TRUE, 0, 11},
        IntervalCase{"bounds 1 to 5 by 5 make one interval", FALSE, 1, 5, 5, 0, 0, TRUE, 1, 1},
        IntervalCase{"a width of 0 is refused", FALSE, 0, 100, 0, 0, 0, FALSE, 0, 0},
        IntervalCase{"a stored negative width is refused", FALSE, 0, 100, -3, 0, 0, FALSE, 0, 0},
        IntervalCase{"a billion intervals are refused", FALSE, 0, 1e9f, 1, 0, 0, FALSE, 0, 0},
        IntervalCase{"decimal origin on the tenth grid above 3.45", TRUE, 3.45f, 4.0f, 0, 0.1f, 0.1f, TRUE, 3.5f, 6},
        IntervalCase{"decimal origin -3.0 above -3.5 by halves", TRUE, -3.5f, 0.0f, 1, 0.5f, 0.5f, TRUE, -3.0f, 2},
        IntervalCase{"a step of 0 aligns on the fraction's own grid", TRUE, 3.45f, 4.0f, 0, 0.25f, 0.0f, TRUE, 3.5f, 2},
        IntervalCase{"a step of -1 (failed default width) still ends", TRUE, 0.3f, 2.0f, 1, 0.0f, -1.0f, TRUE, 1.0f,
                     1}),
    [](const testing::TestParamInfo<IntervalCase> &info) {
        std::string name;
        for (const char *p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

struct RangeCase
{
    const char *name;
    // Bounds as the dictionary stores them: a Decimal is kept in hundredths, so 400 means 4.00.
    int column, lower, upper;
    // The value CalculateRange returns, which is the step later handed to SetIntervalWidth.
    float step;
    int width, fractionIndex;
};

class HistogramDefaultWidth : public HistogramTest, public testing::WithParamInterface<RangeCase>
{};

TEST_P(HistogramDefaultWidth, ComesFromANinthOfTheRange)
{
    const RangeCase c = GetParam();
    SetBounds(c.column, c.lower, c.upper);
    OpenCursor();
    m_hist.m_nColumn = c.column;
    EXPECT_FLOAT_EQ(m_hist.CalculateRange(), c.step);
    EXPECT_EQ(m_hist.m_nWidth, c.width);
    EXPECT_EQ(m_hist.m_nFractionIndex, c.fractionIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Histogram, HistogramDefaultWidth,
    testing::Values(RangeCase{"a hundred values", ChartReportTest::kScore, 0, 99, 0.0f, 11, 0},
                    RangeCase{"five values give width 1", ChartReportTest::kScore, 1, 5, 0.0f, 1, 0},
                    RangeCase{"decimal 0.00 to 4.00 gives .60", ChartReportTest::kDecimal, 0, 400, 0.2f, 0, 8},
                    RangeCase{"decimal 0.00 to 8.00 gives 1.00", ChartReportTest::kDecimal, 0, 800, 1.0f, 1, 0}),
    [](const testing::TestParamInfo<RangeCase> &info) {
        std::string name;
        for (const char *p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

TEST(HistogramScale, TickStepsAreTheFirstRoundStepNotBelowAnEleventhOfTheSpan)
{
    // A span of 37 has an eleventh of 3.4 and gets 5; 250 has 22.7 and gets 25. A span of 11,
    // whose eleventh is exactly 1, gets 2.
    const std::pair<float, float> cases[] = {{37, 5}, {11, 2}, {1, 1}, {10, 1}, {100, 10}, {250, 25}, {1000, 100}};
    for (const auto &[span, tick] : cases)
        EXPECT_FLOAT_EQ(CHistogram::GetTickStep(0, span), tick) << span;
    // A span this small yields 0, so a result of 0 has to be expected by whoever steps along the
    // axis with it.
    EXPECT_EQ(CHistogram::GetTickStep(0, 0.25f), 0.0f);
}

TEST_F(HistogramTest, NormalCurveValueIsTheExpectedCountOfAnInterval)
{
    m_hist.m_fMean = 50;
    m_hist.m_fStdDev = 10;
    m_hist.m_nValidCases = 200;
    m_hist.m_nWidth = 5;
    // At the mean the curve is cases times width over deviation times the square root of two pi:
    // 200 * 5 / 10 * 0.3989 = 39.89.
    EXPECT_NEAR(m_hist.NormalCurveValue(50), 39.89f, 0.01f);
    m_hist.m_fStdDev = 0; // no spread: no curve, and no division by it
    EXPECT_EQ(m_hist.NormalCurveValue(50), 0.0f);
}

// ---------------------------------------------------------------- computation

// Scores 0 to 100 in intervals of 10: values at the interval bounds, at the top bound, out of
// bounds and missing.
class HistogramBins : public HistogramTest
{
protected:
    void SetUp() override
    {
        HistogramTest::SetUp();
        if (HasFatalFailure())
            return;
        // Seven of these are valid; 150 lies above the bound and the last is the missing code.
        for (int score : {0, 9, 10, 55, 99, 100, 100, 150, kMissing})
            AddStudent(1, 1, score);
        // This student is of kind 2 and so counts only when no group is chosen. The next one is in
        // 2004 and must not count at all.
        AddStudent(2, 2, 20);
        AddStudent(1, 1, 30, kMissing, 2004);
        OpenCursor();
        UseWidth(10);
    }
};

TEST_F(HistogramBins, CountsEachValueIntoItsInterval)
{
    AddEqualsGroup(m_hist.m_globalGroups, QStringLiteral("Alpha"), kKind, 1);
    ASSERT_TRUE(m_hist.Compute()) << m_messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_hist.m_nIntervals, 11);
    EXPECT_FLOAT_EQ(m_hist.m_fOrigin, 0.0f);
    // The vector has one place more than there are intervals. The last place holds what fits none
    // of them, here 150 and the missing code, so the 2 for the scores of 100 stands just before
    // it.
    EXPECT_EQ(m_hist.m_aFrequencies, (std::vector<int>{2, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 2}));
    EXPECT_EQ(m_hist.m_nValidCases, 7);
    EXPECT_EQ(m_hist.m_nOutOfRange, 2);
    EXPECT_EQ(m_hist.m_nMaxFrequency, 2);
    EXPECT_EQ(m_hist.m_strValidCases, QStringLiteral("Number of valid cases = 7"));
    // Seven values are fewer than the minimum sample: no mean and deviation shown.
    EXPECT_FALSE(m_hist.m_bShowMeanSD);

    m_hist.BuildTextVersion();
    EXPECT_TRUE(m_hist.m_strTextVersion.startsWith(QStringLiteral(
        "Title: \t\t\tMath, 2003\r\nGlobal Group: \t\tAlpha\r\nVariable: \t\t\tNRT Math"
        "\r\n\r\nValid Cases: \t\t7\r\n\r\nIntervals\t      Scores:\r\n0 ... 9   =   2\r\n10 ... 19   =   1")))
        << m_hist.m_strTextVersion.toStdString();
    // The last interval's label is cut off at the upper bound: it reads 100 to 100, not 100 to
    // 109.
    EXPECT_TRUE(m_hist.m_strTextVersion.endsWith(QStringLiteral("\r\n90 ... 99   =   1\r\n100 ... 100   =   2")));
}

TEST_F(HistogramBins, MeanAndDeviationOfTheGroupWhenTheSampleSuffices)
{
    // Eight valid values are enough once the minimum sample is lowered to 5.
    m_host.SetRecordCutoff(5);
    ASSERT_TRUE(m_hist.Compute());
    // 0, 9, 10, 55, 99, 100, 100 and 20 (school 2).
    EXPECT_TRUE(m_hist.m_bShowMeanSD);
    EXPECT_NEAR(m_hist.m_fMean, 393.0f / 8.0f, 1e-4);
    EXPECT_EQ(m_hist.m_nValidCases, 8);
    m_hist.BuildTextVersion();
    // The mean is exactly 49.125, a tie that rounding to even would show as 49.12; the text has to
    // show 49.13.
    EXPECT_TRUE(m_hist.m_strTextVersion.contains(QStringLiteral("\r\nMean: \t\t\t49.13\r\nStandard Deviation: \t")));
}

TEST_F(HistogramBins, AGroupWithoutValuesIsNoValidData)
{
    // Gamma is a defined category that no student of this fixture has, so the group is valid but
    // empty.
    AddEqualsGroup(m_hist.m_globalGroups, QStringLiteral("Gamma"), kKind, 3);
    EXPECT_FALSE(m_hist.Compute());
    EXPECT_FALSE(m_hist.IsComputed());
    EXPECT_EQ(m_messages, QStringList{QStringLiteral(
                              "There is no valid data to compute. Please re-select variable(s) and or group(s).")});
}

// Values on the ends of intervals, below a origin that lies above the lower bound, in the last
// interval and out of bounds, for whole numbers and Decimal fractions: each interval's count
// against plain SQL over its exact ends. Ends are in grid units (a shown unit for whole
// numbers, a three-hundredth of one for Decimals, so that thirds are exact).
struct BinCase
{
    const char *name;
    bool decimal;
    int lower, upper; // stored
    // Whole part of the width, and the index of the fraction added to it.
    int width, fractionIndex;
    // In grid units an origin of -900 is -3.00 and a step of 150 is one half.
    long long origin, step; // the first interval's start and the width, in grid units
    int intervals;
    // Every value becomes one student, so the size of this list is also the total that the counts
    // must add up to.
    std::vector<int> values; // stored
};

class HistogramEdges : public HistogramTest, public testing::WithParamInterface<BinCase>
{};

TEST_P(HistogramEdges, EachValueFallsInTheIntervalItsEndsGiveAndMatchesSql)
{
    const BinCase c = GetParam();
    const int column = c.decimal ? kDecimal : kScore;
    SetBounds(column, c.lower, c.upper);
    for (int value : c.values)
        AddStudent(1, 1, c.decimal ? kMissing : value, c.decimal ? value : kMissing);
    OpenCursor();
    // The longest list has 14 values, so the minimum sample is lowered to get a mean and a
    // deviation in every case.
    m_host.SetRecordCutoff(1);
    m_hist.m_nColumn = column;
    m_hist.m_bDecimal = c.decimal ? TRUE : FALSE;
    m_hist.m_nWidth = c.width;
    m_hist.m_bWidthChosen = TRUE;
    // CalculateRange is not called here, so the fraction and the origin's step are looked up from
    // the index by hand.
    m_hist.m_fFraction = CHistogram::GetFraction(c.fractionIndex);
    m_hist.m_fStep = c.decimal ? CHistogram::GetFractionStepAt(c.fractionIndex) : 0.0f;
    ASSERT_TRUE(m_hist.Compute()) << m_messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(m_hist.m_nIntervals, c.intervals);
    const double grid = c.decimal ? 300.0 : 1.0;
    EXPECT_NEAR(m_hist.m_fOrigin * grid, double(c.origin), 0.01);

    RawDatabase raw(m_dir.filePath(QStringLiteral("Test.mdb")));
    const QString field = c.decimal ? QStringLiteral("[Optional Decimal Score 1]") : QStringLiteral("[NRT Math]");
    // A stored hundredth is three grid units, which keeps the comparison in whole numbers. With
    // thirds the first interval ends at 100: a stored 33 becomes 99 and stays in it, 34 becomes
    // 102 and goes to the second.
    const QString scaled = QStringLiteral("%1 * %2").arg(field).arg(c.decimal ? 3 : 1);
    const QString rows = QStringLiteral("FROM AnnualOutcome WHERE [Year] = %1 AND %2 BETWEEN %3 AND %4 ")
                             .arg(kYear)
                             .arg(field)
                             .arg(c.lower)
                             .arg(c.upper);
    std::vector<int> expected;
    int valid = 0;
    for (int i = 0; i < c.intervals; ++i) {
        // The first interval also takes the values below its start; the last, those up to the bound.
        QString where = rows;
        // Intervals include their start and exclude their end. The first has no lower limit, so
        // -3.50 and -3.01 are counted with the values from -3.00 on.
        if (i > 0)
            where += QStringLiteral("AND %1 >= %2 ").arg(scaled).arg(c.origin + i * c.step);
        // The last interval has no end condition, since the bounds in the row filter already close
        // it and include the upper bound itself.
        if (i + 1 < c.intervals)
            where += QStringLiteral("AND %1 < %2 ").arg(scaled).arg(c.origin + (i + 1) * c.step);
        expected.push_back(int(raw.Scalar(QStringLiteral("SELECT COUNT(*) ") + where)));
        valid += expected.back();
    }
    // Values beyond the bounds and missing codes go to the extra last place; in the first case
    // these are 51, -51 and the missing code.
    expected.push_back(int(c.values.size()) - valid);
    EXPECT_EQ(m_hist.m_aFrequencies, expected);
    EXPECT_EQ(m_hist.m_nValidCases, valid);

    // Mean and sample deviation in double precision, from two passes in SQL.
    const double scale = c.decimal ? 100.0 : 1.0;
    const double mean = raw.Texts(QStringLiteral("SELECT AVG(%1) ").arg(field) + rows).value(0).toDouble() / scale;
    // The inner query finds the mean, the outer one sums the squared distances from it and divides
    // by one less than the count, so a case needs at least two valid values. Scaling after the
    // root is enough, because a deviation grows in proportion to its values.
    const double deviation =
        std::sqrt(raw.Texts(QStringLiteral("SELECT SUM((%1 - m) * (%1 - m)) / (COUNT(*) - 1) FROM (SELECT %1, (SELECT "
                                           "AVG(%1) %2) AS m %2)")
                                .arg(field, rows))
                      .value(0)
                      .toDouble()) /
        scale;
    ASSERT_TRUE(m_hist.m_bShowMeanSD);
    // The tolerance is relative for means above 1 and absolute below. It is far finer than single
    // precision, which holds about seven digits.
    EXPECT_NEAR(m_hist.m_fMean, mean, 1e-12 * std::max(1.0, std::fabs(mean)));
    EXPECT_NEAR(m_hist.m_fStdDev, deviation, 1e-12 * std::max(1.0, deviation));
}

// The values sit on an interval's end and one stored unit to either side. Tenths such as 0.70 and
// 1.10 have no exact binary form, so dividing by a floating-point 0.1 can land just under a whole
// number and pick the interval below. With a width of 1.75 the third interval is cut short by the
// bound at 4.00.
INSTANTIATE_TEST_SUITE_P(
    Histogram, HistogramEdges,
    testing::Values(
        BinCase{"whole numbers across zero by tens",
                false,
                -50,
                50,
                10,
                0,
                -50,
                10,
                11,
                {-50, -41, -40, -1, 0, 1, 39, 40, 49, 50, 51, -51, ChartReportTest::kMissing}},
        BinCase{"decimal tenths on their ends",
                true,
                0,
                400,
                0,
                1,
                0,
                30,
                40,
                {0, 29, 30, 31, 70, 110, 290, 300, 390, 399, 400, 401, -1, ChartReportTest::kMissing}},
        BinCase{"decimal halves below zero from an origin above the bound",
                true,
                -350,
                0,
                0,
                7,
                -900,
                150,
                7,
                {-350, -301, -300, -251, -250, -1, 0, -351, ChartReportTest::kMissing}},
        BinCase{"decimal thirds", true, 0, 200, 0, 5, 0, 100, 6, {0, 33, 34, 66, 67, 100, 133, 134, 199, 200, 201}},
        BinCase{"decimal one and three quarters", true, 0, 400, 1, 11, 0, 525, 3, {0, 174, 175, 176, 349, 350, 400}}),
    [](const testing::TestParamInfo<BinCase> &info) {
        std::string name;
        for (const char *p = info.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

TEST_F(HistogramTest, AVariableWithoutBoundsIsBinnedOverItsData)
{
    // With neither bound set, the smallest and largest scores take their place. From 12 to 40 are
    // 29 whole numbers, so tens make three intervals starting at 12, 22 and 32, with one score in
    // each.
    SetBounds(kScore, kNoLowerBound, kNoUpperBound);
    for (int score : {12, 25, 40})
        AddStudent(1, 1, score);
    OpenCursor();
    UseWidth(10);
    ASSERT_TRUE(m_hist.Compute());
    EXPECT_FLOAT_EQ(m_hist.m_fMin, 12.0f);
    EXPECT_FLOAT_EQ(m_hist.m_fMax, 40.0f);
    EXPECT_EQ(m_hist.m_nIntervals, 3);
    EXPECT_EQ(m_hist.m_aFrequencies, (std::vector<int>{1, 1, 1, 0}));
}

// The record keeps the number of the group's students with any value of the variable in the
// year (missing codes and values out of bounds too, not a year without its outcome row nor an
// empty field), as the settings dialog and the computation leave it, against plain SQL.
TEST_F(HistogramTest, RecordCountIsTheGroupsRowsWithAValueInTheYear)
{
    for (int score : {5, 50, 100, 150, kMissing})
        AddStudent(1, 1, score);
    AddStudent(1, 2, 60);
    AddStudent(1, 1, 70, kMissing, kYear - 1);
    // N1 has a background row for the year but no outcome row; N2 below has an outcome row whose
    // score is empty. Neither may be counted.
    Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES ('N1', 1)"));
    Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES ('N1', %1)").arg(kYear));
    Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES ('N2', 1)"));
    Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES ('N2', %1)").arg(kYear));
    Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year]) VALUES ('N2', %1)").arg(kYear));
    OpenCursor();
    RawDatabase raw(m_dir.filePath(QStringLiteral("Test.mdb")));
    for (const bool grouped : {false, true}) {
        // A new report for each pass, so the group added in the second cannot affect the first.
        CHistogram histogram;
        Adopt(histogram);
        histogram.m_nColumn = kScore;
        histogram.m_nDataYear = kYear;
        if (grouped)
            AddEqualsGroup(histogram.m_globalGroups, QStringLiteral("Alpha"), kKind, 1);
        const float step = histogram.CalculateRange();
        // The width is set after CalculateRange because that call stores its own default in the
        // same field.
        histogram.m_nWidth = 10;
        histogram.m_bWidthChosen = TRUE;
        ASSERT_TRUE(histogram.SetIntervalWidth(step) && histogram.Compute()) << grouped;
        // COUNT of a column skips empty fields, which leaves out both N1 and N2 while missing
        // codes still count.
        const long long expected =
            raw.Scalar(QStringLiteral("SELECT COUNT([NRT Math]) FROM StudentJoinQuery WHERE [Year] = %1%2")
                           .arg(kYear)
                           .arg(grouped ? QStringLiteral(" AND [Gender] = 1") : QString()));
        EXPECT_EQ(histogram.m_nRecordCount, expected) << grouped;
        // The fixed numbers guard against the report and the query being wrong together: five
        // Alpha students with a value, and one of kind 2 when there is no group. The score of the
        // year before is in neither.
        EXPECT_EQ(expected, grouped ? 5 : 6);
    }
}

// A variable the dictionary lacks (a record made by a build with other columns) has no table
// to read its extremes from: the range fails without a word, as the dialog takes it, and the
// computation tells the user of the failed statement once and leaves the report uncomputed.
TEST_F(HistogramTest, AVariableTheDictionaryLacksIsAProblemProcessing)
{
    for (int score : {12, 25, 40})
        AddStudent(1, 1, score);
    OpenCursor();
    // One index below the columns, the first past their end and one far beyond.
    for (const int column : {-1, kColumnCount, 999}) {
        CHistogram histogram;
        Adopt(histogram);
        histogram.m_nColumn = kScore;
        histogram.m_nDataYear = kYear;
        histogram.m_nWidth = 10;
        histogram.m_bWidthChosen = TRUE;
        // A successful run first, so the computed flag is set and the later check shows that the
        // failure clears it.
        ASSERT_TRUE(histogram.Compute());
        m_messages.clear();
        histogram.m_nColumn = column;
        // -1 reports the failure to the caller; an interval case above passes that same step on to
        // SetIntervalWidth.
        EXPECT_EQ(histogram.CalculateRange(), -1.0f) << column;
        EXPECT_TRUE(m_messages.isEmpty()) << column;
        EXPECT_FALSE(histogram.Compute()) << column;
        EXPECT_FALSE(histogram.IsComputed()) << column;
        EXPECT_EQ(m_messages, QStringList{QStringLiteral("Problem processing this report.")}) << column;
    }
}

TEST_F(HistogramBins, StoredRecordRoundTripsByteForByte)
{
    // Lowering the minimum sample gives the record a real mean and deviation to carry.
    m_host.SetRecordCutoff(5);
    ASSERT_TRUE(m_hist.Compute());
    const QByteArray bytes = Store(m_hist);
    std::unique_ptr<CHistogram> pLoaded = Load<CHistogram>(bytes);
    ASSERT_TRUE(pLoaded);
    EXPECT_EQ(Store(*pLoaded), bytes);
    EXPECT_EQ(pLoaded->m_aFrequencies, m_hist.m_aFrequencies);
    EXPECT_EQ(pLoaded->m_nIntervals, 11);
    EXPECT_FLOAT_EQ(pLoaded->m_fMean, m_hist.m_fMean);
    EXPECT_EQ(pLoaded->m_nColumn, kScore);
    // The string list (always empty) and the frequency array close the record.
    QByteArray tail = QByteArray::fromHex("0000"
                                          "0c00");
    // Each count is a little-endian 32-bit number. Writing one byte and three zero bytes is enough
    // as long as the counts stay below 256. The 0c00 before them is the array's length, 12: eleven
    // intervals and the extra place.
    for (int count : m_hist.m_aFrequencies)
        tail += QByteArray::fromHex(QByteArray::number(count, 16).rightJustified(2, '0') + "000000");
    EXPECT_TRUE(bytes.endsWith(tail));
}

// The first version of the record kept the mean and deviation in single precision: such a
// record still reads, as the decimals it was written with.
TEST_F(HistogramBins, ARecordWithSinglePrecisionMeanStillReads)
{
    m_host.SetRecordCutoff(5);
    ASSERT_TRUE(m_hist.Compute());
    m_hist.m_fStdDev = 2.675; // a decimal that single precision holds as 2.67499995
    // Gives a value's bytes as they lie in memory, which is how they are looked for in the record.
    const auto raw = [](auto value) { return QByteArray(reinterpret_cast<const char *>(&value), sizeof value); };
    QByteArray bytes = Store(m_hist);
    const QByteArray versions = raw(qint32(CReport::kRecordVersion)) + raw(qint32(2));
    const QByteArray doubles = raw(m_hist.m_fMean) + raw(m_hist.m_fStdDev);
    // The patterns are replaced at their first match, so each must occur exactly once or the wrong
    // bytes could be changed.
    ASSERT_EQ(bytes.count(versions), 1);
    ASSERT_EQ(bytes.count(doubles), 1);
    bytes.replace(bytes.indexOf(versions), versions.size(), raw(qint32(CReport::kRecordVersion)) + raw(qint32(1)));
    // Two 8-byte numbers become two 4-byte ones and the record gets shorter, which the reader has
    // to allow for from the version number alone.
    bytes.replace(bytes.indexOf(doubles), doubles.size(),
                  raw(static_cast<float>(m_hist.m_fMean)) + raw(static_cast<float>(m_hist.m_fStdDev)));

    std::unique_ptr<CHistogram> pLoaded = Load<CHistogram>(bytes);
    ASSERT_TRUE(pLoaded);
    EXPECT_EQ(pLoaded->m_fMean, 49.125);
    // Merely widening the stored single would give 2.67499995, so the reader has to get back the
    // short decimal. The mean, 49.125, is exact in both precisions and would not show the
    // difference.
    EXPECT_EQ(pLoaded->m_fStdDev, 2.675);
    EXPECT_EQ(pLoaded->m_aFrequencies, m_hist.m_aFrequencies);
    pLoaded->BuildTextVersion();
    // The deviation must read 2.68; the widened single would round to 2.67.
    EXPECT_TRUE(
        pLoaded->m_strTextVersion.contains(QStringLiteral("\r\nMean: \t\t\t49.13\r\nStandard Deviation: \t2.68")))
        << pLoaded->m_strTextVersion.toStdString();
}

// ---------------------------------------------------------------- drawing

class HistogramDrawing : public HistogramBins, public testing::WithParamInterface<int>
{};

// Each bar's height is its count's share of the value axis; the curve, title and labels are
// where the layout puts them.
TEST_P(HistogramDrawing, BarHeightsAreProportionalToTheCounts)
{
    const int dpi = GetParam();
    // The page keeps its size while the pixels grow: 1000 by 600 at 96 dots per inch, 6250 by 3750
    // at 600.
    const int width = 1000 * dpi / 96, height = 600 * dpi / 96;
    m_host.SetRecordCutoff(5);
    ASSERT_TRUE(m_hist.Compute());
    const QImage image = Render(m_hist, width, height, dpi);
    if (dpi == 96)
        SavePicture(image, "histogram-96dpi.png");

    // Drawing fills in these parameters and the bar rectangles are derived from them, so they are
    // read only after Render.
    const HistogramChartParams &p = m_hist.m_chartParams;
    ASSERT_TRUE(p.m_bDefined);
    // The axis ends at the highest count or at the curve's peak rounded up, whichever is more.
    // Here the peak is about 0.7, so the two values in an interval decide.
    EXPECT_FLOAT_EQ(p.m_fYMax, std::max(2.0f, std::ceil(m_hist.NormalCurveValue(m_hist.m_fMean))));
    const int chartHeight = p.m_rectChart.Height();
    for (int i = 0; i < m_hist.m_nIntervals; ++i) {
        const int count = m_hist.GetFrequency(i);
        const CRect bar = m_hist.GetBarRect(i, float(count));
        // An interval without values has no rectangle, and so no middle column to sample.
        if (count == 0) {
            EXPECT_TRUE(bar.IsRectEmpty());
            continue;
        }
        // The rectangle has one row more than the count's share of the chart height, because its
        // bottom lies one past the axis row.
        EXPECT_EQ(bar.Height() - 1, int(chartHeight * count / p.m_fYMax)) << i;
        // Count the bar's fill in its middle column, from the axis up.
        const int x = bar.CenterPoint().x;
        int filled = 0;
        for (int y = bar.top; y < bar.bottom; ++y)
            filled += At(image, x, y) == kBar;
        // The outline and the curve can cover some of the fill in this column, hence a tolerance
        // of 2 percent of the chart height.
        EXPECT_NEAR(double(filled) / chartHeight, count / p.m_fYMax, 0.02) << "bar " << i;
    }
    // Interval 1 (one value) is half as high as interval 0 (two values).
    EXPECT_NEAR(double(m_hist.GetBarRect(1, 1).Height()) / m_hist.GetBarRect(0, 2).Height(), 0.5, 0.01);
    // Every bar stands on the axis and side by side, inside the chart.
    EXPECT_EQ(m_hist.GetBarRect(0, 2).bottom, p.m_nYMinPixel + 1);
    // Neighbouring bars share one pixel column, so each starts one pixel before the previous
    // rectangle ends.
    EXPECT_EQ(m_hist.GetBarRect(1, 1).left, m_hist.GetBarRect(0, 2).right - 1);
    EXPECT_LE(m_hist.GetBarRect(10, 2).right, p.m_rectChart.right + 1);
    // The normal curve, the title band and the interval labels below the chart.
    EXPECT_GT(CountColour(image, p.m_rectChart, kCurve), 0);
    EXPECT_FALSE(Inked(image, CRect(0, 0, width, height * 2 / 26)).IsRectEmpty());
    EXPECT_FALSE(Inked(image, CRect(p.m_rectChart.left, p.m_rectChart.bottom + 2, width, height)).IsRectEmpty());
}

// A screen and a printer resolution, to show that the proportions do not depend on pixel size.
INSTANTIATE_TEST_SUITE_P(Histogram, HistogramDrawing, testing::Values(96, 600));

TEST_F(HistogramTest, AHistogramWithoutIntervalsDrawsItsFrameOnly)
{
    // Set by hand, since a report without intervals does not come from Compute. Drawing must then
    // neither read the empty counts nor divide by the number of intervals; Render also expects
    // Draw to succeed.
    m_hist.SetComputed(TRUE);
    m_hist.m_nIntervals = 0;
    m_hist.m_aFrequencies.clear();
    const QImage image = Render(m_hist, 500, 300, 96);
    EXPECT_EQ(CountColour(image, CRect(0, 0, 500, 300), kBar), 0);
}

} // namespace
