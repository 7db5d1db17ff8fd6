// Reading values: missing codes, Decimal and Category columns, the median's sorted walks
// and the histogram's bins.

#include "OperatorTestFixture.h"

#include "app/groups/OperatorHistogram.h"
#include "app/groups/OperatorMedian.h"
#include "app/groups/OperatorValue.h"

namespace {

// Opens the frame's value checks to the tests.
class ProbeOperator : public COperator
{
public:
    ProbeOperator() : COperator(OT_MEAN) {}
    using COperator::IsMissing;
    using COperator::IsValidValue;
    // Goes from Prepare straight to EndWalk without visiting a row, which is enough for the value
    // checks to know the type of each variable that was set.
    BOOL Compute(COperatorProgress *) override { return Prepare() && EndWalk(); }
};

// Stands in for the progress display: it keeps the size of each announced step and the sum of the
// advances, so a test can compare the work promised with the work done.
class CountingProgress : public COperatorProgress
{
public:
    int BeginStep(int items, const QString &) override
    {
        m_steps.push_back(items);
        return 0;
    }
    void Advance(const QString &, int items) override { m_advanced += items; }
    std::vector<int> m_steps;
    int m_advanced = 0;
};

} // namespace

// The rule tested is |value - code| < 1. For a code of 2000000000, 2000000000.999 is still missing
// while 2000000001 is an ordinary number.
TEST_F(OperatorTest, AValueCountsAsMissingOnlyStrictlyWithinOneOfItsTypesCode)
{
    AddRow(1, 2001, 5);
    OpenCursor();
    const struct
    {
        int column;
        double code;
    } types[] = {{kScore, 2000000000.0}, {kDecimal, 2000000000.0}, {kGender, -1.0}, {6 /* Date */, -2000000000.0}};
    for (const auto &t : types) {
        ProbeOperator probe;
        probe.SetDocument(&m_host);
        probe.SetVariable(t.column, 0);
        // Compute has to succeed before IsMissing is asked, since the check depends on the type of
        // the column behind the variable index.
        ASSERT_TRUE(probe.Compute(nullptr));
        EXPECT_TRUE(probe.IsMissing(0, t.code)) << t.column;
        EXPECT_TRUE(probe.IsMissing(0, t.code + 0.999)) << t.column;
        EXPECT_TRUE(probe.IsMissing(0, t.code - 0.999)) << t.column;
        EXPECT_FALSE(probe.IsMissing(0, t.code + 1.0)) << t.column;
        EXPECT_FALSE(probe.IsMissing(0, t.code - 1.0)) << t.column;
        // Index 1 was never set. A value of a variable that does not exist counts as missing, even
        // a plain 5.
        EXPECT_TRUE(probe.IsMissing(1, 5.0)) << "no such variable";
    }
    EXPECT_EQ(COperator::GetMissingCode(CT_YESNO), 2.0);
    ProbeOperator score;
    score.SetDocument(&m_host);
    score.SetVariable(kScore, 0);
    ASSERT_TRUE(score.Compute(nullptr));
    // The upper bound itself is valid and the next whole number is not. The last value,
    // 1999999999.5, lies half a unit from the missing code and far above the bound.
    EXPECT_TRUE(score.IsValidValue(0, 100.0));
    EXPECT_FALSE(score.IsValidValue(0, 101.0));
    EXPECT_FALSE(score.IsValidValue(0, -1.0));
    EXPECT_FALSE(score.IsValidValue(0, 1999999999.5));
}

TEST_F(OperatorTest, TheMinimumOfACategoryLeavesOutTheMissingCodeWhileTheMaximumRefusesTheType)
{
    // Two of the five rows hold -1, the missing code of a category. Taken as a value it would be
    // the minimum; left out, the values are 2, 1 and 2.
    for (int gender : {-1, 2, 1, -1, 2})
        AddRow(1, 2001, 5, kMissing, gender);
    OpenCursor();
    CMin min(0, &m_host, nullptr);
    min.SetVariable(kGender, 0);
    ASSERT_TRUE(min.Compute(nullptr));
    EXPECT_EQ(min.GetIntValue(0, 0, 0), 1);
    EXPECT_EQ(min.GetCellFlag(0, 0, 0), 0); // three values
    CMax max(0, &m_host, nullptr);
    max.SetVariable(kGender, 0);
    EXPECT_FALSE(max.Compute(nullptr));
}

TEST_F(OperatorTest, DecimalValuesAreTakenInShownUnits)
{
    for (int stored : {125, 150, kMissing, 300})
        AddRow(1, 2001, 5, stored);
    OpenCursor();
    // Row groups see the stored number, so 200 here means 2.00 shown. The group keeps 125 and 150
    // and drops 300 and the missing code.
    const TestRowGroup firstTwo([](const CRecJoinStudent &rs) { return rs.m_lOptionalDecimalScore1 < 200; });
    CMedian median(0, &m_host, &firstTwo);
    median.SetVariable(kDecimal, 0);
    ASSERT_TRUE(median.Compute(nullptr));
    // The middle of 125 and 150 is 137.5 stored, or 1.375 shown; the integer reading of the same
    // cell is 1.
    EXPECT_FLOAT_EQ(median.GetFloatValue(0, 0, 0), 1.375f);
    EXPECT_EQ(median.GetIntValue(0, 0, 0), 1);
    CPercentAbove above(0, &m_host, nullptr);
    above.SetVariable(kDecimal, 0);
    // The cut score is given in shown units. Only 3.00 of the three valid values reaches 2.00,
    // hence one third; compared with the stored 125, 150 and 300, a cut of 2 would give 100
    // percent.
    above.SetCutScore(2, 0); // 2.00
    ASSERT_TRUE(above.Compute(nullptr));
    EXPECT_FLOAT_EQ(above.GetFloatValue(0, 0, 0), 100.0f / 3.0f);
    CMean mean(0, &m_host, nullptr);
    mean.SetVariable(kDecimal, 0);
    ASSERT_TRUE(mean.Compute(nullptr));
    // (1.25 + 1.50 + 3.00) / 3 = 1.91667, with the missing row left out of both the sum and the
    // divisor.
    EXPECT_FLOAT_EQ(mean.GetFloatValue(0, 0, 0), 1.9166666f);
}

TEST_F(OperatorTest, SumsOfLargeValuesKeepTheirPrecision)
{
    // Single-precision sums lose the spread of values near ten million entirely.
    SetBounds(kScore, 0, 1999999000);
    // Half the rows hold 9999999 and half 10000001, so the mean is exactly 10000000 and each value
    // is 1 away from it.
    for (int i = 0; i < 1000; ++i)
        AddRow(1, 2001, 10000000 + (i % 2 ? 1 : -1));
    OpenCursor();
    CMean mean(0, &m_host, nullptr);
    mean.SetVariable(kScore, 0);
    CStandardDeviation deviation(0, &m_host, nullptr);
    deviation.SetVariable(kScore, 0);
    ASSERT_TRUE(mean.Compute(nullptr));
    ASSERT_TRUE(deviation.Compute(nullptr));
    EXPECT_EQ(mean.GetIntValue(0, 0, 0), 10000000);
    // The squared distances add up to 1000 and the divisor is n - 1 = 999, so this also fixes the
    // sample form of the deviation.
    EXPECT_NEAR(deviation.GetFloatValue(0, 0, 0), std::sqrt(1000.0 / 999.0), 1e-6);
}

TEST_F(OperatorTest, TheMedianSortsTheCursorForEachVariableAndWalksItTwice)
{
    for (int score : {7, 3, 5})
        AddRow(1, 2001, score);
    for (int score : {4, 1, 3, 2})
        AddRow(1, 2002, score);
    OpenCursor();
    CMedian median(0, &m_host, nullptr);
    median.SetVariable(kScore, 0);
    median.SetYear(2001, 0);
    median.SetVariable(kScore, 1);
    median.SetVariable(kScore, 0);
    median.SetYear(2001, 0);
    median.SetYear(2002, 1);
    CountingProgress progress;
    // Variable 0 reads 2001 (3, 5, 7, median 5) and variable 1 reads 2002 (1, 2, 3, 4, median
    // 2.5). The years are interleaved in the sorted cursor, so each variable has to pick out its
    // own rows.
    ASSERT_TRUE(median.Compute(&progress));
    EXPECT_FLOAT_EQ(median.GetFloatValue(0, 0, 0), 5.0f);
    EXPECT_FLOAT_EQ(median.GetFloatValue(1, 0, 0), 2.5f);
    // One step is announced for the whole computation: 7 rows, 2 variables and 2 walks make 28.
    // Rows of the other year are part of that number.
    EXPECT_EQ(progress.m_steps, std::vector<int>{7 * 2 * 2});
    EXPECT_EQ(progress.m_advanced, 7 * 2 * 2);
    // Left sorted by the score (the second sort toggled the direction), on its first row.
    EXPECT_EQ(m_host.GetJoinImage()->GetPosition(), 0);
    EXPECT_TRUE(m_doc.m_rsJoin.m_strSort.contains(QStringLiteral("[NRT Math]")));
}

TEST_F(OperatorTest, HistogramBinsIncludeTheirLowerEdgeAndTheExtraBinTakesTheRest)
{
    // Shown values 0, 9.99, 10, 49, 50, 50.5, -1 and a missing one.
    for (int stored : {0, 999, 1000, 4900, 5000, 5050, -100, kMissing})
        AddRow(1, 2001, 5, stored);
    OpenCursor();
    CHistogramOperator histogram;
    histogram.SetDocument(&m_host);
    histogram.SetVariable(kDecimal, 0);
    histogram.SetOrigin(0.0f);
    histogram.SetBinWidth(10.0f);
    histogram.SetBinCount(5);
    histogram.SetLowerBound(0.0f);
    histogram.SetUpperBound(50.0f);
    const struct
    {
        float x;
        int bin;
    } bins[] = {{0.0f, 0}, {9.99f, 0}, {10.0f, 1}, {49.0f, 4}, {50.0f, 4}, {50.5f, 5}, {-1.0f, 5}};
    // The bin follows from (x - origin) / width, so 10 opens bin 1. The upper bound 50 would open
    // a sixth bin by that rule but belongs to the last one, 4; values outside the bounds get index
    // 5, one past the regular bins.
    for (const auto &b : bins)
        EXPECT_EQ(histogram.GetBinIndex(b.x), b.bin) << b.x;
    EXPECT_EQ(histogram.GetBinFrequency(0), -1); // before the first computation
    ASSERT_TRUE(histogram.Compute(nullptr));
    // Bin 0 holds 0 and 9.99, bin 1 holds 10, bin 4 holds 49 and 50, and the extra bin holds 50.5,
    // -1 and the missing value. The counts add up to the eight rows.
    const int expected[] = {2, 1, 0, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(histogram.GetBinFrequency(i), expected[i]) << i;
    // Index 5 is the extra bin and the last readable one; an index outside 0 to 5 gives -1, the
    // same answer as before a computation.
    EXPECT_EQ(histogram.GetBinFrequency(6), -1);
    EXPECT_EQ(histogram.GetBinFrequency(-1), -1);
    EXPECT_EQ(histogram.GetCellFlag(0, 0, 0), 1);

    histogram.SetOrigin(5.0f);
    histogram.SetLowerBound(8.0f);
    // GetBinIndex follows the new settings without another Compute. The lower bound 8 is itself
    // accepted, and (8 - 5) / 10 falls into bin 0.
    EXPECT_EQ(histogram.GetBinIndex(8.0f), 0);
}

TEST_F(OperatorTest, AHistogramRefusesAWidthOfZeroAndAnUnboundedNumberOfBins)
{
    AddRow(1, 2001, 5);
    OpenCursor();
    CHistogramOperator histogram;
    histogram.SetDocument(&m_host);
    histogram.SetVariable(kScore, 0);
    // The bounds are wide enough to contain the missing code 2000000000, which matters for the
    // last part of the test.
    histogram.SetUpperBound(2000000000.0f);
    histogram.SetLowerBound(-2000000000.0f);
    histogram.SetOrigin(-2000000000.0f);
    const struct
    {
        float width;
        int count;
    } settings[] = {{0.0f, 5}, {-1.0f, 5}, {1.0f, 0}, {1.0f, 400000000}};
    for (const auto &s : settings) {
        histogram.SetBinWidth(s.width);
        histogram.SetBinCount(s.count);
        EXPECT_FALSE(histogram.Compute(nullptr)) << s.width << " " << s.count;
        // A refused computation leaves no frequencies behind, so the reading stays at -1.
        EXPECT_EQ(histogram.GetBinFrequency(0), -1);
    }
    // The missing code lies inside such bounds, and still lands in the extra bin.
    AddRow(1, 2001, kMissing);
    // The cursor is closed and opened again so that the walk includes the row just added.
    m_host.GetJoinImage()->Close();
    OpenCursor();
    histogram.SetBinWidth(400000000.0f);
    histogram.SetBinCount(10);
    ASSERT_TRUE(histogram.Compute(nullptr));
    // Ten bins of 400000000 span -2000000000 to 2000000000. The score 5 lies just past the middle,
    // in bin 5. By its number the missing code would sit on the upper bound in bin 9, but it is
    // counted in bin 10.
    EXPECT_EQ(histogram.GetBinFrequency(5), 1);
    EXPECT_EQ(histogram.GetBinFrequency(10), 1);
}
