/*
 * Checks the cross table's cells against answers worked out independently, by SQL over the same
 * database and by pspp where it is installed. SetUp fills the database, opens the cursor and gives
 * the table its row and column groups; a test then calls Ask to set the question and Compute to
 * fill the cells, in that order. Results are read from two arrays of different shape: m_astrCells
 * has a heading row and column, m_anCounts has none. Later tests cover the sample size cutoff,
 * rounding, failed queries, clipboard text, storing and copying.
 */
#include "TableFixture.h"

#include "app/groups/Filter.h"
#include "app/groups/Operator.h"
#include "app/groups/VariableFilter.h"
#include "app/tables/CrossTab.h"

#include <cmath>
#include <tuple>
#include <vector>

namespace {

// Students of three schools (rows) and two genders (columns) in 2003, with math scores and
// Decimal scores; a few scores are missing.
class CrossTabTest : public TableReportTest
{
protected:
    // Cell sizes differ on purpose, so that swapped rows and columns show: school 1 with gender 1
    // gets 10 + 1 + 1 = 12 students, school 3 with gender 2 gets 15.
    void SetUp() override
    {
        TableReportTest::SetUp();
        int n = 0;
        for (int school = 1; school <= 3; ++school)
            for (int kind = 1; kind <= 2; ++kind)
                for (int i = 0; i < 10 + school + kind; ++i, ++n) {
                    const QString id = AddPerson(kind, 1990 + n % 7);
                    // n runs on through all cells, so the cells get different scores. The
                    // remainders keep math within 0 to 100 and the Decimal score within 0 to 400,
                    // and the fourth student of each cell has no math score.
                    AddYear(id, kYear, school, i == 3 ? kMissing : (n * 37) % 101, (n * 53) % 401);
                    // Every student also has a row for the year before, with a valid score. A
                    // query that forgets the year would count the student twice.
                    AddYear(id, kYear - 1, school, (n * 11) % 101);
                }
        OpenCursor();
        Adopt(m_table);
        std::vector<int> rows, columns;
        // SetGroups takes positions in the list, not the groups themselves, so each new group is
        // turned into its index at once.
        for (int school = 1; school <= 3; ++school)
            rows.push_back(
                m_rows.IndexOf(AddEqualsGroup(m_rows, QStringLiteral("School %1").arg(school), kSchool, school)));
        for (int kind = 1; kind <= 2; ++kind)
            columns.push_back(m_columns.IndexOf(
                AddEqualsGroup(m_columns, kind == 1 ? QStringLiteral("Alpha") : QStringLiteral("Beta"), kKind, kind)));
        // FALSE sets the rows and TRUE the columns.
        m_table.SetGroups(FALSE, &m_rows, &rows);
        m_table.SetGroups(TRUE, &m_columns, &columns);
        m_table.SetName(QStringLiteral("Schools"));
    }

    // The year goes both into the operator and into the table. SetOperator takes ownership, so the
    // operator must be fully set up before it is moved.
    void Ask(int type, int column, int year = kYear)
    {
        std::unique_ptr<COperator> pOperator = COperator::CreateOperator(type);
        pOperator->SetDocument(&m_host);
        pOperator->SetVariable(column, 0);
        pOperator->SetYear(year, 0);
        m_table.SetOperator(std::move(pOperator));
        m_table.m_nYear = year;
    }

    // Takes r and c without the headings. With two columns a line holds three texts, so Cell(0, 0)
    // is index 3 * 1 + 0 + 1 = 4 and Cell(2, 1) is 3 * 3 + 1 + 1 = 11. An index past the end gives
    // an empty string, not a crash.
    QString Cell(int r, int c) const
    {
        return m_table.m_astrCells.value((m_table.GetColumnCount() + 1) * (r + 1) + c + 1);
    }

    // The rows of one cell in one year, for the SQL side of a comparison.
    static QString Condition(int school, int kind, int year)
    {
        return QStringLiteral("[School ID] = %1 AND [Gender] = %2 AND [Year] = %3").arg(school).arg(kind).arg(year);
    }

    CCrossTab m_table;
    // The groups SetUp gives the table; tests that need another layout fill lists of their own.
    CFilterList m_rows;
    CFilterList m_columns;
};

TEST_F(CrossTabTest, CellsAgreeWithPlainSql)
{
    // Keeps the missing scores out of the SQL side, as the table must do for its own cells and
    // counts.
    const QString valid = QStringLiteral(" AND [NRT Math] BETWEEN 0 AND 100");
    for (const auto &[type, aggregate] :
         {std::pair{OT_MEAN, "AVG([NRT Math])"}, std::pair{OT_TOTAL, "SUM([NRT Math])"}}) {
        Ask(type, kScore);
        ASSERT_TRUE(m_table.Compute());
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) {
                const QString where = Condition(r + 1, c + 1, kYear) + valid;
                EXPECT_EQ(Cell(r, c), SqlText(QStringLiteral("SELECT %1 FROM [StudentJoinQuery] WHERE %2")
                                                  .arg(QLatin1String(aggregate), where)))
                    << aggregate << " " << r << "," << c;
                // The counts have no headings, so the index is r * 2 + c, and they hold the valid
                // scores, not all students of the cell.
                EXPECT_EQ(m_table.m_anCounts[static_cast<size_t>(r * 2 + c)],
                          *Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE %1").arg(where)));
            }
    }
    // Index 0 is the corner with the table's name, 1 the first column heading, and 3 the start of
    // the second line.
    EXPECT_EQ(m_table.m_astrCells.value(0), QStringLiteral("Schools"));
    EXPECT_EQ(m_table.m_astrCells.value(1), QStringLiteral("Alpha"));
    EXPECT_EQ(m_table.m_astrCells.value(3), QStringLiteral("School 1"));
}

TEST_F(CrossTabTest, MiddleValueAgreesWithPlainSql)
{
    Ask(OT_MEDIAN, kScore);
    ASSERT_TRUE(m_table.Compute());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            const QString rows =
                QStringLiteral(
                    "SELECT [NRT Math] AS v FROM [StudentJoinQuery] WHERE %1 AND [NRT Math] BETWEEN 0 AND 100")
                    .arg(Condition(r + 1, c + 1, kYear));
            // Takes the middle value, or the mean of the two middle ones. With 11 scores LIMIT is
            // 1 and OFFSET 5, which is the sixth; with 12 LIMIT is 2 and OFFSET 5, the sixth and
            // seventh. arg() fills every %1 with the same query.
            const QString median =
                QStringLiteral(
                    "SELECT AVG(v) FROM (SELECT v FROM (%1) ORDER BY v LIMIT 2 - (SELECT COUNT(*) FROM (%1)) % 2 "
                    "OFFSET ((SELECT COUNT(*) FROM (%1)) - 1) / 2)")
                    .arg(rows);
            EXPECT_EQ(Cell(r, c), SqlText(median)) << r << "," << c;
        }
}

TEST_F(CrossTabTest, StatisticsAgreeWithPspp)
{
    JOV_SKIP_WITHOUT_PSPP();
    // Each cell as one pspp group: school * 10 + gender.
    const std::map<int, std::array<double, 4>> expected = PsppAggregate(SqlRows(
        QStringLiteral("SELECT [School ID] * 10 + [Gender], [NRT Math] FROM [StudentJoinQuery] WHERE [Year] = %1 AND "
                       "[NRT Math] BETWEEN 0 AND 100")
            .arg(kYear)));
    ASSERT_FALSE(expected.empty()) << "pspp gave no result";
    // The second number is the place of the statistic in pspp's array; place 3 holds the count,
    // used below.
    for (const auto &[type, field] : {std::pair{OT_MEAN, 0}, std::pair{OT_MEDIAN, 1}, std::pair{OT_TOTAL, 2}}) {
        Ask(type, kScore);
        ASSERT_TRUE(m_table.Compute());
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) {
                // Builds the same key as the query: row 2, column 1 is school 3 and gender 2, so
                // 32. at() throws if pspp gave no such group.
                const std::array<double, 4> &cell = expected.at((r + 1) * 10 + c + 1);
                // Text rounded to two decimals can lie 0.005 from the exact value; the tolerance
                // is just above that.
                EXPECT_NEAR(Cell(r, c).toDouble(), cell[size_t(field)], 0.0051) << type << " " << r << "," << c;
                EXPECT_EQ(m_table.m_anCounts[size_t(r * 2 + c)], static_cast<int>(cell[3]));
            }
    }
}

TEST_F(CrossTabTest, GroupsOfDifferentFieldsAgreeWithPlainSqlPerCell)
{
    // Students whose gender is the Missing or the N.A. code, some too few for a cell.
    int n = 0;
    // One student in each of these cells has no score, which leaves 3, 12, 13 and 2 valid ones.
    // With the cutoff of 12 below, the second just passes and the first and last fail.
    for (const auto &[kind, school, count] : {std::tuple{-1, 1, 4}, {-1, 3, 13}, {0, 2, 14}, {0, 3, 3}})
        for (int i = 0; i < count; ++i, ++n)
            AddYear(AddPerson(kind, 1990), kYear, school, i == 1 ? kMissing : (n * 29) % 101);
    // Comes before the layouts because pick looks the gender groups up among the document's
    // filters.
    m_doc.m_filters.CreateVariableFilters(&m_doc.m_dictionary);
    // A group as a user picks it, and the condition plain SQL gives its rows.
    struct Group
    {
        const char *name;
        int column;
        int value; // the category value; -1 and 0: the Missing and N.A. groups of the column
        const char *sql;
    };
    const Group school1{"School 1", kSchool, 1, "[School ID] = 1"};
    const Group school2{"School 2", kSchool, 2, "[School ID] = 2"};
    const Group school3{"School 3", kSchool, 3, "[School ID] = 3"};
    const Group alpha{"Alpha", kKind, 1, "[Gender] = 1"};
    const Group beta{"Beta", kKind, 2, "[Gender] = 2"};
    const Group missing{"Missing Gender", kKind, -1, "[Gender] = -1"};
    const Group notApplicable{"NA Gender", kKind, 0, "[Gender] = 0"};
    struct Layout
    {
        const char *name;
        std::vector<Group> rows, columns;
    };
    // Some crossings can hold nobody, such as School 1 with School 2 or Beta with Alpha. They must
    // come out as empty cells and must not upset their neighbours.
    const Layout layouts[] = {
        {"columns of two fields", {school1, school2, school3}, {alpha, missing, notApplicable, school2}},
        {"rows of two fields", {school1, beta, notApplicable}, {alpha, beta}},
        {"both of two fields", {school3, beta, missing}, {alpha, school2}},
    };
    // The schools are groups of the user's, the genders the document's own category groups.
    const auto pick = [this](CFilterList &list, const Group &group) {
        if (group.column == kSchool)
            return list.IndexOf(AddEqualsGroup(list, QLatin1String(group.name), kSchool, group.value));
        const CFilter *pGroup =
            group.value > 0
                ? m_doc.m_filters.FindCategoryFilter(kKind, VS_CATEGORY, group.value)
                : m_doc.m_filters.FindVariableFilter(kKind, group.value < 0 ? VS_CATEGORY_MISSING : VS_CATEGORY_NA);
        // An ASSERT cannot be used in a lambda that returns a value, so a group that is not found
        // is reported here and index 0 lets the test go on.
        EXPECT_NE(pGroup, nullptr) << group.name;
        return pGroup ? pGroup->CopyTo(&list, FALSE) : 0;
    };
    constexpr int kCutoff = 12;
    m_host.SetRecordCutoff(kCutoff);
    const QString valid = QStringLiteral("[NRT Math] BETWEEN 0 AND 100");
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        CFilterList rowGroups, columnGroups;
        std::vector<int> rows, columns;
        for (const Group &group : layout.rows)
            rows.push_back(pick(rowGroups, group));
        for (const Group &group : layout.columns)
            columns.push_back(pick(columnGroups, group));
        m_table.SetGroups(FALSE, &rowGroups, &rows);
        m_table.SetGroups(TRUE, &columnGroups, &columns);
        for (const int type : {OT_MEAN, OT_TOTAL, OT_MEDIAN, OT_COUNT}) {
            SCOPED_TRACE(type);
            // The count asks about no variable, so it gets -1 as its column.
            Ask(type, type == OT_COUNT ? -1 : kScore);
            ASSERT_TRUE(m_table.Compute());
            for (size_t r = 0; r < layout.rows.size(); ++r)
                for (size_t c = 0; c < layout.columns.size(); ++c) {
                    SCOPED_TRACE(QStringLiteral("%1, %2")
                                     .arg(QLatin1String(layout.rows[r].name), QLatin1String(layout.columns[c].name))
                                     .toStdString());
                    QString where = QStringLiteral("%1 AND %2 AND [Year] = %3")
                                        .arg(QLatin1String(layout.rows[r].sql), QLatin1String(layout.columns[c].sql))
                                        .arg(kYear);
                    // How many counts students with a missing score too, so its condition has no
                    // score range. School 1 with Missing Gender gives 4 there and 3 for the other
                    // questions.
                    if (type != OT_COUNT)
                        where += QStringLiteral(" AND ") + valid;
                    const int count = static_cast<int>(
                        *Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE %1").arg(where)));
                    const QString values =
                        QStringLiteral("SELECT [NRT Math] AS v FROM [StudentJoinQuery] WHERE %1").arg(where);
                    const QString aggregate =
                        type == OT_MEAN ? QStringLiteral("SELECT AVG(v) FROM (%1)").arg(values)
                        : type == OT_TOTAL
                            ? QStringLiteral("SELECT SUM(v) FROM (%1)").arg(values)
                            : QStringLiteral("SELECT AVG(v) FROM (SELECT v FROM (%1) ORDER BY v LIMIT 2 - "
                                             "(SELECT COUNT(*) FROM (%1)) % 2 OFFSET ((SELECT COUNT(*) "
                                             "FROM (%1)) - 1) / 2)")
                                  .arg(values);
                    // The cutoff does not touch the count. For the rest it is tested before
                    // SqlText runs, so SQL is not asked for the average of an empty cell. Exactly
                    // 12 values are enough.
                    const QString expected = type == OT_COUNT  ? QString::number(count)
                                             : count < kCutoff ? QStringLiteral("N.A.")
                                                               : SqlText(aggregate);
                    EXPECT_EQ(Cell(int(r), int(c)), expected);
                    // The line length is that of the layout: with four columns, row 1 and column 2
                    // are at 1 * 4 + 2 = 6.
                    EXPECT_EQ(m_table.m_anCounts[r * layout.columns.size() + c], count);
                }
        }
    }
}

TEST_F(CrossTabTest, HowManyCountsStudentsAndIsNeverTooSmall)
{
    // The cells hold 12 to 15 students, so a cutoff of 15 would blank all but the largest if it
    // applied to counts.
    m_host.SetRecordCutoff(15);
    Ask(OT_COUNT, -1);
    m_table.m_nYear = kYear;
    ASSERT_TRUE(m_table.Compute());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(Cell(r, c),
                      QString::number(*Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE %1")
                                               .arg(Condition(r + 1, c + 1, kYear)))));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(CrossTabTest, TooFewValuesShowNotAvailableAndWarnOnce)
{
    // Valid scores per cell: 11 + school + kind - 1 - 1 (one missing); a cutoff of 13 fails
    // the smaller cells.
    m_host.SetRecordCutoff(13);
    Ask(OT_MEAN, kScore);
    ASSERT_TRUE(m_table.Compute());
    // This cell has 11 valid scores and the one checked next has 14, on either side of 13.
    EXPECT_EQ(Cell(0, 0), QStringLiteral("N.A."));
    EXPECT_NE(Cell(2, 1), QStringLiteral("N.A."));
    // Three cells fall short here, with 11, 12 and 12 scores, but the user must get the message
    // once, not once a cell.
    EXPECT_EQ(m_messages.count(
                  QStringLiteral("One or more variables/groups did not pass the minimum sample size requirement.")),
              1);
}

TEST_F(CrossTabTest, DecimalValueIsRoundedHalfAwayFromZero)
{
    // The order matters: every row gets 1234 first and the even cohorts are then raised to 1235.
    // The other way round all would end at 1234 and the average would need no rounding.
    Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [Optional Decimal Score 1] = 1234 WHERE [Year] = %1").arg(kYear));
    Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [Optional Decimal Score 1] = 1235 WHERE [Year] = %1 AND "
                        "[Student ID] IN (SELECT [Student ID] FROM [StudentBackground] WHERE [Cohort] % 2 = 0)")
             .arg(kYear));
    // The bounds must take in 1234 and 1235, or the scores would not count as valid.
    SetBounds(kDecimal, 0, 4000);
    Ask(OT_MEAN, kDecimal);
    ASSERT_TRUE(m_table.Compute());
    const double stored = *Sql(QStringLiteral("SELECT AVG([Optional Decimal Score 1]) FROM [StudentJoinQuery] WHERE %1")
                                   .arg(Condition(1, 1, kYear)));
    // Hundredths rounded half up from the stored average, never cut to whole stored units.
    const long long hundredths = static_cast<long long>(std::floor(stored + 0.5));
    EXPECT_EQ(Cell(0, 0), QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0')));
}

TEST_F(CrossTabTest, PerennialVariableCountsEachStudentOnce)
{
    Ask(OT_MEAN, kCohort, kYear);
    ASSERT_TRUE(m_table.Compute());
    // Cohort is read from the table with one row per student, and the school is looked up through
    // IN. Students with rows in two years thus weigh once in the average.
    const QString where =
        QStringLiteral("[Student ID] IN (SELECT [Student ID] FROM [AnnualBackground] WHERE [School ID] = 2 "
                       "AND [Year] = %1) AND [Gender] = 1")
            .arg(kYear);
    EXPECT_EQ(Cell(1, 0), SqlText(QStringLiteral("SELECT AVG([Cohort]) FROM [StudentBackground] WHERE %1").arg(where)));
}

TEST_F(CrossTabTest, FailedQueriesAreNotTakenAsComputed)
{
    Ask(OT_TOTAL, kScore);
    // Without the view the table's queries fail. Compute must report that and leave the table
    // marked as not computed, so that blank cells are not taken for results.
    Exec(QStringLiteral("DROP VIEW [StudentJoinQuery]"));
    EXPECT_FALSE(m_table.Compute());
    EXPECT_FALSE(m_table.IsComputed());
}

TEST_F(CrossTabTest, CellConditionLeavesOutEmptyPieces)
{
    m_table.m_nYear = 2003;
    // Each piece gets its own brackets because AND binds tighter than OR: without them, [A] = 2
    // would let in rows of any year and any score. The two empty pieces leave neither brackets nor
    // a stray AND.
    EXPECT_EQ(m_table.BuildCellWhere(QStringLiteral("[F] BETWEEN 0 AND 100"), QString(),
                                     QStringLiteral("[A] = 1 OR [A] = 2"), QString()),
              QStringLiteral("([F] BETWEEN 0 AND 100) AND ([Year] = 2003) AND ([A] = 1 OR [A] = 2)"));
}

TEST_F(CrossTabTest, ClipboardTextHasALinePerRow)
{
    Ask(OT_MEAN, kScore);
    CFilterList three;
    std::vector<int> columns;
    for (int school = 1; school <= 3; ++school)
        columns.push_back(three.IndexOf(AddEqualsGroup(three, QStringLiteral("S%1").arg(school), kSchool, school)));
    CFilterList two;
    std::vector<int> rows{two.IndexOf(AddEqualsGroup(two, QStringLiteral("A"), kKind, 1)),
                          two.IndexOf(AddEqualsGroup(two, QStringLiteral("B"), kKind, 2))};
    // Three columns and two rows, the reverse of SetUp, so lines and fields cannot be mixed up
    // unnoticed.
    m_table.SetGroups(TRUE, &three, &columns);
    m_table.SetGroups(FALSE, &two, &rows);
    ASSERT_TRUE(m_table.Compute());
    const QStringList lines = m_table.GetClipboardText().split(QLatin1Char('\n'));
    // Name, headings and two rows make four lines; the line end after the last one makes split()
    // return a fifth, empty string.
    ASSERT_EQ(lines.size(), 5); // four lines, each ended
    EXPECT_EQ(lines[0], QStringLiteral("Schools"));
    // The leading tab stands for the empty corner above the row names, which keeps the headings
    // over their values.
    EXPECT_EQ(lines[1], QStringLiteral("\tS1\tS2\tS3"));
    EXPECT_EQ(lines[2].split(QLatin1Char('\t')).size(), 4);
    EXPECT_TRUE(lines[4].isEmpty());
}

TEST_F(CrossTabTest, StoredTableReadsBackEqual)
{
    Ask(OT_TOTAL, kScore);
    m_table.m_bShowCount = TRUE;
    ASSERT_TRUE(m_table.Compute());
    const QByteArray bytes = Store(m_table);
    std::unique_ptr<CCrossTab> pLoaded = Load<CCrossTab>(bytes);
    ASSERT_NE(pLoaded, nullptr);
    // Storing the loaded table again must give the same bytes, which also covers members not
    // compared one by one below.
    EXPECT_EQ(Store(*pLoaded), bytes);
    EXPECT_EQ(pLoaded->m_astrCells, m_table.m_astrCells);
    EXPECT_EQ(pLoaded->GetQuestion(), OT_TOTAL);
    EXPECT_EQ(pLoaded->GetOperator()->GetVariable(0), kScore);
    // The counts do not come back with the table although m_bShowCount is on, so drawing has to
    // cope with an empty array.
    EXPECT_TRUE(pLoaded->m_anCounts.empty());
    // Without counts the cells still draw.
    Render(*pLoaded, 650, 390, 96);
}

TEST_F(CrossTabTest, OwnVariableAndSubtypeChecks)
{
    Ask(OT_MEAN, kScore);
    EXPECT_TRUE(m_table.UsesVariable(kScore));
    // The school is used by the row groups, not by the question, and still counts as used.
    EXPECT_TRUE(m_table.UsesVariable(kSchool));
    EXPECT_FALSE(m_table.UsesVariable(kDecimal));
    // The change is refused for the column the table asks about and allowed for one it does not
    // use.
    EXPECT_FALSE(m_table.CanChangeSubtype(kScore, 105));
    EXPECT_TRUE(m_table.CanChangeSubtype(kDecimal, 105));
    EXPECT_EQ(m_table.GetGroupsOfInterest(), QStringLiteral("School 1; School 2; School 3"));
    // The copy must bring its operator along with question, variable and year.
    std::unique_ptr<CReport> pCopy = m_table.Duplicate();
    auto *pTable = dynamic_cast<CCrossTab *>(pCopy.get());
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->GetQuestion(), OT_MEAN);
    EXPECT_EQ(pTable->GetOperator()->GetVariable(0), kScore);
    EXPECT_EQ(pTable->GetOperator()->GetYear(0), kYear);
}

// A plain TEST without the fixture: a new table has to work with no document or database behind
// it.
TEST(CrossTabNewTest, NewTableHasHiddenAllStudentsAndNoOperator)
{
    CCrossTab table;
    EXPECT_EQ(table.GetOperator(), nullptr);
    EXPECT_FALSE(table.m_rowGroups.GetFilter(1)->IsVisible());
    EXPECT_FALSE(table.m_columnGroups.GetFilter(1)->IsVisible());
    EXPECT_TRUE(table.GetGroupsOfInterest().isEmpty());
    // Setting no operator where there is none must be accepted, and the table must still answer
    // afterwards.
    table.SetOperator(nullptr);
    EXPECT_EQ(table.GetTypeCode(), 11);
}

} // namespace
