// The planner's cells against plain SQL over the same rows, and the statements it runs.

#include "OperatorTestFixture.h"

#include "app/groups/StatisticPlanner.h"
#include "platform/dao/DaoRecordset.h"

#include <cmath>
#include <limits>

namespace {

constexpr int M = 2000000000; // missing code
constexpr int kYear = 2001;
// Wide enough for the large Decimal value of school 2, which would otherwise count as out of
// bounds.
constexpr int kDecimalBound = 100000000;
const QString kScoreField = QStringLiteral("[NRT Math]");
const QString kDecimalField = QStringLiteral("[Optional Decimal Score 1]");

// One cell for the planner together with the SQL that gives its expected value and count. The name
// appears in the trace of a failure.
struct Case
{
    const char *name;
    EStatistic statistic;
    int school;
    bool decimal;
    // The expected value and count by plain SQL over the valid rows of the cell ("%1": the
    // field, "%2": the rows, as "FROM ... WHERE ..."); count "" takes every row of the cell.
    const char *valueSql;
    const char *countSql;
    BOOL sufficient;
    // Minus infinity leaves the range open at its lower end, so just the percent case has to name
    // a limit.
    double low = -std::numeric_limits<double>::infinity();
};

// COUNT of a field skips empty values, while COUNT(*) in the last case takes them too.
const char *const kCount = "SELECT COUNT(%1) %2";
// The middle rows by number, whichever way the division goes.
const char *const kMedian = "SELECT AVG(x) FROM (SELECT %1 AS x, ROW_NUMBER() OVER (ORDER BY %1) AS k, "
                            "COUNT(*) OVER () AS n %2) WHERE k = CAST((n + 1) / 2 AS INTEGER) "
                            "OR k = CAST((n + 2) / 2 AS INTEGER)";
// The variance, about the mean; the test takes its root.
const char *const kVariance = "SELECT SUM((%1 - (SELECT AVG(%1) %2)) * (%1 - (SELECT AVG(%1) %2))) "
                              "/ (COUNT(%1) - 1.0) %2";

// The position in this table is also the index of the cell's result, and the test reads number 11,
// the large Decimal total, directly. A case inserted before it shifts that index.
const Case kCases[] = {
    {"average", EStatistic::Average, 1, false, "SELECT AVG(%1) %2", kCount, TRUE},
    {"median of an even count", EStatistic::Median, 1, false, kMedian, kCount, TRUE},
    {"median of an odd count", EStatistic::Median, 2, false, kMedian, kCount, TRUE},
    {"minimum", EStatistic::Minimum, 1, false, "SELECT MIN(%1) %2", kCount, TRUE},
    {"maximum", EStatistic::Maximum, 2, false, "SELECT MAX(%1) %2", kCount, TRUE},
    {"standard deviation", EStatistic::StandardDeviation, 2, false, kVariance, kCount, TRUE},
    {"total", EStatistic::Total, 2, false, "SELECT SUM(%1) %2", kCount, TRUE},
    {"percent at or above 25", EStatistic::PercentInRange, 1, false,
     "SELECT 100.0 * SUM(CASE WHEN %1 >= 25 THEN 1 ELSE 0 END) / COUNT(%1) %2", kCount, TRUE, 25},
    {"group below the minimum sample", EStatistic::Average, 3, false, "SELECT AVG(%1) %2", kCount, FALSE},
    {"decimal average", EStatistic::Average, 1, true, "SELECT AVG(%1) / 100.0 %2", kCount, TRUE},
    {"decimal median", EStatistic::Median, 1, true,
     "SELECT AVG(x) / 100.0 FROM (SELECT %1 AS x, ROW_NUMBER() OVER (ORDER BY %1) AS k, COUNT(*) OVER () AS n %2) "
     "WHERE k = CAST((n + 1) / 2 AS INTEGER) OR k = CAST((n + 2) / 2 AS INTEGER)",
     kCount, TRUE},
    {"decimal total above single precision", EStatistic::Total, 2, true, "SELECT SUM(%1) / 100.0 %2", kCount, TRUE},
    {"count of rows", EStatistic::Count, 1, false, "SELECT COUNT(*) %2", "SELECT COUNT(*) %2", TRUE},
};

} // namespace

// Fills three schools whose valid values are known, and offers plain SQL as a second way to each
// result.
class StatisticPlannerTest : public OperatorTest
{
protected:
    void SetUp() override
    {
        OperatorTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before the database is used.
        if (HasFatalFailure())
            return;
        // School 1 keeps the scores 10, 20, 30 and 40, with average and median 25. Its Decimal
        // values 20551 and -684, from the scores 150 and -5, stay valid under these wider bounds.
        // The Decimal values of school 2 add up to 27341439, an odd number above 2^24 that single
        // precision cannot hold.
        SetBounds(kDecimal, -kDecimalBound, kDecimalBound);
        // School 1: an even count of valid scores among a missing code and values out of
        // bounds; decimals likewise.
        for (int score : {40, M, 10, 150, 30, -5, 20})
            AddRow(1, kYear, score, score == M ? M : score * 137 + 1);
        // School 2: an odd count; one Decimal value above what single precision holds.
        for (int score : {7, 3, 9, 5, 100})
            AddRow(2, kYear, score, score == 9 ? 27341439 - 7 - 3 - 5 - 100 : score);
        // School 3: two values, below a minimum of 3.
        AddRow(3, kYear, 50);
        AddRow(3, kYear, 60);
        // The score 99 is valid and in school 1, so a cell that forgot its year would average 39.8
        // instead of 25.
        AddRow(1, kYear + 1, 99); // another year
        WriteRows();
        // A student-year without outcomes: its score is empty, not 0.
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID]) VALUES ('N1')"));
        // Read as 0, this empty score would pull the average of school 1 from 25 down to 20.
        Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES ('N1', %1, 1)")
                 .arg(kYear));
    }

    // Runs a statement that yields one number. No row gives 0, and an error marks the test as
    // failed and also gives 0, so the remaining checks still run.
    double Sql(const QString &sql)
    {
        CDaoRecordset rs(m_doc.GetDatabase());
        try {
            rs.Open(dbOpenSnapshot, sql, dbReadOnly);
            const double value = rs.IsEOF() ? 0.0 : rs.GetFieldValue(0).ToDouble();
            rs.Close();
            return value;
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
            return 0.0;
        }
    }

    // The rows of a cell as plain SQL: valid values only, unless every row counts.
    static QString Rows(const QString &field, int school, bool valuesOnly, int lower, int upper)
    {
        QString where =
            QStringLiteral("FROM [StudentJoinQuery] WHERE [School ID] = %1 AND [Year] = %2").arg(school).arg(kYear);
        // A value counts when it is not empty, is not the missing code and lies within the bounds,
        // both ends included. The field fills each %1 of the text at once.
        if (valuesOnly)
            where += QStringLiteral(" AND %1 IS NOT NULL AND %1 <> 2000000000 AND %1 BETWEEN %2 AND %3")
                         .arg(field)
                         .arg(lower)
                         .arg(upper);
        return where;
    }

    static QString Text(const char *sql, const QString &field, const QString &rows)
    {
        // The rows go in last, with their field already filled in, so the first replacement does
        // not touch them.
        return QString::fromLatin1(sql).replace(QStringLiteral("%1"), field).replace(QStringLiteral("%2"), rows);
    }

    CStatVariable Variable(int column)
    {
        // Type and bounds come from the column's description, so bounds set in SetUp apply to the
        // planner as well.
        return CStatVariable::FromColumn(m_doc.m_dictionary.GetColumnDesc(column), column, kYear, false);
    }
};

TEST_F(StatisticPlannerTest, EveryStatisticEqualsPlainSqlOverTheValidValuesOfItsCell)
{
    // Groups of one value are told apart by a GROUP BY, others by their conditions.
    for (const char *group : {"[School ID] = %1", "[School ID] + 0 = %1"}) {
        // Adding 0 keeps the same rows but hides the plain comparison of a field with a value,
        // which takes the planner down its other path. Both forms must give the same results.
        SCOPED_TRACE(group);
        CStatisticPlanner planner(m_doc.GetDatabase());
        // With a minimum of 3, the two scores of school 3 are too few: the cell still reports the
        // average 55 and the count 2 but is marked insufficient.
        planner.SetMinimumSample(3);
        const int score = planner.AddVariable(Variable(kScore));
        const int decimal = planner.AddVariable(Variable(kDecimal));
        // School numbers start at 1 and serve as the index, so entry 0 stays unused.
        int groups[4] = {};
        for (int school = 1; school <= 3; ++school)
            groups[school] = planner.AddGroup(QString::fromLatin1(group).arg(school));
        for (const Case &c : kCases) {
            CStatCell cell;
            cell.statistic = c.statistic;
            cell.variable = c.decimal ? decimal : score;
            cell.rowGroup = groups[c.school];
            cell.low = c.low;
            planner.AddCell(cell);
        }
        ASSERT_TRUE(planner.Compute());
        // One pass of aggregates, one of the deviations from the means, one ordered pass for each
        // variable with medians.
        EXPECT_EQ(planner.GetStatementCount(), 4);

        for (int k = 0; k < int(std::size(kCases)); ++k) {
            const Case &c = kCases[k];
            SCOPED_TRACE(c.name);
            const QString field = c.decimal ? kDecimalField : kScoreField;
            // A count of rows takes those with empty, missing or out-of-range scores too, so its
            // SQL drops the conditions on the value.
            const bool values = c.statistic != EStatistic::Count;
            const QString rows = c.decimal ? Rows(field, c.school, values, -kDecimalBound, kDecimalBound)
                                           : Rows(field, c.school, values, 0, 100);
            double expected = Sql(Text(c.valueSql, field, rows));
            // The SQL gives the variance, while the planner gives the deviation itself.
            if (c.statistic == EStatistic::StandardDeviation)
                expected = std::sqrt(expected);
            const CStatResult &result = planner.GetResult(k);
            // The tolerance grows with the value, as the database and the planner may add in
            // different orders; below 1 it stays at 1e-9.
            EXPECT_NEAR(result.value, expected, 1e-9 * std::max(1.0, std::fabs(expected)));
            EXPECT_EQ(result.count, qint64(Sql(Text(c.countSql, field, rows))));
            EXPECT_EQ(result.sufficient, c.sufficient);
        }
        // The large Decimal total is exact to the hundredth.
        EXPECT_EQ(QString::asprintf("%.2f", planner.GetResult(11).value), QStringLiteral("273414.39"));
    }
}

TEST_F(StatisticPlannerTest, MediansAloneCountTheirValuesInTheirOwnOrderedPass)
{
    // Groups of values (one school, two schools, a school without rows) need no aggregate
    // pass before their ordered pass; other groups do.
    const char *const schools[] = {"= 1", "= 2", "= 3", "IN (1, 2)", "= 9"};
    // The list repeats the planner's five groups as plain SQL, in the order in which the cells are
    // added below, so one index serves both.
    for (const bool values : {true, false}) {
        SCOPED_TRACE(values ? "groups of values" : "conditions");
        CStatisticPlanner planner(m_doc.GetDatabase());
        planner.SetMinimumSample(3);
        const int decimal = planner.AddVariable(Variable(kDecimal));
        const QString field = values ? QStringLiteral("[School ID]") : QStringLiteral("[School ID] + 0");
        planner.AddCell({EStatistic::Median, decimal, planner.AddGroup(field + " = 1")});
        planner.AddCell({EStatistic::Median, decimal, planner.AddGroup(field + " = 2")});
        planner.AddCell({EStatistic::Median, decimal, planner.AddGroup(field + " = 3")});
        // This group overlaps the first two, so a row of school 1 has to count in two cells.
        // Together the schools have 11 valid Decimal values, and the sixth, 1371, gives a median
        // of 13.71.
        planner.AddCell({EStatistic::Median, decimal, planner.AddGroup("(" + field + " = 1) OR (" + field + " = 2)")});
        planner.AddCell({EStatistic::Median, decimal, planner.AddGroup(field + " = 9")});
        ASSERT_TRUE(planner.Compute());
        // Groups told apart by values count their rows during the ordered pass; conditions need an
        // aggregate pass before it, hence 1 or 2.
        EXPECT_EQ(planner.GetStatementCount(), values ? 1 : 2);
        for (int k = 0; k < int(std::size(schools)); ++k) {
            SCOPED_TRACE(schools[k]);
            const QString rows = QStringLiteral("FROM [StudentJoinQuery] WHERE [School ID] %1 AND [Year] = %2 AND "
                                                "%3 IS NOT NULL AND %3 <> 2000000000 AND %3 BETWEEN %4 AND %5")
                                     .arg(QLatin1String(schools[k]))
                                     .arg(kYear)
                                     .arg(kDecimalField)
                                     .arg(-kDecimalBound)
                                     .arg(kDecimalBound);
            const CStatResult &result = planner.GetResult(k);
            // School 1 has six valid Decimal values; the middle two, 2741 and 4111, give 3426
            // stored or 34.26 shown.
            EXPECT_NEAR(result.value, Sql(Text(kMedian, kDecimalField, rows)) / 100.0,
                        1e-9 * std::max(1.0, result.value));
            EXPECT_EQ(result.count, qint64(Sql(Text(kCount, kDecimalField, rows))));
            // The count has just been checked against SQL, so it can decide here whether the
            // minimum of 3 is met.
            EXPECT_EQ(result.sufficient, result.count >= 3 ? TRUE : FALSE);
        }
    }
}

TEST_F(StatisticPlannerTest, PercentsAreSharesOfTheirYearAndCohortsRunOneStatementEach)
{
    CStatisticPlanner planner(m_doc.GetDatabase());
    CStatVariable all = Variable(kScore);
    CStatVariable cohort = all;
    // The second variable differs from the first in its cohort alone, which narrows the rows
    // behind both the share and the average.
    cohort.cohort = QStringLiteral("[Student ID] IN ('S1', 'S2', 'S8')");
    const int v = planner.AddVariable(all);
    const int w = planner.AddVariable(cohort);
    const int school = planner.AddGroup(QStringLiteral("[School ID] = 1"));
    planner.AddCell({EStatistic::Percent, v, school});
    planner.AddCell({EStatistic::Percent, w, school});
    planner.AddCell({EStatistic::Average, w, school});
    ASSERT_TRUE(planner.Compute());
    // The percent and the average of the cohort share a statement, so three cells need two.
    EXPECT_EQ(planner.GetStatementCount(), 2);

    const double rows = Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE [Year] = %1").arg(kYear));
    const double inSchool =
        Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE [Year] = %1 AND [School ID] = 1").arg(kYear));
    // The base of the percent is all rows of the year, whatever their score, and the result
    // reports that base as its population.
    EXPECT_DOUBLE_EQ(planner.GetResult(0).value, inSchool * 100.0 / rows);
    EXPECT_EQ(planner.GetResult(0).population, qint64(rows));
    // S1 and S2 of school 1 (scores 40 and the missing code), S8 of school 2.
    EXPECT_DOUBLE_EQ(planner.GetResult(1).value, 2 * 100.0 / 3);
    EXPECT_DOUBLE_EQ(planner.GetResult(2).value, 40.0);
    EXPECT_EQ(planner.GetResult(2).count, 1);
}

TEST_F(StatisticPlannerTest, AFailedStatementIsReportedAndLeavesNoResults)
{
    CStatisticPlanner planner(m_doc.GetDatabase());
    const int v = planner.AddVariable(Variable(kScore));
    const int broken = planner.AddGroup(QStringLiteral("[No Such Field] = 1"));
    planner.AddCell({EStatistic::Average, v, broken});
    // The group names a field that does not exist, so the statement fails. Compute reports this by
    // its return value, and the cell stays readable with zeros.
    EXPECT_FALSE(planner.Compute());
    EXPECT_EQ(planner.GetResult(0).count, 0);
    EXPECT_EQ(planner.GetResult(0).value, 0.0);
}

TEST_F(StatisticPlannerTest, YearSetsTakeTheRowsOfTheirYearsAndNoneOfTheGaps)
{
    // Rows in 2001 and 2002: a set with a gap over one of them must leave its rows out.
    const std::vector<int> sets[] = {{2001},       {2002, 2001}, {2001, 2002, 2002},
                                     {2000, 2002}, {2001, 2003}, {2000, 2001}};
    // The sets cover a single year, reversed order, a duplicate, gaps and a year without rows. For
    // 2000 and 2002, a plain range from the first to the last year would wrongly take the rows of
    // 2001.
    for (const std::vector<int> &years : sets) {
        QStringList plain;
        // One comparison for each year, joined by OR, is the reference. A repeated year changes
        // nothing, since a row is counted once however many comparisons it meets.
        for (const int year : years)
            plain << QStringLiteral("[Year] = %1").arg(year);
        const double expected =
            Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE ") + plain.join(QStringLiteral(" OR ")));
        // Both forms of the condition must select the same number of rows as the reference.
        for (const bool asList : {false, true}) {
            const QString condition = YearSetCondition(years, asList);
            SCOPED_TRACE(condition.toStdString());
            EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE ") + condition), expected);
        }
    }
    // Both years need rows; if either were empty, a condition that ignored the gap over it would
    // pass unnoticed.
    EXPECT_GT(Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE [Year] = 2001")), 0.0);
    EXPECT_GT(Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE [Year] = 2002")), 0.0);
}
