/*
 * Builds the two fixtures that the group filter tests run on: one holds just a column dictionary
 * in memory, the other adds a scratch database with seven student-years. A test makes a filter
 * through m_list and can evaluate it in two ways. SelectedBySql runs the filter's WHERE text as a
 * query, while SelectedByRowCheck walks the open cursor and calls Matches on each row. Both read
 * m_dictionary and return sets of "id/year" strings, so their results can be compared directly.
 */
#pragma once

#include "app/base/JOVApp.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/groups/FilterList.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

// Columns the group tests work on, with the descriptions the fixture gives them.
inline constexpr int kLastName = 4; // Text, StudentBackground
inline constexpr int kGender = 5; // Category: 1 Male, 2 Female
inline constexpr int kYesNo = 30; // "Attendance" made a Yes/No column, AnnualBackground
inline constexpr int kScore = 88; // Number 0-100, AnnualOutcome
inline constexpr int kYear = 23;

// A dictionary with those columns. No database is needed to describe them.
class GroupsDictionaryTest : public ::testing::Test
{
protected:
    // Each description is fetched into a local object, changed there and stored back; a change
    // without the matching Set call would stay in the local object. Initialize has to come first,
    // since the Get calls need columns to find.
    void SetUp() override
    {
        m_dictionary.Initialize(QString(), nullptr, nullptr);
        CPerennialColumnDesc gender;
        ASSERT_TRUE(m_dictionary.GetPerennialColumnDesc(kGender, gender));
        CCategoryArray categories;
        // The database rows below also use the gender codes -1 and 0, which are not among the two
        // categories added by hand here.
        categories.AddMissingValues();
        categories.Add(1, QStringLiteral("M"), QStringLiteral("Male"));
        categories.Add(2, QStringLiteral("F"), QStringLiteral("Female"));
        gender.SetCategoryArray(categories);
        ASSERT_TRUE(m_dictionary.SetPerennialColumnDesc(kGender, gender));

        CAnnualColumnDesc yesNo;
        ASSERT_TRUE(m_dictionary.GetAnnualColumnDesc(kYesNo, yesNo));
        yesNo.SetType(CT_YESNO);
        ASSERT_TRUE(m_dictionary.SetAnnualColumnDesc(kYesNo, yesNo));

        CAnnualColumnDesc score;
        ASSERT_TRUE(m_dictionary.GetAnnualColumnDesc(kScore, score));
        score.SetType(CT_NUMBER);
        score.SetSubTypeID(0);
        // With the range 0 to 100, the 150 given to S4 in the database fixture is a present value
        // that is out of bounds.
        score.SetUpperBound(100);
        score.SetLowerBound(0);
        ASSERT_TRUE(m_dictionary.SetAnnualColumnDesc(kScore, score));
        // Asks the dictionary instead of the local description, so bounds that were not stored
        // fail here and not in some later filter test.
        ASSERT_EQ(m_dictionary.GetUpperBound(kScore), 100);
        ASSERT_EQ(m_dictionary.GetLowerBound(kScore), 0);
    }

    // The filter comes from m_list and the caller gets a plain pointer that it must not delete.
    // Both values and the text are set even when omitted, as 0 and an empty string.
    CSimpleFilter *Simple(int column, int op, int value, int second = 0, const QString &text = {})
    {
        CSimpleFilter *group = m_list.NewSimpleFilter();
        group->SetColumn(column);
        group->SetOperator(op);
        group->SetValues(value, second);
        group->SetText(text);
        return group;
    }

    QString Where(const CFilter *group) { return group->GetWhereClause(&m_dictionary); }

    CDatabaseDesc m_dictionary;
    CFilterList m_list;
};

// Six students with one year each (S1 a second year), in a copy of the template database.
//   id  last name  gender       score          yes/no
//   S1  O'Brien    1            50             1      (and 2004: score 90, yes/no 0)
//   S2  OBrien     2            75             0
//   S3  Smith      1            missing        1
//   S4  O'Neil     2            150 (too high) 0
//   S5  Jones      -1 missing   10             1
//   S6  Brown      0 NA         20             0
class GroupsDatabaseTest : public GroupsDictionaryTest
{
protected:
    void SetUp() override
    {
        GroupsDictionaryTest::SetUp();
        // A failed ASSERT leaves just the function it stands in, so the base SetUp and
        // OpenScratchDatabase return here normally even after a fatal failure. Without these
        // checks the inserts would run against a database that is not open.
        if (HasFatalFailure())
            return;
        OpenScratchDatabase(QStringLiteral("Test.mdb"));
        if (HasFatalFailure())
            return;
        const struct
        {
            const char *id;
            // Null marks a further year of a student who is already inserted. The loop then skips
            // StudentBackground and adds the two annual rows, so the gender in that entry is not
            // used.
            const char *name;
            int gender;
            int score;
            int yesNo;
            int year;
        } rows[] = {
            {"S1", "O'Brien", 1, 50, 1, 2003},       {"S2", "OBrien", 2, 75, 0, 2003},
            {"S3", "Smith", 1, 2000000000, 1, 2003}, {"S4", "O'Neil", 2, 150, 0, 2003},
            {"S5", "Jones", -1, 10, 1, 2003},        {"S6", "Brown", 0, 20, 0, 2003},
            {"S1", nullptr, 0, 90, 0, 2004},
        };
        for (const auto &r : rows) {
            // Quoting matters for the test data itself: the apostrophes in O'Brien and O'Neil
            // would otherwise end the SQL string early.
            const QString id = QuoteSqlText(QString::fromLatin1(r.id));
            if (r.name)
                Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Last Name], [Gender]) "
                                    "VALUES (%1, %2, %3)")
                         .arg(id, QuoteSqlText(QString::fromLatin1(r.name)))
                         .arg(r.gender));
            Exec(QStringLiteral(
                     "INSERT INTO [AnnualBackground] ([Student ID], [Year], [Attendance]) VALUES (%1, %2, %3)")
                     .arg(id)
                     .arg(r.year)
                     .arg(r.yesNo));
            // Uses the same id and year as the AnnualBackground row, so that the two rows describe
            // one student-year.
            Exec(QStringLiteral(
                     "INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Language Arts]) VALUES (%1, %2, %3)")
                     .arg(id)
                     .arg(r.year)
                     .arg(r.score));
        }
        // The recordset is attached first because Open is given just the database. Opening after
        // the last insert lets the cursor start over the complete data.
        m_cursor.SetRecordset(&m_rs);
        ASSERT_TRUE(m_cursor.Open(&m_db));
    }

    // A copy of the template student database in the test's folder, opened as m_db.
    void OpenScratchDatabase(const QString &name)
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app.m_strCurrentProject = m_dir.path();
        const QString path = m_dir.filePath(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_BIN_DIR "/JOV.mdb"), path)) << "template JOV.mdb is missing";
        // QFile::copy carries over the permissions of its source, so a read-only template would
        // give a copy that the inserts could not change.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        try {
            m_db.Open(path);
        } catch (const CException &e) {
            FAIL() << e.GetErrorMessage().toStdString();
        }
    }

    // Google Test calls this even when SetUp failed fatally, so the database may never have been
    // opened. The cursor is closed before the database it reads from.
    void TearDown() override
    {
        m_cursor.Close();
        if (m_db.IsOpen())
            m_db.Close();
    }

    void Exec(const QString &sql)
    {
        try {
            m_db.Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            // Not a fatal failure: the statement is reported and the caller goes on with the next
            // one.
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    using Rows = std::set<QString>; // "id/year"

    // The student-years the group's SQL text selects from the joined data.
    Rows SelectedBySql(const CFilter *group)
    {
        Rows rows;
        // An empty condition leaves out the WHERE altogether, so such a group selects every row of
        // the query.
        const QString where = Where(group);
        QString sql = QStringLiteral("SELECT [Student ID], [Year] FROM [StudentJoinQuery]");
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        try {
            CDaoRecordset rs(&m_db);
            rs.Open(dbOpenSnapshot, sql);
            for (; !rs.IsEOF(); rs.MoveNext())
                rows.insert(rs.GetFieldValue(0).ToString() + QLatin1Char('/') + rs.GetFieldValue(1).ToString());
            rs.Close();
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
        // After an exception this holds the rows read up to then, but the test has already been
        // marked as failed.
        return rows;
    }

    // The student-years the group's row check accepts, walking the cursor.
    Rows SelectedByRowCheck(const CFilter *group)
    {
        Rows rows;
        if (!m_cursor.MoveFirst())
            return rows;
        // m_cursor does the moving and m_rs, attached to it in SetUp, shows the current record.
        // The key, such as S1/2004, must be spelled exactly as in SelectedBySql or the two sets
        // would never match.
        for (; !m_rs.IsEOF(); m_cursor.MoveNext())
            if (group->Matches(&m_dictionary, &m_cursor))
                rows.insert(m_rs.m_strStudentID + QLatin1Char('/') + QString::number(m_rs.m_nYear));
        return rows;
    }

    // Members are destroyed in reverse order, so the folder declared first is removed after the
    // database and cursor objects are gone.
    QTemporaryDir m_dir;
    CJOVApp m_app;
    CDaoDatabase m_db;
    CRecJoinStudent m_rs{&m_db};
    CJoinImage m_cursor;
};
