/*
 * Sets up the surroundings an operator needs to compute: a document over a scratch database, a
 * dictionary with known bounds, and a host that supplies the cursor over the joined data. Tests
 * call AddRow to collect student-years, then OpenCursor to write them and open the cursor; rows
 * added later are not in the database until WriteRows runs again. Groups made from a plain row
 * test pick the cells. Messages meant for the user are caught in m_messages, so that tests can
 * check them.
 */
#pragma once

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/RowFilter.h"
#include "app/document/DocumentOperatorHost.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Operator.h"
#include "app/groups/OperatorHost.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

// A group given by its row test on the joined record.
class TestRowGroup : public CRowFilter
{
public:
    explicit TestRowGroup(std::function<bool(const CRecJoinStudent &)> accepts) : m_accepts(std::move(accepts)) {}
    // Leaves the condition empty, so this group selects through Matches alone and puts no limit on
    // a query built from its text.
    void GetWhereClause(QString &where, CDatabaseDesc *) const override { where.clear(); }
    BOOL Matches(CDatabaseDesc *, CJoinImage *pCursor) const override
    {
        // Tests the record the cursor currently stands on, so the cursor must have a recordset.
        return m_accepts(*pCursor->GetRecordset()) ? TRUE : FALSE;
    }

private:
    std::function<bool(const CRecJoinStudent &)> m_accepts;
};

// The students of one school.
inline TestRowGroup SchoolRows(int school)
{
    // The number is captured by value, because the group outlives this call.
    return TestRowGroup([school](const CRecJoinStudent &rs) { return rs.m_lSchoolID == school; });
}

// A scratch copy of the template student database behind a document, its dictionary with
// bounds on the columns the tests use, and a host whose cursor is open over the joined data.
class OperatorTest : public ::testing::Test
{
public:
    static constexpr int kScore = 89; // "NRT Math", Number, bounds 0-100
    static constexpr int kDecimal = 114; // "Optional Decimal Score 1", Decimal, -1000.00 to 1000.00
    static constexpr int kGender = 5; // Category
    static constexpr int kMissing = 2000000000;

protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app.m_strCurrentProject = m_dir.path();
        const QString path = m_dir.filePath(QStringLiteral("Test.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_BIN_DIR "/JOV.mdb"), path)) << "template JOV.mdb is missing";
        // The copy inherits the template's permissions, and the inserts need it to be writable.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        m_doc.m_pDatabase = std::make_unique<CDaoDatabase>();
        try {
            m_doc.m_pDatabase->Open(path);
        } catch (const CException &e) {
            FAIL() << e.GetErrorMessage().toStdString();
        }
        m_doc.m_dictionary.Initialize(QString(), nullptr, nullptr);
        SetBounds(kScore, 0, 100);
        // Decimal values are held as whole hundredths, so 100000 stands for 1000.00.
        SetBounds(kDecimal, -100000, 100000);
        // The sink refers to this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        m_previousSink = SetUserMessageSink([this](const QString &text) { m_messages << text; });
    }

    void TearDown() override
    {
        // The cursor is closed first, while the database it reads from is still open.
        m_host.GetJoinImage()->Close();
        SetUserMessageSink(m_previousSink);
        m_doc.CloseDatabases();
    }

    // Works on a local description that must be stored back to take effect.
    void SetBounds(int column, int lower, int upper)
    {
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(column, desc));
        desc.SetLowerBound(lower);
        desc.SetUpperBound(upper);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(column, desc));
    }

    void Exec(const QString &sql)
    {
        try {
            m_doc.GetDatabase()->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    // One student-year of a new student; rows are written when the cursor opens.
    void AddRow(int school, int year, int score, int decimal = kMissing, int gender = -1)
    {
        // The number keeps counting across WriteRows, so ids stay unique within a test. The first
        // row is S1, and tests rely on this order to name students.
        const QString id = QuoteSqlText(QStringLiteral("S%1").arg(++m_nStudents));
        m_students << QStringLiteral("(%1, %2)").arg(id).arg(gender);
        // Year comes before school here, the reverse of the parameters, to match the column list
        // in WriteRows.
        m_years << QStringLiteral("(%1, %2, %3)").arg(id).arg(year).arg(school);
        m_outcomes << QStringLiteral("(%1, %2, %3, %4)").arg(id).arg(year).arg(score).arg(decimal);
    }

    // Writes one INSERT per table for all collected rows instead of one per row. With no rows it
    // returns at once, since a VALUES list without entries is not valid SQL.
    void WriteRows()
    {
        if (m_students.isEmpty())
            return;
        const QString comma = QStringLiteral(", ");
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES ") +
             m_students.join(comma));
        Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES ") +
             m_years.join(comma));
        Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math], "
                            "[Optional Decimal Score 1]) VALUES ") +
             m_outcomes.join(comma));
        // Emptied so that a second call does not insert the same students again.
        m_students.clear();
        m_years.clear();
        m_outcomes.clear();
    }

    // Writes the rows added so far and opens the cursor over them.
    void OpenCursor()
    {
        // The rows must be in the tables before the cursor opens, or it would start without them.
        WriteRows();
        ASSERT_TRUE(m_host.GetJoinImage()->Open(m_doc.GetDatabase()));
    }

    QTemporaryDir m_dir;
    CJOVApp m_app;
    CJOVDoc m_doc;
    // Declared after m_doc because it is built with a pointer to it.
    CDocumentOperatorHost m_host{&m_doc};
    QStringList m_messages;
    UserMessageSink m_previousSink;
    int m_nStudents = 0;
    QStringList m_students, m_years, m_outcomes;
};
