/*
 * Compares the cells a CTable computes with the same statistics worked out apart from it: by plain
 * SQL, by pspp where it is installed, or by hand. SetUp fills a project with two groups of
 * students, SetUpTable gives the table its operator, measures and row groups, and Compute then
 * fills the cell texts and the counts that the tests read. Cell texts include a caption row and a
 * caption column at index 0, while the counts leave both out. Later tests cover longitudinal
 * cohorts, failed queries, the clipboard, storing, the setters and copying.
 */
#include "TableFixture.h"

#include "app/groups/Filter.h"
#include "app/groups/Operator.h"
#include "app/tables/Table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

constexpr int k2002 = 2002;
constexpr int k2003 = 2003;

// Two years of a small school: Alpha (gender 1) and Beta (gender 2) students with math
// scores in both years, a Decimal score and a cohort value, and a few missing values.
class TableTest : public TableReportTest
{
protected:
    void SetUp() override
    {
        TableReportTest::SetUp();
        const int alpha2002[] = {40, 55, 61, 70, 72, 80, 85, 90, 93, 99, 12};
        const int alpha2003[] = {45, 58, 60, 77, 79, 81, 88, 91, 95, 97, kMissing};
        const int beta2002[] = {30, 35, 50, 52, 66, 68, 71, 73, 88, 100, 5, 7};
        const int beta2003[] = {33, 39, 54, 57, 61, 69, 75, 76, 84, 98, 8, kMissing};
        for (int i = 0; i < 11; ++i) {
            const QString id = AddPerson(1, 1990 + i);
            // The last argument is the stored Decimal score, rising by a fixed step from student
            // to student: 100, 137, 174 and so on.
            AddYear(id, k2002, 1, alpha2002[i], 100 + 37 * i);
            AddYear(id, k2003, 1, alpha2003[i], 110 + 29 * i);
        }
        for (int i = 0; i < 12; ++i) {
            const QString id = AddPerson(2, 1995 + i);
            AddYear(id, k2002, 2, beta2002[i], 90 + 23 * i);
            AddYear(id, k2003, 2, beta2003[i], 50 + 31 * i);
        }
        OpenCursor();
        Adopt(m_table);
        m_pAlpha = AddEqualsGroup(m_groups, QStringLiteral("Alpha"), kKind, 1);
        m_pBeta = AddEqualsGroup(m_groups, QStringLiteral("Beta"), kKind, 2);
    }

    // May be called again within one test, as the loops do: the operator, the measures and the row
    // list are replaced each time. An ASSERT that fails in here ends only this helper, not the
    // test that called it.
    void SetUpTable(int type, std::vector<CVariableItem> measures, std::vector<CFilter *> rows)
    {
        // The table takes ownership of the operator, so the document has to be set while the
        // pointer is still held here.
        std::unique_ptr<COperator> pOperator = COperator::CreateOperator(type);
        pOperator->SetDocument(&m_host);
        ASSERT_TRUE(m_table.SetOperator(std::move(pOperator)));
        ASSERT_TRUE(m_table.SetMeasures(&measures, FALSE));
        // m_anRowGroups holds indexes into the table's own m_RowGroups, not pointers to the groups
        // passed in. Clearing it drops the rows of an earlier call, even though their groups
        // remain in m_RowGroups.
        m_table.m_anRowGroups.clear();
        for (const CFilter *pGroup : rows)
            m_table.m_anRowGroups.push_back(m_table.m_RowGroups.AddFilter(pGroup));
        m_table.SetName(QStringLiteral("Scores"));
    }

    // The condition of a group's rows in plain SQL over the joined data.
    static QString GenderIs(int kind) { return QStringLiteral("[Gender] = %1").arg(kind); }

    CTable m_table;
    CFilterList m_groups;
    CFilter *m_pAlpha = nullptr;
    CFilter *m_pBeta = nullptr;
};

// Plain SQL of one cell: the statistic over valid values of the joined data.
QString CellSql(const QString &aggregate, const QString &field, const QString &condition, int year)
{
    // The three texts are filled in one pass, and the year then takes the marker that is left, %4.
    // A condition must not contain a marker such as %1 itself, or the second arg would put the
    // year there.
    return QStringLiteral("SELECT %1 FROM [StudentJoinQuery] WHERE %2 AND [%3] BETWEEN 0 AND 100 AND [Year] = %4")
        .arg(aggregate, condition, field)
        .arg(year);
}

// The middle of the n ordered values v of the rows: row n/2, or the mean of rows n/2 - 1 and n/2.
QString MedianSql(const QString &rows)
{
    // For an odd n the limit is 1, for an even n it is 2, and the offset is (n - 1) / 2 in whole
    // numbers. Beta has 11 valid scores in 2003: offset 5, one row, 61. Alpha has 10: offset 4,
    // two rows, 79 and 81, so the result is 80.
    return QStringLiteral("SELECT AVG(v) FROM (SELECT v FROM (%1) ORDER BY v LIMIT 2 - (SELECT COUNT(*) FROM (%1)) % 2 "
                          "OFFSET ((SELECT COUNT(*) FROM (%1)) - 1) / 2)")
        .arg(rows);
}

TEST_F(TableTest, AveragesTotalsAndCountsAgreeWithPlainSql)
{
    for (const auto &[type, aggregate] :
         {std::pair{OT_MEAN, "AVG([NRT Math])"}, std::pair{OT_TOTAL, "SUM([NRT Math])"}}) {
        // Alpha in 2002 serves as an example: its 11 scores add up to 757, so the total cell is
        // 757 and the average 757 / 11, about 68.82.
        SetUpTable(type, {{kScore, k2002, 0}, {kScore, k2003, 0}}, {m_pAlpha, m_pBeta});
        ASSERT_TRUE(m_table.Compute());
        ASSERT_TRUE(m_table.IsComputed());
        for (int g = 0; g < 2; ++g)
            for (int m = 0; m < 2; ++m) {
                const int year = m == 0 ? k2002 : k2003;
                const QString condition = GenderIs(g + 1);
                // Group g and measure m sit one row and one column further on in the texts,
                // because of the captions.
                EXPECT_EQ(m_table.GetCellText(g + 1, m + 1),
                          SqlText(CellSql(QLatin1String(aggregate), QStringLiteral("NRT Math"), condition, year)))
                    << aggregate << " group " << g << " measure " << m;
                // The counts lie row by row without captions, two measures to a row: Beta (g = 1)
                // in 2003 (m = 1) is entry 3, while its text is cell (2, 2).
                EXPECT_EQ(m_table.m_anCounts[static_cast<size_t>(g * 2 + m)],
                          *Sql(CellSql(QStringLiteral("COUNT(*)"), QStringLiteral("NRT Math"), condition, year)));
            }
        EXPECT_EQ(m_table.GetCellText(0, 1), QStringLiteral("NRT Math 2002"));
        EXPECT_EQ(m_table.GetCellText(1, 0), QStringLiteral("Alpha"));
    }
}

TEST_F(TableTest, MiddleValuesAgreeWithPlainSql)
{
    // The 2003 scores give both cases of the middle value: 10 valid ones for Alpha, an even
    // number, and 11 for Beta, an odd one.
    SetUpTable(OT_MEDIAN, {{kScore, k2003, 0}}, {m_pAlpha, m_pBeta});
    ASSERT_TRUE(m_table.Compute());
    for (int g = 0; g < 2; ++g) {
        const QString rows =
            CellSql(QStringLiteral("[NRT Math] AS v"), QStringLiteral("NRT Math"), GenderIs(g + 1), k2003);
        const QString median = MedianSql(rows);
        EXPECT_EQ(m_table.GetCellText(g + 1, 1), SqlText(median)) << g;
    }
}

TEST_F(TableTest, StatisticsAgreeWithPspp)
{
    JOV_SKIP_WITHOUT_PSPP();
    const std::map<int, std::array<double, 4>> expected = PsppAggregate(
        SqlRows(QStringLiteral("SELECT [Gender], [NRT Math] FROM [StudentJoinQuery] WHERE [Year] = 2002 AND "
                               "[NRT Math] BETWEEN 0 AND 100 AND [Gender] IN (1, 2)")));
    ASSERT_FALSE(expected.empty()) << "pspp gave no result";
    // The second number of each pair picks the column of the pspp result: average 0, middle value
    // 1, total 2. Column 3 holds the number of values.
    for (const auto &[type, field] : {std::pair{OT_MEAN, 0}, std::pair{OT_MEDIAN, 1}, std::pair{OT_TOTAL, 2}}) {
        SetUpTable(type, {{kScore, k2002, 0}}, {m_pAlpha, m_pBeta});
        ASSERT_TRUE(m_table.Compute());
        for (int g = 0; g < 2; ++g) {
            const std::array<double, 4> &row = expected.at(g + 1);
            // The cell text is rounded to two decimals and so can be off by up to 0.005; the
            // tolerance lies just above that.
            EXPECT_NEAR(m_table.GetCellText(g + 1, 1).toDouble(), row[size_t(field)], 0.0051) << type << " " << g;
            EXPECT_EQ(m_table.m_anCounts[size_t(g)], static_cast<int>(row[3]));
        }
    }
}

TEST_F(TableTest, PerennialVariableCountsEachStudentOnce)
{
    // A perennial variable is asked for with year 0, and its caption carries no year.
    SetUpTable(OT_MEAN, {{kCohort, 0, 0}}, {m_pAlpha, m_pBeta});
    ASSERT_TRUE(m_table.Compute());
    EXPECT_EQ(m_table.GetCellText(0, 1), QStringLiteral("Cohort"));
    for (int g = 0; g < 2; ++g) {
        // StudentBackground is read here instead of the join, where a student with two years would
        // be counted twice. Alpha's cohorts run from 1990 to 2000, an average of 1995 over 11
        // students.
        const QString sql =
            QStringLiteral("SELECT AVG([Cohort]), COUNT(*) FROM [StudentBackground] WHERE [Gender] = %1").arg(g + 1);
        EXPECT_EQ(m_table.GetCellText(g + 1, 1), SqlText(sql));
        EXPECT_EQ(m_table.m_anCounts[static_cast<size_t>(g)],
                  *Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentBackground] WHERE [Gender] = %1").arg(g + 1)));
    }
}

TEST_F(TableTest, DecimalAverageIsRoundedHalfAwayFromZero)
{
    // Stored 1234 and 1235 average 1234.5: shown 12.35 (cut to whole stored units it was 12.34).
    m_doc.GetDatabase()->Execute(QStringLiteral("DELETE FROM [AnnualOutcome] WHERE [Year] = 2003"), dbFailOnError);
    // Both annual tables lose their 2003 rows, so the ten students added next are the only ones
    // with data for that year.
    m_doc.GetDatabase()->Execute(QStringLiteral("DELETE FROM [AnnualBackground] WHERE [Year] = 2003"), dbFailOnError);
    for (int i = 0; i < 10; ++i)
        AddYear(AddPerson(3, 2000), k2003, 3, 50, i % 2 == 0 ? 1234 : 1235);
    CFilter *pGamma = AddEqualsGroup(m_groups, QStringLiteral("Gamma"), kKind, 3);
    // The bounds are in stored units, so 4000 is shown as 40.00 and the values 1234 and 1235 lie
    // inside.
    SetBounds(kDecimal, 0, 4000);
    SetUpTable(OT_MEAN, {{kDecimal, k2003, 0}}, {pGamma});
    ASSERT_TRUE(m_table.Compute());
    EXPECT_EQ(m_table.GetCellText(1, 1), QStringLiteral("12.35"));
}

TEST_F(TableTest, TooFewValuesShowTheMarkAndWarnOnce)
{
    // Alpha has 10 valid 2003 scores, Beta 11; a cutoff of 11 leaves Alpha short in both.
    m_host.SetRecordCutoff(11);
    // The same measure is given twice so that Alpha falls short in two cells, while the message
    // must still come only once.
    SetUpTable(OT_MEAN, {{kScore, k2003, 0}, {kScore, k2003, 0}}, {m_pAlpha, m_pBeta});
    ASSERT_TRUE(m_table.Compute());
    EXPECT_EQ(m_table.GetCellText(1, 1), QString(CTable::kTooSmall));
    EXPECT_EQ(m_table.GetCellText(1, 2), QString(CTable::kTooSmall));
    // Beta has exactly as many values as the cutoff asks for, which is enough.
    EXPECT_NE(m_table.GetCellText(2, 1), QString(CTable::kTooSmall));
    // The count is kept even where the mark takes the place of the value.
    EXPECT_EQ(m_table.m_anCounts[0], 10);
    EXPECT_EQ(m_messages.count(QStringLiteral("One or more variables/groups did not pass the minimum sample size "
                                              "requirement.")),
              1);
}

TEST_F(TableTest, UnusualGroupsMakeSoundSql)
{
    // "All students" (an empty condition), a group whose condition holds OR, and an empty
    // global group each give the values plain SQL gives.
    CFilter *pAll = m_groups.GetFilter(1);
    CMultiFilter *pEither = m_groups.NewMultiFilter();
    pEither->SetName(QStringLiteral("Alpha or Beta"));
    ASSERT_TRUE(pEither->AddFilter(m_pAlpha));
    ASSERT_TRUE(pEither->AddFilter(m_pBeta));
    m_table.m_globalGroups.SetCurrentFilter(m_table.m_globalGroups.GetFilter(1));
    // Each student here is either Alpha or Beta, so both rows must give the average of all 2002
    // scores.
    SetUpTable(OT_MEAN, {{kScore, k2002, 0}}, {pAll, pEither});
    ASSERT_TRUE(m_table.Compute());
    const QString expected =
        SqlText(CellSql(QStringLiteral("AVG([NRT Math])"), QStringLiteral("NRT Math"), QStringLiteral("1 = 1"), k2002));
    EXPECT_EQ(m_table.GetCellText(1, 1), expected);
    EXPECT_EQ(m_table.GetCellText(2, 1), expected);

    // A global group that holds OR narrows every cell as a whole.
    CMultiFilter *pGlobal = m_table.m_globalGroups.NewMultiFilter();
    CFilter *pGamma = AddEqualsGroup(m_table.m_globalGroups, QStringLiteral("Gamma"), kKind, 3);
    CFilter *pBeta = AddEqualsGroup(m_table.m_globalGroups, QStringLiteral("Beta"), kKind, 2);
    pGlobal->SetName(QStringLiteral("Beta or Gamma"));
    // Gamma goes in first and Beta second. Joined to the year condition without brackets, the Beta
    // part would stand alone after the OR and let in scores of other years.
    pGlobal->AddFilter(pGamma);
    pGlobal->AddFilter(pBeta);
    m_table.m_globalGroups.SetCurrentFilter(pGlobal);
    ASSERT_TRUE(m_table.Compute());
    // No student has gender 3 in this test, so the global group leaves only Beta in the row of all
    // students.
    EXPECT_EQ(m_table.GetCellText(1, 1),
              SqlText(CellSql(QStringLiteral("AVG([NRT Math])"), QStringLiteral("NRT Math"), GenderIs(2), k2002)));
}

TEST_F(TableTest, LongitudinalMiddleValueUsesTheCohort)
{
    // Four Gamma students with scores in both years; a fifth lacks 2002 and is left out.
    const int scores[] = {3, 5, 8, 9};
    for (const int score : scores) {
        const QString id = AddPerson(3, 2000);
        AddYear(id, k2002, 3, 50);
        AddYear(id, k2003, 3, score);
    }
    // This student has only a 2003 score. Counted in, the 100 would move the middle of 3, 5, 8, 9
    // from 6.50 to 8.
    AddYear(AddPerson(3, 2000), k2003, 3, 100);
    CFilter *pGamma = AddEqualsGroup(m_groups, QStringLiteral("Gamma"), kKind, 3);
    // Four values are few, so the cutoff is lowered to 1 to keep the mark out of the cells.
    m_host.SetRecordCutoff(1);
    SetUpTable(OT_MEDIAN, {{kScore, k2002, 0}, {kScore, k2003, 0}}, {pGamma});
    m_table.m_bLongitudinal = TRUE;
    ASSERT_TRUE(m_table.Compute());
    EXPECT_EQ(m_table.GetCellText(1, 2), QStringLiteral("6.50"));
    // Entry 1 is the second measure, 2003, of the only row.
    EXPECT_EQ(m_table.m_anCounts[1], 4);
}

TEST_F(TableTest, LongitudinalYearsApartKeepTheCohortOfThoseYears)
{
    // Scores in 2001 and 2003, the year between them not asked for. In the cohort: a student
    // without a valid 2002 and one with all three years; out: one without 2003, one without
    // 2001 and one whose 2001 is missing. A range over 2001-2003 would take the wrong ones.
    const int none = -1;
    // The value of none means that no row is stored for that year at all, while kMissing stores a
    // row with a missing score. Both keep a student out of the cohort if they fall in 2001 or
    // 2003.
    const int scores[][3] = {{20, kMissing, 30}, {60, 70, 80}, {40, 50, none}, {none, 10, 90}, {kMissing, 5, 15}};
    for (const auto &years : scores) {
        const QString id = AddPerson(3, 2000);
        for (int k = 0; k < 3; ++k)
            if (years[k] != none)
                AddYear(id, 2001 + k, 3, years[k]);
    }
    CFilter *pGamma = AddEqualsGroup(m_groups, QStringLiteral("Gamma"), kKind, 3);
    m_host.SetRecordCutoff(1);
    SetUpTable(OT_MEAN, {{kScore, 2001, 0}, {kScore, 2003, 0}}, {pGamma});
    m_table.m_bLongitudinal = TRUE;
    ASSERT_TRUE(m_table.Compute());

    // The alias s belongs to the query around it, so this text works only inside the cohort query
    // below, which names StudentBackground s. The lower bound is 1, which fits as the smallest
    // score here is 5.
    const auto hasScore = [](int year) {
        return QStringLiteral("EXISTS (SELECT 1 FROM [AnnualOutcome] o WHERE o.[Student ID] = s.[Student ID] AND "
                              "o.[Year] = %1 AND o.[NRT Math] BETWEEN 1 AND 1999999999)")
            .arg(year);
    };
    const QString cohort = QStringLiteral("%1 AND [Student ID] IN (SELECT [Student ID] FROM [StudentBackground] s "
                                          "WHERE %2 AND %3)")
                               .arg(GenderIs(3), hasScore(2001), hasScore(2003));
    for (int m = 0; m < 2; ++m) {
        const int year = m == 0 ? 2001 : 2003;
        SCOPED_TRACE(year);
        // The cohort is the first two students: (20 + 60) / 2 = 40 in 2001 and (30 + 80) / 2 = 55
        // in 2003.
        EXPECT_EQ(m_table.GetCellText(1, m + 1),
                  SqlText(CellSql(QStringLiteral("AVG([NRT Math])"), QStringLiteral("NRT Math"), cohort, year)));
        EXPECT_EQ(m_table.m_anCounts[size_t(m)],
                  int(*Sql(CellSql(QStringLiteral("COUNT(*)"), QStringLiteral("NRT Math"), cohort, year))));
    }
    // The average alone would not tell: with the third student's 40 the 2001 average is still 40,
    // but the count would be 3.
    EXPECT_EQ(m_table.m_anCounts[0], 2);
}

TEST_F(TableTest, LongitudinalColumnsFollowTheDistinctVariables)
{
    // Variable 5 comes three times, twice with the same year, and still makes one column. Its year
    // is the latest one, 2002, though 2001 is listed last.
    SetUpTable(OT_MEAN, {{5, 2001, 0}, {5, 2002, 0}, {7, 2002, 0}, {5, 2001, 0}}, {m_pAlpha});
    ASSERT_EQ(m_table.GetLongitudinalColumnCount(), 2);
    EXPECT_EQ(m_table.GetLongitudinalColumnKey(0), 5);
    EXPECT_EQ(m_table.GetLongitudinalColumnYear(0), 2002);
    EXPECT_EQ(m_table.GetLongitudinalColumnKey(1), 7);
    // Variable 7 has a single year and so gets no cohort condition; variable 5 has two and gets
    // one.
    EXPECT_TRUE(m_table.GetLongitudinalColumnWhere(QStringLiteral("sb"), 1).isEmpty());
    EXPECT_FALSE(m_table.GetLongitudinalColumnWhere(QStringLiteral("sb"), 0).isEmpty());
}

TEST_F(TableTest, LongitudinalVariableOfOneYearFailsAndLosesItsMeasures)
{
    SetUpTable(OT_MEAN, {{kScore, k2003, 0}}, {m_pAlpha});
    m_table.m_bLongitudinal = TRUE;
    EXPECT_FALSE(m_table.Compute());
    EXPECT_FALSE(m_table.IsComputed());
    // The failed longitudinal run drops the measure, so measures have to be set again before the
    // next Compute.
    EXPECT_TRUE(m_table.m_aMeasures.empty());
    EXPECT_TRUE(m_messages.contains(QStringLiteral(
        "One or more variables do not include more than one year's worth of data.\n\t\t Please try again.")));
}

TEST_F(TableTest, FailedQueriesAreNotTakenAsComputed)
{
    SetUpTable(OT_TOTAL, {{kScore, k2002, 0}}, {m_pAlpha});
    // With the view gone the query of the cells cannot run, and Compute has to report that instead
    // of leaving an empty table marked as computed.
    Exec(QStringLiteral("DROP VIEW [StudentJoinQuery]"));
    EXPECT_FALSE(m_table.Compute());
    EXPECT_FALSE(m_table.IsComputed());
    // A cross-sectional table keeps its measures for the next try.
    EXPECT_EQ(m_table.GetMeasureCount(), 1);
}

TEST_F(TableTest, ClipboardTextIsTheTabSeparatedGrid)
{
    SetUpTable(OT_MEAN, {{kScore, k2002, 0}, {kScore, k2003, 0}}, {m_pAlpha, m_pBeta});
    ASSERT_TRUE(m_table.Compute());
    // The text starts with the name on a line of its own. The caption line begins with a tab
    // because the corner cell is empty, and the last row ends with a line break too.
    const QString expected = QStringLiteral("Scores\n\tNRT Math 2002\tNRT Math 2003\nAlpha\t%1\t%2\nBeta\t%3\t%4\n")
                                 .arg(m_table.GetCellText(1, 1), m_table.GetCellText(1, 2), m_table.GetCellText(2, 1),
                                      m_table.GetCellText(2, 2));
    EXPECT_EQ(m_table.GetClipboardText(), expected);
    m_table.CopyToClipboard(QSize(650, 390));
    const QMimeData *pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->text(), expected);
    EXPECT_TRUE(pData->hasImage());
}

TEST_F(TableTest, StoredTableReadsBackAndDrawsWithoutComputing)
{
    SetUpTable(OT_MEDIAN, {{kScore, k2002, 0}, {kCohort, 0, 0}}, {m_pAlpha, m_pBeta});
    m_table.m_bShowCount = TRUE;
    ASSERT_TRUE(m_table.Compute());
    const QByteArray bytes = Store(m_table);
    std::unique_ptr<CTable> pLoaded = Load<CTable>(bytes);
    ASSERT_NE(pLoaded, nullptr);
    // Storing the loaded table again must give the same bytes, which also covers fields that are
    // not compared one by one below.
    EXPECT_EQ(Store(*pLoaded), bytes);
    EXPECT_EQ(pLoaded->m_astrCells, m_table.m_astrCells);
    EXPECT_EQ(pLoaded->m_aMeasures, m_table.m_aMeasures);
    EXPECT_EQ(pLoaded->m_anRowGroups, m_table.m_anRowGroups);
    EXPECT_EQ(pLoaded->GetStatistic(), OT_MEDIAN);
    EXPECT_TRUE(pLoaded->m_bShowCount);
    // The data is gone, yet the loaded table shows its stored results.
    m_doc.GetDatabase()->Execute(QStringLiteral("DELETE FROM [AnnualOutcome]"), dbFailOnError);
    // If drawing ran the queries again, the cells would change here, since the scores have been
    // deleted.
    Render(*pLoaded, 650, 390, 96);
    EXPECT_EQ(pLoaded->m_astrCells, m_table.m_astrCells);
}

TEST_F(TableTest, SettersRefuseEmptyArgumentsAndAppend)
{
    SetUpTable(OT_MEAN, {{kScore, k2002, 0}}, {m_pAlpha});
    std::vector<CVariableItem> none;
    // An empty list and a null pointer are both refused, and the measure set before stays in
    // place.
    EXPECT_FALSE(m_table.SetMeasures(&none, FALSE));
    EXPECT_FALSE(m_table.SetMeasures(nullptr, FALSE));
    EXPECT_EQ(m_table.GetMeasureCount(), 1);
    std::vector<CVariableItem> more{{kScore, k2003, -1}};
    // TRUE appends to the measures, where FALSE replaces them.
    EXPECT_TRUE(m_table.SetMeasures(&more, TRUE));
    EXPECT_EQ(m_table.m_aMeasures.back(), (CVariableItem{kScore, k2003, -1}));
    EXPECT_FALSE(m_table.SetOperator(nullptr));

    // Groups are taken in name order; an all-hidden list gives no rows but is accepted.
    CFilterList groups;
    AddEqualsGroup(groups, QStringLiteral("Zeta"), kKind, 2);
    AddEqualsGroup(groups, QStringLiteral("Eta"), kKind, 1);
    // A new list already has a group at index 1, the one of all students. Hidden, it gives no row,
    // which leaves the two groups added here.
    groups.GetFilter(1)->Hide();
    ASSERT_TRUE(m_table.SetRowFilters(&groups, FALSE));
    ASSERT_EQ(m_table.GetRowCount(), 2);
    EXPECT_EQ(m_table.m_RowGroups.GetFilter(m_table.m_anRowGroups[0])->GetName(), QStringLiteral("Eta"));
    CFilterList hidden;
    hidden.GetFilter(1)->Hide();
    EXPECT_TRUE(m_table.SetRowFilters(&hidden, FALSE));
    EXPECT_EQ(m_table.GetRowCount(), 0);
}

TEST_F(TableTest, SubtypeChangeIsRefusedOnlyForAveragedVariables)
{
    SetUpTable(OT_MEAN, {{kScore, k2002, 0}}, {m_pAlpha});
    // Refused only when all three meet: the table shows averages, the variable is one of its
    // measures, and the new subtype is 105. The lines below change one of these at a time.
    EXPECT_FALSE(m_table.CanChangeSubtype(kScore, 105));
    EXPECT_TRUE(m_table.CanChangeSubtype(kDecimal, 105));
    EXPECT_TRUE(m_table.CanChangeSubtype(kScore, 100));
    SetUpTable(OT_MEDIAN, {{kScore, k2002, 0}}, {m_pAlpha});
    EXPECT_TRUE(m_table.CanChangeSubtype(kScore, 105));
}

TEST_F(TableTest, DuplicateCopiesSettingsAndResults)
{
    SetUpTable(OT_TOTAL, {{kScore, k2002, 0}}, {m_pAlpha, m_pBeta});
    ASSERT_TRUE(m_table.Compute());
    std::unique_ptr<CReport> pCopy = m_table.Duplicate();
    // Borrowed from pCopy, which owns the report and has to outlive this pointer.
    auto *pTable = dynamic_cast<CTable *>(pCopy.get());
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->GetName(), QStringLiteral("Copy of Scores"));
    EXPECT_EQ(pTable->GetStatistic(), OT_TOTAL);
    EXPECT_EQ(pTable->m_astrCells, m_table.m_astrCells);
    // The copy carries the cell texts but does not count as computed.
    EXPECT_FALSE(pTable->IsComputed());
}

} // namespace
