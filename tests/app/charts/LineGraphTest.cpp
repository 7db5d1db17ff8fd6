// The line graph: axis steps, the per-year figures against plain SQL, the cohort, the
// minimum-sample gap, the stored form and the text version.

#include "ChartsFixture.h"

#include "app/charts/LineGraph.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tests look this text up among the collected messages, so it has to match the graph's wording
// exactly. The tests that expect a count of 1 pin that wording for the ones that expect 0.
const QString kSampleWarning =
    QStringLiteral("One or more variables/groups did not pass the minimum sample size requirement.");

// Each helper fills in a graph and leaves Compute to the caller, so that a test can still change
// the settings. Expected figures come from Raw(), which reads the same database file through plain
// SQLite without going through the graph.
class LineGraphTest : public ChartsTest
{
protected:
    // A graph of the score for kinds Alpha and Beta (and the three students of school 2).
    void SetUpGroups(CLineGraph &graph, int question, bool withSmall = false)
    {
        Adopt(graph);
        graph.SetName(QStringLiteral("Scores over time"));
        graph.m_nStartYear = kFirstYear;
        graph.m_nEndYear = kLastYear;
        graph.m_nQuestion = question;
        graph.m_bVariablesMode = FALSE;
        // A count needs no variable, so its column list is left alone. The average and the median
        // get the score as their only variable.
        if (question != CLineGraph::kQuestionCount)
            graph.m_aVariableColumns = {kScore};
        // The order of these calls fixes the line indexes: Alpha is 0, Beta 1, Small school 2.
        // Tests rely on it when they turn a kind into a line with kind - 1. Lines may share
        // students: student 36 has kind 1 and school 2, so counts for both Alpha and Small school.
        AddEqualsGroup(graph.m_groups, QStringLiteral("Alpha"), kKind, 1)->SetVisible();
        AddEqualsGroup(graph.m_groups, QStringLiteral("Beta"), kKind, 2)->SetVisible();
        if (withSmall)
            AddEqualsGroup(graph.m_groups, QStringLiteral("Small school"), kSchool, 2)->SetVisible();
    }

    // The average score of school 3 alone.
    void SetUpSchoolThree(CLineGraph &graph, const QString &name)
    {
        // The fixture puts nobody in school 3, so the calling test must insert its own students
        // before Compute. The graph's single line, index 0, then holds nothing but the scores that
        // test chose.
        Adopt(graph);
        graph.SetName(name);
        graph.m_nStartYear = kFirstYear;
        graph.m_nEndYear = kLastYear;
        graph.m_nQuestion = CLineGraph::kQuestionAverage;
        graph.m_bVariablesMode = FALSE;
        graph.m_aVariableColumns = {kScore};
        AddEqualsGroup(graph.m_groups, QStringLiteral("Third"), kSchool, 3)->SetVisible();
    }

    // The students the graph's record check takes into the cohort of its variable, of every
    // student the project names. The computation itself leaves them in the database.
    QStringList CohortStudents(const CLineGraph &graph)
    {
        // The caller must have computed a longitudinal graph and asserted that it has a
        // longitudinal column, because front() on an empty container is undefined.
        const CLongitudinalColumn &column = *graph.GetLongitudinalColumns().front();
        // Checked ahead of the loop, so that it speaks for Compute alone and not for the record
        // checks that follow.
        EXPECT_FALSE(column.m_bStudentIdsRead);
        EXPECT_TRUE(column.m_aStudentIds.isEmpty());
        QStringList students;
        // UNION names each student once, and the second half adds those who have scores but no row
        // in StudentBackground. Without it the graph would never be asked about such a student.
        for (const QString &id : Raw().Texts(QStringLiteral("SELECT [Student ID] FROM StudentBackground UNION SELECT "
                                                            "[Student ID] FROM AnnualOutcome")))
            if (graph.IsInLongitudinalCohort(kScore, id))
                students << id;
        // The order is whatever the query gave, so callers sort this list and the expected one
        // before comparing them.
        return students;
    }

    // The year here is an index counted from the graph's first year, not a calendar year. Points
    // hold hundredths, so a y of 4867 becomes 48.67. A point that does not exist gives NaN, which
    // fails every EXPECT_NEAR instead of passing for a 0.
    static double Value(const CLineGraph &graph, int year, int line)
    {
        const LineGraphPoint *pPoint = graph.GetPoint(year, line);
        return pPoint ? pPoint->y / 100.0 : std::nan("");
    }

    // A longitudinal graph of the groups over first-last, computed: its cohort is the students
    // with a score from 1 up in each of those years (an INTERSECT), and its points those of
    // the cohort's rows.
    void ExpectCohortOfItsYears(CLineGraph &graph, int first, int last)
    {
        SetUpGroups(graph, CLineGraph::kQuestionAverage);
        // SetUpGroups has just written 2001 and 2003, so the narrower range has to be set after it
        // and before Compute.
        graph.m_nStartYear = first;
        graph.m_nEndYear = last;
        graph.m_bLongitudinal = TRUE;
        const std::string range = QStringLiteral("%1-%2").arg(first).arg(last).toStdString();
        // An ASSERT ends only this helper, and the calling test goes on after it. The range is
        // added to each message because one test calls the helper for several ranges.
        ASSERT_TRUE(graph.Compute()) << range;
        ASSERT_EQ(graph.GetLongitudinalColumns().size(), 1u) << range;
        // One SELECT for each year, joined by INTERSECT, so 2001-2002 gives two SELECTs and a
        // student must appear in both. This reaches the cohort by another route than the GROUP BY
        // in CohortCondition.
        QStringList years;
        for (int year = first; year <= last; ++year)
            years << QStringLiteral("SELECT [Student ID] FROM AnnualOutcome WHERE [Year] = %1 AND [NRT Math] BETWEEN 1 "
                                    "AND 1999999999")
                         .arg(year);
        const QString cohort = QStringLiteral("o.[Student ID] IN (") + years.join(QStringLiteral(" INTERSECT ")) + ")";
        // StudentBackground gets the alias o so that the same condition text works here and in
        // Rows, where o stands for AnnualOutcome.
        QStringList expected =
            Raw().Texts(QStringLiteral("SELECT [Student ID] FROM StudentBackground o WHERE ") + cohort);
        QStringList actual = CohortStudents(graph);
        expected.sort();
        actual.sort();
        EXPECT_EQ(actual, expected) << range;
        EXPECT_EQ(graph.GetLongitudinalColumns().front()->m_nRetained, expected.size()) << range;
        // Two lines with one point for each year: 4 points for 2001-2002, 6 for the full range.
        ASSERT_EQ(graph.m_aPoints.size(), size_t(2 * (last - first + 1))) << range;
        for (int year = first; year <= last; ++year)
            for (int kind = 1; kind <= 2; ++kind) {
                const QString condition = QStringLiteral("s.[Gender] = %1 AND ").arg(kind) + cohort;
                const std::string where = range + " " + std::to_string(year) + " " + std::to_string(kind);
                // Two lower bounds are at work: a score of 0 is valid for a point, hence the range
                // 0 to 100, while the cohort condition asks for at least 1 in every year.
                EXPECT_EQ(graph.GetCount(year - first, kind - 1),
                          SqlCount(QStringLiteral("NRT Math"), 0, 100, year, condition))
                    << where;
                EXPECT_NEAR(Value(graph, year - first, kind - 1),
                            SqlAverage(QStringLiteral("NRT Math"), 0, 100, year, condition), 0.011)
                    << where;
            }
    }
};

// The functions under test are static and work on plain numbers, so this test needs neither the
// fixture nor a database.
TEST(LineGraphAxisTest, TickStepsAndSnapping)
{
    struct Case
    {
        // The expected steps cut their ranges into 5 to 11 parts: 100 / 10 is 10, 0.11 / 0.01 is
        // 11, 25 / 2.5 is 10. The range up to 0.05 gets only 5, with a step of 0.01 and not 0.005,
        // in keeping with points that are stored in whole hundredths.
        float min, max, step;
    } cases[] = {{0, 100, 10}, {12.5f, 12.61f, 0.01f}, {0, 0.05f, 0.01f}, {0, 1, 0.1f}, {10, 35, 2.5f}, {0, 5000, 500}};
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(CLineGraph::CalculateTickStep(c.min, c.max), c.step) << c.min << " " << c.max;

    // The last argument picks the direction: true snaps down, for the lower end of an axis, and
    // false snaps up, for the upper end.
    EXPECT_FLOAT_EQ(CLineGraph::SnapToStep(57.3f, 10, true), 50);
    EXPECT_FLOAT_EQ(CLineGraph::SnapToStep(57.3f, 10, false), 60);
    // A value already on a step must stay there and not move up to 70.
    EXPECT_FLOAT_EQ(CLineGraph::SnapToStep(60, 10, false), 60);
    // In float arithmetic 12.61 / 0.01 need not come out as exactly 1261, and a bare ceiling of a
    // slightly larger quotient would give 12.62.
    EXPECT_FLOAT_EQ(CLineGraph::SnapToStep(12.61f, 0.01f, false), 12.61f);
    // A step of 0 (nothing fits an infinite range) is no division by zero.
    EXPECT_FLOAT_EQ(CLineGraph::CalculateTickStep(0, INFINITY), 0);
    EXPECT_FLOAT_EQ(CLineGraph::SnapToStep(7, 0, false), 7);
}

TEST_F(LineGraphTest, LayoutNeverHasAZeroStep)
{
    CLineGraph graph;
    Adopt(graph);
    // The infinite range is the one for which CalculateTickStep returns 0, and 5 to 5 has no
    // extent at all. The layout must still end up with a positive step, since walking along an
    // axis in steps of 0 would never reach its end. The range is set by hand, so no Compute is
    // needed.
    for (const auto &[low, high] : std::vector<std::pair<float, float>>{{0, INFINITY}, {5, 5}, {0, 100}}) {
        graph.m_fDataMin = low;
        graph.m_fDataMax = high;
        graph.CalculateLayout(CRect(0, 0, 400, 300));
        EXPECT_GT(graph.m_layout.m_fTickStep, 0.0f) << low << " " << high;
    }
    // Counts are whole students, so even a range as short as 0 to 3 must get a step of 1 and not a
    // fraction.
    graph.m_nQuestion = CLineGraph::kQuestionCount;
    graph.m_fDataMin = 0;
    graph.m_fDataMax = 3;
    graph.CalculateLayout(CRect(0, 0, 400, 300));
    EXPECT_FLOAT_EQ(graph.m_layout.m_fTickStep, 1.0f);
}

TEST_F(LineGraphTest, CrossSectionalGroupFiguresMatchSql)
{
    // The data reach both forms of the median. Alpha has twelve scores in 2002, whose two middle
    // ones are 44 and 54, giving 49. In 2003 student 6 is absent, and the middle one of eleven is
    // taken.
    for (const int question : {CLineGraph::kQuestionAverage, CLineGraph::kQuestionMedian}) {
        CLineGraph graph;
        SetUpGroups(graph, question);
        ASSERT_TRUE(graph.Compute());
        ASSERT_EQ(graph.m_astrLineNames, (QStringList{"Alpha", "Beta"}));
        ASSERT_EQ(graph.m_aPoints.size(), 6u);
        for (int j = 0; j < 3; ++j)
            for (int kind = 1; kind <= 2; ++kind) {
                const int year = kFirstYear + j;
                const QString condition = QStringLiteral("s.[Gender] = %1").arg(kind);
                const double expected = question == CLineGraph::kQuestionAverage
                                            ? SqlAverage(QStringLiteral("NRT Math"), 0, 100, year, condition)
                                            : SqlMedian(QStringLiteral("NRT Math"), 0, 100, year, condition);
                // Storing hundredths moves a figure by at most 0.005 when rounded and by less than
                // 0.01 when cut, so 0.011 accepts either. TextVersionRoundsTheAverages is the test
                // that tells the two apart.
                EXPECT_NEAR(Value(graph, j, kind - 1), expected, 0.011) << question << " " << year << " " << kind;
                EXPECT_EQ(graph.GetCount(j, kind - 1), SqlCount(QStringLiteral("NRT Math"), 0, 100, year, condition));
                // GetPoint takes the index of the year, but the point's x holds the calendar year
                // itself.
                EXPECT_EQ(graph.GetPoint(j, kind - 1)->x, year);
            }
    }
    // The messages of both passes add up here, so neither may warn. The smallest sample is Alpha
    // in 2003, with 11 students.
    EXPECT_EQ(MessageCount(kSampleWarning), 0);
}

// The text version rounds to two decimals as the other report kinds do; cut, 378.187 would read 378.18.
TEST_F(LineGraphTest, TextVersionRoundsTheAverages)
{
    CLineGraph graph;
    SetUpGroups(graph, CLineGraph::kQuestionAverage);
    ASSERT_TRUE(graph.Compute());
    graph.BuildTextVersion();
    int cutWouldDiffer = 0;
    for (int kind = 1; kind <= 2; ++kind) {
        // The block is matched as one piece, so the order of the years, the line ends and the
        // indent count too. For Alpha it starts with "Alpha:", then "  2001: 45.58" and "  2002:
        // 48.67" on lines of their own.
        QString block = graph.m_astrLineNames.value(kind - 1) + QStringLiteral(":");
        for (int j = 0; j < 3; ++j) {
            const int year = kFirstYear + j;
            const double average =
                SqlAverage(QStringLiteral("NRT Math"), 0, 100, year, QStringLiteral("s.[Gender] = %1").arg(kind));
            const QString rounded = QString::number(average, 'f', 2);
            // Counts the averages for which rounding and cutting give different text. Alpha in
            // 2002 is one: its twelve scores add up to 584, and 48.6667 reads 48.67 rounded but
            // 48.66 cut.
            cutWouldDiffer += rounded != QString::number(std::trunc(average * 100.0) / 100.0, 'f', 2) ? 1 : 0;
            // Compared without a tolerance, because the stored hundredths themselves must be
            // rounded and not only the text made from them.
            EXPECT_EQ(graph.GetPoint(j, kind - 1)->y, std::lround(average * 100.0)) << year << " " << kind;
            block += QStringLiteral("\r\n  %1: %2").arg(year).arg(rounded);
        }
        EXPECT_TRUE(graph.m_strTextVersion.contains(block)) << block.toStdString() << "\nnot in\n"
                                                            << graph.m_strTextVersion.toStdString();
    }
    EXPECT_GT(cutWouldDiffer, 0) << "no average here tells rounding from cutting";
}

TEST_F(LineGraphTest, CountStoresHundredfoldCountsAndNeverWarns)
{
    CLineGraph graph;
    SetUpGroups(graph, CLineGraph::kQuestionCount, true);
    ASSERT_TRUE(graph.Compute());
    for (int j = 0; j < 3; ++j) {
        const int year = kFirstYear + j;
        // Counted from AnnualBackground without looking at scores, since a count does not depend
        // on a student having one.
        const long long small = Raw().Scalar(
            QStringLiteral("SELECT COUNT(*) FROM AnnualBackground WHERE [School ID] = 2 AND [Year] = %1").arg(year));
        // Counts are stored in the same unit as averages, so the three students of school 2 give a
        // y of 300.
        EXPECT_EQ(graph.GetPoint(j, 2)->y, small * 100);
        // Three students are too few for an average but not for a count, so the point stays valid.
        EXPECT_TRUE(graph.GetPoint(j, 2)->valid);
        const long long alpha = Raw().Scalar(
            QStringLiteral("SELECT COUNT(*) FROM AnnualBackground a JOIN StudentBackground s USING ([Student ID]) "
                           "WHERE s.[Gender] = 1 AND a.[Year] = %1")
                .arg(year));
        // Alpha gives 1200 in 2001 and 2002, but 1100 in 2003, where student 6 has no row.
        EXPECT_EQ(graph.GetPoint(j, 0)->y, alpha * 100);
    }
    EXPECT_EQ(MessageCount(kSampleWarning), 0);
}

TEST_F(LineGraphTest, SmallSampleIsAGapWithItsCountAndOneWarning)
{
    CLineGraph graph;
    SetUpGroups(graph, CLineGraph::kQuestionAverage, true);
    ASSERT_TRUE(graph.Compute());
    for (int j = 0; j < 3; ++j) {
        EXPECT_FALSE(graph.GetPoint(j, 2)->valid);
        // The count is kept even though the point is a gap, so a reader can still see how small
        // the sample was.
        EXPECT_EQ(graph.GetCount(j, 2), 3);
    }
    // Three gaps on one line lead to a single message for the whole computation.
    EXPECT_EQ(MessageCount(kSampleWarning), 1);
    // The gap does not pull the calculated range down to 0.
    EXPECT_GT(graph.m_fDataMin, 1.0f);
    graph.BuildTextVersion();
    EXPECT_TRUE(graph.m_strTextVersion.contains(QStringLiteral("Small school:\r\n  2001: N.A.\r\n  2002: N.A.")))
        << graph.m_strTextVersion.toStdString();
}

TEST_F(LineGraphTest, ATrueZeroIsAValue)
{
    // Ten students of school 3 who all score 0 in 2002.
    for (int i = 0; i < 10; ++i) {
        // The prefix keeps these ids apart from the fixture's S1 to S36. Ten students are enough
        // to pass the minimum sample, so only the value 0 is being tested.
        const QString id = QuoteSqlText(QStringLiteral("Z%1").arg(i));
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES (%1, 3)").arg(id));
        AddRow(id, 2001, 3, 20, 0);
        AddRow(id, 2002, 3, 0, 0);
        AddRow(id, 2003, 3, 30, 0);
    }
    CLineGraph graph;
    SetUpSchoolThree(graph, QStringLiteral("Zero"));
    ASSERT_TRUE(graph.Compute());
    // Whether a point exists is told by its valid mark and not by y, which is 0 here for a real
    // average.
    ASSERT_TRUE(graph.GetPoint(1, 0)->valid);
    EXPECT_EQ(graph.GetPoint(1, 0)->y, 0);
    // Unlike a gap, a real 0 does count towards the calculated range and pulls its lower end down.
    EXPECT_FLOAT_EQ(graph.m_fDataMin, 0.0f);
    graph.BuildTextVersion();
    EXPECT_TRUE(graph.m_strTextVersion.contains(QStringLiteral("2002: 0.00")));

    // Drawn: the marker of 2002 sits on the axis at 0, between the other two.
    const QImage image = Render(graph, 1000, 600, 96);
    SavePicture(image, "linegraph-zero.png");
    // The positions are asked for after Render, so that they fit the picture just drawn.
    const int x = graph.GetYearX(1);
    const int y = graph.GetValueY(0.0f);
    EXPECT_GT(CountColour(image, CRect(x - 6, y - 6, x + 6, y + 6), RGB(0, 0, 0)), 40) << x << "," << y;
}

TEST_F(LineGraphTest, AGapBreaksTheLine)
{
    // Ten students of school 3 in 2001 and 2003, only five of them in 2002.
    for (int i = 0; i < 10; ++i) {
        const QString id = QuoteSqlText(QStringLiteral("G%1").arg(i));
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES (%1, 3)").arg(id));
        AddRow(id, 2001, 3, 20, 0);
        // Five students are below the minimum sample, so 2002 must become a gap. Their score of 90
        // lies far from the 20 and 31 of the other two years.
        if (i < 5)
            AddRow(id, 2002, 3, 90, 0);
        AddRow(id, 2003, 3, 31, 0);
    }
    CLineGraph graph;
    SetUpSchoolThree(graph, QStringLiteral("Gap"));
    ASSERT_TRUE(graph.Compute());
    EXPECT_FALSE(graph.GetPoint(1, 0)->valid);
    EXPECT_EQ(graph.GetCount(1, 0), 5);
    EXPECT_EQ(MessageCount(kSampleWarning), 1);
    const QImage image = Render(graph, 1000, 600, 96);
    SavePicture(image, "linegraph-gap.png");
    // Nothing joins 2001 to 2003 across the gap.
    const int x = (graph.GetYearX(0) + graph.GetYearX(2)) / 2;
    // A straight line from 20 in 2001 to 31 in 2003 would pass through (20 + 31) / 2 = 25.5
    // halfway between them, so a black pixel in this small box would mean the gap had been
    // bridged.
    const int y = graph.GetValueY(25.5f);
    EXPECT_EQ(CountColour(image, CRect(x - 3, y - 3, x + 3, y + 3), RGB(0, 0, 0)), 0) << x << "," << y;
    // The counterpart of the empty box: the marker of 2001 is there in black, so the box is not
    // empty merely because nothing was drawn.
    EXPECT_GT(CountColour(
                  image,
                  CRect(graph.GetYearX(0) - 6, graph.GetValueY(20) - 6, graph.GetYearX(0) + 6, graph.GetValueY(20) + 6),
                  RGB(0, 0, 0)),
              20);
}

TEST_F(LineGraphTest, VariablesModeRoundsDecimalsAndHonoursTheGlobalGroup)
{
    CLineGraph graph;
    Adopt(graph);
    graph.SetName(QStringLiteral("Two scores"));
    graph.m_nStartYear = kFirstYear;
    graph.m_nEndYear = kLastYear;
    graph.m_nQuestion = CLineGraph::kQuestionAverage;
    graph.m_bVariablesMode = TRUE;
    graph.m_aVariableColumns = {kScore, kDecimal};
    AddEqualsGroup(graph.m_globalGroups, QStringLiteral("Gamma"), kKind, 3);
    ASSERT_TRUE(graph.Compute());
    ASSERT_EQ(graph.m_aPoints.size(), 6u);
    const QString gamma = QStringLiteral("s.[Gender] = 3");
    for (int j = 0; j < 3; ++j) {
        const int year = kFirstYear + j;
        EXPECT_NEAR(Value(graph, j, 0), SqlAverage(QStringLiteral("NRT Math"), 0, 100, year, gamma), 0.011);
        // The stored average rounded to whole hundredths.
        const long long rounded =
            Raw().Scalar(QStringLiteral("SELECT CAST(ROUND(AVG(o.[Optional Decimal Score 1])) AS INTEGER) ") +
                         Rows(QStringLiteral("Optional Decimal Score 1"), 0, 400, year, gamma));
        // The decimal column's average is compared with y directly, without the factor of 100 that
        // the whole-number score needs, because its stored numbers are already in the unit of the
        // points.
        EXPECT_EQ(graph.GetPoint(j, 1)->y, rounded) << year;
    }
}

TEST_F(LineGraphTest, LongitudinalFollowsTheCohort)
{
    for (const int question : {CLineGraph::kQuestionAverage, CLineGraph::kQuestionMedian}) {
        CLineGraph graph;
        SetUpGroups(graph, question);
        graph.m_bLongitudinal = TRUE;
        graph.m_bShowPercent = TRUE;
        ASSERT_TRUE(graph.Compute());
        ASSERT_EQ(graph.GetLongitudinalColumns().size(), 1u);
        const CLongitudinalColumn &column = *graph.GetLongitudinalColumns().front();

        // The cohort is exactly the students with a score in every year.
        QStringList expected = Raw().Texts(QStringLiteral("SELECT o.[Student ID] FROM AnnualOutcome o WHERE o.[Year] = "
                                                          "2001 AND ") +
                                           CohortCondition());
        QStringList actual = CohortStudents(graph);
        expected.sort();
        actual.sort();
        EXPECT_EQ(actual, expected);
        // Students 5 and 6 drop out of the thirty-six, which leaves 34.
        EXPECT_EQ(column.m_nRetained, expected.size());
        EXPECT_FALSE(actual.contains(QStringLiteral("S5")));
        EXPECT_FALSE(actual.contains(QStringLiteral("S6")));
        const long long lastYear =
            Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM AnnualBackground WHERE [Year] = %1").arg(kLastYear));
        // The base is the students with a row in the last year, not all of them: 35, since student
        // 6 has none. 34 * 100 / 35 is 97 in whole-number division.
        EXPECT_EQ(column.m_nRetainedPercent, expected.size() * 100 / lastYear);

        for (int j = 0; j < 3; ++j)
            for (int kind = 1; kind <= 2; ++kind) {
                const int year = kFirstYear + j;
                // The cohort condition applies in every year, so Alpha counts 11 students in 2001
                // as well, although student 6 has a score then.
                const QString condition = QStringLiteral("s.[Gender] = %1 AND ").arg(kind) + CohortCondition();
                const double value = question == CLineGraph::kQuestionAverage
                                         ? SqlAverage(QStringLiteral("NRT Math"), 0, 100, year, condition)
                                         : SqlMedian(QStringLiteral("NRT Math"), 0, 100, year, condition);
                EXPECT_NEAR(Value(graph, j, kind - 1), value, 0.011) << question << " " << year << " " << kind;
                EXPECT_EQ(graph.GetCount(j, kind - 1), SqlCount(QStringLiteral("NRT Math"), 0, 100, year, condition));
            }
        graph.BuildTextVersion();
        EXPECT_TRUE(
            graph.m_strTextVersion.contains(QStringLiteral("Longitudinal: %1%").arg(column.m_nRetainedPercent)));
    }
}

// Every point of both analyses and both statistics against plain SQL: kind Gamma holds
// student 5, without a score in 2002; school 2's three students are below the minimum sample.
TEST_F(LineGraphTest, PointsOfSmallGroupsAndMissingScoresAgreeWithSql)
{
    for (const bool longitudinal : {false, true})
        for (const int question : {CLineGraph::kQuestionAverage, CLineGraph::kQuestionMedian}) {
            // The four passes share one message list, and each must end with exactly one warning,
            // so the list is emptied first.
            m_messages.clear();
            CLineGraph graph;
            Adopt(graph);
            graph.SetName(QStringLiteral("Scores over time"));
            graph.m_nStartYear = kFirstYear;
            graph.m_nEndYear = kLastYear;
            graph.m_nQuestion = question;
            graph.m_bVariablesMode = FALSE;
            graph.m_bLongitudinal = longitudinal ? TRUE : FALSE;
            graph.m_aVariableColumns = {kScore};
            AddEqualsGroup(graph.m_groups, QStringLiteral("Gamma"), kKind, 3)->SetVisible();
            AddEqualsGroup(graph.m_groups, QStringLiteral("Small school"), kSchool, 2)->SetVisible();
            ASSERT_TRUE(graph.Compute());
            ASSERT_EQ(graph.m_aPoints.size(), 6u);
            const QString cohort = longitudinal ? QStringLiteral(" AND ") + CohortCondition() : QString();
            for (int j = 0; j < 3; ++j) {
                const int year = kFirstYear + j;
                const QString gamma = QStringLiteral("s.[Gender] = 3") + cohort;
                const double expected = question == CLineGraph::kQuestionAverage
                                            ? SqlAverage(QStringLiteral("NRT Math"), 0, 100, year, gamma)
                                            : SqlMedian(QStringLiteral("NRT Math"), 0, 100, year, gamma);
                const QString where = QStringLiteral("%1 %2 %3").arg(longitudinal).arg(question).arg(year);
                ASSERT_TRUE(graph.GetPoint(j, 0)->valid) << where.toStdString();
                EXPECT_NEAR(Value(graph, j, 0), expected, 0.011) << where.toStdString();
                EXPECT_EQ(graph.GetCount(j, 0), SqlCount(QStringLiteral("NRT Math"), 0, 100, year, gamma))
                    << where.toStdString();
                // Counted, but no point.
                EXPECT_FALSE(graph.GetPoint(j, 1)->valid) << where.toStdString();
                // Students 34 to 36 have a score in every year, so the cohort keeps all three and
                // the count is the same in both analyses.
                EXPECT_EQ(graph.GetCount(j, 1), SqlCount(QStringLiteral("NRT Math"), 0, 100, year,
                                                         QStringLiteral("a.[School ID] = 2") + cohort))
                    << where.toStdString();
                EXPECT_EQ(graph.GetCount(j, 1), 3);
            }
            // Twelve Gamma students, one without a 2002 score.
            if (!longitudinal) {
                // Student 5 is missing from this year alone in the cross-sectional analysis. In
                // the longitudinal one the cohort leaves that student out of all three years.
                EXPECT_EQ(graph.GetCount(1, 0), 11);
            }
            EXPECT_EQ(MessageCount(kSampleWarning), 1);
        }
}

// The cohort's edges: a score of 0 or the missing code in one year, a negative score, the
// lowest score, a row beyond the range, and rows of a student the student table lacks.
TEST_F(LineGraphTest, CohortIsTheStudentsWithAScoreFromOneInEveryYear)
{
    // The scores go to consecutive years from 2001, so a fourth one lands in 2004, past the
    // graph's range. With background false the student gets the yearly rows but none in
    // StudentBackground.
    const auto add = [this](const char *id, std::vector<int> scores, bool background = true) {
        const QString quoted = QuoteSqlText(QString::fromLatin1(id));
        if (background)
            Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES (%1, 2)").arg(quoted));
        for (size_t j = 0; j < scores.size(); ++j)
            AddRow(quoted, kFirstYear + int(j), 1, scores[j], 0);
    };
    add("E0", {50, 0, 50});
    add("E1", {1, 1, 1});
    add("EM", {kMissing, 50, 50});
    add("EN", {50, 50, -5});
    add("EL", {50, 50, 50, 50});
    // The scores alone would qualify this student. Only the lack of a StudentBackground row keeps
    // it out, which is why the expected list is selected from that table.
    add("EX", {50, 50, 50}, false);
    CLineGraph graph;
    SetUpGroups(graph, CLineGraph::kQuestionAverage);
    graph.m_bLongitudinal = TRUE;
    ASSERT_TRUE(graph.Compute());
    ASSERT_EQ(graph.GetLongitudinalColumns().size(), 1u);
    const CLongitudinalColumn &column = *graph.GetLongitudinalColumns().front();

    QStringList years;
    for (int year = kFirstYear; year <= kLastYear; ++year)
        years << QStringLiteral("SELECT [Student ID] FROM AnnualOutcome WHERE [Year] = %1 AND [NRT Math] BETWEEN 1 AND "
                                "1999999999")
                     .arg(year);
    QStringList expected =
        Raw().Texts(QStringLiteral("SELECT [Student ID] FROM StudentBackground WHERE [Student ID] IN (") +
                    years.join(QStringLiteral(" INTERSECT ")) + QStringLiteral(")"));
    QStringList actual = CohortStudents(graph);
    expected.sort();
    actual.sort();
    EXPECT_EQ(actual, expected);
    // That makes 36: the fixture's 34 plus E1 and EL.
    EXPECT_EQ(column.m_nRetained, expected.size());
    // The edge cases are also named one by one, so that the test does not rest only on two lists
    // agreeing.
    for (const char *in : {"E1", "EL"})
        EXPECT_TRUE(actual.contains(QString::fromLatin1(in))) << in;
    for (const char *out : {"E0", "EM", "EN", "EX", "S5", "S6"})
        EXPECT_FALSE(actual.contains(QString::fromLatin1(out))) << out;
}

// One computation after another with the cursor open, each over its own years: each graph
// follows its own cohort, whatever the one before it left behind. Student 6 (no 2003 row) is
// in the cohort of 2001-2002 alone.
TEST_F(LineGraphTest, EachComputationFollowsItsOwnCohort)
{
    // The range shrinks, shifts and then returns to the first one, so students left over from an
    // earlier computation would show up as a wrong cohort in a later one.
    for (const auto &[first, last] :
         std::vector<std::pair<int, int>>{{2001, 2003}, {2001, 2002}, {2002, 2003}, {2001, 2003}}) {
        CLineGraph graph;
        ExpectCohortOfItsYears(graph, first, last);
        EXPECT_EQ(graph.IsInLongitudinalCohort(kScore, QStringLiteral("S6")), last == 2002);
    }
}

// A connection that writes nothing, not even a table of its own, cannot keep the students
// for the computation's statements: the cohort and the points are the same.
TEST_F(LineGraphTest, CohortIsTheSameWhenItsStudentsCannotBeKept)
{
    Exec(QStringLiteral("PRAGMA query_only = 1"));
    CLineGraph graph;
    ExpectCohortOfItsYears(graph, 2001, 2002);
    // An ASSERT that stops the helper early still returns here, so the connection becomes writable
    // again in any case.
    Exec(QStringLiteral("PRAGMA query_only = 0"));
}

TEST_F(LineGraphTest, CohortConditionJoinsOneExistsClausePerYear)
{
    CLineGraph graph;
    SetUpGroups(graph, CLineGraph::kQuestionAverage);
    const QString where = graph.GetLongitudinalColumnWhere(QStringLiteral("sb"), 0);
    // The clause text can be asked for without Compute, since it follows from the years and the
    // column alone. Three years give three clauses and two joins between them.
    EXPECT_EQ(where.count(QStringLiteral(" Exists(")), 3);
    for (const int year : {2001, 2002, 2003})
        EXPECT_TRUE(where.contains(QStringLiteral("[Year] = %1)").arg(year))) << year;
    EXPECT_EQ(where.count(QStringLiteral(") AND  Exists(")), 2);
    EXPECT_EQ(graph.GetLongitudinalColumnKey(0), kScore);
    // The column is tied to the last year of the range, the same year that serves as the base of
    // the retained percentage.
    EXPECT_EQ(graph.GetLongitudinalColumnYear(0), kLastYear);
}

TEST_F(LineGraphTest, StoredFormRoundTripsAndReadsTheFirstVersion)
{
    CLineGraph graph;
    SetUpGroups(graph, CLineGraph::kQuestionAverage, true);
    // Set to TRUE so that a lost flag would be noticed: a file of the first version loads with
    // FALSE.
    graph.m_bUseVariableRange = TRUE;
    ASSERT_TRUE(graph.Compute());
    const QByteArray bytes = Store(graph);
    std::unique_ptr<CLineGraph> pLoaded = Load<CLineGraph>(bytes);
    ASSERT_TRUE(pLoaded);
    EXPECT_EQ(pLoaded->m_astrLineNames, graph.m_astrLineNames);
    EXPECT_EQ(pLoaded->m_aCounts, graph.m_aCounts);
    ASSERT_EQ(pLoaded->m_aPoints.size(), graph.m_aPoints.size());
    for (size_t i = 0; i < graph.m_aPoints.size(); ++i) {
        EXPECT_EQ(pLoaded->m_aPoints[i].y, graph.m_aPoints[i].y);
        EXPECT_EQ(pLoaded->m_aPoints[i].valid, graph.m_aPoints[i].valid);
    }
    EXPECT_TRUE(pLoaded->m_bUseVariableRange);
    EXPECT_FLOAT_EQ(pLoaded->m_fDataMax, graph.m_fDataMax);
    QStringList names;
    for (const CFilter *pGroup : pLoaded->GetLineGroups())
        names << pGroup->GetName();
    EXPECT_EQ(names, (QStringList{"Alpha", "Beta", "Small school"}));

    // The first version: class-data version 1, neither the range flag nor the point marks.
    QByteArray old = bytes;
    const int name = old.indexOf("CLineGraph");
    ASSERT_GT(name, 0);
    // The record version, then the class-data version.
    QByteArray versions("\x00\x00\x00\x00\x03\x00\x00\x00", 8);
    versions[0] = static_cast<char>(CReport::kRecordVersion);
    // The search starts at the class name, so that equal bytes earlier in the file are not taken.
    // Adding 4 skips the record version and lands on the low byte of the class-data version.
    const int version = old.indexOf(versions, name) + 4;
    ASSERT_GT(version, name);
    old[version] = 1;
    // Three lines over three years make nine points, so 4 + 2 + 4 * 9 = 42 bytes come off the end.
    // The version byte and the length must change together, or the loader would expect a different
    // layout from the one it finds.
    old.chop(4 + 2 + 4 * static_cast<int>(graph.m_aPoints.size()));
    std::unique_ptr<CLineGraph> pOld = Load<CLineGraph>(old);
    ASSERT_TRUE(pOld);
    EXPECT_FALSE(pOld->m_bUseVariableRange);
    EXPECT_EQ(pOld->m_aCounts, graph.m_aCounts);
    // Written back in the current form, with the flag.
    EXPECT_EQ(Store(*pOld).size(), bytes.size());
}

TEST_F(LineGraphTest, ReportInterface)
{
    CLineGraph graph;
    SetUpGroups(graph, CLineGraph::kQuestionAverage);
    EXPECT_EQ(graph.GetGroupsOfInterest(), QStringLiteral("Alpha; Beta"));
    EXPECT_EQ(graph.GetTypeCode(), 5);
    EXPECT_EQ(graph.GetTypeName(), QStringLiteral("Line Graph"));
    EXPECT_EQ(graph.GetProgressStepCount(), 3);
    // Only a column the average uses loses it to percentile ranks.
    EXPECT_FALSE(graph.CanChangeSubtype(kScore, CLineGraph::kPercentileRank));
    // The kind is no variable of the graph, but its groups filter on it, and that is use enough to
    // refuse the change.
    EXPECT_FALSE(graph.CanChangeSubtype(kKind, CLineGraph::kPercentileRank));
    EXPECT_TRUE(graph.CanChangeSubtype(kDecimal, CLineGraph::kPercentileRank));
    // A median needs only the order of the values, so the restriction on the score falls away with
    // the question.
    graph.m_nQuestion = CLineGraph::kQuestionMedian;
    EXPECT_TRUE(graph.CanChangeSubtype(kScore, CLineGraph::kPercentileRank));
    EXPECT_TRUE(graph.UsesVariable(kScore));
    EXPECT_FALSE(graph.UsesVariable(kDecimal));

    // Computed first, so that the original has points and the copy can be seen to take over the
    // settings without the results.
    ASSERT_TRUE(graph.Compute());
    std::unique_ptr<CReport> pCopy = graph.Duplicate();
    auto *pGraph = dynamic_cast<CLineGraph *>(pCopy.get());
    ASSERT_TRUE(pGraph);
    EXPECT_TRUE(pGraph->m_aPoints.empty());
    EXPECT_FALSE(pGraph->IsComputed());
    EXPECT_EQ(pGraph->GetName(), QStringLiteral("Copy of Scores over time"));

    CLineGraph empty;
    Adopt(empty);
    empty.m_bVariablesMode = FALSE;
    EXPECT_EQ(empty.GetGroupsOfInterest(), QString());
}

TEST_F(LineGraphTest, LegendNamesAndColours)
{
    // The name has 25 characters. The first 20 are kept and three dots added, 23 in all.
    EXPECT_EQ(CLineGraph::GetLegendName(QStringLiteral("A name of 25 characters!!")),
              QStringLiteral("A name of 25 charact..."));
    EXPECT_EQ(CLineGraph::GetLegendName(QStringLiteral("Short")), QStringLiteral("Short"));
    EXPECT_EQ(CLineGraph::GetLineColour(8), CLineGraph::GetLineColour(0));
    EXPECT_EQ(CLineGraph::GetBarColour(9), CLineGraph::GetBarColour(1));
}

} // namespace
