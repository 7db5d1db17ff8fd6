// The scatter plot: its query, the three point sets against plain SQL, the plot geometry,
// the stored form and the text version.

#include "ChartsFixture.h"

#include "app/charts/ScatterPlot.h"

#include <algorithm>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Every point set is compared with its SQL counterpart as a sorted list of pairs, because neither
// query promises an order of rows.
class ScatterPlotTest : public ChartsTest
{
protected:
    // The plot borrows the fixture's project through Adopt, which has to come before Compute.
    // Without comparison only the first point set is filled; with it, the points are split into
    // first only, second only and both.
    void SetUpPlot(CScatterPlot &plot, int x, int yearX, int y, int yearY, bool comparison)
    {
        Adopt(plot);
        plot.SetName(QStringLiteral("Math against math"));
        plot.m_nVariableX = x;
        plot.m_nYearX = yearX;
        plot.m_nVariableY = y;
        plot.m_nYearY = yearY;
        plot.m_bComparison = comparison ? TRUE : FALSE;
    }

    // The Gamma students are those of neither kind 1 nor kind 2: a group whose text holds OR.
    static CFilter *AddAlphaOrBeta(CFilterList &list)
    {
        // The two kinds are hidden parts, used only through the combined group. That group becomes
        // the list's current filter last, once both parts are in it.
        CSimpleFilter *pAlpha = list.NewSimpleFilter();
        pAlpha->SetName(QStringLiteral("A"));
        pAlpha->SetColumn(kKind);
        pAlpha->SetValue(1);
        pAlpha->Hide();
        CSimpleFilter *pBeta = list.NewSimpleFilter();
        pBeta->SetName(QStringLiteral("B"));
        pBeta->SetColumn(kKind);
        pBeta->SetValue(2);
        pBeta->Hide();
        CMultiFilter *pBoth = list.NewMultiFilter();
        pBoth->SetName(QStringLiteral("Alpha or Beta"));
        pBoth->AddFilter(pAlpha);
        pBoth->AddFilter(pBeta);
        list.SetCurrentFilter(pBoth);
        return pBoth;
    }

    // Sorts by x and then y and keeps duplicates, so two students with equal scores still count as
    // two points.
    static Pairs Sorted(const std::vector<CPoint> &points)
    {
        Pairs pairs;
        for (const CPoint &p : points)
            pairs.emplace_back(p.x, p.y);
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }

    // The pairs of students valid for both variables in both years, both values 0 or more,
    // of the kinds that meet the condition.
    Pairs SqlPairs(const QString &x, int yearX, const QString &y, int yearY, const QString &bounds,
                   const QString &kinds)
    {
        // Joins the outcome table to itself by student, one side for each year, and returns each
        // pair as text such as "57,61". An empty score fails the test for 0 or more and drops out.
        // The kinds stand in brackets, so that an OR inside them cannot undo the other conditions;
        // passing 1 admits every kind.
        Pairs pairs;
        const QStringList rows = Raw().Texts(
            QStringLiteral("SELECT o1.[%1] || ',' || o2.[%3] FROM AnnualOutcome o1 JOIN AnnualOutcome o2 ON "
                           "o1.[Student ID] = o2.[Student ID] JOIN StudentBackground s ON s.[Student ID] = "
                           "o1.[Student ID] WHERE o1.[Year] = %2 AND o2.[Year] = %4 AND %5 AND o1.[%1] >= 0 AND "
                           "o2.[%3] >= 0 AND (%6)")
                .arg(x)
                .arg(yearX)
                .arg(y)
                .arg(yearY)
                .arg(bounds, kinds));
        // The part before the comma is x and the part after it is y; both are whole stored values,
        // so no other comma can occur.
        for (const QString &row : rows)
            pairs.emplace_back(row.section(',', 0, 0).toInt(), row.section(',', 1, 1).toInt());
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }

    // The bounds start at -10, but SqlPairs also asks for values of 0 or more. The result
    // therefore fits both the tests that keep the score's range at 0 to 100 and the one that
    // lowers it.
    Pairs SameScorePairs(const QString &kinds)
    {
        return SqlPairs(QStringLiteral("NRT Math"), 2001, QStringLiteral("NRT Math"), 2002,
                        QStringLiteral("o1.[NRT Math] BETWEEN -10 AND 100 AND o2.[NRT Math] BETWEEN -10 AND 100"),
                        kinds);
    }
};

TEST_F(ScatterPlotTest, BaseQueryPairsTheJoinedDataWithItself)
{
    CScatterPlot plot;
    SetUpPlot(plot, kScore, 2001, kDecimal, 2003, false);
    // Each variable is bounded in both years, which gives four BETWEEN conditions although only
    // one score per year is plotted. The text is compared exactly, double spaces included.
    EXPECT_EQ(plot.BuildBaseQuery(),
              QStringLiteral("SELECT SJ1.[Student ID] as SID1, SJ1.[Year] as Year1, SJ1.[NRT Math] as Score1, "
                             "SJ2.[Student ID] as SID2, SJ2.[Year] as Year2, SJ2.[Optional Decimal Score 1] as Score2 "
                             "FROM StudentJoinQuery SJ1 INNER JOIN StudentJoinQuery SJ2 ON SJ1.[Student ID] = "
                             "SJ2.[Student ID] WHERE SJ1.[Year] = 2001 AND SJ2.[Year] = 2003 AND  SJ1.[NRT Math] "
                             "BETWEEN 0 AND 100  AND  SJ2.[NRT Math] BETWEEN 0 AND 100  AND  SJ1.[Optional Decimal "
                             "Score 1] BETWEEN 0 AND 400  AND  SJ2.[Optional Decimal Score 1] BETWEEN 0 AND 400 "));
}

TEST_F(ScatterPlotTest, PointsAreTheStudentsValidInBothYears)
{
    // Lowering the bound makes the -5 set below a valid score, so student S7 can be missing only
    // because negative values are not plotted.
    SetBounds(kScore, -10, 100);
    Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [NRT Math] = -5 WHERE [Student ID] = 'S7' AND [Year] = 2001"));
    CScatterPlot plot;
    SetUpPlot(plot, kScore, 2001, kScore, 2002, false);
    ASSERT_TRUE(plot.Compute());
    const Pairs expected = SameScorePairs(QStringLiteral("1"));
    EXPECT_EQ(Sorted(plot.m_aPointsFirst), expected);
    EXPECT_EQ(expected.size(), static_cast<size_t>(kStudents - 2)); // S5 has no 2002 score, S7 is negative
    EXPECT_TRUE(plot.m_aPointsSecond.empty());
    EXPECT_TRUE(plot.m_aPointsBoth.empty());
    // The range comes from the variable's bounds, not from the plotted points, so it starts at -10
    // although no point is negative.
    EXPECT_EQ(plot.m_rectRange, CRect(-10, -10, 100, 100));

    // Different variables: both must be valid in both years.
    CScatterPlot mixed;
    // The lowered score bound still applies to this second plot, while the decimal variable keeps
    // its range of 0 to 400.
    SetUpPlot(mixed, kScore, 2001, kDecimal, 2003, false);
    ASSERT_TRUE(mixed.Compute());
    EXPECT_EQ(Sorted(mixed.m_aPointsFirst),
              SqlPairs(QStringLiteral("NRT Math"), 2001, QStringLiteral("Optional Decimal Score 1"), 2003,
                       QStringLiteral("o1.[NRT Math] BETWEEN -10 AND 100 AND o2.[NRT Math] BETWEEN -10 AND 100 AND "
                                      "o1.[Optional Decimal Score 1] BETWEEN 0 AND 400 AND o2.[Optional Decimal "
                                      "Score 1] BETWEEN 0 AND 400"),
                       QStringLiteral("1")));
}

TEST_F(ScatterPlotTest, NotCoversTheWholeComparisonGroup)
{
    CScatterPlot plot;
    SetUpPlot(plot, kScore, 2001, kScore, 2002, true);
    const CFilter *pGroup = AddAlphaOrBeta(plot.m_comparisonGroups);
    // Makes sure that the group's text holds an OR, without which the test would prove nothing.
    // NOT in front of an unbracketed "kind 1 OR kind 2" would negate kind 1 only and let kind 2
    // into the first set, where kind 3 alone belongs.
    ASSERT_TRUE(pGroup->GetWhereClause(plot.GetDictionary()).contains(QStringLiteral(" OR ")));
    ASSERT_TRUE(plot.Compute());
    EXPECT_EQ(Sorted(plot.m_aPointsFirst), SameScorePairs(QStringLiteral("s.[Gender] = 3")));
    EXPECT_TRUE(plot.m_aPointsSecond.empty()); // the main group is everyone
    EXPECT_EQ(Sorted(plot.m_aPointsBoth), SameScorePairs(QStringLiteral("s.[Gender] IN (1, 2)")));
}

TEST_F(ScatterPlotTest, MainGroupWithOrSplitsAgainstItsComparison)
{
    CScatterPlot plot;
    SetUpPlot(plot, kScore, 2001, kScore, 2002, true);
    // The main group is kinds 1 and 2, the comparison kind 2. That leaves kind 1 in the first set
    // and kind 2 in both, and nobody in the second, since the comparison lies wholly inside the
    // main group.
    AddAlphaOrBeta(plot.m_globalGroups);
    AddEqualsGroup(plot.m_comparisonGroups, QStringLiteral("Beta"), kKind, 2);
    ASSERT_TRUE(plot.Compute());
    EXPECT_EQ(Sorted(plot.m_aPointsFirst), SameScorePairs(QStringLiteral("s.[Gender] = 1")));
    EXPECT_TRUE(plot.m_aPointsSecond.empty());
    EXPECT_EQ(Sorted(plot.m_aPointsBoth), SameScorePairs(QStringLiteral("s.[Gender] = 2")));
    plot.BuildTextVersion();
    EXPECT_TRUE(plot.m_strTextVersion.startsWith(QStringLiteral(
        "Title: \t\t\tMath against math\r\n\r\nLegend: (NRT Math 2001, NRT Math 2002)\r\n\r\nAlpha or Beta:")));
    EXPECT_TRUE(plot.m_strTextVersion.contains(QStringLiteral("\r\n\r\nBoth:\r\n(")));
}

TEST_F(ScatterPlotTest, AllStudentsAsComparisonPutsEveryoneInBoth)
{
    CScatterPlot plot;
    SetUpPlot(plot, kScore, 2001, kScore, 2002, true);
    // No group was added on either side, so each side is all students and nobody belongs to just
    // one of them.
    ASSERT_TRUE(plot.Compute());
    EXPECT_TRUE(plot.m_aPointsFirst.empty());
    EXPECT_TRUE(plot.m_aPointsSecond.empty());
    EXPECT_EQ(Sorted(plot.m_aPointsBoth), SameScorePairs(QStringLiteral("1")));
}

TEST_F(ScatterPlotTest, PlotGeometry)
{
    CScatterPlot plot;
    SetUpPlot(plot, kScore, 2001, kScore, 2002, false);
    // The range is set by hand, as Compute does not run here. DrawPlot has to come before
    // PlacePoint, because it lays out the frame that the points are placed in.
    plot.m_rectRange = CRect(0, 0, 100, 100);
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(image);
    ASSERT_TRUE(plot.DrawPlot(CRect(0, 0, 600, 400), &dc));
    // The plot is a square of 360 pixels centred across the 600: (600 - 360) / 2 = 120 on either
    // side, with 40 pixels left below it.
    EXPECT_EQ(plot.m_frame.m_rectPlot, CRect(120, 0, 480, 360));
    // Values grow upwards: 0 lies on row 359, the last one inside the square, and 100 lies 360
    // pixels higher, on row -1.
    EXPECT_EQ(plot.PlacePoint(CPoint(100, 100)), CPoint(480, -1));
    EXPECT_EQ(plot.PlacePoint(CPoint(0, 0)), CPoint(120, 359));

    // The labels are the low end, the middle and the high end. With 6 as the last argument they
    // are hundredths, so 400 reads 4.00.
    EXPECT_EQ(CScatterPlot::AxisLabels(0, 99, 2), (QStringList{"0", "49.5", "99"}));
    EXPECT_EQ(CScatterPlot::AxisLabels(0, 100, 2), (QStringList{"0", "50", "100"}));
    EXPECT_EQ(CScatterPlot::AxisLabels(0, 400, 6), (QStringList{"0.00", "2.00", "4.00"}));

    // One value only: points go to the middle instead of dividing by zero.
    plot.m_rectRange = CRect(5, 5, 5, 5);
    ASSERT_TRUE(plot.DrawPlot(CRect(0, 0, 600, 400), &dc));
    // Half of 360 is 180, which gives 120 + 180 = 300 across and 359 - 180 = 179 down.
    EXPECT_EQ(plot.PlacePoint(CPoint(5, 5)), CPoint(300, 179));
}

TEST_F(ScatterPlotTest, StoredFormKeepsTheFirstSet)
{
    CScatterPlot plot;
    SetUpPlot(plot, kScore, 2001, kScore, 2002, false);
    AddEqualsGroup(plot.m_globalGroups, QStringLiteral("Beta"), kKind, 2);
    ASSERT_TRUE(plot.Compute());
    std::unique_ptr<CScatterPlot> pLoaded = Load<CScatterPlot>(Store(plot));
    ASSERT_TRUE(pLoaded);
    EXPECT_EQ(Sorted(pLoaded->m_aPointsFirst), Sorted(plot.m_aPointsFirst));
    EXPECT_EQ(pLoaded->m_rectRange, plot.m_rectRange);
    EXPECT_EQ(pLoaded->m_nYearY, 2002);
    EXPECT_TRUE(pLoaded->IsComputed());

    // A comparison plot keeps only its first set: it is computed again before it is shown.
    plot.m_bComparison = TRUE;
    ASSERT_TRUE(plot.Compute());
    std::unique_ptr<CScatterPlot> pCompared = Load<CScatterPlot>(Store(plot));
    ASSERT_TRUE(pCompared);
    EXPECT_FALSE(pCompared->IsComputed());
}

TEST_F(ScatterPlotTest, TextVersionWithoutComparisonHasOneList)
{
    CScatterPlot plot;
    SetUpPlot(plot, kScore, 2001, kDecimal, 2002, false);
    ASSERT_TRUE(plot.Compute());
    plot.BuildTextVersion();
    // A heading directly followed by a point opens each list, so one match means one list.
    EXPECT_EQ(plot.m_strTextVersion.count(QStringLiteral(":\r\n(")), 1);
    // Decimal values in hundredths, Number values whole.
    const CPoint first = plot.m_aPointsFirst.front();
    // The y value is the decimal one: a stored 250 reads 2.50, while x is printed as it is stored.
    EXPECT_TRUE(plot.m_strTextVersion.contains(
        QStringLiteral("\r\n(%1, %2)").arg(first.x).arg(QString::asprintf("%1.2f", first.y / 100.0))));
    EXPECT_EQ(plot.GetTypeCode(), 6);
    EXPECT_TRUE(plot.UsesVariable(kDecimal));
    EXPECT_FALSE(plot.UsesVariable(kKind));
}

} // namespace
