// The same rows give the same shown average, median and total in every report kind that
// shows one: bar chart, Table, Advanced Table, Question Table, line graph and slice bar
// (the Crosstab, Frequency Table, percentile bar and pie show counts and shares only); and
// a statement that fails leaves every kind uncomputed with its message. The expected texts
// come from plain SQL and integer arithmetic in the test.

#include "TableFixture.h"

#include "app/charts/LineGraph.h"
#include "app/charts/RptSliceBar.h"
#include "app/groups/Filter.h"
#include "app/groups/Operator.h"
#include "app/groups/StatisticDisplay.h"
#include "app/reports/BarChart.h"
#include "app/reports/CutPoints.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/tables/CrossTab.h"
#include "app/tables/FrequencyTable.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/Table.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

// The earlier of the two years. The line graph counts its points from it, so kYear is point kYear
// - kFirst = 1.
constexpr int kFirst = 2002;
// Looked up in m_messages as a whole entry, so a longer message that merely holds these words
// would not count as a match.
const QString kProblem = QStringLiteral("Problem processing this report.");

// Twelve Alpha students (gender 1) and five Beta students in school 1, each with a 2002 and
// a 2003 row, and eleven Gamma students (gender 3) whose Decimal scores of 2003 add up to
// 27 341 439 stored units. Alpha's Decimal average of 2003 is 206.125833 (shown 206.13, cut
// to whole stored units 206.12) and its median 206.155 (shown 206.16, cut 206.15).
class ShownStatisticsTest : public TableReportTest
{
protected:
    // The sum is 247351, so the average in hundredths is 20612.58. The sixth and seventh values,
    // 20613 and 20618, give the median 20615.5. Both figures end in a fraction of at least one
    // half, so rounding and cutting give different texts; keep that when changing a value.
    static constexpr int kAlphaDecimal[12] = {20600, 20601, 20602, 20603, 20604, 20613,
                                              20618, 20619, 20620, 20621, 20622, 20628};
    // Whole numbers that add up to 902: the average 75.1666 rounds up to 75.17, and the median
    // lies between 72 and 75.
    static constexpr int kAlphaScore[12] = {61, 64, 66, 70, 71, 72, 75, 77, 80, 83, 88, 95};

    void SetUp() override
    {
        TableReportTest::SetUp();
        // The bound is in stored units and has to admit Gamma's 2485589, because Rows() filters by
        // the column's upper bound.
        SetBounds(kDecimal, 0, 3000000);
        for (int i = 0; i < 12; ++i) {
            const QString id = AddPerson(1, 2000);
            // The 2002 scores differ from those of 2003, so a report that mixed the years or read
            // the wrong one would show another figure.
            AddYear(id, kFirst, 1, 50 + i, 10000 + 7 * i);
            AddYear(id, kYear, 1, kAlphaScore[i], kAlphaDecimal[i]);
        }
        // Beta's values lie far below Alpha's in the same year and school. A report that lost its
        // gender group would pull them into the average and the median.
        for (int i = 0; i < 5; ++i) {
            const QString id = AddPerson(2, 2000);
            AddYear(id, kFirst, 1, 20 + i, 500 + i);
            AddYear(id, kYear, 1, 30 + i, 900 + i);
        }
        // Ten times 2485585 plus 2485589 is 27341439. Gamma has no 2002 row, so a change to all of
        // its rows touches 2003 alone.
        for (int i = 0; i < 11; ++i)
            AddYear(AddPerson(3, 2000), kYear, 1, 10, i < 10 ? 2485585 : 2485589);
        OpenCursor();
    }

    // Hundredths as shown text: 20613 gives "206.13".
    static QString Hundredths(long long h)
    {
        // The remainder is padded to two digits: 20603 gives "206.03", where the bare remainder
        // would give "206.3". It holds for zero and above, since a negative number would leave a
        // sign on the remainder too.
        return QStringLiteral("%1.%2").arg(h / 100).arg(h % 100, 2, 10, QLatin1Char('0'));
    }

    // The column's name as the SQL of this test needs it; the callers put the square brackets
    // around it.
    QString Field(int column) const { return m_doc.m_dictionary.GetColumnDesc(column).GetOriginalName(); }

    QString Rows(int column, int kind) const
    {
        // The common tail of each SELECT in Expected(), so that sum, count and median run over the
        // same rows. BETWEEN leaves out NULL, negative values and values past the column's upper
        // bound, which is read at the time of the call: a test that raises the bounds must do so
        // first.
        return QStringLiteral("FROM [StudentJoinQuery] WHERE [Gender] = %1 AND [Year] = %2 AND [%3] BETWEEN 0 AND %4")
            .arg(kind)
            .arg(kYear)
            .arg(Field(column))
            .arg(m_doc.m_dictionary.GetColumnDesc(column).GetUpperBound());
    }

    // The expected text from plain SQL, rounded half up in integers: a Decimal value is in
    // hundredths already, a Number value is multiplied by 100.
    QString Expected(int column, bool median, int kind = 1) const
    {
        // Brings both kinds of column to hundredths before any division, so the rounding below
        // stays in whole numbers.
        const long long scale = column == kDecimal ? 1 : 100;
        if (!median) {
            // The group must have at least one row within the bounds: SUM over no rows is NULL in
            // SQL, and the count is the divisor below.
            const long long sum = static_cast<long long>(
                *Sql(QStringLiteral("SELECT SUM([%1]) ").arg(Field(column)) + Rows(column, kind)));
            const long long n = static_cast<long long>(
                *Sql(QStringLiteral("SELECT COUNT([%1]) ").arg(Field(column)) + Rows(column, kind)));
            // Adding half the divisor before the integer division rounds half up. For Alpha's
            // Decimal average, (2 * 247351 + 12) / 24 = 494714 / 24 = 20613, shown as 206.13.
            return Hundredths((2 * sum * scale + n) / (2 * n));
        }
        // The ordered values are kept as text because the statement is used three times: inside a
        // count, and with two different offsets.
        const QString ordered =
            QStringLiteral("SELECT [%1] AS v ").arg(Field(column)) + Rows(column, kind) + QStringLiteral(" ORDER BY v");
        const long long n = static_cast<long long>(*Sql(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(ordered)));
        // The two middle positions, counted from zero. Twelve rows give offsets 5 and 6; with an
        // odd count both divisions give the same row, so eleven rows give 5 twice.
        const long long a =
            static_cast<long long>(*Sql(QStringLiteral("%1 LIMIT 1 OFFSET %2").arg(ordered).arg((n - 1) / 2)));
        const long long b =
            static_cast<long long>(*Sql(QStringLiteral("%1 LIMIT 1 OFFSET %2").arg(ordered).arg(n / 2)));
        // The mean of the two middle values, rounded half up: (20613 + 20618 + 1) / 2 = 20616.
        // When both are the same row the added 1 is lost in the division and the value comes out
        // unchanged.
        return Hundredths(((a + b) * scale + 1) / 2);
    }

    // The text is the value, or a clipboard grid with the value in one of its cells.
    static bool Shows(const QString &text, const QString &value)
    {
        // A cell must equal the value as a whole. A plain search would also accept "206.13" inside
        // "1206.13".
        return text == value || text.split(QRegularExpression(QStringLiteral("[\t\r\n]"))).contains(value);
    }

    static bool AllShow(const QStringList &texts, const QString &value)
    {
        // all_of is true for an empty list, so without the first test a helper that returned no
        // text would pass.
        return !texts.isEmpty() &&
               std::all_of(texts.begin(), texts.end(), [&](const QString &t) { return Shows(t, value); });
    }

    // Adds the group to the caller's own list and hands back the entry, so that the caller can ask
    // that list for its index or make it visible.
    CFilter *Alpha(CFilterList &list) { return AddEqualsGroup(list, QStringLiteral("Alpha"), kKind, 1); }

    // Each kind's shown value (drawn cell, text version or clipboard line) for Alpha in 2003.
    QStringList BarChartTexts(int question, int column, int kind = 1)
    {
        // Every helper below builds a new report, computes it and returns its texts. On failure it
        // returns the one text "not computed", which matches no figure and which the failure tests
        // compare with directly.
        CBarChart chart;
        Adopt(chart);
        // The index has to come from the chart's own list, so the group is added there first. The
        // name G is also what the text version is searched for further down.
        chart.m_aGroupIndexes = {chart.m_groupsOfInterest.IndexOf(
            AddEqualsGroup(chart.m_groupsOfInterest, QStringLiteral("G"), kKind, kind))};
        chart.SetOperator(COperator::CreateOperator(question));
        chart.SetVariable(column);
        chart.m_nChartYear = kYear;
        chart.SetName(QStringLiteral("Bars"));
        // One group of interest must give exactly one value; any other number counts as a failure
        // too.
        if (!chart.Compute() || chart.m_aValues.size() != 1)
            return {QStringLiteral("not computed")};
        chart.BuildTextVersion();
        const QString text = chart.m_strTextVersion;
        // The marker is six characters long, hence at + 6. The value runs from there to the next
        // carriage return.
        const qsizetype at = text.indexOf(QStringLiteral("\r\nG : "));
        return {text.mid(at + 6, text.indexOf(QLatin1Char('\r'), at + 6) - at - 6)};
    }

    QStringList TableTexts(int question, int column, int kind = 1)
    {
        CTable table;
        Adopt(table);
        // The operator gets its document before it is handed to the table, since pOperator gives
        // up its ownership in that call.
        std::unique_ptr<COperator> pOperator = COperator::CreateOperator(question);
        pOperator->SetDocument(&m_host);
        table.SetOperator(std::move(pOperator));
        // The column and the year travel with the measure here, not with the operator as in
        // AdvancedTableTexts().
        std::vector<CVariableItem> measures{{column, kYear, 0}};
        table.SetMeasures(&measures, FALSE);
        CFilterList groups;
        // The group is made in a local list and then added to the table's row groups; the index
        // that AddFilter returns for it there is the one the table uses.
        table.m_anRowGroups = {table.m_RowGroups.AddFilter(AddEqualsGroup(groups, QStringLiteral("G"), kKind, kind))};
        table.SetName(QStringLiteral("Table"));
        if (!table.Compute())
            return {QStringLiteral("not computed")};
        // The cell and the clipboard grid are both returned, and Shows() accepts either form, so a
        // figure formatted differently in one of them is noticed.
        return {table.GetCellText(1, 1), table.GetClipboardText()};
    }

    QStringList AdvancedTableTexts(int question, int column, int kind = 1)
    {
        CCrossTab table;
        Adopt(table);
        CFilterList rows, columns;
        std::vector<int> r{rows.IndexOf(AddEqualsGroup(rows, QStringLiteral("G"), kKind, kind))};
        // All rows of this test are in school 1, so the column group narrows nothing and the cell
        // must equal the figure of the row group alone.
        std::vector<int> c{columns.IndexOf(AddEqualsGroup(columns, QStringLiteral("School 1"), kSchool, 1))};
        table.SetGroups(FALSE, &rows, &r);
        table.SetGroups(TRUE, &columns, &c);
        std::unique_ptr<COperator> pOperator = COperator::CreateOperator(question);
        pOperator->SetDocument(&m_host);
        // Variable and year are set on the operator itself, at index 0, before the table takes it
        // over.
        pOperator->SetVariable(column, 0);
        pOperator->SetYear(kYear, 0);
        table.SetOperator(std::move(pOperator));
        table.m_nYear = kYear;
        table.SetName(QStringLiteral("Advanced"));
        if (!table.Compute())
            return {QStringLiteral("not computed")};
        // value() gives an empty text when there is no cell 3, so a short table fails the
        // comparison instead of reading past the end.
        return {table.m_astrCells.value(3)};
    }

    QStringList QuestionTableTexts(bool median, int column)
    {
        CQuestionsTable table;
        Adopt(table);
        table.m_aGroupIndexes = {table.m_groupsOfInterest.IndexOf(Alpha(table.m_groupsOfInterest))};
        table.SetName(QStringLiteral("Questions"));
        table.SetVariable(column);
        table.m_nYear = kYear;
        // This kind takes no operator. The two flags are set as opposites, so the last column,
        // read below, belongs to the one question asked.
        table.m_bAverage = !median;
        table.m_bMiddleScore = median;
        if (!table.Compute())
            return {QStringLiteral("not computed")};
        return {table.GetCell(table.m_nTableColumns - 1, 1), table.GetClipboardText()};
    }

    QStringList LineGraphTexts(bool median, int column)
    {
        CLineGraph graph;
        Adopt(graph);
        graph.SetName(QStringLiteral("Lines"));
        // The range covers both years, so the graph has a 2002 point that must not be taken for
        // the 2003 one.
        graph.m_nStartYear = kFirst;
        graph.m_nEndYear = kYear;
        graph.m_nQuestion = median ? CLineGraph::kQuestionMedian : CLineGraph::kQuestionAverage;
        graph.m_bVariablesMode = FALSE;
        graph.m_aVariableColumns = {column};
        Alpha(graph.m_groups)->SetVisible();
        if (!graph.Compute())
            return {QStringLiteral("not computed")};
        graph.BuildTextVersion();
        const QString text = graph.m_strTextVersion;
        // The year with its spaces and colon marks the line to read; the value starts right after
        // the label and ends at the carriage return.
        const QString label = QStringLiteral("  %1: ").arg(kYear);
        const qsizetype at = text.indexOf(label) + label.size();
        const LineGraphPoint *pPoint = graph.GetPoint(kYear - kFirst, 0);
        // The plotted point is in hundredths for Number and Decimal columns alike, so it is
        // divided by 100 and formatted. It is returned beside the text version, and an absent or
        // invalid point gives a text that can match no figure.
        return {pPoint && pPoint->valid ? CStatisticDisplay::Format(pPoint->y / 100.0) : QStringLiteral("no point"),
                text.mid(at, text.indexOf(QLatin1Char('\r'), at) - at)};
    }

    QStringList SliceBarTexts(bool median, int column)
    {
        CRptSliceBar bar;
        Adopt(bar);
        bar.SetName(QStringLiteral("Slices"));
        bar.SetYear(kYear);
        bar.m_bAverageMode = median ? FALSE : TRUE;
        CSlicedVariable v;
        v.SetVariable(column, &m_doc.m_dictionary);
        // The upper end follows the column: 3000000 is the bound SetUp() gives the Decimal column.
        // The slices are complete before v is copied into the bar, because later changes to v
        // would not reach it.
        CutPoints::SetDefaultCutPoints(0, column == kDecimal ? 3000000 : 100, 4, FALSE, v);
        bar.m_slicedVariable = v;
        // School 1 takes in every row, so the global group leaves the main group's figure as it
        // is.
        AddEqualsGroup(bar.m_globalGroups, QStringLiteral("School 1"), kSchool, 1);
        Alpha(bar.m_mainGroup);
        Alpha(bar.m_groupsOfInterest);
        bar.m_strGlobalGroupName = QStringLiteral("School 1");
        bar.m_strMainGroupName = QStringLiteral("Alpha");
        if (!bar.Compute())
            return {QStringLiteral("not computed")};
        bar.BuildTextVersion();
        const QString text = bar.m_strTextVersion;
        // "Main Group Score " is 17 characters long, and the score ends at the next space.
        const qsizetype at = text.indexOf(QStringLiteral("Main Group Score ")) + 17;
        return {bar.GetScoreTexts().value(0), text.mid(at, text.indexOf(QLatin1Char(' '), at) - at)};
    }

    // The kinds without an average: their first shown share or count. Both count the
    // document's category groups.
    QStringList CrosstabTexts()
    {
        // school is a local copy of the column's description, so the new categories count only
        // once they are written back with SetAnnualColumnDesc. The category groups are created
        // after that, because they are built from the dictionary.
        CAnnualColumnDesc school;
        m_doc.m_dictionary.GetAnnualColumnDesc(kSchool, school);
        CCategoryArray schools;
        schools.AddMissingValues();
        schools.Add(1, QStringLiteral("1"), QStringLiteral("School 1"));
        school.SetCategoryArray(schools);
        m_doc.m_dictionary.SetAnnualColumnDesc(kSchool, school);
        m_doc.m_filters.CreateVariableFilters(&m_doc.m_dictionary);
        CSurrealCrosstab crosstab;
        Adopt(crosstab);
        crosstab.SetName(QStringLiteral("Crosstab"));
        crosstab.SetRowVariable(kKind);
        crosstab.SetColumnVariable(kSchool);
        crosstab.SetCrosstabYear(kYear);
        if (!crosstab.Compute() || !crosstab.IsComputed())
            return {QStringLiteral("not computed")};
        // The first value line of the first cell, which is a count. The failure test asks only
        // whether this differs from "not computed".
        return {crosstab.GetCell(0, 0, 0)};
    }

    QStringList FrequencyTableTexts()
    {
        m_doc.m_filters.CreateVariableFilters(&m_doc.m_dictionary);
        CFrequencyTable table;
        Adopt(table);
        table.SetName(QStringLiteral("Frequencies"));
        table.m_nVariable = kKind;
        table.m_nYear = kYear;
        // The test for rows comes last and guards front(), which must not be called on an empty
        // list.
        if (!table.Compute() || !table.IsComputed() || table.m_aRows.empty())
            return {QStringLiteral("not computed")};
        return {QString::number(table.m_aRows.front().m_nCount)};
    }

    QStringList PercentileBarTexts()
    {
        CPercentileBarChart chart;
        Adopt(chart);
        CFilterList groups;
        // A new list already has a group at position 1. It is hidden before Alpha is added, and
        // the chart is given Alpha's index alone.
        groups.GetFilter(1)->Hide();
        chart.SetGroups(groups, {groups.IndexOf(Alpha(groups))});
        chart.SetVariable(kScore);
        chart.SetYear(kYear);
        chart.SetName(QStringLiteral("Spread"));
        if (!chart.Compute() || !chart.IsComputed())
            return {QStringLiteral("not computed")};
        return {QString::number(chart.GetCumulative(0, 0))};
    }

    QStringList PieTexts()
    {
        CPie pie;
        Adopt(pie);
        pie.SetName(QStringLiteral("Kinds"));
        pie.SetVariable(kKind);
        pie.m_nDataYear = kYear;
        if (!pie.Compute() || !pie.IsComputed())
            return {QStringLiteral("not computed")};
        return {QString::number(pie.GetCount(2))};
    }
};

TEST_F(ShownStatisticsTest, EveryKindShowsTheSameAverageAndMedianAsPlainSql)
{
    // The figures worked out by hand guard the SQL in Expected(): were both taken from the same
    // query, a mistake in the rows would go unnoticed.
    const struct
    {
        int column;
        bool median;
        const char *shown; // the same figure by hand, to read
    } cases[] = {
        {kDecimal, false, "206.13"}, // 206.125833: the cut showed 206.12
        {kDecimal, true, "206.16"}, // 206.155: the cut showed 206.15
        {kScore, false, "75.17"},
        {kScore, true, "73.50"},
    };
    for (const auto &c : cases) {
        const QString expected = Expected(c.column, c.median);
        // Stops the test if the rows or the arithmetic have changed, before six reports are
        // measured against a wrong figure.
        ASSERT_EQ(expected.toStdString(), c.shown) << c.column << " median " << c.median;
        // Three helpers take this operator code; the other three take the median flag itself.
        const int question = c.median ? OT_MEDIAN : OT_MEAN;
        const std::pair<const char *, QStringList> kinds[] = {
            {"bar chart", BarChartTexts(question, c.column)},
            {"Table", TableTexts(question, c.column)},
            {"Advanced Table", AdvancedTableTexts(question, c.column)},
            {"Question Table", QuestionTableTexts(c.median, c.column)},
            {"line graph", LineGraphTexts(c.median, c.column)},
            {"slice bar", SliceBarTexts(c.median, c.column)},
        };
        for (const auto &[kind, texts] : kinds)
            for (const QString &text : texts)
                EXPECT_TRUE(Shows(text, expected))
                    << kind << ", column " << c.column << (c.median ? " median: " : " average: ") << text.toStdString();
    }
}

TEST_F(ShownStatisticsTest, ALargeDecimalTotalKeepsItsHundredths)
{
    // 27 341 439 stored units; through single precision it showed 273414.41.
    ASSERT_EQ(*Sql(QStringLiteral("SELECT SUM([%1]) ").arg(Field(kDecimal)) + Rows(kDecimal, 3)), 27341439.0);
    const QString shown = QStringLiteral("273414.39");
    // The total is asked of the three helpers that take an operator code; the others choose
    // between average and median.
    EXPECT_TRUE(AllShow(BarChartTexts(OT_TOTAL, kDecimal, 3), shown));
    EXPECT_TRUE(AllShow(TableTexts(OT_TOTAL, kDecimal, 3), shown));
    EXPECT_TRUE(AllShow(AdvancedTableTexts(OT_TOTAL, kDecimal, 3), shown));
    // The average beside it, 24855.853636.
    EXPECT_EQ(Expected(kDecimal, false, 3).toStdString(), "24855.85");
    EXPECT_TRUE(AllShow(BarChartTexts(OT_MEAN, kDecimal, 3), QStringLiteral("24855.85")));
}

TEST_F(ShownStatisticsTest, ATotalPastTheIntegerRangeIsNotCapped)
{
    // Eleven Gamma scores of 1 500 000 000: the bar chart capped their total at 2147483647.
    SetBounds(kScore, 0, 1999999999);
    Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [NRT Math] = 1500000000 WHERE [Student ID] IN "
                        "(SELECT [Student ID] FROM [StudentBackground] WHERE [Gender] = 3)"));
    ASSERT_EQ(*Sql(QStringLiteral("SELECT SUM([NRT Math]) ") + Rows(kScore, 3)), 16500000000.0);
    const QString shown = QStringLiteral("16500000000.00");
    // The helper after << runs again only when the expectation fails, to show the text it gave.
    EXPECT_TRUE(AllShow(BarChartTexts(OT_TOTAL, kScore, 3), shown))
        << BarChartTexts(OT_TOTAL, kScore, 3).join(' ').toStdString();
    EXPECT_TRUE(AllShow(TableTexts(OT_TOTAL, kScore, 3), shown))
        << TableTexts(OT_TOTAL, kScore, 3).join(' ').toStdString();
    EXPECT_TRUE(AllShow(AdvancedTableTexts(OT_TOTAL, kScore, 3), shown));
}

TEST_F(ShownStatisticsTest, AFailedStatementSaysSoAndLeavesTheReportUncomputed)
{
    // The rows remain in their tables, but every statement that names the view now fails.
    Exec(QStringLiteral("DROP VIEW [StudentJoinQuery]"));
    const QStringList notComputed{QStringLiteral("not computed")};
    for (const int question : {OT_MEAN, OT_MEDIAN, OT_TOTAL}) {
        // Emptied before each report, so that a message left by the previous one cannot satisfy
        // the check.
        m_messages.clear();
        EXPECT_EQ(BarChartTexts(question, kDecimal), notComputed) << question;
        EXPECT_TRUE(m_messages.contains(kProblem))
            << question << ": " << m_messages.join(QLatin1Char('|')).toStdString();
        m_messages.clear();
        EXPECT_EQ(TableTexts(question, kDecimal), notComputed) << question;
        EXPECT_TRUE(m_messages.contains(kProblem)) << question;
    }
    for (const bool median : {false, true}) {
        m_messages.clear();
        EXPECT_EQ(QuestionTableTexts(median, kDecimal), notComputed);
        EXPECT_TRUE(m_messages.contains(kProblem)) << median;
    }
}

// Statements of aggregates refused by the database while the cursor still reads its rows:
// every kind's statistics fail, nothing else does.
int RefuseAggregates(void *, int action, const char *, const char *function, const char *, const char *)
{
    // SQLite asks this while it prepares a statement, and for a function call it passes the
    // function's name in the fourth argument. A call of count, in upper or lower case, makes the
    // preparation fail; everything else is allowed, so plain SELECTs still work.
    return action == SQLITE_FUNCTION && function && QByteArray(function).compare("count", Qt::CaseInsensitive) == 0
               ? SQLITE_DENY
               : SQLITE_OK;
}

TEST_F(ShownStatisticsTest, AFailedStatementOfAnyKindSaysSoAndLeavesItUncomputed)
{
    sqlite3_set_authorizer(m_doc.GetDatabase()->Handle(), RefuseAggregates, nullptr);
    const QStringList notComputed{QStringLiteral("not computed")};
    // Functions and not results, because each kind is run twice: once while count is refused and
    // once after.
    const std::pair<const char *, std::function<QStringList()>> kinds[] = {
        {"bar chart, percent", [&] { return BarChartTexts(OT_PERCENT, kScore); }},
        {"bar chart, percent above", [&] { return BarChartTexts(OT_PERCENT_ABOVE, kScore); }},
        {"Advanced Table", [&] { return AdvancedTableTexts(OT_MEAN, kScore); }},
        {"Crosstab", [&] { return CrosstabTexts(); }},
        {"Frequency Table", [&] { return FrequencyTableTexts(); }},
        {"line graph", [&] { return LineGraphTexts(false, kScore); }},
        {"slice bar", [&] { return SliceBarTexts(true, kScore); }},
        {"percentile bar", [&] { return PercentileBarTexts(); }},
        {"pie", [&] { return PieTexts(); }},
    };
    // EXPECT lets the loop go on after a failing kind, so the authorizer is still taken off below.
    for (const auto &[kind, texts] : kinds) {
        m_messages.clear();
        EXPECT_EQ(texts(), notComputed) << kind;
        EXPECT_TRUE(m_messages.contains(kProblem)) << kind << ": " << m_messages.join(QLatin1Char('|')).toStdString();
    }
    // The same kinds compute once the database answers again.
    sqlite3_set_authorizer(m_doc.GetDatabase()->Handle(), nullptr, nullptr);
    // Each call builds its report anew, so nothing is left over from the refused run. This also
    // shows that the helpers are set up properly and failed above because of the refusal.
    for (const auto &[kind, texts] : kinds)
        EXPECT_NE(texts(), notComputed) << kind;
}

} // namespace
