#pragma once

#include "platform/dao/DaoDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

// A fresh copy of the generated template "Reports.MDB", open for one test.
class ReportsDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Reports.MDB"));
        const QString templatePath = QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("Reports.MDB"));
        ASSERT_TRUE(QFile::copy(templatePath, m_path)) << templatePath.toStdString();
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        m_db.Open(m_path);
        // A scratch copy: no need to wait for the disk on every row.
        sqlite3_exec(m_db.Handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        if (!KeepShippedReports())
            RemoveReportDefinitions();
    }
    // The template ships the report definitions the programs need; most tests want to see only
    // the rows they write.
    virtual bool KeepShippedReports() const { return false; }
    void RemoveReportDefinitions()
    {
        for (const QString &table : m_db.GetTableDefNames()) {
            if (table == QLatin1String("Reports") || table == QLatin1String("Controls") ||
                table.startsWith(QLatin1String("_CTRL_")))
                m_db.Execute(QStringLiteral("DELETE FROM [%1]").arg(table));
        }
    }
    void TearDown() override
    {
        if (m_db.IsOpen())
            m_db.Close();
    }

    QTemporaryDir m_dir;
    QString m_path;
    CDaoDatabase m_db;
};
