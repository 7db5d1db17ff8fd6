/*
 * Gives each database test a new file in a temporary folder, with tables for students, scores and
 * jobs, and a recordset class bound to the students table. googletest makes a new fixture object
 * per test and runs SetUp on it, so no rows carry over. CRecStudents passes its members through
 * DoFieldExchange, which pairs each with its column.
 */
#pragma once

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A scratch database with a students table and a scores table.
class DaoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("test.mdb"));
        m_db.Create(m_path);
        // The declared types matter beyond storage: the table definition test reads TEXT(20) back
        // as size 20 and SHORT as dbInteger. NOCASE makes 's1' and 'S1' the same key.
        m_db.Execute(QStringLiteral(
            "CREATE TABLE [Students] ([Student ID] TEXT(20) COLLATE NOCASE NOT NULL PRIMARY KEY, "
            "[Last Name] TEXT(255) COLLATE NOCASE, [Cohort] LONG, [Grade] SHORT, [Born] DATETIME, "
            "[Active] YESNO, [Score] DOUBLE);"
            "CREATE INDEX [Students_LastName] ON [Students] ([Last Name]);"
            "CREATE TABLE [Scores] ([Student ID] TEXT(20) COLLATE NOCASE NOT NULL, [Year] SHORT NOT NULL, "
            "[Math] LONG, PRIMARY KEY ([Student ID], [Year]));"
            "CREATE TABLE [Jobs] ([Job No] INTEGER PRIMARY KEY AUTOINCREMENT, [Status] LONG DEFAULT 0, "
            "[Name] TEXT(50) COLLATE NOCASE)"));
    }

    // Born, Active and Score are not given and so stay NULL, which the Jet syntax test counts on
    // for its IsNull case.
    void AddStudent(const QString &id, const QString &last, long cohort, short grade = 5)
    {
        m_db.Execute(QStringLiteral("INSERT INTO [Students] ([Student ID], [Last Name], [Cohort], [Grade]) "
                                    "VALUES ('%1', '%2', %3, %4)")
                         .arg(QString(id).replace("'", "''"), last)
                         .arg(cohort)
                         .arg(grade));
    }

    // Members are destroyed in reverse order, so the database goes before the folder that holds
    // its file.
    QTemporaryDir m_dir;
    QString m_path;
    CDaoDatabase m_db;
};

// A recordset with bound members, shaped like the program's own.
class CRecStudents : public CDaoRecordset
{
public:
    // Keep the count equal to the number of DFX_ calls in DoFieldExchange, seven here.
    explicit CRecStudents(CDaoDatabase *db) : CDaoRecordset(db) { m_nFields = 7; }
    QString GetDefaultSQL() override { return QStringLiteral("[Students]"); }
    void DoFieldExchange(CDaoFieldExchange *pFX) override
    {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Text(pFX, QStringLiteral("[Student ID]"), m_strStudentID);
        DFX_Text(pFX, QStringLiteral("[Last Name]"), m_strLastName);
        DFX_Long(pFX, QStringLiteral("[Cohort]"), m_lCohort);
        DFX_Short(pFX, QStringLiteral("[Grade]"), m_nGrade);
        DFX_DateTime(pFX, QStringLiteral("[Born]"), m_dtBorn);
        DFX_Bool(pFX, QStringLiteral("[Active]"), m_bActive);
        DFX_Double(pFX, QStringLiteral("[Score]"), m_dScore);
    }
    QString m_strStudentID;
    QString m_strLastName;
    long m_lCohort = 0;
    short m_nGrade = 0;
    COleDateTime m_dtBorn;
    BOOL m_bActive = FALSE;
    double m_dScore = 0.0;
};
