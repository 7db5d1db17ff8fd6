/*
 * Tests moving through a list of student and year pairs: SetCurrent picks a pair, RequeryStudent
 * then opens the recordsets on just that pair's rows, and Caption describes it.
 */
#include "app/document/CommandsFixture.h"

#include "app/dataentry/StudentRecordSources.h"

namespace {

class StudentRecordSourcesTest : public CommandsTest
{};

TEST_F(StudentRecordSourcesTest, QuotedStudentIDsReachOnlyTheirOwnRows)
{
    AddStudent("O'Neil", "Quote", {2003});
    AddStudent("x' OR ''='", "Crafted", {2003});
    AddStudent("17", "Plain", {2003, 2004});
    // The IDs and years run in parallel, so 17 appears twice, once for each of its years.
    CStudentRecordSources sources(m_doc.GetDatabase(), {"O'Neil", "x' OR ''='", "17", "17"}, {2003, 2003, 2003, 2004},
                                  0);
    const struct
    {
        int index;
        const char *lastName;
        int year;
    } cases[] = {{0, "Quote", 2003}, {1, "Crafted", 2003}, {2, "Plain", 2003}, {3, "Plain", 2004}};
    for (const auto &c : cases) {
        ASSERT_TRUE(sources.SetCurrent(c.index));
        ASSERT_TRUE(sources.RequeryStudent()) << c.index;
        // A DAO recordset counts only the records visited so far, so the count is complete only
        // after MoveLast.
        sources.m_studentBackground.MoveLast();
        EXPECT_EQ(sources.m_studentBackground.GetRecordCount(), 1);
        EXPECT_EQ(sources.m_studentBackground.m_strLastName, QString::fromLatin1(c.lastName));
        sources.m_annualBackground.MoveLast();
        EXPECT_EQ(sources.m_annualBackground.GetRecordCount(), 1);
        EXPECT_EQ(sources.m_annualBackground.m_nYear, c.year);
        EXPECT_EQ(sources.Caption(), QStringLiteral("Ann %1 (%2) - %3")
                                         .arg(QString::fromLatin1(c.lastName), sources.GetCurrentID())
                                         .arg(c.year));
    }
    EXPECT_FALSE(sources.SetCurrent(4));
    // A refused index leaves the current pair as it was.
    EXPECT_EQ(sources.GetCurrent(), 3);
}

TEST_F(StudentRecordSourcesTest, APairWithoutItsRowsOpensNothing)
{
    AddStudent("17", "Plain", {2003});
    CStudentRecordSources sources(m_doc.GetDatabase(), {"17"}, {2004}, 0);
    // Student 17 exists but has no 2004, and then not even the student's own recordset stays open.
    EXPECT_FALSE(sources.RequeryStudent());
    EXPECT_FALSE(sources.m_studentBackground.IsOpen());
    EXPECT_FALSE(sources.m_annualOutcome.IsOpen());
}

} // namespace
