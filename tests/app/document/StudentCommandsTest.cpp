/*
 * Runs the add, delete and delete-all student commands against a real database and counts the rows
 * they leave. The fixture's students have one background row each plus one row per year in each of
 * three annual tables, and the expected numbers follow from that. Scripted prompts supply the
 * answers, while SQL triggers make a chosen table refuse a write so that the tests can see whether
 * a half-done command is undone.
 */
#include "CommandsFixture.h"

namespace {

const QString kQuoted = QStringLiteral("O'Neil");
// Placed between quotes without doubling its own, this ID would turn a condition into 'x' OR
// ''='', which holds for every row.
const QString kInjection = QStringLiteral("x' OR ''='");

} // namespace

class StudentCommandsTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        AddStudent(kQuoted, QStringLiteral("Neil"), {2001, 2002});
        AddStudent(kInjection, QStringLiteral("Drop"), {2001});
        // The plain ID x is what the start of kInjection would match if its quote ended the text
        // early.
        AddStudent(QStringLiteral("x"), QStringLiteral("Ex"), {2001});
        AddStudent(QStringLiteral("S2"), QStringLiteral("Two"), {2001, 2002, 2003});
    }

    // Rows of every student table for the student.
    int RowsOf(const QString &id)
    {
        // A student with n years has 1 + 3n rows: 4 for one year, 7 for two and 10 for three.
        int rows = 0;
        for (const QString &table : kStudentTableNames)
            rows += CountOf(table, id);
        return rows;
    }
};

TEST_F(StudentCommandsTest, DeletingAStudentWhoseIDHoldsQuotesOrSqlDeletesThatStudentOnly)
{
    struct Case
    {
        QString id;
        int rows; // its rows in the four tables
    };
    const Case cases[] = {{kInjection, 4}, {kQuoted, 7}};
    // The students are deleted one after the other, so the row check for kQuoted also shows that
    // deleting kInjection left it alone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        // Taken before the delete: 7 outcome rows less 1 leave 6 for kInjection, then 6 less 2
        // leave 4 for kQuoted.
        const int others = Count(QStringLiteral("AnnualOutcome")) - CountOf(QStringLiteral("AnnualOutcome"), c.id);
        ASSERT_EQ(RowsOf(c.id), c.rows);
        EXPECT_TRUE(m_doc.DeleteStudentRecords(c.id));
        EXPECT_EQ(RowsOf(c.id), 0);
        EXPECT_EQ(Count(QStringLiteral("AnnualOutcome")), others);
    }
    EXPECT_EQ(RowsOf(QStringLiteral("x")), 4);
    EXPECT_EQ(RowsOf(QStringLiteral("S2")), 10);
    EXPECT_TRUE(m_prompts.asked.contains(QStringLiteral("Delete entire record for Ann  Neil (student ID #O'Neil)?")));
}

TEST_F(StudentCommandsTest, DeleteStudentAsksFirstAndNeedsASelection)
{
    m_prompts.confirmDelete = false;
    EXPECT_FALSE(m_doc.DeleteStudentRecords(QStringLiteral("S2")));
    EXPECT_EQ(RowsOf(QStringLiteral("S2")), 10);

    // The command treats -1 as no selection and gives the message instead of asking.
    m_doc.m_strCurrentStudentID = QStringLiteral("-1");
    m_doc.OnDeleteStudent();
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("You should select a student!")});
}

TEST_F(StudentCommandsTest, ADeleteThatFailsHalfWayDeletesNothing)
{
    // The third table refuses: the first two keep their rows too.
    Exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE DELETE ON [AnnualBackground] BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // ABORT undoes only the refused statement, so the rows already deleted from the first two
    // tables come back only if the whole command is one transaction that is rolled back.
    EXPECT_FALSE(m_doc.DeleteStudentRecords(QStringLiteral("S2")));
    EXPECT_EQ(RowsOf(QStringLiteral("S2")), 10);
}

TEST_F(StudentCommandsTest, AddStudentWritesEmptiedRowsInOneTransaction)
{
    // A new student: one row in each of the four tables, keyed, numeric fields missing.
    m_prompts.newStudents = {QStringLiteral("N1")};
    m_doc.m_preferences.m_bAllYears = TRUE;
    m_doc.OnAddStudent();
    for (const QString &table : kStudentTableNames)
        EXPECT_EQ(CountOf(table, QStringLiteral("N1")), 1) << table.toStdString();
    // A missing number is stored as 2000000000, whereas the missing School ID below is stored as
    // -1.
    EXPECT_EQ(Count(QStringLiteral("AnnualOutcome"),
                    QStringLiteral("[Student ID] = 'N1' AND [Year] = 2003 AND [NRT Math] = 2000000000")),
              1);
    EXPECT_EQ(Count(QStringLiteral("AnnualBackground"), QStringLiteral("[Student ID] = 'N1' AND [School ID] = -1")), 1);
    EXPECT_EQ(m_prompts.edited, QStringList{QStringLiteral("N1")});
    EXPECT_TRUE(m_doc.m_bRefreshList);

    // An existing student in a year it has no data for: the three annual rows only.
    m_prompts.newStudents = {QStringLiteral("x")};
    // With all years off, the year comes from the preferences and the prompt must not let it be
    // changed.
    m_doc.m_preferences.m_bAllYears = FALSE;
    m_doc.m_preferences.m_nYear = 2005;
    m_doc.OnAddStudent();
    EXPECT_TRUE(m_prompts.yearLockedSeen);
    // The student's existing background row is reused; a second one would make this count 2.
    EXPECT_EQ(CountOf(QStringLiteral("StudentBackground"), QStringLiteral("x")), 1);
    EXPECT_EQ(Count(QStringLiteral("AnnualOptionalBackground"), QStringLiteral("[Student ID] = 'x' AND [Year] = 2005")),
              1);

    // A refused insert leaves no part of the student behind.
    Exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON [AnnualOutcome] BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(m_doc.AddStudentRecords(QStringLiteral("N2"), 2003, TRUE));
    EXPECT_EQ(RowsOf(QStringLiteral("N2")), 0);
}

TEST_F(StudentCommandsTest, AddStudentRefusesControlCharactersAndSaysWhenTheDatabaseRefusesTheRows)
{
    m_doc.m_preferences.m_bAllYears = TRUE;
    const QString withNul = QStringLiteral("N") + QChar(u'\0') + QStringLiteral("1");
    // The refused ID is asked again; the script then gives a plain one.
    const QString halfCharacter = QStringLiteral("N") + QChar(0xD800);
    // The answers are used in order: two IDs with control characters, one with half a surrogate
    // pair, then one that is accepted.
    m_prompts.newStudents = {withNul, QStringLiteral("Tab\there"), halfCharacter, QStringLiteral("N3")};
    m_doc.OnAddStudent();
    EXPECT_EQ(m_messages.count(QStringLiteral("The Student ID may not contain control characters.")), 2);
    EXPECT_EQ(m_messages.count(QStringLiteral("The Student ID holds a character that cannot be stored as typed.")), 1);
    EXPECT_EQ(RowsOf(withNul), 0);
    // The underscore matches exactly one character, so an ID stored with a replacement for the
    // half character would raise this count to 2.
    EXPECT_EQ(Count(QStringLiteral("StudentBackground"), QStringLiteral("[Student ID] LIKE 'N_'")), 1);
    EXPECT_EQ(CountOf(QStringLiteral("StudentBackground"), QStringLiteral("N3")), 1);

    m_messages.clear();
    Exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON [AnnualOutcome] BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    m_prompts.newStudents = {QStringLiteral("N4")};
    m_doc.OnAddStudent();
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("Unable to add student N4: the database could not be written.")});
    EXPECT_EQ(RowsOf(QStringLiteral("N4")), 0);

    // The message quotes only the start of a huge ID.
    m_messages.clear();
    // The trigger set for N4 is still in place, so this insert is refused too.
    m_prompts.newStudents = {QString(100000, QLatin1Char('L'))};
    m_doc.OnAddStudent();
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("Unable to add student %1...: the database could not be written.")
                                          .arg(QString(60, QLatin1Char('L')))});
}

TEST_F(StudentCommandsTest, DeleteAllStudentsCountsStudentYearsAfterTwoQuestions)
{
    m_prompts.yes = false;
    EXPECT_FALSE(m_doc.DeleteAllStudents());
    EXPECT_EQ(Count(QStringLiteral("StudentBackground")), 4);

    m_prompts.yes = true;
    // Forgets the question from the refused run, so that the size below counts this run only.
    m_prompts.asked.clear();
    m_doc.m_preferences.m_bAllYears = FALSE;
    m_doc.OnDeleteAllStudents();
    EXPECT_EQ(m_prompts.asked.size(), 2);
    for (const QString &table : kStudentTableNames)
        EXPECT_EQ(Count(table), 0) << table.toStdString();
    // The total counts student-years, not students or table rows: 2 + 1 + 1 + 3 = 7.
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("7 student records were deleted.")});
    // The command switches the view back to all years, which was turned off above.
    EXPECT_TRUE(m_doc.m_preferences.m_bAllYears);
}
