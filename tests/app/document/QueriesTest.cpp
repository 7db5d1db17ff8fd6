/*
 * Checks the numbers and SQL texts that the document's statistic queries give back, against a
 * small set of rows whose results can be worked out by hand. The fixture copies a template
 * database, opens it through the document and fills three tables from kRows; the tests then ask
 * for counts, averages, medians and extremes through the joined data. What separates the cases is
 * mostly how they treat a stored missing code, a year with no outcome row and an empty result.
 * Some tests drop the view StudentJoinQuery to force a failure, which they can do because SetUp
 * prepares a new copy before each test.
 */
#include "DocumentFixture.h"

#include "app/database/RowFilter.h"
#include "app/document/QueryColumn.h"
#include "app/groups/StatisticPlanner.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <optional>

namespace {

constexpr int kNrtMath = 89; // Number, AnnualOutcome
constexpr int kSchoolID = 24; // Category, AnnualBackground
constexpr int kFirstName = 2; // Text
// Stored in the database like an ordinary number, so it distorts a result unless a condition
// excludes it. Two of them add up to 4000000000, more than a 32-bit int holds.
constexpr int kMissing = 2000000000;

// A group that is only its condition.
class WhereGroup : public CRowFilter
{
public:
    explicit WhereGroup(QString where) : m_where(std::move(where)) {}
    // Replaces whatever the caller had in where and ignores the database, so a test controls the
    // exact text of the condition.
    void GetWhereClause(QString &where, CDatabaseDesc *) const override { where = m_where; }
    // Accepts every row, so a group of this kind narrows a result only through its SQL text.
    BOOL Matches(CDatabaseDesc *, CJoinImage *) const override { return TRUE; }

private:
    QString m_where;
};

// One student in one year. An id may occur once per year, and its last name is read only from the
// first of its rows.
struct StudentYear
{
    const char *id;
    const char *lastName;
    int year;
    std::optional<int> nrtMath; // no value: the year has no outcome row
    // The values -1 and 0 are the category codes that a query for valid values leaves out.
    int schoolID;
};

// Valid NRT Math: 2001: 10 20 30 40 50 70 (mean 36.67, median 35); 2002: 15 25 35 45 100
// (mean 44, median 35); both years: 11 values, mean 40, median 35.
const StudentYear kRows[] = {
    {"S01", "O'Brien", 2001, 10, 1}, {"S02", "O'Brien", 2001, 20, 2},      {"S03", "Smith", 2001, 30, 1},
    {"S04", "Jones", 2001, 40, -1},  {"S05", "Jones", 2001, 50, 0},        {"S06", "Lee", 2001, kMissing, 1},
    {"S07", "Lee", 2001, 70, 2},     {"S08", "Kim", 2001, kMissing, 1},    {"S01", "O'Brien", 2002, 15, 1},
    {"S02", "O'Brien", 2002, 25, 1}, {"S03", "Smith", 2002, kMissing, -1}, {"S09", "Park", 2002, 35, 2},
    {"S10", "Park", 2002, 45, 0},    {"S11", "Moss", 2002, 100, 1},        {"S12", "Moss", 2002, std::nullopt, 2},
};

} // namespace

// A copy of JOV.mdb opened by the document, with twelve students over two years.
class QueriesTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        CopyTemplate(QStringLiteral("JOV.mdb"), QStringLiteral("Test.mdb"));
        // A fatal failure here leaves SetUp, and the test framework then skips the test body, so
        // no test runs against a database that did not open.
        ASSERT_TRUE(m_doc.OpenProjectDatabase(m_app.m_strDatabaseName));
        QStringList students;
        for (const StudentYear &row : kRows) {
            const QString id = QString::fromLatin1(row.id);
            // kRows names S01, S02 and S03 in both years, but each student gets a single
            // background row: 15 rows give 12 students.
            if (!students.contains(id)) {
                students << id;
                Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Last Name], [First Name]) "
                                    "VALUES (%1, %2, 'Ann')")
                         .arg(QuoteSqlText(id), QuoteSqlText(QString::fromLatin1(row.lastName))));
            }
            // Written for each entry of kRows, with or without a score, so this table holds 15
            // rows. The chained arg calls fill the lowest free marker each time, so their order
            // must follow the column list.
            Exec(
                QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES (%1, %2, %3)")
                    .arg(QuoteSqlText(id))
                    .arg(row.year)
                    .arg(row.schoolID));
            // A missing code is a value and is stored; only S12 in 2002 has none and gets no row.
            // That gives the tests both kinds of absence: 14 outcome rows, 3 of them with the
            // code.
            if (row.nrtMath)
                Exec(
                    QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math]) VALUES (%1, %2, %3)")
                        .arg(QuoteSqlText(id))
                        .arg(row.year)
                        .arg(*row.nrtMath));
        }
    }

    // Reports a failing statement as a test failure together with its SQL, and lets the test go
    // on.
    void Exec(const QString &sql)
    {
        try {
            // With dbFailOnError a statement that cannot be carried out raises an exception
            // instead of passing unnoticed.
            m_doc.GetDatabase()->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }
};

TEST_F(QueriesTest, StatisticsOfAScoreKeepMissingValuesOutWhenAsked)
{
    struct Case
    {
        // A year of -1 sets no condition on the year and takes in both.
        int year;
        BOOL validOnly;
        int count;
        double average;
        // The average as a whole number with its fraction cut off, not rounded: 36.67 becomes 36,
        // and 500000027.5 becomes 500000027.
        int averageValue;
        float median;
    };
    // In the last case the sorted values are 10 20 30 40 50 70 and two missing codes, so the
    // median is (40 + 50) / 2 = 45. The codes barely move the median but ruin the average.
    const Case cases[] = {
        {2001, TRUE, 6, 220.0 / 6.0, 36, 35.0f}, // even count: mean of the two middle values
        {2002, TRUE, 5, 44.0, 44, 35.0f}, // odd count: the middle value
        {-1, TRUE, 11, 40.0, 40, 35.0f},
        {2001, FALSE, 8, (220.0 + 2.0 * kMissing) / 8.0, 500000027, 45.0f}, // missing codes stay in
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "year " << c.year << " validOnly " << c.validOnly);
        EXPECT_EQ(m_doc.GetCountForFilter(nullptr, kNrtMath, nullptr, c.year, c.validOnly), c.count);
        EXPECT_FLOAT_EQ(m_doc.GetAverageForFilter(nullptr, kNrtMath, nullptr, c.year, c.validOnly),
                        static_cast<float>(c.average));
        EXPECT_EQ(m_doc.GetAverageValueForFilter(nullptr, kNrtMath, nullptr, c.year, c.validOnly), c.averageValue);
        EXPECT_FLOAT_EQ(m_doc.GetMedianForFilter(nullptr, kNrtMath, nullptr, c.year, c.validOnly), c.median);
    }
}

TEST_F(QueriesTest, RowsWithoutAValueAreLeftOutOfCountAndMedian)
{
    // S12's 2002 has no outcome row: its NRT Math is null in the joined data.
    EXPECT_EQ(m_doc.GetCount(nullptr, kNrtMath, QStringLiteral("[Year] = 2002")), 6);
    EXPECT_FLOAT_EQ(m_doc.GetMedian(nullptr, kNrtMath, QStringLiteral("[Student ID] IN ('S11', 'S12')")), 100.0f);
}

TEST_F(QueriesTest, CategoryMissingAndNotApplicableAreKeptOut)
{
    // The eight rows of 2001 lose S04 with -1 and S05 with 0. Over both years two more drop out,
    // S03 and S10 in 2002, which takes 15 to 11.
    EXPECT_EQ(m_doc.GetCountForFilter(nullptr, kSchoolID, nullptr, 2001, TRUE), 6);
    EXPECT_EQ(m_doc.GetCountForFilter(nullptr, kSchoolID, nullptr, -1, TRUE), 11);
    EXPECT_EQ(m_doc.GetCountForFilter(nullptr, kSchoolID, nullptr, -1, FALSE), 15);
}

TEST_F(QueriesTest, MedianOfNoOneAndTwoValues)
{
    // No rows give 0, the same answer as a true median of 0; a caller that must know the
    // difference needs the count.
    EXPECT_FLOAT_EQ(m_doc.GetMedian(nullptr, kNrtMath, QStringLiteral("[Year] = 1990")), 0.0f);
    EXPECT_FLOAT_EQ(m_doc.GetMedian(nullptr, kNrtMath, QStringLiteral("[Student ID] = 'S11'")), 100.0f);
    // S01 has 10 and 15, one in each year, so the median is their mean, 12.5.
    EXPECT_FLOAT_EQ(m_doc.GetMedian(nullptr, kNrtMath, QStringLiteral("[Student ID] = 'S01'")), 12.5f);
    EXPECT_FLOAT_EQ(m_doc.GetAverage(nullptr, kNrtMath, QStringLiteral("[Year] = 1990")), 0.0f);
    EXPECT_EQ(m_doc.GetCount(nullptr, kNrtMath, QStringLiteral("[Year] = 1990")), 0);
}

TEST_F(QueriesTest, MediansOfSeveralGroupsFromOnePassAreEachGroupsOwnMedian)
{
    // The planner is used in a fixed order: variables, groups and cells are registered first,
    // Compute runs the statements, and results are then read by the number AddCell returned.
    CStatisticPlanner planner(m_doc.GetDatabase());
    CStatVariable values;
    values.field = QStringLiteral("NRT Math");
    const int math = planner.AddVariable(values);
    const QStringList groups{QStringLiteral("[Year] = 1990"),
                             QStringLiteral("[Student ID] = 'S11'"),
                             QStringLiteral("[Student ID] = 'S01'"),
                             QStringLiteral("[Student ID] IN ('S11', 'S12')"),
                             QStringLiteral("[Year] = 2001"),
                             QStringLiteral("[Year] = 2002"),
                             QString()};
    // Cell numbers are kept in the order of the groups, so the medians line up with the expected
    // list below.
    std::vector<int> cells;
    for (const QString &group : groups)
        cells.push_back(planner.AddCell({EStatistic::Median, math, planner.AddGroup(group)}));
    ASSERT_TRUE(planner.Compute());
    std::vector<double> medians;
    for (const int cell : cells)
        medians.push_back(planner.GetResult(cell).value);
    // No row; one value; an even count; a student without an outcome row; the valid values
    // of each year (even and odd counts) and of both.
    EXPECT_EQ(medians, (std::vector<double>{0.0, 100.0, 12.5, 100.0, 35.0, 35.0, 35.0}));
    // Seven groups share two statements. The count guards this sharing: a query per group would
    // give the same medians and pass the check above.
    EXPECT_EQ(planner.GetStatementCount(), 2) << "one aggregate pass, one ordered pass";
}

TEST_F(QueriesTest, AggregatesOfOnePassTakeRowsOrTheValidValuesOfAColumn)
{
    const struct
    {
        // Column 0 counts rows; a real column takes only its valid values. For 2001 that is 8 rows
        // against 6 scores, as S06 and S08 hold the missing code.
        CQueryAggregate aggregate;
        double expected;
    } cases[] = {
        {{CQueryAggregate::Count, 0, QStringLiteral("[Year] = 2001")}, 8}, // rows, missing codes among them
        {{CQueryAggregate::Count, kNrtMath, QStringLiteral("[Year] = 2001")}, 6},
        {{CQueryAggregate::Sum, kNrtMath, QStringLiteral("[Year] = 2002")}, 220},
        {{CQueryAggregate::Average, kNrtMath, QString()}, 40},
        {{CQueryAggregate::Count, 0, QStringLiteral("[Year] = 1990")}, 0},
    };
    std::vector<CQueryAggregate> asked;
    for (const auto &c : cases)
        asked.push_back(c.aggregate);
    const CAggregateValues answers = m_doc.GetAggregates(asked, QString());
    // Answers are read by the position of their question, so a wrong size must stop the test
    // before the loop indexes them.
    ASSERT_EQ(answers.GetSize(), asked.size());
    for (size_t k = 0; k < asked.size(); ++k)
        EXPECT_DOUBLE_EQ(answers.GetDouble(k), cases[k].expected) << k;
    // Within the rows of the pass only.
    EXPECT_EQ(
        m_doc.GetAggregates({{CQueryAggregate::Count, 0, QString()}}, QStringLiteral("[School ID] = 1")).GetInteger(0),
        7);

    // Without the view the pass fails, and the answer is an empty set rather than zeros. This has
    // to come last, since the queries above read through the view.
    Exec(QStringLiteral("DROP VIEW [StudentJoinQuery]"));
    EXPECT_TRUE(m_doc.GetAggregates(asked, QString()).IsEmpty());
}

TEST_F(QueriesTest, ColumnExtremesLeaveTheMissingCodesOut)
{
    EXPECT_EQ(m_doc.GetColumnMax(kNrtMath), 100);
    EXPECT_EQ(m_doc.GetColumnMin(kNrtMath), 10);
    EXPECT_EQ(m_doc.GetColumnMax(kSchoolID), 2);
    EXPECT_EQ(m_doc.GetColumnMin(kSchoolID), -1); // category codes are not excluded
    EXPECT_EQ(m_doc.GetColumnMax(kColumnYear), 2002);
    EXPECT_EQ(m_doc.GetColumnMin(kColumnYear), 2001);
    EXPECT_EQ(m_doc.GetMaxYear(), 2002);
}

TEST_F(QueriesTest, ExtremesOfATextColumnAreRefusedWithoutQuery)
{
    // A refused maximum comes back as 2000000000 and a refused minimum as -2000000000, so a caller
    // has to recognise these numbers; the log holds the reason.
    EXPECT_EQ(m_doc.GetColumnMax(kFirstName), 2000000000);
    EXPECT_EQ(m_doc.GetColumnMin(kFirstName), -2000000000);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Unable to get Column Max for a String Column")));
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Unable to get Column Min for a String Column")));
}

TEST_F(QueriesTest, GroupConditionWithAQuoteInAValueStaysSafe)
{
    // The stored name is O'Brien, so the lower-case spelling also shows that the comparison
    // ignores case.
    const WhereGroup obrien(QStringLiteral("[Last Name] = %1").arg(QuoteSqlText(QStringLiteral("o'brien"))));
    EXPECT_EQ(m_doc.GetCountForFilter(nullptr, kNrtMath, &obrien, 2001, TRUE), 2);
    // Over both years the group has 10, 15, 20 and 25, so the median is (15 + 20) / 2 = 17.5.
    EXPECT_FLOAT_EQ(m_doc.GetMedianForFilter(nullptr, kNrtMath, &obrien, -1, TRUE), 17.5f);

    // A value crafted to widen the condition matches nothing once quoted.
    const WhereGroup crafted(QStringLiteral("[Last Name] = %1").arg(QuoteSqlText(QStringLiteral("x' OR ''='"))));
    // Valid values are not asked for here, so the zero comes from the name condition alone and not
    // from the score filter.
    EXPECT_EQ(m_doc.GetCountForFilter(nullptr, kNrtMath, &crafted, -1, FALSE), 0);
    // A condition joined with OR at its top level stays inside its parentheses.
    const WhereGroup either(QStringLiteral("[Last Name] = 'Kim' OR [Last Name] = 'Moss'"));
    // Only S11's 100 counts, as S12 has no score in 2002. Without the parentheses AND would bind
    // tighter than OR, Kim's 2001 row would get in as well, and the count would be 2.
    EXPECT_EQ(m_doc.GetCountForFilter(nullptr, kNrtMath, &either, 2002, TRUE), 1);
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("syntax")));
}

TEST_F(QueriesTest, WhereTextsAreJoinedPieceByPiece)
{
    const WhereGroup group(QStringLiteral("[Gender] = 1"));
    // A group with an empty condition must add nothing, not even a pair of empty parentheses or a
    // stray AND.
    const WhereGroup everyone{QString()};
    struct Case
    {
        int column;
        const CRowFilter *group;
        int year;
        BOOL validOnly;
        const char *where;
    };
    // The parts come in the order group, year, valid values, each in its own parentheses and
    // joined with AND. The default upper bound equals the missing code, so the bounds alone would
    // let it through and the <> test is needed. A text column has no valid-value part even when
    // one is asked for.
    const Case cases[] = {
        {kNrtMath, nullptr, -1, FALSE, ""},
        {kNrtMath, &everyone, -1, TRUE,
         "(( [NRT Math]  <> 2000000000 AND [NRT Math]   <=  2000000000 AND "
         "[NRT Math]   >=  -2000000000 ))"},
        {kNrtMath, nullptr, 1999, FALSE, "([Year] = 1999)"},
        {kFirstName, nullptr, 1999, TRUE, "([Year] = 1999)"},
        {kSchoolID, &group, 2001, TRUE,
         "([Gender] = 1) AND ([Year] = 2001) AND (( [School ID]  <> -1 AND [School ID]  <> 0 ))"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(m_doc.BuildWhereClause(c.column, c.group, c.year, c.validOnly), QString::fromLatin1(c.where));
}

TEST(ValidValueCondition, HasTheTextOfTheValidValuesGroup)
{
    // The last two members are the upper and the lower bound, in that order, and both are
    // inclusive. The comparison is exact, down to the doubled spaces and the blanks at both ends.
    EXPECT_EQ(ValidValueCondition({kNrtMath, QStringLiteral("F"), CT_NUMBER, 100, 0}),
              QStringLiteral(" ( [F]  <> 2000000000 AND [F]   <=  100 AND [F]   >=  0 ) "));
    EXPECT_EQ(ValidValueCondition({kSchoolID, QStringLiteral("F"), CT_CATEGORY, 0, 0}),
              QStringLiteral(" ( [F]  <> -1 AND [F]  <> 0 ) "));
    // Column and bounds stay as in the number case, so the type alone removes the condition.
    for (int type : {CT_TEXT, CT_YESNO, CT_DATE})
        EXPECT_EQ(ValidValueCondition({kNrtMath, QStringLiteral("F"), type, 100, 0}), QString());
    // Being a category is not enough: this column gets no condition although its type is the same
    // as that of the School ID case.
    EXPECT_EQ(ValidValueCondition({150, QStringLiteral("Optional Teacher 4"), CT_CATEGORY, 0, 0}), QString());
}

TEST_F(QueriesTest, ExecuteScalarCutsTowardZeroCountsRowsAndAnswersZeroForNothing)
{
    // The table serves only to supply a row for the constant. The negative case tells cutting from
    // rounding down, which would give -13.
    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT 12.7 AS V FROM [_VERSION]"), QStringLiteral("V")), 12);
    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT -12.7 AS V FROM [_VERSION]"), QStringLiteral("V")), -12);
    // An empty column name asks for the number of rows instead of a value, here the 12 students.
    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT [Student ID] FROM [StudentBackground]"), QString()), 12);
    // A SUM over no rows still returns one row, holding null, while the next query returns no row
    // at all. Both answer 0 and neither is logged as an error.
    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT SUM([NRT Math]) AS S FROM [AnnualOutcome] WHERE [Year] = 1"),
                                  QStringLiteral("S")),
              0);
    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT [Year] FROM [AnnualBackground] WHERE [Year] = 1"),
                                  QStringLiteral("Year")),
              0);
    EXPECT_TRUE(ErrorLog().isEmpty()) << ErrorLog().toStdString();
}

TEST_F(QueriesTest, FailuresAreLoggedButEmptyResultsAreNot)
{
    // An empty result gives a null pointer just as a failure does, so callers must test the
    // pointer, and only the log tells the two apart.
    EXPECT_EQ(m_doc.OpenSQLRecordset(QStringLiteral("SELECT * FROM [AnnualBackground] WHERE [Year] = 1")), nullptr);
    EXPECT_TRUE(ErrorLog().isEmpty()) << ErrorLog().toStdString();

    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT [No Such Field] FROM [AnnualBackground]"),
                                  QStringLiteral("No Such Field")),
              0);
    EXPECT_FALSE(ErrorLog().isEmpty());
    // The log already holds the first error, so the second can only be seen as a change in its
    // text.
    const QString before = ErrorLog();
    EXPECT_EQ(m_doc.OpenSQLRecordset(QStringLiteral("SELECT FROM WHERE")), nullptr);
    EXPECT_NE(ErrorLog(), before);
}

TEST_F(QueriesTest, OpenSQLRecordsetIsOnItsFirstRowWithEveryRowCounted)
{
    std::unique_ptr<CDaoRecordset> rs =
        m_doc.OpenSQLRecordset(QStringLiteral("SELECT [Student ID] FROM [StudentBackground] ORDER BY [Student ID]"));
    ASSERT_NE(rs, nullptr);
    // A DAO recordset may count only the rows visited so far. The full 12 together with S01 as the
    // current row shows that the count is complete and the position is back at the start.
    EXPECT_EQ(rs->GetRecordCount(), 12);
    EXPECT_EQ(rs->GetFieldValue(0).ToString(), QStringLiteral("S01"));
}

// Runs on the base fixture, whose setup opens no project database. The scalar query answers -1
// here, unlike the 0 it gives for no rows, but the median still answers 0.
TEST_F(DocumentTest, WithoutADatabaseQueriesSayItAndAnswerMinusOneOrNull)
{
    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT 1 AS V"), QStringLiteral("V")), -1);
    EXPECT_EQ(m_doc.OpenSQLRecordset(QStringLiteral("SELECT 1 AS V")), nullptr);
    EXPECT_FLOAT_EQ(m_doc.GetMedian(nullptr, kNrtMath, QString()), 0.0f);
    // One message for each of the three calls above.
    EXPECT_EQ(m_messages.count(QStringLiteral("Database not yet open - error!")), 3);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Unable to run SQL because Database is not open.")));
}

TEST_F(QueriesTest, AFailedStatementIsToldApartFromAnEmptyResult)
{
    // Every query answers 0 both ways; only the flag tells a failure from no rows.
    const QString none = QStringLiteral("[Year] = 1990");
    // Starts as true so that the check below proves the query itself cleared the flag.
    bool failed = true;
    EXPECT_EQ(m_doc.GetMedian(nullptr, kNrtMath, none, &failed), 0.0);
    EXPECT_FALSE(failed);
    failed = true;
    EXPECT_EQ(m_doc.GetAverage(nullptr, kNrtMath, none, &failed), 0.0);
    EXPECT_FALSE(failed);

    Exec(QStringLiteral("DROP VIEW [StudentJoinQuery]"));
    // The plus sign turns each lambda into a plain function pointer; the two closures would
    // otherwise have different types and could not share one list.
    for (auto query : {+[](CJOVDoc &doc, bool *pFailed) { doc.GetMedian(nullptr, kNrtMath, QString(), pFailed); },
                       +[](CJOVDoc &doc, bool *pFailed) { doc.GetAverage(nullptr, kNrtMath, QString(), pFailed); }}) {
        // Reset before each query, or a failure flagged by the first would hide a second that
        // reports nothing.
        failed = false;
        query(m_doc, &failed);
        EXPECT_TRUE(failed);
    }
}

TEST_F(QueriesTest, ValidValuesFollowTheBoundsOfTheDictionary)
{
    m_doc.m_dictionary.Initialize(QStringLiteral("project"), nullptr, nullptr);
    CAnnualColumnDesc desc;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kNrtMath, desc));
    desc.SetUpperBound(60);
    desc.SetLowerBound(15);
    // The changed bounds count only once the description is handed back to the dictionary, from
    // which the condition takes them.
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kNrtMath, desc));

    EXPECT_EQ(m_doc.BuildWhereClause(kNrtMath, nullptr, -1, TRUE),
              QStringLiteral("(( [NRT Math]  <> 2000000000 AND [NRT Math]   <=  60 AND [NRT Math]   >=  15 ))"));
    // 2001: 20 30 40 50 are within 15..60.
    EXPECT_EQ(m_doc.GetCountForFilter(nullptr, kNrtMath, nullptr, 2001, TRUE), 4);
    EXPECT_FLOAT_EQ(m_doc.GetMedianForFilter(nullptr, kNrtMath, nullptr, 2001, TRUE), 35.0f);
    // The stored extremes do not depend on the bounds.
    EXPECT_EQ(m_doc.GetColumnMax(kNrtMath), 100);
}
