// A "Crosstab" of 9 schools by 3 genders with row and column shares over 500 000
// student-year rows (100 000 students, 5 years), against the same counts taken by the C API
// as one COUNT query per number (each cell, its row total and its column total, as a count
// per number would) and as one GROUP BY query, in the same run. The data are made once.

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/CategoryValue.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/DocumentOperatorHost.h"
#include "app/document/JOVDoc.h"
#include "app/groups/FilterList.h"
#include "app/tables/SurrealCrosstab.h"
#include "platform/dao/DaoDatabase.h"

#include <QGuiApplication>

#include "BenchDictionary.h"
#include "BenchHarness.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr int kSchools = 9;
constexpr int kGenders = 3;
constexpr int kYear = 2001 + BenchStudents::kYears - 1;
constexpr int kGender = 5;
constexpr int kSchoolId = 24;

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

const BenchStudents::Database &Dataset()
{
    static const BenchStudents::Database dataset(Fill);
    return dataset;
}

class Project
{
public:
    Project() : m_host(&m_doc)
    {
        m_app.m_strCurrentProject = Dataset().Folder();
        m_doc.m_pDatabase = std::make_unique<CDaoDatabase>();
        m_doc.m_pDatabase->Open(Dataset().Path());
        m_doc.m_dictionary.Initialize(QString(), nullptr, nullptr);
        BenchDictionary::MakeCategories(m_doc.m_dictionary, kSchoolId, kSchools, true);
        BenchDictionary::MakeCategories(m_doc.m_dictionary, kGender, kGenders, false);
        m_doc.m_filters.CreateVariableFilters(&m_doc.m_dictionary);
        if (!m_host.GetJoinImage()->Open(m_doc.GetDatabase()))
            throw std::runtime_error("cannot open the cursor");
        m_previousSink = SetUserMessageSink([this](const QString &) { ++m_nMessages; });
        m_crosstab.SetHost(&m_host);
        if (!m_crosstab.Attach(&m_doc))
            throw std::runtime_error("cannot attach the crosstab");
        m_crosstab.SetName(QStringLiteral("Schools"));
        m_crosstab.SetRowVariable(kSchoolId);
        m_crosstab.SetColumnVariable(kGender);
        m_crosstab.SetCrosstabYear(kYear);
        m_crosstab.m_bPercentInRow = TRUE;
        m_crosstab.m_bPercentInColumn = TRUE;
    }
    ~Project()
    {
        SetUserMessageSink(m_previousSink);
        m_host.GetJoinImage()->Close();
        m_doc.CloseDatabases();
    }

    CSurrealCrosstab &Crosstab() { return m_crosstab; }
    int TakeMessages() { return std::exchange(m_nMessages, 0); }

private:
    CJOVApp m_app;
    CJOVDoc m_doc;
    CDocumentOperatorHost m_host;
    UserMessageSink m_previousSink;
    int m_nMessages = 0;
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
    const QByteArray sql = "SELECT COUNT([Student ID]) FROM [StudentJoinQuery] WHERE " + condition +
                           " AND [Year] = " + QByteArray::number(kYear);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    const int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return n;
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
    sqlite3 *db = BenchStudents::OpenReadOnly(Dataset().Path());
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
    sqlite3 *db = BenchStudents::OpenReadOnly(Dataset().Path());
    const QByteArray sql = "SELECT [School ID], [Gender], COUNT([Student ID]) FROM [StudentJoinQuery] WHERE [Year] = " +
                           QByteArray::number(kYear) + " GROUP BY 1, 2";
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int s = sqlite3_column_int(stmt, 0);
        const int g = sqlite3_column_int(stmt, 1);
        if (s < 1 || s > kSchools || g < 1 || g > kGenders)
            continue;
        const int n = sqlite3_column_int(stmt, 2);
        for (const int r : {s - 1, R - 1})
            for (const int c : {g - 1, C - 1})
                counts[size_t(r * C + c)] += n;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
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
    Project &project = GetProject();
    CSurrealCrosstab &crosstab = project.Crosstab();
    BenchHarness::Comparison timing("crosstab", {"per_number", "group_by"});
    Counts a, b;
    for (auto _ : state) {
        if (!timing.System([&] { return crosstab.Compute(); }))
            state.SkipWithError("the computation failed");
        a = timing.Alternative(0, QueryPerNumber);
        b = timing.Alternative(1, GroupBy);
    }
    if (project.TakeMessages() != 0 || !Agrees(crosstab, a) || !Agrees(crosstab, b))
        state.SkipWithError("the crosstab's counts differ from plain SQL");
    timing.Report(state);
}
BENCHMARK(BM_CrosstabCompute)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

JOV_BENCHMARK_MAIN(QGuiApplication)
