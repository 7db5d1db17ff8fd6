// The floating bar and slice bar charts: counts and scores against plain SQL on the fixture
// project, the stored forms, the segments, colours and text versions.

#include "ChartsFixture.h"

#include "app/charts/RptFloatingBar.h"
#include "app/charts/RptSliceBar.h"
#include "app/reports/CutPoints.h"

#include <cmath>
#include <numeric>

namespace {

// MessageCount looks for this text, so it has to match the application's message to the letter.
const QString kTooMany =
    QStringLiteral("The categorical data you have selected contains too many categories. Calculations "
                   "can not be made. Please re-select the variable(s).");
const QString kSmallSample =
    QStringLiteral("One or more variables/groups did not pass the minimum sample size requirement.");

// Each test builds a chart on the fixture's project, computes it and compares the result with SQL
// run on the same data. Text, colour and layout tests fill in counts by hand instead and need no
// Compute.
class SlicedChartsTest : public ChartsTest
{
protected:
    // The score of that year cut into the default slices 0-24, 25-49, 50-74, 75-100.
    CSlicedVariable DefaultScore(int year)
    {
        // A variable with year 0 is counted in the report's year. In variables mode each variable
        // brings a year of its own.
        CSlicedVariable v;
        v.m_nYear = year;
        v.SetVariable(kScore, &m_doc.m_dictionary);
        EXPECT_TRUE(v.SetDefaultSlices(4, 2, &m_doc));
        return v;
    }

    // Rows of the score's slice (above the high bound below, up to its own).
    long long SqlSliceCount(const CSlicedVariable &v, int j, int year, const QString &condition)
    {
        // With the default slices, slice 2 starts at 49 + 1 = 50 and ends at 74. A later slice's
        // own low bound is not read, so slices whose high bounds were moved are still counted
        // without gap or overlap.
        const CSliceRange &slice = v.m_aSlices[static_cast<size_t>(j)];
        const int low = j == 0 ? slice.m_nLow : v.m_aSlices[static_cast<size_t>(j - 1)].m_nHigh + 1;
        return SqlCount(QStringLiteral("NRT Math"), low, slice.m_nHigh, year, condition);
    }

    // Returns the bar ready but not computed: one variable, and one bar for each of kinds 1 and 2.
    // Adding a group to the list is not enough, as its position must also go into m_aGroupIndexes.
    std::unique_ptr<CRptFloatingBar> GroupsBar()
    {
        auto pBar = std::make_unique<CRptFloatingBar>();
        Adopt(*pBar);
        pBar->SetName(QStringLiteral("Bands"));
        pBar->SetYear(kLastYear);
        pBar->m_aVariables = {DefaultScore(0)};
        for (int kind = 1; kind <= 2; ++kind) {
            CFilter *pGroup =
                AddEqualsGroup(pBar->m_groupsOfInterest, QStringLiteral("Kind %1").arg(kind), kKind, kind);
            pBar->m_aGroupIndexes.push_back(pBar->m_groupsOfInterest.IndexOf(pGroup));
        }
        return pBar;
    }

    // Returns the bar not computed. School 1 limits all of it, kind 1 is the main group and kinds
    // 2 and 3 are compared. The global and main group names are set beside their lists because the
    // chart keeps them as separate texts.
    std::unique_ptr<CRptSliceBar> SliceBar(BOOL average)
    {
        auto pBar = std::make_unique<CRptSliceBar>();
        Adopt(*pBar);
        pBar->SetName(QStringLiteral("Slices"));
        pBar->SetYear(kLastYear);
        pBar->m_bAverageMode = average;
        CSlicedVariable v;
        v.SetVariable(kScore, &m_doc.m_dictionary);
        CutPoints::SetDefaultCutPoints(0, 100, 4, FALSE, v);
        pBar->m_slicedVariable = v;
        AddEqualsGroup(pBar->m_globalGroups, QStringLiteral("School 1"), kSchool, 1);
        AddEqualsGroup(pBar->m_mainGroup, QStringLiteral("Kind 1"), kKind, 1);
        AddEqualsGroup(pBar->m_groupsOfInterest, QStringLiteral("Kind 2"), kKind, 2);
        AddEqualsGroup(pBar->m_groupsOfInterest, QStringLiteral("Kind 3"), kKind, 3);
        pBar->m_strGlobalGroupName = QStringLiteral("School 1");
        pBar->m_strMainGroupName = QStringLiteral("Kind 1");
        return pBar;
    }
};

TEST_F(SlicedChartsTest, FloatingBarGroupCountsAgreeWithSql)
{
    auto pBar = GroupsBar();
    ASSERT_TRUE(pBar->Compute());
    ASSERT_EQ(pBar->GetBarCount(), 2);
    EXPECT_EQ(pBar->m_aGroupNames, (QStringList{"Kind 1", "Kind 2"}));
    const CSlicedVariable &v = pBar->m_aVariables.front();
    for (int b = 0; b < 2; ++b) {
        const QString kind = QStringLiteral("s.[Gender] = %1").arg(b + 1);
        // In groups mode all bars share one sliced variable, so the counts are asked for by bar
        // instead of being read from its slices.
        const std::vector<int> counts = pBar->GetBarCounts(b);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(counts[static_cast<size_t>(j)], SqlSliceCount(v, j, kLastYear, kind)) << b << "/" << j;
        // Every valid score of the bar's students is in exactly one slice.
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0LL),
                  SqlCount(QStringLiteral("NRT Math"), 0, 100, kLastYear, kind));
        // The shares the bar stacks are the slices' part of the bar's students.
        const long long total = SqlCount(QStringLiteral("NRT Math"), 0, 100, kLastYear, kind);
        // Turns the counts into percentages of the bar's own total; the tolerance below allows for
        // their being kept as single-precision floats.
        const CRptFloatingBar::Segments segments = CRptFloatingBar::LayOutSegments(counts, v.m_iSectionCount);
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(segments.shares[static_cast<size_t>(j)], SqlSliceCount(v, j, kLastYear, kind) * 100.0 / total,
                        1e-4);
        EXPECT_EQ(pBar->m_aSufficient[static_cast<size_t>(b)], 1);
    }
}

// 2002 holds student 5 (kind 3) without a score; school 2 has three students, below the
// minimum sample.
struct SampleGroup
{
    const char *name;
    int column;
    int value;
    // Has to select the same students as column and value do, since it is what the chart's result
    // is checked against. The prefix s stands for the background table and a for the yearly
    // outcomes.
    const char *condition;
};
// The order fixes the bar numbers: bar 0 is kind 3 with the missing score, bar 2 the school that
// is too small.
const SampleGroup kSampleGroups[] = {{"Kind 3", ChartReportTest::kKind, 3, "s.[Gender] = 3"},
                                     {"Kind 1", ChartReportTest::kKind, 1, "s.[Gender] = 1"},
                                     {"School 2", ChartReportTest::kSchool, 2, "a.[School ID] = 2"}};

TEST_F(SlicedChartsTest, FloatingBarCountsOfSmallGroupsAndMissingScoresAgreeWithSql)
{
    CRptFloatingBar bar;
    Adopt(bar);
    bar.SetName(QStringLiteral("Bands"));
    bar.SetYear(2002);
    bar.m_aVariables = {DefaultScore(0)};
    for (const SampleGroup &g : kSampleGroups)
        bar.m_aGroupIndexes.push_back(bar.m_groupsOfInterest.IndexOf(
            AddEqualsGroup(bar.m_groupsOfInterest, QLatin1String(g.name), g.column, g.value)));
    // A group below the minimum sample does not make Compute fail; it is counted, marked as
    // insufficient and reported once.
    ASSERT_TRUE(bar.Compute());
    ASSERT_EQ(bar.GetBarCount(), 3);
    const CSlicedVariable &v = bar.m_aVariables.front();
    for (int b = 0; b < 3; ++b) {
        const QString condition = QLatin1String(kSampleGroups[b].condition);
        const std::vector<int> counts = bar.GetBarCounts(b);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(counts[static_cast<size_t>(j)], SqlSliceCount(v, j, 2002, condition)) << b << "/" << j;
    }
    // The missing score is in no slice: eleven of the twelve kind-3 students.
    const std::vector<int> gamma = bar.GetBarCounts(0);
    EXPECT_EQ(std::accumulate(gamma.begin(), gamma.end(), 0), 11);
    // Kind 3 still passes with eleven scores, and only school 2, with three, is marked.
    EXPECT_EQ(bar.m_aSufficient, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(MessageCount(kSmallSample), 1);
}

TEST_F(SlicedChartsTest, SliceBarScoresOfSmallGroupsAndMissingScoresAgreeWithSql)
{
    for (const BOOL average : {TRUE, FALSE}) {
        // Messages pile up over the test, so they are cleared for each mode; otherwise the second
        // round would find the first one's warning as well.
        m_messages.clear();
        CRptSliceBar bar;
        Adopt(bar);
        bar.SetName(QStringLiteral("Slices"));
        bar.SetYear(2002);
        bar.m_bAverageMode = average;
        CSlicedVariable v;
        v.SetVariable(kScore, &m_doc.m_dictionary);
        CutPoints::SetDefaultCutPoints(0, 100, 4, FALSE, v);
        bar.m_slicedVariable = v;
        AddEqualsGroup(bar.m_mainGroup, QStringLiteral("Kind 1"), kKind, 1);
        // Leaves out the kind 1 entry, which is already the main group, so kind 3 and school 2
        // remain for comparison, in that order.
        for (const SampleGroup &g : kSampleGroups)
            if (g.value != 1 || g.column != kKind)
                AddEqualsGroup(bar.m_groupsOfInterest, QLatin1String(g.name), g.column, g.value);
        ASSERT_TRUE(bar.Compute());
        // There is no global group here, so the slices hold every student of the year and the SQL
        // side gets an empty condition.
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(bar.m_slicedVariable.m_aSlices[static_cast<size_t>(j)].m_nCount,
                      SqlSliceCount(bar.m_slicedVariable, j, 2002, QString()))
                << j;
        // One check serves both modes: the expected score is the SQL average or the SQL median,
        // whichever the bar was set to.
        const auto score = [&](const QString &condition) {
            return average ? SqlAverage(QStringLiteral("NRT Math"), 0, 100, 2002, condition)
                           : SqlMedian(QStringLiteral("NRT Math"), 0, 100, 2002, condition);
        };
        ASSERT_EQ(bar.m_aComparisonNames, (QStringList{"Kind 3", "School 2"}));
        EXPECT_EQ(bar.m_aComparisonCounts[0],
                  SqlCount(QStringLiteral("NRT Math"), 0, 100, 2002, QStringLiteral("s.[Gender] = 3")));
        // The fixed number guards the check above it: the SQL count and the chart's could agree
        // and both still include the missing score.
        EXPECT_EQ(bar.m_aComparisonCounts[0], 11);
        EXPECT_NEAR(bar.m_aComparisonValues[0], score(QStringLiteral("s.[Gender] = 3")) * 100, 1.0) << average;
        // Three students: counted, but no score; shown as too few, not as a score of 0.
        EXPECT_EQ(bar.m_aComparisonCounts[1], 3);
        EXPECT_EQ(bar.m_aComparisonValues[1], 0);
        EXPECT_EQ(bar.GetScoreTexts(),
                  (QStringList{QString::asprintf("%.2f", score(QStringLiteral("s.[Gender] = 3"))), "N.A."}));
        EXPECT_EQ(MessageCount(kSmallSample), 1);
        EXPECT_NEAR(bar.m_nMainValue, score(QStringLiteral("s.[Gender] = 1")) * 100, 1.0) << average;
    }
}

TEST_F(SlicedChartsTest, FloatingBarVariableCountsAgreeWithSql)
{
    auto pBar = std::make_unique<CRptFloatingBar>();
    Adopt(*pBar);
    pBar->m_bVariablesMode = TRUE;
    // One bar for each variable, here the same score in two years. The counts are kept in each
    // variable's own slices, which is why the loop reads m_nCount there.
    pBar->m_aVariables = {DefaultScore(2002), DefaultScore(kLastYear)};
    AddEqualsGroup(pBar->m_globalGroups, QStringLiteral("School 1"), kSchool, 1);
    ASSERT_TRUE(pBar->Compute());
    for (int b = 0; b < 2; ++b) {
        const int year = b == 0 ? 2002 : kLastYear;
        const CSlicedVariable &v = pBar->m_aVariables[static_cast<size_t>(b)];
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(v.m_aSlices[static_cast<size_t>(j)].m_nCount, SqlSliceCount(v, j, year, "a.[School ID] = 1"))
                << b << "/" << j;
    }
    EXPECT_EQ(pBar->GetProgressStepCount(), 2);
}

TEST_F(SlicedChartsTest, EveryCutPointValueFallsInOneSlice)
{
    // A year of its own with the values on either side of each default cut point.
    int n = 0;
    // Each pair lies on either side of a cut between the default slices: 24 and 25, 49 and 50, 74
    // and 75. A score counted twice or not at all would change the expected counts.
    for (const int score : {24, 25, 49, 50, 74, 75}) {
        const QString id = QuoteSqlText(QStringLiteral("B%1").arg(++n));
        // The background row comes first, because the kinds are kept there and the yearly row
        // added next refers to the same student.
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES (%1, 1)").arg(id));
        AddRow(id, 2005, 1, score, 0);
    }
    auto pBar = std::make_unique<CRptFloatingBar>();
    Adopt(*pBar);
    pBar->m_bVariablesMode = TRUE;
    pBar->m_aVariables = {DefaultScore(2005)};
    ASSERT_TRUE(pBar->Compute());
    // 24 falls in the first slice, 25 and 49 in the second, 50 and 74 in the third and 75 in the
    // last.
    EXPECT_EQ(pBar->GetBarCounts(0), (std::vector<int>{1, 2, 2, 1}));
    // Six students do not reach the minimum sample of 10: no bar, one warning.
    EXPECT_EQ(pBar->m_aSufficient, (std::vector<int>{0}));
    EXPECT_EQ(MessageCount(kSmallSample), 1);
}

TEST_F(SlicedChartsTest, FloatingBarCountConditions)
{
    CRptFloatingBar bar;
    Adopt(bar);
    CSlicedVariable v = DefaultScore(2003);
    // Only the high bounds move, so the second slice has to take its start from the first one's
    // new high of 40 rather than from its default place at 25.
    v.m_aSlices[0].m_nHigh = 40;
    v.m_aSlices[1].m_nHigh = 60;
    const QString f = m_doc.m_dictionary.GetColumnDesc(kScore).GetOriginalName();
    // The clauses passed in the list follow the slice and the variable's valid range, each in
    // brackets, so that a group text holding an OR stays one condition.
    const QString year = CReport::BuildYearClause(2003);
    EXPECT_EQ(
        bar.BuildCountCondition(v, 0, {year, QStringLiteral("G")}),
        QStringLiteral("([%1] >= 0 AND [%1] <= 40) AND ([%1] BETWEEN 0 AND 100) AND ([Year] = 2003) AND (G)").arg(f));
    // The second slice starts above the first one's high bound; an empty group adds nothing.
    EXPECT_EQ(bar.BuildCountCondition(v, 1, {year, QString()}),
              QStringLiteral("([%1] > 40 AND [%1] <= 60) AND ([%1] BETWEEN 0 AND 100) AND ([Year] = 2003)").arg(f));
}

TEST_F(SlicedChartsTest, FloatingBarRefusesMoreThanSixSlices)
{
    auto pBar = GroupsBar();
    // Seven is the first number of slices refused; the six tried next are still accepted.
    pBar->m_aVariables.front().ResizeSlices(7);
    EXPECT_FALSE(pBar->Compute());
    EXPECT_EQ(MessageCount(kTooMany), 1);
    CSlicedVariable six;
    six.SetVariable(kScore, &m_doc.m_dictionary);
    ASSERT_TRUE(six.SetDefaultSlices(6, 2, &m_doc));
    pBar->m_aVariables = {six};
    EXPECT_TRUE(pBar->Compute());
    // A stale group index refuses the computation instead of reading past the list.
    pBar->m_aGroupIndexes.push_back(99);
    EXPECT_FALSE(pBar->Compute());
}

TEST_F(SlicedChartsTest, SegmentsColoursAndStandards)
{
    // The percentages are 10, 30, 40 and 20, with two slices below the line. Below it an edge is a
    // slice's lower end: -40, then -40 + 10 = -30. Above it an edge is the upper end: 40, then 40
    // + 20 = 60. The top face belongs to slice 3, the highest with students.
    const CRptFloatingBar::Segments s = CRptFloatingBar::LayOutSegments({10, 30, 40, 20}, 2);
    EXPECT_EQ(s.edges, (std::vector<float>{-40, -30, 40, 60}));
    EXPECT_EQ(s.topFace, 3);
    // All above the line: nothing below, the face on the highest slice with students.
    const CRptFloatingBar::Segments up = CRptFloatingBar::LayOutSegments({0, 0, 5, 0}, 1);
    // Only the third slice holds students, so it reaches 100 and the empty fourth adds no height.
    // The top face stays on slice 2, not on the empty last one.
    EXPECT_EQ(up.edges, (std::vector<float>{0, 0, 100, 100}));
    EXPECT_EQ(up.topFace, 2);
    // Standards at either end keep every index inside the slices.
    EXPECT_EQ(CRptFloatingBar::LayOutSegments({1, 1, 1, 1}, 4).edges, (std::vector<float>{-100, -75, -50, -25}));
    // With no slice below the line, all four stack upwards and the last one ends at 100.
    EXPECT_EQ(CRptFloatingBar::LayOutSegments({1, 1, 1, 1}, 0).edges.back(), 100.0f);
    // A standard beyond the last slice is brought down to the number of slices.
    EXPECT_EQ(CRptFloatingBar::LayOutSegments({1, 1, 1, 1}, 7).standard, 4);
    // The codes spread over 0 to 4: two or more slices start at 0 and end at 4, and a single slice
    // takes 4.
    EXPECT_EQ(CRptFloatingBar::SegmentColours(1), (std::vector<int>{4}));
    EXPECT_EQ(CRptFloatingBar::SegmentColours(2), (std::vector<int>{0, 4}));
    EXPECT_EQ(CRptFloatingBar::SegmentColours(3), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(CRptFloatingBar::SegmentColours(4), (std::vector<int>{0, 1, 2, 4}));
    // Six slices on one side: the sixth code wraps round the five shades.
    const std::vector<int> six = CRptFloatingBar::SegmentColours(6);
    // Stops on a wrong size before the sixth code is read below.
    ASSERT_EQ(six.size(), 6u);
    EXPECT_EQ(CRptFloatingBar::GetAboveColour(six[5], 0), CRptFloatingBar::GetAboveColour(0, 0));
    EXPECT_EQ(CRptFloatingBar::GetBelowColour(4, 0), RGB(191, 0, 0));
    EXPECT_EQ(CRptFloatingBar::GetAboveColour(0, 7), RGB(204, 231, 11));
}

TEST_F(SlicedChartsTest, AxesOfAFloatingBar)
{
    CRptFloatingBar bar;
    // The axes have to be calculated before the bars are counted out on them; until then the call
    // returns false and leaves a line in the error log.
    EXPECT_FALSE(bar.SetBarCount(3));
    QFile log(m_dir.filePath(QStringLiteral("errors.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("CalculateAxes has not been called.  Chart dimensions have not been defined."));
    bar.CalculateAxes(CRect(0, 0, 400, 300));
    EXPECT_EQ(bar.m_axes.m_nDepthX, 15);
    // The depth of the 3-D effect comes off the width: 400 - 15 = 385.
    EXPECT_EQ(bar.m_axes.m_rectPlot.Width(), 385);
    EXPECT_EQ(bar.m_axes.m_rectPlot.Height(), 280);
    EXPECT_EQ(bar.m_axes.m_nOriginY, (bar.m_axes.m_rectPlot.top + bar.m_axes.m_rectPlot.bottom) / 2);
    EXPECT_EQ(bar.ValueToY(0), bar.m_axes.m_nOriginY);
    // The zero line is in the middle of the 280 pixels, so 100 percent lies 140 above it; the
    // tolerance allows for rounding to whole pixels.
    EXPECT_NEAR(bar.ValueToY(100), bar.m_axes.m_nOriginY - 140, 1);
    ASSERT_TRUE(bar.SetBarCount(3));
    EXPECT_EQ(bar.m_axes.m_nBarWidth, 55);
}

// The stored form before the 3-D option existed.
class OldFloatingBar : public CRptFloatingBar
{
public:
    // The version goes into the stored record and tells the reader which fields to expect, so it
    // has to agree with what Serialize writes.
    int GetClassDataVersion() const override { return 1; }
    // Only writes, with the same order of fields as the current form less the 3-D flag. The class
    // has no runtime class of its own, so its record is read back as a CRptFloatingBar.
    void Serialize(CArchive &ar) override
    {
        CReport::Serialize(ar);
        // The number of variables is a plain integer, while the group positions further down start
        // with an archive count; the reader depends on that difference.
        ar << m_strCaption << m_bVariablesMode << m_bNumerical << m_bShowCount << static_cast<int>(m_aVariables.size());
        for (CSlicedVariable &v : m_aVariables)
            v.Serialize(ar);
        m_groupsOfInterest.Serialize(ar);
        ar.WriteCount(static_cast<qsizetype>(m_aGroupIndexes.size()));
        for (const int index : m_aGroupIndexes)
            ar << index;
    }
};

TEST_F(SlicedChartsTest, FloatingBarStoredForm)
{
    auto pBar = GroupsBar();
    pBar->m_bShowCount = TRUE;
    pBar->m_b3D = FALSE;
    pBar->SetCaption(QStringLiteral("Bands by kind"));
    ASSERT_TRUE(pBar->Compute());
    auto pRead = Load<CRptFloatingBar>(Store(*pBar));
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetCaption(), QStringLiteral("Bands by kind"));
    EXPECT_TRUE(pRead->m_bShowCount);
    EXPECT_FALSE(pRead->m_b3D);
    EXPECT_EQ(pRead->m_aGroupIndexes, pBar->m_aGroupIndexes);
    ASSERT_EQ(pRead->m_aVariables.size(), 1u);
    EXPECT_EQ(pRead->m_aVariables.front().GetLabels(), pBar->m_aVariables.front().GetLabels());
    // The counts are not stored: the chart counts again before it is drawn.
    EXPECT_FALSE(pRead->IsComputed());
    // The variables and group positions are back, but there are no bars until Compute has run.
    EXPECT_EQ(pRead->GetBarCount(), 0);
    ASSERT_TRUE(pRead->Compute());
    EXPECT_EQ(pRead->GetBarCounts(1), pBar->GetBarCounts(1));

    OldFloatingBar old;
    Adopt(old);
    // This value is not written, as the old form has no place for it; the chart read back must
    // therefore be three-dimensional.
    old.m_b3D = FALSE;
    old.m_aVariables = pBar->m_aVariables;
    auto pOld = Load<CRptFloatingBar>(Store(old));
    ASSERT_NE(pOld, nullptr);
    EXPECT_TRUE(pOld->m_b3D);
    EXPECT_EQ(pOld->m_aVariables.front().GetSliceCount(), 4);

    // A duplicate keeps the settings and takes its groups by name.
    auto pCopy = pBar->Duplicate();
    // Duplicate returns the copy as its base type. The cast pointer only borrows it, so pCopy has
    // to stay alive during the checks.
    auto *pCopyBar = dynamic_cast<CRptFloatingBar *>(pCopy.get());
    ASSERT_NE(pCopyBar, nullptr);
    EXPECT_TRUE(pCopyBar->m_bTakeGroupsByName);
    EXPECT_FALSE(pCopyBar->m_b3D);
    EXPECT_FALSE(pCopyBar->IsComputed());
}

TEST_F(SlicedChartsTest, FloatingBarTextVersion)
{
    auto pBar = std::make_unique<CRptFloatingBar>();
    Adopt(*pBar);
    pBar->SetName(QStringLiteral("Bands"));
    pBar->SetYear(2004);
    pBar->m_bVariablesMode = TRUE;
    pBar->m_bShowCount = TRUE;
    CSlicedVariable v = DefaultScore(2003);
    v.ResizeSlices(2);
    v.m_aSlices[0].m_nCount = 12;
    v.m_aSlices[1].m_nCount = 30;
    pBar->m_aVariables = {v};
    pBar->BuildTextVersion();
    // A reference to the member, so it would follow the next BuildTextVersion; the checks on the
    // first text all come before that call.
    const QString &text = pBar->m_strTextVersion;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Title           :\t\t\tBands, 2004\r\nGroup        :\t\t\t")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("\r\nVariable     :\t\t\t%1 , 2003 \r\n\r\n ").arg(m_doc.m_dictionary.GetColName(kScore))));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nPopulation  \t\t\t30\r\n ")));
    // The total is 12 + 30 = 42, the sum over the two slices.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\nVariable Count  :\t\t\t42\r\n____________\r\n ")));
    pBar->m_bShowCount = FALSE;
    pBar->BuildTextVersion();
    EXPECT_FALSE(pBar->m_strTextVersion.contains(QStringLiteral("Variable Count")));
}

TEST_F(SlicedChartsTest, SliceBarScoresAgreeWithSql)
{
    for (const BOOL average : {TRUE, FALSE}) {
        auto pBar = SliceBar(average);
        ASSERT_TRUE(pBar->Compute());
        const QString school = QStringLiteral("a.[School ID] = 1");
        const CSlicedVariable &v = pBar->m_slicedVariable;
        long long total = 0;
        // The slices cover all students of the global group, whatever their kind; only the scores
        // further down are split by group.
        for (int j = 0; j < 4; ++j) {
            const long long expected = SqlSliceCount(v, j, kLastYear, school);
            EXPECT_EQ(v.m_aSlices[static_cast<size_t>(j)].m_aGroupCounts.front(), expected) << j;
            total += expected;
        }
        // The year applies beside the global group: only this year's scores are in the bar.
        EXPECT_EQ(total, SqlCount(QStringLiteral("NRT Math"), 0, 100, kLastYear, school));
        // The texts run from the highest slice down, so slice j is found at 3 - j: the text for
        // scores of 75 and more comes first.
        const QStringList shares = pBar->GetShareTexts();
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(shares[3 - j],
                      QString::asprintf("%.2f%%", SqlSliceCount(v, j, kLastYear, school) * 100.0 / total))
                << j;
        EXPECT_EQ(pBar->m_aComparisonNames, (QStringList{"Kind 2", "Kind 3"}));
        // Each comparison group is counted inside the global one, so both conditions apply;
        // position 0 is kind 2 and position 1 kind 3.
        for (int p = 0; p < 2; ++p) {
            const QString condition = school + QStringLiteral(" AND s.[Gender] = %1").arg(p + 2);
            const double expected = average ? SqlAverage(QStringLiteral("NRT Math"), 0, 100, kLastYear, condition)
                                            : SqlMedian(QStringLiteral("NRT Math"), 0, 100, kLastYear, condition);
            EXPECT_NEAR(pBar->m_aComparisonValues[static_cast<size_t>(p)], expected * 100, 1.0) << p;
            EXPECT_EQ(pBar->m_aComparisonCounts[static_cast<size_t>(p)],
                      SqlCount(QStringLiteral("NRT Math"), 0, 100, kLastYear, condition));
        }
        const QString main = school + QStringLiteral(" AND s.[Gender] = 1");
        // The main value is kept in hundredths like the comparison values, hence the factor of 100
        // and a tolerance of one unit.
        EXPECT_NEAR(pBar->m_nMainValue,
                    (average ? SqlAverage(QStringLiteral("NRT Math"), 0, 100, kLastYear, main)
                             : SqlMedian(QStringLiteral("NRT Math"), 0, 100, kLastYear, main)) *
                        100,
                    1.0);
        EXPECT_EQ(pBar->GetGroupsOfInterest(), QStringLiteral("School 1; Kind 1; Kind 2; Kind 3"));
    }
}

TEST_F(SlicedChartsTest, SliceBarOfADecimalVariableRoundsToWholeStoredUnits)
{
    auto pBar = SliceBar(TRUE);
    CSlicedVariable v;
    // Replaces the score that SliceBar set up. The range of 0 to 400 is in stored hundredths,
    // which stands for 0.00 to 4.00.
    v.SetVariable(kDecimal, &m_doc.m_dictionary);
    CutPoints::SetDefaultCutPoints(0, 400, 4, FALSE, v);
    pBar->m_slicedVariable = v;
    ASSERT_TRUE(pBar->Compute());
    const QString field = QStringLiteral("Optional Decimal Score 1");
    for (int p = 0; p < 2; ++p) {
        const QString condition = QStringLiteral("a.[School ID] = 1 AND s.[Gender] = %1").arg(p + 2);
        // The stored values are hundredths already: the average is rounded half up to a whole
        // number, as its shown text is (a cut showed it 0.01 low about half the time).
        EXPECT_EQ(pBar->m_aComparisonValues[static_cast<size_t>(p)],
                  static_cast<int>(std::floor(SqlAverage(field, 0, 400, kLastYear, condition) + 0.5)))
            << p;
    }
    QImage image(1000, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the device context before the picture is saved, so that all drawing
        // has reached the image.
        CDC dc(image);
        EXPECT_TRUE(pBar->Draw(&dc, CRect(0, 0, 1000, 600)));
    }
    SavePicture(image, "slicebar_decimal.png");
}

TEST_F(SlicedChartsTest, SliceBarSmallGroupsScoreZeroWithOneWarning)
{
    // Raises the minimum sample above the size of both comparison groups, so neither may show a
    // score although its students are still counted.
    m_host.SetRecordCutoff(15);
    auto pBar = SliceBar(TRUE);
    ASSERT_TRUE(pBar->Compute());
    EXPECT_EQ(pBar->m_aComparisonValues, (std::vector<int>{0, 0}));
    EXPECT_EQ(MessageCount(kSmallSample), 1);
    EXPECT_NE(pBar->m_nMainValue, 0);

    // The groups stay in the legend and the text version, marked; the chart draws them not
    // at all, the same bar as one without comparison groups.
    EXPECT_EQ(pBar->GetScoreTexts(), (QStringList{"N.A.", "N.A."}));
    pBar->m_bShowCounts = TRUE;
    pBar->BuildTextVersion();
    // The last line belongs to the last comparison group. The count in brackets appears because
    // m_bShowCounts is on, and simplified() takes out the padding between the columns.
    EXPECT_EQ(pBar->m_strTextVersion.split(QStringLiteral("\r\n")).last().simplified(),
              QStringLiteral("Kind 3 N.A. (%1)").arg(pBar->m_aComparisonCounts[1]));
    // Draws on a fresh white page each time, so the two pictures can be compared pixel by pixel.
    const auto draw = [](CRptSliceBar &bar) {
        QImage image(1000, 600, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc(image);
        EXPECT_TRUE(bar.Draw(&dc, CRect(0, 0, 1000, 600)));
        return image;
    };
    const QImage marked = draw(*pBar);
    SavePicture(marked, "slicebar_small_groups.png");
    // Values and marks hold one entry for each comparison group, so they are emptied together.
    pBar->m_aComparisonValues.clear();
    pBar->m_aComparisonSufficient.clear();
    // The chart takes the left seven twelfths of the 1000 by 600 page; the legend the rest.
    const QRect chart(0, 0, 1000 * 7 / 12, 600);
    // Only the left 583 columns are compared, as the legend beside them still lists the groups in
    // the first picture.
    EXPECT_EQ(marked.copy(chart), draw(*pBar).copy(chart));
}

// The stored form before the median mode was stored.
class OldSliceBar : public CRptSliceBar
{
public:
    // Changes the version number alone; the fields are written by the inherited Serialize, unlike
    // OldFloatingBar, which writes its own.
    int GetClassDataVersion() const override { return 1; }
};

TEST_F(SlicedChartsTest, SliceBarStoredForm)
{
    // The median is chosen because a record without the mode reads as an average, so only a stored
    // mode can bring it back.
    auto pBar = SliceBar(FALSE);
    ASSERT_TRUE(pBar->Compute());
    auto pRead = Load<CRptSliceBar>(Store(*pBar));
    ASSERT_NE(pRead, nullptr);
    EXPECT_FALSE(pRead->m_bAverageMode);
    EXPECT_EQ(pRead->m_aComparisonValues, pBar->m_aComparisonValues);
    EXPECT_EQ(pRead->m_aComparisonNames, pBar->m_aComparisonNames);
    EXPECT_EQ(pRead->m_nMainValue, pBar->m_nMainValue);
    EXPECT_EQ(pRead->m_strMainGroupName, QStringLiteral("Kind 1"));
    EXPECT_EQ(pRead->m_slicedVariable.GetLabels(), pBar->m_slicedVariable.GetLabels());
    // The scores are stored and compared above, yet the chart does not count as computed until
    // Compute has run again.
    EXPECT_FALSE(pRead->IsComputed());

    // A record of the first version holds no mode: it reads as an average.
    OldSliceBar old;
    Adopt(old);
    old.m_bAverageMode = FALSE;
    auto pOld = Load<CRptSliceBar>(Store(old));
    ASSERT_NE(pOld, nullptr);
    EXPECT_TRUE(pOld->m_bAverageMode);
    // No variable was chosen for this bar, and -1 is how that reads back.
    EXPECT_EQ(pOld->m_slicedVariable.m_nColumn, -1);
    // No main group was added either, yet the list comes back with one filter rather than empty.
    EXPECT_EQ(pOld->m_mainGroup.GetFilterCount(), 1);

    // The subtype check asks only about the report's own variable, and only while averaging.
    EXPECT_TRUE(pBar->CanChangeSubtype(kScore, 105));
    pBar->m_bAverageMode = TRUE;
    // Now that the bar averages the score, the change is refused for it; the decimal variable is
    // not the one in the bar and may still change.
    EXPECT_FALSE(pBar->CanChangeSubtype(kScore, 105));
    EXPECT_TRUE(pBar->CanChangeSubtype(kDecimal, 105));
}

TEST_F(SlicedChartsTest, OnlyTheFirstFourComparisonGroupsGetASymbol)
{
    for (int position = 0; position < 5; ++position) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The device context ends with this block, before the pixels are read. Drawing the
            // fifth marker also has to succeed, though it leaves no ink.
            CDC dc(image);
            EXPECT_TRUE(CRptSliceBar::DrawGroupMarker(20, 20, position, 20, &dc));
        }
        bool ink = false;
        // Both loops end at the first pixel that is not white, as one is enough to show that a
        // symbol was drawn.
        for (int y = 0; y < 40 && !ink; ++y)
            for (int x = 0; x < 40 && !ink; ++x)
                ink = image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(ink, position < 4) << position;
    }
}

TEST_F(SlicedChartsTest, SliceBarUnitsColoursAndTexts)
{
    CColumnDesc number;
    // A number is stored as whole hundredths: 57.333 becomes 5733 and reads back as 57.33, so the
    // third decimal is lost.
    EXPECT_EQ(CRptSliceBar::ToStoredUnits(number, 57.333f), 5733);
    EXPECT_FLOAT_EQ(CRptSliceBar::FromStoredUnits(number, 5733), 57.33f);
    // The first argument is the slice and the second the number of slices: three slices run from
    // green through yellow to red.
    EXPECT_EQ(CRptSliceBar::GetSliceColour(0, 3), RGB(0, 123, 50));
    EXPECT_EQ(CRptSliceBar::GetSliceColour(1, 3), RGB(255, 255, 25));
    EXPECT_EQ(CRptSliceBar::GetSliceColour(2, 3), RGB(255, 0, 0));
    EXPECT_EQ(CRptSliceBar::GetSliceColour(1, 4), RGB(172, 203, 13));
    // Black is returned where no colour is set: for 2 or 7 slices, and for slice 4 of 4, which is
    // past the last.
    EXPECT_EQ(CRptSliceBar::GetSliceColour(0, 2), RGB(0, 0, 0));
    EXPECT_EQ(CRptSliceBar::GetSliceColour(6, 7), RGB(0, 0, 0));
    EXPECT_EQ(CRptSliceBar::GetSliceColour(4, 4), RGB(0, 0, 0));

    auto pBar = SliceBar(TRUE);
    // They add up to 100, so each count is its own percentage; the texts list them from the last
    // slice to the first.
    const int counts[] = {10, 30, 40, 20};
    for (int j = 0; j < 4; ++j)
        pBar->m_slicedVariable.m_aSlices[static_cast<size_t>(j)].m_aGroupCounts = {counts[j]};
    EXPECT_EQ(pBar->GetShareTexts(), (QStringList{"20.00%", "40.00%", "30.00%", "10.00%"}));
    // Values, counts and names are matched by position, so all three need one entry for each
    // group. They are set by hand in place of a Compute.
    pBar->m_aComparisonValues = {5733, 4100};
    pBar->m_aComparisonCounts = {11, 12};
    pBar->m_aComparisonNames = {QStringLiteral("Kind 2"), QStringLiteral("Kind 3")};
    EXPECT_EQ(pBar->GetScoreTexts(), (QStringList{"57.33", "41.00"}));
    pBar->m_bShowCounts = TRUE;
    pBar->BuildTextVersion();
    const QStringList lines = pBar->m_strTextVersion.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Title             Slices, 2003")));
    // Makes sure that there is a last line but one before it is asked for.
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.at(lines.size() - 2).startsWith(QStringLiteral("Kind 2")));
    EXPECT_EQ(lines.last().simplified(), QStringLiteral("Kind 3 41.00 (12)"));
    EXPECT_TRUE(pBar->m_strTextVersion.contains(QStringLiteral("Question         What is the average? ")));
    // No student in any slice: the shares read 0.
    for (CSliceRange &slice : pBar->m_slicedVariable.m_aSlices)
        slice.m_aGroupCounts = {0};
    // The total is 0 here, so the share must come from a guarded division.
    EXPECT_EQ(pBar->GetShareTexts().first(), QStringLiteral("0.00%"));
}

} // namespace
