#pragma once

#include "TableFixture.h"

#include "app/database/ColumnSchema.h"

#include <utility>

// The table project with "School ID" made a Category column of four schools and the
// document's variable groups made for every column; students of 2003 in every pair of a
// gender (with the missing -1 and not-applicable 0 codes) and a school, some in 2002 too,
// and a few with a school code outside the categories. The expected numbers come from the
// plain sqlite3 library and, where it is installed, from pspp.
class CategoryTableTest : public TableReportTest
{
public:
    static constexpr int kGenderValues[] = {1, 2, 3, -1, 0};
    static constexpr int kSchoolValues[] = {1, 2, 3, 4, -1, 0};

protected:
    void SetUp() override
    {
        TableReportTest::SetUp();
        CAnnualColumnDesc school;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kSchool, school));
        CCategoryArray schools;
        schools.AddMissingValues();
        schools.Add(1, QStringLiteral("1"), QStringLiteral("North"));
        schools.Add(2, QStringLiteral("2"), QStringLiteral("South"));
        schools.Add(3, QStringLiteral("3"), QStringLiteral("East"));
        schools.Add(4, QStringLiteral("4"), QStringLiteral("West"));
        school.SetType(CT_CATEGORY);
        school.SetCategoryArray(schools);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kSchool, school));
    }

    // The students, the cursor and the variable groups.
    void Populate()
    {
        int n = 0;
        for (const int kind : kGenderValues)
            for (const int school : kSchoolValues)
                for (int i = 0, k = n++; i < 1 + (k * k + kind * 5 + 7) % 6; ++i)
                    AddStudent(school, kind, (n * 13 + i * 29) % 101);
        for (int i = 0; i < 6; ++i)
            AddStudent(1 + i % 4, 1 + i % 3, 50, kMissing, kYear - 1);
        AddStudent(9, 1, 40);
        AddStudent(7, 2, 60);
        OpenCursor();
        m_doc.m_filters.CreateVariableFilters(&m_doc.m_dictionary);
    }

    // A categorical perennial column of that many categories 1, 2, ... named "Cat 1", ...
    void MakeCategoryColumn(int column, int categories)
    {
        CPerennialColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(column, desc));
        CCategoryArray values;
        values.AddMissingValues();
        for (int i = 1; i <= categories; ++i)
            values.Add(i, QString::number(i), QStringLiteral("Cat %1").arg(i));
        desc.SetType(CT_CATEGORY);
        desc.SetCategoryArray(values);
        ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(column, desc));
        m_doc.m_filters.CreateVariableFiltersForColumn(&m_doc.m_dictionary, column);
    }

    // Each (first, second) of a two-column GROUP BY with its count.
    std::map<std::pair<int, int>, int> SqlCounts(const QString &sql) const
    {
        std::map<std::pair<int, int>, int> counts;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(m_strPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK)
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    counts[{sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1)}] = sqlite3_column_int(stmt, 2);
            else
                ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(db);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return counts;
    }

    // pspp's CSV output of the syntax over the rows (the file named %ROWS% there); empty when
    // pspp is not installed.
    QStringList Pspp(const QStringList &rows, const QString &syntax) const
    {
        const QString pspp = PsppProgram();
        if (pspp.isEmpty()) {
            EXPECT_FALSE(PsppRequired()) << "pspp is not installed, and JOV_REQUIRE_PSPP asks for the comparison";
            return {};
        }
        const QString data = m_dir.filePath(QStringLiteral("rows.csv"));
        const QString out = m_dir.filePath(QStringLiteral("out.csv"));
        const QString script = m_dir.filePath(QStringLiteral("run.sps"));
        QFile dataFile(data);
        EXPECT_TRUE(dataFile.open(QIODevice::WriteOnly));
        dataFile.write((rows.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        dataFile.close();
        QFile scriptFile(script);
        EXPECT_TRUE(scriptFile.open(QIODevice::WriteOnly));
        scriptFile.write(QString(syntax).replace(QStringLiteral("%ROWS%"), data).toUtf8());
        scriptFile.close();
        QFile::remove(out);
        QProcess process;
        process.start(pspp, {QStringLiteral("-O"), QStringLiteral("format=csv"), QStringLiteral("-o"), out, script});
        EXPECT_TRUE(process.waitForFinished(60000));
        QFile outFile(out);
        if (!outFile.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "pspp wrote no result: " << process.readAll().toStdString();
            return {};
        }
        return QString::fromUtf8(outFile.readAll()).split(QLatin1Char('\n'));
    }

    // A pspp number: "40.0%" and ".0%" read as 40 and 0.
    static double PsppNumber(QString text)
    {
        text.remove(QLatin1Char('%'));
        return text.toDouble();
    }
};
