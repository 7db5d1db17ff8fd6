/*
 * Gives dictionary tests a configuration database next to the student database, and an owner
 * object that records what the dictionary asks of it. Each test works on its own copy of the
 * template, so ExecConfig may change it freely and Scalar can read the result back. FakeOwner
 * passes on a database pointer and keeps recodes and the modified flag for later checks.
 */
#pragma once

#include "StudentDatabaseFixture.h"

#include "app/database/DictionaryOwner.h"
#include "platform/dao/DaoRecordset.h"

#include <vector>

// A copy of the template "Config.MDB" beside the student database of StudentDatabaseTest.
class ConfigDatabaseTest : public StudentDatabaseTest
{
protected:
    void SetUp() override
    {
        StudentDatabaseTest::SetUp();
        const QString path = m_dir.filePath(QStringLiteral("Config.MDB"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_BIN_DIR "/Config.MDB"), path)) << "template Config.MDB is missing";
        // QFile::copy takes over the template's permissions, so a read-only template would give a
        // copy that cannot be changed.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        try {
            m_config.Open(path);
        } catch (const CException &e) {
            FAIL() << e.GetErrorMessage().toStdString();
        }
    }

    void TearDown() override
    {
        // SetUp may have stopped before the database was opened. Closing comes before the base
        // class cleans up, since the file lies in its folder.
        if (m_config.IsOpen())
            m_config.Close();
        StudentDatabaseTest::TearDown();
    }

    // The first value of a query on a database (the configuration database by default).
    int Scalar(const QString &sql, CDaoDatabase *pDatabase = nullptr)
    {
        CDaoRecordset rs(pDatabase ? pDatabase : &m_config);
        try {
            rs.Open(dbOpenSnapshot, sql);
            // The value -99999 means no row here and an error below, but only the error makes the
            // test fail.
            const int value = rs.IsEOF() ? -99999 : rs.GetFieldValue(0).ToLong();
            rs.Close();
            return value;
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
            return -99999;
        }
    }

    void ExecConfig(const QString &sql)
    {
        try {
            // With dbFailOnError a failing statement throws, and the handler turns that into a
            // test failure.
            m_config.Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    CDaoDatabase m_config;
};

// The document as the dictionary sees it: the student database, and a record of recodes.
class FakeOwner : public CDictionaryOwner
{
public:
    // The pointer is borrowed, so the database must outlive this object.
    explicit FakeOwner(CDaoDatabase *pDatabase) : m_pDatabase(pDatabase) {}
    CDaoDatabase *GetDatabase() const override { return m_pDatabase; }
    // Reports success without touching any data; the two flags are ignored.
    BOOL RecodeCategoryValue(int column, int oldValue, int newValue, BOOL, BOOL) override
    {
        m_recodes.push_back({column, oldValue, newValue});
        return TRUE;
    }
    void SetModifiedFlag(BOOL modified) override { m_bModified = modified; }

    struct Recode
    {
        int column, oldValue, newValue;
        // Lets a test compare the whole list of recodes with the expected one.
        bool operator==(const Recode &) const = default;
    };
    CDaoDatabase *m_pDatabase;
    std::vector<Recode> m_recodes;
    BOOL m_bModified = FALSE;
};
