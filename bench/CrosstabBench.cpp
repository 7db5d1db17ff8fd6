// A "Crosstab" of 9 schools by 3 genders with row and column shares over 500 000
// student-year rows (100 000 students, 5 years), against the same counts taken by the C API
// as one COUNT query per number (each cell, its row total and its column total, as a count
// per number would) and as one GROUP BY query, in the same run. The data are made once.

#include "app/tables/SurrealCrosstab.h"

#include <QGuiApplication>

#include "BenchDocument.h"
#include "BenchHarness.h"
#include "BenchSql.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

namespace {

using BenchDictionary::kGender;
using BenchDictionary::kSchoolId;
constexpr int kSchools = 9;
constexpr int kGenders = 3;
constexpr int kYear = BenchStudents::kLastYear;

// The grid students, each in school (id mod 9) + 1 with gender (id mod 3) + 1, but one in
// forty without a gender.
void Fill(const QString &path)
{
    BenchStudents::Insert(path);
    BenchStudents::Write(path, [](sqlite3 *db) {
        BenchStudents::Exec(db, "UPDATE [AnnualBackground] SET [School ID] = CAST([Student ID] AS INTEGER) % 9 + 1");
        BenchStudents::Exec(db, "UPDATE [StudentBackground] SET [Gender] = CASE WHEN CAST([Student ID] AS INTEGER) % "
                                "40 = 0 THEN -1 ELSE CAST([Student ID] AS INTEGER) % 3 + 1 END");
        BenchStudents::Exec(db, "ANALYZE");
    });
}

// The document with school and gender as categories, and the crosstab of the one by the other.
class Project : public BenchDocument::Document
{
public:
    Project()
        : Document(Fill, [](Document &document) {
              BenchDictionary::MakeCategories(document.Dictionary(), kSchoolId, kSchools, true);
              BenchDictionary::MakeCategories(document.Dictionary(), kGender, kGenders, false);
              document.Doc().m_filters.CreateVariableFilters(&document.Dictionary());
          })
    {
        Adopt(m_crosstab);
        m_crosstab.SetName(QStringLiteral("Schools"));
        m_crosstab.SetRowVariable(kSchoolId);
        m_crosstab.SetColumnVariable(kGender);
        m_crosstab.SetCrosstabYear(kYear);
        m_crosstab.m_bPercentInRow = TRUE;
        m_crosstab.m_bPercentInColumn = TRUE;
    }

    CSurrealCrosstab &Crosstab() { return m_crosstab; }

private:
    CSurrealCrosstab m_crosstab;
};

Project &GetProject()
{
    static Project project;
    return project;
}

// The counts of the table, totals included: row r (school r + 1, then all), column c.
using Counts = std::vector<int>;
constexpr int R = kSchools + 1;
constexpr int C = kGenders + 1;

int CountOne(sqlite3 *db, const QByteArray &condition)
{
    return BenchSql::Scalar(db, "SELECT COUNT([Student ID]) FROM [StudentJoinQuery] WHERE " + condition +
                                    " AND [Year] = " + QByteArray::number(kYear));
}

QByteArray Side(const char *field, int value, int count)
{
    if (value <= count)
        return QByteArray("[") + field + "] = " + QByteArray::number(value);
    return QByteArray("[") + field + "] BETWEEN 1 AND " + QByteArray::number(count);
}

Counts QueryPerNumber()
{
    Counts counts(size_t(R * C), 0);
    sqlite3 *db = BenchStudents::OpenReadOnly(GetProject().DatabasePath());
    const QByteArray rowsTotal = Side("School ID", R, kSchools);
    const QByteArray columnsTotal = Side("Gender", C, kGenders);
    CountOne(db, rowsTotal + " AND " + columnsTotal);
    CountOne(db, "1 = 1");
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            const QByteArray row = Side("School ID", r + 1, kSchools);
            const QByteArray column = Side("Gender", c + 1, kGenders);
            counts[size_t(r * C + c)] = CountOne(db, row + " AND " + column);
            CountOne(db, row + " AND " + columnsTotal);
            CountOne(db, rowsTotal + " AND " + column);
        }
    sqlite3_close(db);
    return counts;
}

Counts GroupBy()
{
    Counts counts(size_t(R * C), 0);
    const QByteArray sql = "SELECT [School ID], [Gender], COUNT([Student ID]) FROM [StudentJoinQuery] WHERE [Year] = " +
                           QByteArray::number(kYear) + " GROUP BY 1, 2";
    BenchSql::Each(GetProject().DatabasePath(), sql, [&](sqlite3_stmt *stmt) {
        const int s = sqlite3_column_int(stmt, 0);
        const int g = sqlite3_column_int(stmt, 1);
        if (s < 1 || s > kSchools || g < 1 || g > kGenders)
            return;
        const int n = sqlite3_column_int(stmt, 2);
        for (const int r : {s - 1, R - 1})
            for (const int c : {g - 1, C - 1})
                counts[size_t(r * C + c)] += n;
    });
    return counts;
}

// The crosstab's counts must equal both alternatives' before any time counts.
bool Agrees(const CSurrealCrosstab &crosstab, const Counts &counts)
{
    if (crosstab.GetRowCount() != R || crosstab.GetColumnCount() != C || counts[size_t(R * C - 1)] == 0)
        return false;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
            if (crosstab.GetCell(r, c, 0) != QString::number(counts[size_t(r * C + c)]))
                return false;
    return true;
}

void BM_CrosstabCompute(benchmark::State &state)
{
    CSurrealCrosstab &crosstab = GetProject().Crosstab();
    const auto differs = [&](const Counts &counts) {
        return Agrees(crosstab, counts) ? nullptr : "the crosstab's counts differ from plain SQL";
    };
    BenchDocument::Compare(state, GetProject(), {"crosstab", {"per_number", "group_by"}}, crosstab, differs,
                           QueryPerNumber, GroupBy);
}
BENCHMARK(BM_CrosstabCompute)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

JOV_BENCHMARK_MAIN(QGuiApplication)
