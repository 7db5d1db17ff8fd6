/*
 * Gives database tests a private, writable copy of the template database and takes it away again
 * afterwards. SetUp copies and opens it, the helpers write and read through the one open m_db, and
 * TearDown closes it. A helper that meets a CException records a failure and returns, so the test
 * runs on with whatever was done until then.
 */
#pragma once

#include "app/base/JOVApp.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// A copy of the template student database in a scratch project folder, opened, with the
// application's error log pointing into that folder.
class StudentDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app.m_strCurrentProject = m_dir.path();
        const QString path = m_dir.filePath(QStringLiteral("Test.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_BIN_DIR "/JOV.mdb"), path)) << "template JOV.mdb is missing";
        // The copy takes over the template's permissions, and a write-protected template would
        // make the inserts fail.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        try {
            m_db.Open(path);
        } catch (const CException &e) {
            FAIL() << e.GetErrorMessage().toStdString();
        }
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp gave up before the database was open.
        if (m_db.IsOpen())
            m_db.Close();
    }

    // One column of [AnnualOptionalBackground], year by year, as stored.
    std::vector<int> StoredOptionalValues(const QString &field)
    {
        std::vector<int> values;
        CDaoRecordset rs(&m_db);
        try {
            // The field name goes into the statement as it is, so a name with spaces must come
            // with its brackets.
            rs.Open(dbOpenSnapshot,
                    QStringLiteral("SELECT %1 FROM [AnnualOptionalBackground] ORDER BY [Year]").arg(field));
            for (; !rs.IsEOF(); rs.MoveNext())
                values.push_back(rs.GetFieldValue(0).ToLong());
            rs.Close();
        } catch (const CException &e) {
            ADD_FAILURE() << e.GetErrorMessage().toStdString();
        }
        return values;
    }

    void Exec(const QString &sql)
    {
        try {
            m_db.Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    // A student, and a year of the student: one row of StudentJoinQuery each.
    void AddStudent(const QString &id)
    {
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID]) VALUES (%1)").arg(QuoteSqlText(id)));
    }
    void AddYear(const QString &id, int year)
    {
        Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES (%1, %2)")
                 .arg(QuoteSqlText(id))
                 .arg(year));
    }

    QString ErrorLog() const
    {
        QFile file(m_dir.filePath(QStringLiteral("errors.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Members are destroyed in reverse order, so the folder is removed only after the database
    // object is gone; keep m_dir first.
    QTemporaryDir m_dir;
    CJOVApp m_app;
    CDaoDatabase m_db;
};
