/*
 * Checks the recordset classes against a copy of the template student database: what they report
 * before opening, what they bind once open, and whether rows written table by table come back
 * through StudentJoinQuery. The fixture hands over m_db already open, and the recordsets work on
 * it by pointer. Writing goes through CDatabaseDesc by column number, while reading uses both the
 * join's named members and the column numbers, so that one path checks the other.
 */
#include "StudentDatabaseFixture.h"

#include "app/database/DBDesc.h"
#include "app/database/RecAnnualBackground.h"
#include "app/database/RecAnnualOptionalBackground.h"
#include "app/database/RecAnnualOutcome.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/RecStudentBackground.h"
#include "app/database/RecTeachers.h"

#include <memory>

namespace {

struct RecordsetKind
{
    const char *sql;
    int fields;
    int openType;
    std::unique_ptr<CDaoRecordset> (*make)(CDaoDatabase *);
};

// Gives the constructors of the different classes one common function pointer type, so that a
// plain table can hold them.
template <typename T> std::unique_ptr<CDaoRecordset> Make(CDaoDatabase *db)
{
    return std::make_unique<T>(db);
}

const RecordsetKind kKinds[] = {
    {"[StudentBackground]", 23, dbOpenDynaset, &Make<CRecStudentBackground>},
    {"[AnnualBackground]", 16, dbOpenDynaset, &Make<CRecAnnualBackground>},
    {"[AnnualOptionalBackground]", 59, dbOpenDynaset, &Make<CRecAnnualOptionalBackground>},
    {"[AnnualOutcome]", 58, dbOpenDynaset, &Make<CRecAnnualOutcome>},
    {"[Teachers]", 16, dbOpenDynaset, &Make<CRecTeachers>},
    {"[StudentJoinQuery]", 144, dbOpenSnapshot, &Make<CRecJoinStudent>},
};

} // namespace

TEST_F(StudentDatabaseTest, EveryRecordsetBindsItsSource)
{
    for (const RecordsetKind &kind : kKinds) {
        SCOPED_TRACE(kind.sql);
        std::unique_ptr<CDaoRecordset> rs = kind.make(&m_db);
        EXPECT_EQ(rs->GetDefaultSQL(), QString::fromLatin1(kind.sql));
        EXPECT_EQ(rs->m_nFields, kind.fields);
        EXPECT_EQ(rs->m_nDefaultType, kind.openType);
        try {
            rs->Open();
            EXPECT_EQ(rs->GetType(), kind.openType);
            EXPECT_EQ(rs->GetFieldCount(), kind.fields);
            // The template is expected to hold no rows, so an opened source stands at its end at
            // once.
            EXPECT_TRUE(rs->IsEOF());
            rs->Close();
        } catch (const CException &e) {
            ADD_FAILURE() << e.GetErrorMessage().toStdString();
        }
    }
}

TEST(Recordsets, FreshMembersAreEmptyAndTheDefaultDatabaseFollowsTheSettings)
{
    CRecStudentBackground student(nullptr);
    EXPECT_TRUE(student.m_strStudentID.isEmpty());
    EXPECT_EQ(student.m_lCohort, 0);
    EXPECT_EQ(student.m_dtDateOfBirth.m_dt, 0.0);
    CRecAnnualBackground annual(nullptr);
    EXPECT_EQ(annual.m_nYear, 0);

    // Has to run before app is constructed below. The same student object then answers with a
    // path, so the name is worked out at the call and not stored at construction.
    EXPECT_TRUE(student.GetDefaultDBName().isEmpty()); // no application object yet
    CJOVApp app;
    app.m_strBaseDirectory = QStringLiteral("/srv/jov");
    app.m_strShortProject = QStringLiteral("North");
    EXPECT_EQ(student.GetDefaultDBName(), QStringLiteral("/srv/jov/North/North.mdb"));
    EXPECT_EQ(CRecJoinStudent(nullptr).GetDefaultDBName(), QStringLiteral("/srv/jov/North/North.mdb"));
}

// A new student-year written the way Add Student does it: keys through columns 0 and 23 into
// all four tables at once, every numeric column through its column number.
TEST_F(StudentDatabaseTest, KeysAndValuesWrittenByColumnReachTheJoin)
{
    CRecStudentBackground sb(&m_db);
    CRecAnnualBackground ab(&m_db);
    CRecAnnualOutcome ao(&m_db);
    CRecAnnualOptionalBackground aob(&m_db);
    CDaoRecordset *all[] = {&sb, &ab, &ao, &aob};
    try {
        // A key is written to four recordsets in one call, so the new row must be pending in all
        // of them before the first SetFieldValue.
        for (CDaoRecordset *rs : all) {
            rs->Open();
            rs->AddNew();
        }
        // A number put into the text key reads back as its digits. The string call further down
        // replaces 42 with a key that holds an apostrophe.
        ASSERT_TRUE(CDatabaseDesc::SetFieldValue(0, 42, &sb, &ab, &ao, &aob));
        for (CDaoRecordset *rs : all)
            EXPECT_EQ(rs->GetFieldValue(QStringLiteral("Student ID")).ToString(), QStringLiteral("42"));
        ASSERT_TRUE(CDatabaseDesc::SetFieldString(0, QStringLiteral("O'Neil 7"), &sb, &ab, &ao, &aob));
        ASSERT_TRUE(CDatabaseDesc::SetFieldValue(23, 32767, &sb, &ab, &ao, &aob));
        // The keys are left out so that they keep the values set above. 1000 plus the column
        // number differs from column to column, so a value that lands in the wrong field shows up:
        // column 28 must read back as 1028.
        for (int column = 1; column < kFirstTeacherColumn; ++column) {
            if (column != kColumnYear && (BuiltInColumnTable[column].type & CT_NUMBER)) {
                ASSERT_TRUE(CDatabaseDesc::SetFieldValue(column, 1000 + column, &sb, &ab, &ao, &aob)) << column;
            }
        }
        for (CDaoRecordset *rs : all)
            rs->Update();

        CRecJoinStudent join(&m_db);
        join.Open();
        ASSERT_FALSE(join.IsEOF());
        EXPECT_EQ(join.m_strStudentID, QStringLiteral("O'Neil 7"));
        EXPECT_EQ(join.m_nYear, 32767);
        // Members whose binding order differs from the column order.
        EXPECT_EQ(join.m_lAFDCRecipient, 1028);
        EXPECT_EQ(join.m_lOptionalBackground10, 1040);
        EXPECT_EQ(join.m_lOptionalBackground2, 1032);
        EXPECT_EQ(join.m_lOptionalOutcome20, 1111);
        EXPECT_EQ(join.m_lOptionalPerennialBackground3, 1018);
        EXPECT_EQ(join.m_lYearsAtCurrentSchool, 1025);
        for (int column = 1; column < kFirstTeacherColumn; ++column) {
            // Reset for each column, so a read that stores nothing cannot pass with the value of
            // the column before.
            int value = 0;
            if (column != kColumnYear && (BuiltInColumnTable[column].type & CT_NUMBER)) {
                EXPECT_TRUE(CDatabaseDesc::GetRecordsetValue(column, &value, &join)) << column;
                EXPECT_EQ(value, 1000 + column) << column;
            }
        }
    } catch (const CException &e) {
        FAIL() << e.GetErrorMessage().toStdString();
    }
}

TEST_F(StudentDatabaseTest, StudentFindsMatchTheWholeID)
{
    AddStudent(QStringLiteral("O'Brien"));
    AddYear(QStringLiteral("O'Brien"), 2001);
    AddStudent(QStringLiteral("Smith"));
    AddYear(QStringLiteral("Smith"), 2000);
    AddStudent(QStringLiteral("NoYears")); // no row in the join at all

    CRecJoinStudent rs(&m_db);
    // O' is only the start of a stored ID and must not match. Spliced in without doubled quotes,
    // x' OR ''=' would turn the condition into 'x' OR ''='' and match any row. NoYears is stored
    // but has no year, so the join does not show it and both answers are FALSE.
    const struct
    {
        const char *id;
        int year;
        BOOL exists;
        BOOL yearExists;
    } cases[] = {
        {"O'Brien", 2001, TRUE, TRUE}, {"O'Brien", 2000, TRUE, FALSE},     {"O'", 2001, FALSE, FALSE},
        {"Smith", 2000, TRUE, TRUE},   {"x' OR ''='", 2000, FALSE, FALSE}, {"NoYears", 2000, FALSE, FALSE},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rs.StudentExists(QString::fromLatin1(c.id)), c.exists) << c.id;
        EXPECT_EQ(rs.StudentYearExists(QString::fromLatin1(c.id), c.year), c.yearExists) << c.id;
    }
    EXPECT_FALSE(rs.IsOpen()); // the receiving recordset is left alone

    CRecJoinStudent noDatabase(nullptr);
    EXPECT_FALSE(noDatabase.StudentExists(QStringLiteral("Smith")));
}
