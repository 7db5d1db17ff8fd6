/*
 * Drives a cursor over joined student and year rows and checks which rows it shows, in what order
 * and where it stands. The cursor works through a record set that holds the current row and the
 * filter and sort texts, so the tests move m_cursor and read the outcome from m_rs. The fixture
 * inserts the students, attaches the record set, opens the cursor and sorts it, in that order.
 * Tests then narrow it to a group or year, bracket it with a temporary filter and its restoring,
 * or sort it. The last tests need no database and look at a cursor without a record set and at the
 * filter texts.
 */
#include "StudentDatabaseFixture.h"

#include "../../support/BusyStatementPlans.h"
#include "../../support/ReferenceCollation.h"

#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/RowFilter.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Row = std::pair<QString, int>; // student ID and year
using Rows = std::vector<Row>;

// A group given by its WHERE text and its row test.
class FakeGroup : public CRowFilter
{
public:
    // The WHERE text and the row test are independent of each other, so a test can narrow by SQL
    // alone or by looking at rows alone.
    explicit FakeGroup(QString where, std::function<bool(const CRecJoinStudent &)> accepts = {})
        : m_where(std::move(where)), m_accepts(std::move(accepts))
    {}
    // The dictionary is ignored, which is why the tests can pass null for it.
    void GetWhereClause(QString &where, CDatabaseDesc *) const override { where = m_where; }
    BOOL Matches(CDatabaseDesc *, CJoinImage *pCursor) const override
    {
        // A group without a row test accepts any row. The check for an empty function comes first
        // because calling one would throw.
        return !m_accepts || m_accepts(*pCursor->GetRecordset()) ? TRUE : FALSE;
    }

private:
    QString m_where;
    std::function<bool(const CRecJoinStudent &)> m_accepts;
};

const FakeGroup kBoys(QStringLiteral("[Gender] = 1"));
// Well-formed text naming a column that does not exist, so the database is what rejects it.
const FakeGroup kUnknownField(QStringLiteral("[No Such Field] = 1"));

} // namespace

// Five students over the years 2000-2002, nine student-years in all; the cursor is open and
// ordered by student and year.
class JoinImageTest : public StudentDatabaseTest
{
protected:
    void SetUp() override
    {
        StudentDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before the database is used.
        if (HasFatalFailure())
            return;
        // Sorted by student and year, the rows take positions 0-2 for S1, 3-4 for S2, 5-6 for S3,
        // 7 for S4 and 8 for S5. Year 2000 has two rows, 2001 has four and 2002 has three.
        const struct
        {
            const char *id;
            const char *lastName;
            int gender;
            std::vector<int> years;
        } students[] = {
            {"S1", "Adams", 1, {2000, 2001, 2002}},
            {"S2", "Baker", 2, {2000, 2001}},
            {"S3", "Clark", 1, {2001, 2002}},
            {"S4", "Davis", 2, {2002}},
            {"S5", "Evans", 1, {2001}},
        };
        for (const auto &s : students) {
            Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Last Name], [Gender]) "
                                "VALUES (%1, %2, %3)")
                     .arg(QuoteSqlText(QString::fromLatin1(s.id)), QuoteSqlText(QString::fromLatin1(s.lastName)))
                     .arg(s.gender));
            for (int year : s.years)
                AddYear(QString::fromLatin1(s.id), year);
        }
        // The record set must be attached before Open, which fails without one.
        m_cursor.SetRecordset(&m_rs);
        ASSERT_TRUE(m_cursor.Open(&m_db));
        ASSERT_TRUE(SortByStudent());
    }

    void TearDown() override
    {
        // Closed while the database is still up, since the cursor's query runs on it.
        m_cursor.Close();
        StudentDatabaseTest::TearDown();
    }

    BOOL SortByStudent()
    {
        // The empty third field leaves student, then year, both ascending.
        return m_cursor.SetSortOrder(QStringLiteral("Student ID"), FALSE, QStringLiteral("Year"), FALSE, {}, FALSE);
    }

    Row Current() const { return {m_rs.m_strStudentID, m_rs.m_nYear}; }

    // The current row and every row after it.
    Rows WalkFromHere()
    {
        Rows rows;
        // The loop below records a row before it moves, so an empty or exhausted cursor has to be
        // caught first.
        if (m_rs.IsEOF())
            return rows;
        // MoveNextMatching answers false at the end and stays on the last row, unlike MoveNext,
        // which steps past it.
        do
            rows.push_back(Current());
        while (m_cursor.MoveNextMatching(nullptr, nullptr, 0));
        return rows;
    }

    // A failed MoveFirst gives an empty list.
    Rows WalkAll() { return m_cursor.MoveFirst() ? WalkFromHere() : Rows(); }

    // Declared before the cursor that points to it, so it is destroyed after the cursor.
    CRecJoinStudent m_rs{&m_db};
    CJoinImage m_cursor;
};

TEST_F(JoinImageTest, NarrowedToAGroupAndAYearItWalksExactlyTheMatchingRowsAndABracketPutsItBack)
{
    ASSERT_TRUE(m_cursor.SetFilterAndYear(nullptr, &kBoys, 2001));
    const QString narrowing = m_rs.m_strFilter;
    EXPECT_EQ(narrowing, QStringLiteral("([Gender] = 1) AND ([Year] = 2001)"));
    const Rows boys2001 = {{"S1", 2001}, {"S3", 2001}, {"S5", 2001}};
    EXPECT_EQ(WalkFromHere(), boys2001);
    EXPECT_EQ(m_cursor.GetPosition(), 2); // the walk's end leaves the last row current
    EXPECT_EQ(m_cursor.GetRecordCount(), 3);

    ASSERT_TRUE(m_cursor.SetPosition(1));
    // The temporary filter replaces the narrowing instead of adding to it: S2, who is not in the
    // group, appears. The position, 1 at this point, is remembered for RestoreFilter.
    ASSERT_TRUE(m_cursor.SetTemporaryFilter(QStringLiteral("[Year] = 2000"), TRUE));
    EXPECT_EQ(m_cursor.GetPosition(), 0);
    EXPECT_EQ(WalkAll(), (Rows{{"S1", 2000}, {"S2", 2000}}));
    EXPECT_EQ(m_cursor.GetRecordCount(), 2);

    ASSERT_TRUE(m_cursor.RestoreFilter());
    EXPECT_EQ(m_rs.m_strFilter, narrowing);
    EXPECT_EQ(m_cursor.GetPosition(), 1);
    EXPECT_EQ(Current(), Row("S3", 2001));
    // Walking on from the restored row shows that the order and the remaining rows came back too,
    // not just the position.
    EXPECT_EQ(WalkFromHere(), (Rows{{"S3", 2001}, {"S5", 2001}}));
}

TEST_F(JoinImageTest, ABracketOverTheNarrowingInForceKeepsItAndItsPosition)
{
    ASSERT_TRUE(m_cursor.SetFilterAndYear(nullptr, &kBoys, 2001));
    const QString narrowing = m_rs.m_strFilter;
    ASSERT_TRUE(m_cursor.SetPosition(2));

    // Upper case changes the field names but not the meaning. The cursor recognises the filter as
    // the one in force and leaves its original spelling alone.
    ASSERT_TRUE(m_cursor.SetTemporaryFilter(narrowing.toUpper(), TRUE)); // the same, as far as SQL goes
    EXPECT_EQ(m_rs.m_strFilter, narrowing);
    // Moves away from position 2, so that S5 below can only come from the restoring.
    ASSERT_TRUE(m_cursor.MoveFirst()); // the computation walks the cursor
    ASSERT_TRUE(m_cursor.RestoreFilter());

    EXPECT_EQ(m_rs.m_strFilter, narrowing);
    EXPECT_EQ(Current(), Row("S5", 2001));
}

TEST_F(JoinImageTest, ABracketOpenedPastTheEndEndsPastTheEnd)
{
    ASSERT_TRUE(m_cursor.SetFilterAndYear(nullptr, nullptr, 2002));
    // Year 2002 has positions 0 to 2. The step from 2 to 3 still succeeds and the next one fails,
    // leaving the cursor at 3, past the end.
    while (m_cursor.MoveNext()) {
    }
    ASSERT_EQ(m_cursor.GetPosition(), 3);

    ASSERT_TRUE(m_cursor.SetTemporaryFilter(QStringLiteral("[Year] = 2000"), TRUE));
    ASSERT_TRUE(m_cursor.RestoreFilter());
    EXPECT_TRUE(m_rs.IsEOF());
    EXPECT_EQ(m_cursor.GetPosition(), 3);
}

TEST_F(JoinImageTest, ARejectedTextLeavesTheNarrowingAndOrderInForce)
{
    // Each action must return FALSE. They reach the database by different ways: a bracket, a
    // group, a group with a year, two kinds of sorting, and a restoring.
    const struct
    {
        const char *name;
        std::function<BOOL(CJoinImage &, CRecJoinStudent &)> act;
    } cases[] = {
        {"temporary filter",
         [](CJoinImage &c, CRecJoinStudent &) {
             return c.SetTemporaryFilter(QStringLiteral("[No Such Field] = 1"), TRUE);
         }},
        {"group", [](CJoinImage &c, CRecJoinStudent &) { return c.SetFilter(nullptr, &kUnknownField); }},
        {"group and year",
         [](CJoinImage &c, CRecJoinStudent &) { return c.SetFilterAndYear(nullptr, &kUnknownField, 2001); }},
        {"sort by column",
         [](CJoinImage &c, CRecJoinStudent &) {
             return c.SortByColumn(nullptr, 3, QStringLiteral("No Such Field"), 0);
         }},
        {"sort order",
         [](CJoinImage &c, CRecJoinStudent &) {
             return c.SetSortOrder(QStringLiteral("No Such Field"), FALSE, {}, FALSE, {}, FALSE);
         }},
        {"restoring a text that no longer runs",
         [](CJoinImage &c, CRecJoinStudent &rs) {
             const QString narrowing = rs.m_strFilter;
             // The bracket takes this text as the one to put back, so the failure comes in
             // RestoreFilter and not in SetTemporaryFilter.
             rs.m_strFilter = QStringLiteral("[No Such Field] = 1"); // changed behind the cursor's back
             // TRUE here makes the case fail: a bracket that could not be opened must not pass for
             // the expected rejection.
             if (!c.SetTemporaryFilter(narrowing, TRUE))
                 return TRUE;
             return c.RestoreFilter();
         }},
    };
    const Rows boys2001 = {{"S1", 2001}, {"S3", 2001}, {"S5", 2001}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Narrowing and order are set anew for each case, so that no case depends on what the one
        // before left behind.
        ASSERT_TRUE(m_cursor.SetFilterAndYear(nullptr, &kBoys, 2001));
        ASSERT_TRUE(SortByStudent());
        const QString filter = m_rs.m_strFilter;
        const QString sort = m_rs.m_strSort;

        EXPECT_FALSE(testCase.act(m_cursor, m_rs));

        EXPECT_EQ(m_rs.m_strFilter, filter);
        EXPECT_EQ(m_rs.m_strSort, sort);
        // The texts alone could be right while the query behind them is not, so the rows are
        // walked as well.
        EXPECT_EQ(WalkAll(), boys2001);
    }
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("JoinImage")));
}

TEST_F(JoinImageTest, AnEmptyCursorCountsNoRowsAndFindsNothing)
{
    // SetFilterAndYear answers FALSE for a result without rows as it does for a rejected text. The
    // error log is what tells the two apart.
    EXPECT_FALSE(m_cursor.SetFilterAndYear(nullptr, nullptr, 1990));
    EXPECT_EQ(m_cursor.GetRecordCount(), 0);
    EXPECT_EQ(m_cursor.GetPosition(), 0);
    EXPECT_FALSE(m_cursor.MoveNextMatching(nullptr, nullptr, 1990));
    EXPECT_FALSE(m_cursor.FindNext(nullptr, &kBoys));
    EXPECT_TRUE(ErrorLog().isEmpty()); // an empty cursor is no error
}

TEST_F(JoinImageTest, CountingKeepsTheCurrentRowWithoutReadingTheRows)
{
    ASSERT_TRUE(m_cursor.SetFilter(nullptr, nullptr));
    // Position 3 is S2 in 2000.
    ASSERT_TRUE(m_cursor.SetPosition(3));
    const Row current = Current();

    EXPECT_EQ(m_cursor.GetRecordCount(), 9);
    EXPECT_EQ(m_cursor.GetPosition(), 3);
    EXPECT_EQ(Current(), current);
    // The record set counts the rows it has visited, positions 0 to 3, while the cursor counts all
    // nine. Equal numbers would mean that counting had stepped through the rows.
    EXPECT_EQ(m_rs.GetRecordCount(), 4); // rows visited: none beyond the current one

    ASSERT_TRUE(m_cursor.SetPosition(8));
    // From the last row the move past the end succeeds once; the next one fails.
    ASSERT_TRUE(m_cursor.MoveNext());
    EXPECT_EQ(m_cursor.GetPosition(), 9); // past the end
    EXPECT_FALSE(m_cursor.MoveNext());
    EXPECT_EQ(m_cursor.GetRecordCount(), 9);
    // Counting restores a current row, but past the end there is none, and the cursor goes back to
    // the first row.
    EXPECT_EQ(m_cursor.GetPosition(), 0);
}

TEST_F(JoinImageTest, AnUnchangedNarrowingOnlyRewinds)
{
    ASSERT_TRUE(m_cursor.SetFilter(nullptr, &kBoys));
    // The group has six rows; going to position 3 visits four of them.
    ASSERT_TRUE(m_cursor.SetPosition(3));
    ASSERT_EQ(m_rs.GetRecordCount(), 4);

    EXPECT_TRUE(m_cursor.SetFilter(nullptr, &kBoys));
    EXPECT_EQ(m_cursor.GetPosition(), 0);
    EXPECT_EQ(m_rs.GetRecordCount(), 4); // a requery would have forgotten the visited rows

    // Adding a year changes the text, so the query runs again and only its first row has been
    // visited.
    EXPECT_TRUE(m_cursor.SetFilterAndYear(nullptr, &kBoys, 2002));
    EXPECT_EQ(m_rs.GetRecordCount(), 1);
}

TEST_F(JoinImageTest, FindNextStopsOnlyAtRowsTheGroupAccepts)
{
    // The WHERE text is empty, so SQL filters nothing and the row test alone must pick out the
    // rows.
    const FakeGroup girls(QString(), [](const CRecJoinStudent &rs) { return rs.m_lGender == 2; });
    ASSERT_TRUE(m_cursor.SetFilter(nullptr, nullptr));
    Rows found;
    // The search begins after the current row, so the loop advances without a move of its own.
    while (m_cursor.FindNext(nullptr, &girls))
        found.push_back(Current());
    EXPECT_EQ(found, (Rows{{"S2", 2000}, {"S2", 2001}, {"S4", 2002}}));
    EXPECT_EQ(Current(), Row("S4", 2002)); // back where the failed search started

    ASSERT_TRUE(m_cursor.FindNext(nullptr, nullptr)); // no group: the next row
    EXPECT_EQ(Current(), Row("S5", 2001));
}

TEST_F(JoinImageTest, SortingByAColumnTogglesAndOrdersTheRows)
{
    // Mode 0 sorts ascending and 1 descending. Mode 2 starts a new column ascending and turns the
    // same column round on the next call. Mode 7 leaves descending as it is, so it is no toggle.
    // First Name has no expected first row because the fixture's students have no first names.
    const struct
    {
        int column;
        const char *field;
        int mode;
        const char *sort;
        const char *first;
    } steps[] = {
        {15, "Last Name", 2, "[Last Name] COLLATE LOCALE", "S1"},
        {15, "Last Name", 2, "[Last Name] COLLATE LOCALE DESC", "S5"},
        {8, "First Name", 2, "[First Name] COLLATE LOCALE", nullptr},
        {15, "Last Name", 1, "[Last Name] COLLATE LOCALE DESC", "S5"},
        {15, "Last Name", 7, "[Last Name] COLLATE LOCALE DESC", "S5"},
        {15, "Last Name", 0, "[Last Name] COLLATE LOCALE", "S1"},
    };
    CJoinImage fresh(&m_rs); // every new cursor starts the shared sort state afresh
    for (const auto &step : steps) {
        SCOPED_TRACE(step.sort);
        ASSERT_TRUE(fresh.SortByColumn(nullptr, step.column, QString::fromLatin1(step.field), step.mode));
        EXPECT_EQ(m_rs.m_strSort, QString::fromLatin1(step.sort));
        if (step.first) {
            EXPECT_EQ(m_rs.m_strStudentID, QString::fromLatin1(step.first));
        }
    }
}

TEST_F(JoinImageTest, AnOrderLeftForLaterTogglesAsSortingDoesAndTakesEffectAtTheNextMove)
{
    const struct
    {
        int column;
        const char *field;
        int mode;
        const char *sort;
        const char *first;
    } steps[] = {
        {15, "Last Name", 2, "[Last Name] COLLATE LOCALE", "S1"},
        {15, "Last Name", 2, "[Last Name] COLLATE LOCALE DESC", "S5"},
        {15, "Last Name", 0, "[Last Name] COLLATE LOCALE", "S1"},
    };
    // A second cursor over the record set that is already open; it sorts without an Open of its
    // own.
    CJoinImage fresh(&m_rs);
    for (const auto &step : steps) {
        SCOPED_TRACE(step.sort);
        ASSERT_TRUE(fresh.SortByColumnLater(nullptr, step.column, QString::fromLatin1(step.field), step.mode));
        // The sort text changes at once, while the query waits.
        EXPECT_EQ(m_rs.m_strSort, QString::fromLatin1(step.sort));
        EXPECT_TRUE(fresh.HasPendingRequery());
        // Asking for the position runs the waiting query. The two checks after it depend on that:
        // before this call the requery was still pending and m_rs still held the old row.
        EXPECT_EQ(fresh.GetPosition(), 0);
        EXPECT_FALSE(fresh.HasPendingRequery());
        EXPECT_EQ(m_rs.m_strStudentID, QString::fromLatin1(step.first));
    }

    // A bracket over a waiting order keeps it: the rows come in that order afterwards.
    ASSERT_TRUE(fresh.SortByColumnLater(nullptr, 15, QStringLiteral("Last Name"), 1));
    // No fixture student has a year 2003. The bracket opens all the same, although
    // SetFilterAndYear answers FALSE for an empty result.
    ASSERT_TRUE(fresh.SetTemporaryFilter(QStringLiteral("[Year] = 2003"), TRUE));
    ASSERT_TRUE(fresh.RestoreFilter());
    EXPECT_EQ(fresh.GetPosition(), 0);
    EXPECT_EQ(m_rs.m_strStudentID, QStringLiteral("S5"));

    // An order the database rejects gives way to the one before at the next move.
    ASSERT_TRUE(fresh.SortByColumnLater(nullptr, 3, QStringLiteral("No Such Field"), 0));
    ASSERT_TRUE(fresh.MoveFirst());
    EXPECT_EQ(m_rs.m_strSort, QStringLiteral("[Last Name] COLLATE LOCALE DESC"));
    EXPECT_EQ(m_rs.m_strStudentID, QStringLiteral("S5"));
}

TEST_F(JoinImageTest, SortOrderTakesAThirdFieldOnlyAfterASecond)
{
    // With an empty second field the third is dropped, even when it is filled in. Ascending is
    // spelled out as ASC here, whereas SortByColumn leaves it off.
    const struct
    {
        const char *fields[3];
        BOOL descending[3];
        const char *sort;
    } cases[] = {
        {{"Last Name", "", "First Name"}, {TRUE, FALSE, FALSE}, "[Last Name] COLLATE LOCALE DESC"},
        {{"Last Name", "First Name", ""},
         {FALSE, FALSE, TRUE},
         "[Last Name] COLLATE LOCALE ASC, [First Name] COLLATE LOCALE ASC"},
        {{"Gender", "Last Name", "Year"},
         {TRUE, FALSE, TRUE},
         "[Gender] COLLATE LOCALE DESC, [Last Name] COLLATE LOCALE ASC, [Year] COLLATE LOCALE DESC"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sort);
        ASSERT_TRUE(m_cursor.SetSortOrder(QString::fromLatin1(c.fields[0]), c.descending[0],
                                          QString::fromLatin1(c.fields[1]), c.descending[1],
                                          QString::fromLatin1(c.fields[2]), c.descending[2]));
        EXPECT_EQ(m_rs.m_strSort, QString::fromLatin1(c.sort));
    }
    EXPECT_EQ(Current(), Row("S2", 2001)); // girls first, then by name, latest year first
}

// A click on the Last Name heading and Sort Records put accented, mixed-case and non-Latin names
// where the reading locale's collation has them, in both directions.
TEST_F(JoinImageTest, NamesSortAsTheLocaleReadsThemByHeadingAndBySortRecords)
{
    const QStringList names = NamesOfManyLanguages();
    // Declares expected in this scope, holding the names in the C library's order.
    JOV_SORT_AS_THE_C_LIBRARY(names, expected);
    for (int i = 0; i < names.size(); ++i) {
        const QString id = QStringLiteral("N%1").arg(i);
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Last Name]) VALUES (%1, %2)")
                 .arg(QuoteSqlText(id), QuoteSqlText(names[i])));
        // The fixture's own students have no year 2003, so narrowing to it leaves just the names
        // added here.
        AddYear(id, 2003);
    }
    auto lastNames = [this] {
        QStringList shown;
        if (m_cursor.MoveFirst())
            do
                shown << m_rs.GetFieldValue(QStringLiteral("Last Name")).ToString();
            while (m_cursor.MoveNextMatching(nullptr, nullptr, 0));
        return shown;
    };
    // An exact mirror image is expected, which assumes that no two of the names compare equal;
    // equal ones could keep their order in both directions.
    const QStringList reversed(expected.rbegin(), expected.rend());
    ASSERT_TRUE(m_cursor.SetFilterAndYear(nullptr, nullptr, 2003));

    ASSERT_TRUE(m_cursor.SortByColumn(nullptr, 15, QStringLiteral("Last Name"), 0));
    EXPECT_EQ(lastNames(), expected);
    ASSERT_TRUE(m_cursor.SortByColumn(nullptr, 15, QStringLiteral("Last Name"), 1));
    EXPECT_EQ(lastNames(), reversed);

    // All rows share the year 2003, so the first key decides nothing and the order rests on the
    // second field.
    ASSERT_TRUE(m_cursor.SetSortOrder(QStringLiteral("Year"), FALSE, QStringLiteral("Last Name"), FALSE, {}, FALSE));
    EXPECT_EQ(lastNames(), expected);
    ASSERT_TRUE(m_cursor.SetSortOrder(QStringLiteral("Last Name"), TRUE, {}, FALSE, {}, FALSE));
    EXPECT_EQ(lastNames(), reversed);
}

// Sort Records by Last Name, then First Name keeps each family together where two last names
// differ only by punctuation ("O'Brien" and "Obrien"), in the C library's order of the names,
// rather than interleaving the two families row by row.
TEST_F(JoinImageTest, FamiliesWhoseNamesDifferOnlyByPunctuationStayTogetherBySortRecords)
{
    const QStringList families = NamesOfManyLanguages() + NamesDifferingByPunctuation();
    const QStringList members{QStringLiteral("Ana"), QStringLiteral("Aaron"), QStringLiteral("Émile")};
    JOV_SORT_AS_THE_C_LIBRARY(families, familyOrder);
    JOV_SORT_AS_THE_C_LIBRARY(members, memberOrder);
    QStringList expected;
    // Families form the outer loop, so each family's members stand together, in their own order.
    for (const QString &family : familyOrder)
        for (const QString &member : memberOrder)
            expected << member + QLatin1Char(' ') + family;

    int id = 0;
    // Members form the outer loop here, so the rows of one family are inserted far apart and can
    // come together only through the sort.
    for (const QString &member : members)
        for (const QString &family : families) {
            const QString student = QStringLiteral("F%1").arg(++id);
            Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Last Name], [First Name]) "
                                "VALUES (%1, %2, %3)")
                     .arg(QuoteSqlText(student), QuoteSqlText(family), QuoteSqlText(member)));
            AddYear(student, 2003);
        }
    ASSERT_TRUE(m_cursor.SetFilterAndYear(nullptr, nullptr, 2003));
    // One text, so that a failure shows the names as they read.
    auto names = [this] {
        QStringList shown;
        if (m_cursor.MoveFirst())
            do
                shown << m_rs.GetFieldValue(QStringLiteral("First Name")).ToString() + QLatin1Char(' ') +
                             m_rs.GetFieldValue(QStringLiteral("Last Name")).ToString();
            while (m_cursor.MoveNextMatching(nullptr, nullptr, 0));
        return shown.join(QStringLiteral(", ")).toStdString();
    };
    ASSERT_TRUE(
        m_cursor.SetSortOrder(QStringLiteral("Last Name"), FALSE, QStringLiteral("First Name"), FALSE, {}, FALSE));
    EXPECT_EQ(names(), expected.join(QStringLiteral(", ")).toStdString());
    // With both keys descending the whole list turns round, members within a family included.
    ASSERT_TRUE(
        m_cursor.SetSortOrder(QStringLiteral("Last Name"), TRUE, QStringLiteral("First Name"), TRUE, {}, FALSE));
    EXPECT_EQ(names(), QStringList(expected.rbegin(), expected.rend()).join(QStringLiteral(", ")).toStdString());
}

// A heading click and Sort Records put the student-years in order by their keys and the sort's
// names alone: the statement the cursor walks sorts nothing, every student-year comes once, and
// the names come in the C library's order, under a narrowing too.
TEST_F(JoinImageTest, AHeadingClickAndSortRecordsSortTheKeysAndWalkEveryStudentYearOnce)
{
    const QStringList names = NamesOfManyLanguages() + NamesDifferingByPunctuation();
    JOV_SORT_AS_THE_C_LIBRARY(names, expected);
    // Even indexes get gender 1 and odd ones 2, so the group takes every other name. Each student
    // has two years, which lets the walk show a repeated or lost row.
    for (int i = 0; i < names.size(); ++i) {
        const QString id = QStringLiteral("N%1").arg(i);
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Last Name], [Gender]) VALUES (%1, %2, %3)")
                 .arg(QuoteSqlText(id), QuoteSqlText(names[i]))
                 .arg(i % 2 + 1));
        AddYear(id, 2003);
        AddYear(id, 2004);
    }
    auto walk = [this] {
        std::vector<std::pair<QString, Row>> rows;
        if (m_cursor.MoveFirst())
            do
                rows.push_back({m_rs.GetFieldValue(QStringLiteral("Last Name")).ToString(), Current()});
            while (m_cursor.MoveNextMatching(nullptr, nullptr, 0));
        return rows;
    };
    // Takes one name from each run of perName rows.
    auto namesOf = [](const std::vector<std::pair<QString, Row>> &rows, int perName) {
        QStringList shown;
        for (size_t i = 0; i < rows.size(); i += size_t(perName))
            shown << rows[i].first;
        return shown;
    };

    ASSERT_TRUE(m_cursor.SetFilterAndYear(nullptr, nullptr, 2003));
    ASSERT_TRUE(m_cursor.SortByColumn(nullptr, 15, QStringLiteral("Last Name"), 0));
    // Leaves the cursor's statement in the middle of its run, so that it is among the busy ones
    // when their plans are read.
    ASSERT_TRUE(m_cursor.MoveFirst());
    const QString plans = BusyStatementPlans(m_db.Handle());
    // Without any plan the next check would pass for nothing.
    EXPECT_FALSE(plans.isEmpty());
    // SQLite names a temporary B-tree in the plan of a statement that has to sort its rows itself.
    EXPECT_FALSE(plans.contains(QLatin1String("TEMP B-TREE"))) << plans.toStdString();
    // The five students of the fixture have no year 2003.
    EXPECT_EQ(namesOf(walk(), 1), expected);

    // This narrowing has no year, so both years of the added boys and the fixture's own boys come
    // back.
    ASSERT_TRUE(m_cursor.SetFilter(nullptr, &kBoys));
    ASSERT_TRUE(m_cursor.SetSortOrder(QStringLiteral("Last Name"), TRUE, QStringLiteral("Year"), FALSE, {}, FALSE));
    const auto boys = walk();
    EXPECT_FALSE(BusyStatementPlans(m_db.Handle()).contains(QLatin1String("TEMP B-TREE")));
    QStringList expectedBoys;
    for (auto it = expected.rbegin(); it != expected.rend(); ++it)
        if (names.indexOf(*it) % 2 == 0)
            expectedBoys << *it;
    // Each boy's two years, the earlier first, after the fixture's three boys.
    ASSERT_EQ(boys.size(), size_t(expectedBoys.size()) * 2 + 6);
    QStringList shown;
    for (size_t i = 0; i < boys.size(); ++i)
        if (boys[i].second.first.startsWith(QLatin1Char('N'))) {
            // A 2003 row, or a new name, adds the name; what remains must be the same student's
            // 2004. N4 in 2003 and then 2004 gives its name once. In the reverse order 2004 would
            // add the name and 2003 would add it again, and the lists would differ.
            if (shown.isEmpty() || shown.back() != boys[i].first || boys[i].second.second == 2003)
                shown << boys[i].first;
            else
                EXPECT_EQ(boys[i].second, Row(boys[i - 1].second.first, 2004));
        }
    EXPECT_EQ(shown, expectedBoys);
}

TEST_F(JoinImageTest, AClosedCursorAnswersNothingButKeepsItsNarrowingForTheNextOpen)
{
    ASSERT_TRUE(m_cursor.Close());
    EXPECT_EQ(m_cursor.GetPosition(), -1);
    EXPECT_EQ(m_cursor.GetRecordCount(), 0);
    EXPECT_FALSE(m_cursor.MoveFirst());
    EXPECT_FALSE(m_cursor.SortByColumn(nullptr, 15, QStringLiteral("Last Name"), 0));
    EXPECT_FALSE(m_cursor.SetTemporaryFilter(QStringLiteral("[Year] = 2000"), TRUE));
    EXPECT_FALSE(m_cursor.RestoreFilter());
    // Refused because nothing is open, yet the text is kept: the next Open shows the two boys of
    // 2002.
    EXPECT_FALSE(m_cursor.SetFilterAndYear(nullptr, &kBoys, 2002));

    ASSERT_TRUE(m_cursor.Open(&m_db));
    // No MoveFirst is needed, as Open leaves the first row current.
    EXPECT_EQ(WalkFromHere(), (Rows{{"S1", 2002}, {"S3", 2002}}));
}

TEST(JoinImage, WithoutARecordsetNothingOpensOrMoves)
{
    CJoinImage cursor;
    EXPECT_EQ(cursor.GetRecordset(), nullptr);
    EXPECT_FALSE(cursor.Open(nullptr));
    // Closing succeeds although nothing was open.
    EXPECT_TRUE(cursor.Close());
    EXPECT_EQ(cursor.GetPosition(), -1);
    EXPECT_EQ(cursor.GetRecordCount(), 0);
    EXPECT_FALSE(cursor.SetFilter(nullptr, &kBoys));
    EXPECT_FALSE(cursor.FindNext(nullptr, &kBoys));
    // With no record set there is no filter to differ from, and the answer is TRUE for a text that
    // was never set.
    EXPECT_TRUE(cursor.IsCurrentFilter(QStringLiteral("[Year] = 2000")));
}

TEST(JoinImage, FilterTextsJoinTheGroupAndTheYear)
{
    // The parentheses keep an OR inside the group. Without them AND would bind first, and the
    // third case would take gender 1 in any year. Blank text counts as no group, and spaces around
    // a text are cut off.
    const struct
    {
        const char *where;
        int year;
        const char *filter;
    } cases[] = {
        {"", 2001, "([Year] = 2001)"},
        {"   ", 2001, "([Year] = 2001)"},
        {"[Gender] = 1 OR [Gifted] = 1", 2001, "([Gender] = 1 OR [Gifted] = 1) AND ([Year] = 2001)"},
        {" [Gender] = 1 ", -1, "([Gender] = 1)"},
        {"", -1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        const QString where = QString::fromLatin1(c.where);
        // A negative year is this table's sign for the form that takes no year.
        const QString filter = c.year < 0 ? CJoinImage::BuildFilter(where) : CJoinImage::BuildFilter(where, c.year);
        EXPECT_EQ(filter, QString::fromLatin1(c.filter));
    }
}

TEST(JoinImage, CurrentFilterIgnoresCase)
{
    const struct
    {
        const char *current;
        const char *text;
        BOOL same;
    } cases[] = {
        {"[Year] = 2001", "[YEAR] = 2001", TRUE},
        {"", "", TRUE},
        {"[Year] = 2001", "[Year] = 2002", FALSE},
        {"", "[Year] = 2001", FALSE},
    };
    // No database is needed, since comparing filter texts runs no query.
    CRecJoinStudent rs(nullptr);
    CJoinImage cursor(&rs);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Set directly on the record set: the cursor reads the text in force from there at each
        // call.
        rs.m_strFilter = QString::fromLatin1(c.current);
        EXPECT_EQ(cursor.IsCurrentFilter(QString::fromLatin1(c.text)), c.same);
    }
}
