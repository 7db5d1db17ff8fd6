// The sliced variable, its default slices and stored form, and the rules of the two
// cut-point dialogs.

#include "ReportTestFixture.h"

#include "app/reports/CutPoints.h"
#include "app/reports/SlicedVariable.h"
#include "platform/base/Archive.h"

#include <QBuffer>

namespace {

using Bounds = std::vector<std::pair<int, int>>;

// Reduces the slices to (low, high) pairs in slice order, so that one comparison checks the whole
// chain.
Bounds BoundsOf(const CSlicedVariable &v)
{
    Bounds bounds;
    for (const CSliceRange &slice : v.m_aSlices)
        bounds.emplace_back(slice.m_nLow, slice.m_nHigh);
    return bounds;
}

CSlicedVariable RoundTrip(CSlicedVariable &v)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the storing archive before the bytes are taken from the buffer.
        CArchive ar(&buffer, CArchive::store);
        v.Serialize(ar);
    }
    QByteArray bytes = buffer.data();
    // QBuffer works on the array it is given, so bytes has to outlive both input and the loading
    // archive.
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    CArchive ar(&input, CArchive::load);
    CSlicedVariable read;
    read.Serialize(ar);
    return read;
}

// The project's dictionary with the score column bounded as the test needs.
class SlicedVariableTest : public ReportProjectTest
{
protected:
    static constexpr int kScore = 89;

    // The descriptor is a local copy, so the new bounds count only once SetAnnualColumnDesc has
    // written it back. A failed ASSERT leaves this helper only; the calling test goes on.
    void SetBounds(int lower, int upper)
    {
        m_doc.m_dictionary.Initialize(QString(), nullptr, nullptr);
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kScore, desc));
        desc.SetLowerBound(lower);
        desc.SetUpperBound(upper);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kScore, desc));
    }

    // Bounds go in first, then the variable, then the slices that are derived from both. The check
    // is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    CSlicedVariable Sliced(int lower, int upper, int count, int standard = 2)
    {
        SetBounds(lower, upper);
        CSlicedVariable v;
        v.SetVariable(kScore, &m_doc.m_dictionary);
        EXPECT_TRUE(v.SetDefaultSlices(count, standard, &m_doc));
        return v;
    }

    CJOVDoc m_doc;
};

TEST_F(SlicedVariableTest, DefaultSlicesAreWholeNumberRanges)
{
    const CSlicedVariable four = Sliced(0, 100, 4);
    // 0 to 100 holds 101 whole numbers: 101 / 4 gives 25 per slice, and the last slice takes the
    // one left over, hence 75 to 100.
    EXPECT_EQ(BoundsOf(four), (Bounds{{0, 24}, {25, 49}, {50, 74}, {75, 100}}));
    EXPECT_EQ(four.m_nSliceCount, 4);
    EXPECT_EQ(four.m_iSectionCount, 2);
    EXPECT_EQ(four.GetLabels(),
              (QStringList{"Academic Warning", "Below Standards", "Meets Standards", "Exceeds Standards"}));
    // Fewer values than slices: the upper bound is raised to one value per slice.
    EXPECT_EQ(BoundsOf(Sliced(1, 3, 4)), (Bounds{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    // mid(4) skips the four named labels; slices beyond them are named by their number, counted
    // from 1.
    EXPECT_EQ(Sliced(0, 100, 6).GetLabels().mid(4), (QStringList{"Category5", "Category6"}));
}

TEST_F(SlicedVariableTest, RefusedDefaultSlicesChangeNothing)
{
    CSlicedVariable v = Sliced(0, 100, 4);
    const Bounds before = BoundsOf(v);
    // The refused calls are 2 slices with standard 0, 4 slices with standard 4, and a variable
    // without a column. Each logs the problem once, which gives the 3 counted below.
    EXPECT_FALSE(v.SetDefaultSlices(2, 0, &m_doc));
    EXPECT_FALSE(v.SetDefaultSlices(4, 4, &m_doc));
    CSlicedVariable none;
    EXPECT_FALSE(none.SetDefaultSlices(4, 2, &m_doc));
    EXPECT_EQ(BoundsOf(v), before);
    EXPECT_EQ(v.m_iSectionCount, 2);
    EXPECT_EQ(ErrorLog().count(QStringLiteral("Problem Setting up Default Slices.")), 3);
}

TEST_F(SlicedVariableTest, NameCarriesTheYear)
{
    SetBounds(0, 100);
    const QString column = m_doc.m_dictionary.GetColName(kScore);
    CSlicedVariable v;
    // The year is set ahead of SetVariable because the name is put together in that call; a year
    // of 0 adds no suffix.
    v.m_nYear = 2003;
    v.SetVariable(kScore, &m_doc.m_dictionary);
    EXPECT_EQ(v.m_strName, column + QStringLiteral(" - 2003"));
    v.m_nYear = 0;
    v.SetVariable(kScore, &m_doc.m_dictionary);
    EXPECT_EQ(v.m_strName, column);
    EXPECT_FALSE(v.m_bCategorical);
}

TEST_F(SlicedVariableTest, StoredFormKeepsLabelsAndBoundsButNotCounts)
{
    // A variable that was never set up must survive storing too: -1 stands for no column and no
    // section, and there are no slices.
    CSlicedVariable fresh;
    const CSlicedVariable freshRead = RoundTrip(fresh);
    EXPECT_EQ(freshRead.m_nColumn, -1);
    EXPECT_EQ(freshRead.m_iSectionCount, -1);
    EXPECT_TRUE(freshRead.m_aSlices.empty());

    CSlicedVariable v = Sliced(0, 100, 4);
    v.m_nYear = 2003;
    // Counts are planted by hand, so that finding them gone after reading shows they are not
    // stored.
    v.m_aSlices[1].m_nCount = 12;
    v.m_aSlices[1].m_aGroupCounts = {3, 4};
    const CSlicedVariable read = RoundTrip(v);
    EXPECT_EQ(BoundsOf(read), BoundsOf(v));
    EXPECT_EQ(read.GetLabels(), v.GetLabels());
    EXPECT_EQ(read.m_nYear, 2003);
    EXPECT_EQ(read.m_iSectionCount, 2);
    EXPECT_EQ(read.m_aSlices[1].m_nCount, 0);
    EXPECT_TRUE(read.m_aSlices[1].m_aGroupCounts.empty());

    // Assignment replaces the slices whole, counts included.
    CSlicedVariable target = Sliced(0, 100, 6);
    // The target starts with six slices, so any left over from before would show in the slice
    // count.
    target = v;
    EXPECT_EQ(target.GetSliceCount(), 4);
    EXPECT_EQ(target.m_aSlices[1].m_aGroupCounts, (std::vector<int>{3, 4}));
}

TEST_F(SlicedVariableTest, SliceConditionsLeaveNoValueOut)
{
    SetBounds(0, 100);
    const CColumnDesc desc = m_doc.m_dictionary.GetColumnDesc(kScore);
    const QString f = desc.GetOriginalName();
    const CSlicedVariable whole = Sliced(0, 100, 4);
    // The first slice is closed at both ends. Later ones start above the high of the slice below,
    // so a score of 24.5 falls into slice 1 instead of between 24 and 25.
    EXPECT_EQ(whole.BuildSliceCondition(0, desc), QStringLiteral(" [%1] >= 0 AND [%1] <= 24 ").arg(f));
    // Above the slice below, whether the ranges are whole numbers or share their cut points.
    EXPECT_EQ(whole.BuildSliceCondition(1, desc), QStringLiteral(" [%1] > 24 AND [%1] <= 49 ").arg(f));
    CSlicedVariable shared = whole;
    CutPoints::SetDefaultCutPoints(0, 100, 4, FALSE, shared);
    // With shared cut points a score of exactly 25 belongs to slice 0 alone, since slice 1 starts
    // above it.
    EXPECT_EQ(shared.BuildSliceCondition(1, desc), QStringLiteral(" [%1] > 25 AND [%1] <= 50 ").arg(f));
    // Index 4 is one past the last slice and gives an empty condition.
    EXPECT_TRUE(whole.BuildSliceCondition(4, desc).isEmpty());
}

TEST(CutPointsTest, DefaultCutPointsShareTheirBounds)
{
    CSlicedVariable v;
    CutPoints::SetDefaultCutPoints(0, 100, 4, FALSE, v);
    EXPECT_EQ(BoundsOf(v), (Bounds{{0, 25}, {25, 50}, {50, 75}, {75, 100}}));
    EXPECT_EQ(v.GetLabels().first(), QStringLiteral("Academic Warning"));
    // 5 to 6 is too narrow for four slices, so each step is 1 and the upper end moves to 5 + 4 - 1
    // = 8. The top slice then starts and ends at 8.
    CutPoints::SetDefaultCutPoints(5, 6, 4, FALSE, v);
    EXPECT_EQ(BoundsOf(v), (Bounds{{5, 6}, {6, 7}, {7, 8}, {8, 8}}));
    // Kept labels stay, empty ones get the default name.
    v.m_aSlices[0].m_strLabel = QStringLiteral("Low");
    v.m_aSlices[1].m_strLabel.clear();
    // TRUE keeps the labels already there. Going from four slices to six, the two new ones have no
    // label yet and get numbered names.
    CutPoints::SetDefaultCutPoints(0, 100, 6, TRUE, v);
    EXPECT_EQ(v.GetLabels(), (QStringList{"Low", "Below Standards", "Meets Standards", "Exceeds Standards", "Category5",
                                          "Category6"}));
    EXPECT_EQ(v.m_nSliceCount, 6);
}

TEST(CutPointsTest, AdjustingReChainsTheRows)
{
    struct Case
    {
        std::vector<CutPoints::Row> rows;
        // The edited row, counted from 1; the rows above hold the values as they stand after the
        // edit.
        int row;
        // Its size is also the number of rows in use. In the second case that is three, so the
        // fourth row lies outside the chain.
        std::vector<std::pair<int, int>> expected;
    };
    const std::vector<Case> cases = {
        // Row 2's high becomes 40: row 3 starts at 40.
        {{{"", 0, 25}, {"", 25, 40}, {"", 50, 75}, {"", 75, 100}}, 2, {{0, 25}, {25, 40}, {40, 75}, {75, 100}}},
        // The top row's high drops to 30 below its low 50: one value above the row below.
        {{{"", 0, 25}, {"", 25, 50}, {"", 50, 30}, {"", 30, 0}}, 3, {{0, 25}, {25, 50}, {50, 51}}},
        // Row 2 passes row 3's high: row 3 follows two above.
        {{{"", 0, 25}, {"", 25, 80}, {"", 50, 75}, {"", 75, 100}}, 2, {{0, 25}, {25, 80}, {80, 82}, {82, 100}}},
    };
    for (const Case &c : cases) {
        std::vector<CutPoints::Row> rows = c.rows;
        const int count = static_cast<int>(c.expected.size());
        // Checked first, so that a case which was already in order cannot pass without any
        // adjustment.
        ASSERT_TRUE(CutPoints::NeedsAdjusting(rows, count, c.row));
        CutPoints::AdjustCutPoints(rows, count, c.row);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(rows[static_cast<size_t>(i)].low, c.expected[static_cast<size_t>(i)].first) << c.row << ":" << i;
            EXPECT_EQ(rows[static_cast<size_t>(i)].high, c.expected[static_cast<size_t>(i)].second)
                << c.row << ":" << i;
        }
    }
}

TEST(CutPointsTest, DecreasingBoundsAndStandards)
{
    // The result is the number of the offending row, counted from 1, and 0 when there is none: 20
    // to 15 falls in row 2. A low of -1 is reported as well, though 20 lies above it.
    EXPECT_EQ(CutPoints::FindDecreasingRow({{"", 10, 20}, {"", 20, 15}}, 2), 2);
    EXPECT_EQ(CutPoints::FindDecreasingRow({{"", -1, 20}}, 1), 1);
    EXPECT_EQ(CutPoints::FindDecreasingRow({{"", 0, 25}, {"", 25, 50}}, 2), 0);
    // The standard has to stay below the slice count: 5 with four slices becomes 4 - 1 = 3, while
    // 2 fits and stays.
    EXPECT_EQ(CutPoints::StandardForCount(5, 4), 3);
    EXPECT_EQ(CutPoints::StandardForCount(2, 4), 2);
}

TEST(CutPointsTest, CategoryOrderAndSlices)
{
    const QStringList categories{"Low", "Middle", "High"};
    CSlicedVariable v;
    // Without stored slices the categories keep the order they came in.
    EXPECT_EQ(CutPoints::CategoryOrder(categories, v), categories);
    // The list is top slice first: the bottom line becomes slice 0.
    CutPoints::WriteCategorySlices(categories, v);
    EXPECT_EQ(v.GetLabels(), (QStringList{"High", "Middle", "Low"}));
    // Category slices have no numeric range, so both bounds are -1.
    EXPECT_EQ(v.m_aSlices[0].m_nLow, -1);
    EXPECT_EQ(v.m_aSlices[0].m_nHigh, -1);
    // Position and slice index mirror each other: 3 - 1 - 2 = 0. No selection, -1, stays -1.
    EXPECT_EQ(CutPoints::SliceIndexOfPosition(2, 3), 0);
    EXPECT_EQ(CutPoints::SliceIndexOfPosition(-1, 3), -1);
    EXPECT_EQ(CutPoints::PositionOfSliceIndex(0, 3), 2);
    // Stored slices give the order; a category added since follows at the bottom.
    EXPECT_EQ(CutPoints::CategoryOrder({"Low", "Middle", "High", "Top"}, v),
              (QStringList{"Low", "Middle", "High", "Top"}));
}

} // namespace
