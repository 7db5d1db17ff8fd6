// A "Table" of 10 groups (one school each) by 3 measures over 500 000 student-year rows
// (100 000 students, 5 years), against the same averages and counts taken by the C API as
// one query per cell and as one GROUP BY query, in the same run. The data are made once.

#include "app/groups/Operator.h"
#include "app/tables/Table.h"

#include <QGuiApplication>

#include "BenchDocument.h"
#include "BenchHarness.h"
#include "BenchSql.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kGroups = 10;
constexpr int kYear = BenchStudents::kLastYear;
constexpr int kColumns[] = {89, 90, 91};
const char *const kFields[] = {"NRT Math", "PBA Language Arts", "PBA Math"};
constexpr int kMeasures = 3;

// The grid students, each in school (id mod 10) + 1, with three scores a year of which
// about one in fifty is missing.
void Fill(const QString &path)
{
    BenchStudents::Insert(path);
    BenchStudents::Write(path, [](sqlite3 *db) {
        BenchStudents::Exec(db, "UPDATE [AnnualBackground] SET [School ID] = CAST([Student ID] AS INTEGER) % 10 + 1");
        BenchStudents::Exec(
            db, "INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math], [PBA Language Arts], [PBA Math]) "
                "SELECT [Student ID], [Year], "
                "CASE WHEN abs(random()) % 50 = 0 THEN 2000000000 ELSE abs(random()) % 101 END, "
                "abs(random()) % 101, abs(random()) % 101 FROM [AnnualBackground]");
        BenchStudents::Exec(db, "ANALYZE");
    });
}

// The document with the scores bounded 0-100 and the table of their means in the ten schools.
class Project : public BenchDocument::Document
{
public:
    Project()
        : Document(Fill, [](Document &document) {
              for (const int column : kColumns)
                  BenchDictionary::Bound(document.Dictionary(), column, 0, 100);
          })
    {
        Adopt(m_table);
        std::unique_ptr<COperator> pMean = COperator::CreateOperator(OT_MEAN);
        pMean->SetDocument(&Host());
        m_table.SetOperator(std::move(pMean));
        std::vector<CVariableItem> measures;
        for (const int column : kColumns)
            measures.push_back({column, kYear, 0});
        m_table.SetMeasures(&measures, FALSE);
        m_table.m_anRowGroups = BenchDocument::AddValueGroups(m_table.m_RowGroups, BenchDictionary::kSchoolId, kGroups,
                                                              QStringLiteral("School %1"), false);
        m_table.SetName(QStringLiteral("Schools"));
    }

    CTable &Table() { return m_table; }

private:
    CTable m_table;
};

Project &GetProject()
{
    static Project project;
    return project;
}

// Averages and counts, row by row: group g, measure m at g * 3 + m.
struct Cells
{
    std::vector<double> means = std::vector<double>(kGroups * kMeasures, 0.0);
    std::vector<int> counts = std::vector<int>(kGroups * kMeasures, 0);
};

Cells QueryPerCell()
{
    Cells cells;
    sqlite3 *db = BenchStudents::OpenReadOnly(GetProject().DatabasePath());
    for (int g = 0; g < kGroups; ++g)
        for (int m = 0; m < kMeasures; ++m) {
            const QByteArray field = QByteArray("[") + kFields[m] + "]";
            const QByteArray sql = "SELECT AVG(" + field + "), COUNT(" + field +
                                   ") FROM [StudentJoinQuery] WHERE [School ID] = " + QByteArray::number(g + 1) +
                                   " AND " + field + " BETWEEN 0 AND 100 AND [Year] = " + QByteArray::number(kYear);
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                cells.means[size_t(g * kMeasures + m)] = sqlite3_column_double(stmt, 0);
                cells.counts[size_t(g * kMeasures + m)] = sqlite3_column_int(stmt, 1);
            }
            sqlite3_finalize(stmt);
        }
    sqlite3_close(db);
    return cells;
}

Cells GroupBy()
{
    Cells cells;
    QByteArray items;
    for (const char *name : kFields) {
        const QByteArray field = QByteArray("[") + name + "]";
        const QByteArray valid = "CASE WHEN " + field + " BETWEEN 0 AND 100 THEN " + field + " END";
        items += ", AVG(" + valid + "), COUNT(" + valid + ")";
    }
    const QByteArray sql = "SELECT [School ID]" + items +
                           " FROM [StudentJoinQuery] WHERE [Year] = " + QByteArray::number(kYear) +
                           " GROUP BY [School ID]";
    BenchSql::Each(GetProject().DatabasePath(), sql, [&](sqlite3_stmt *stmt) {
        const int g = sqlite3_column_int(stmt, 0) - 1;
        if (g < 0 || g >= kGroups)
            return;
        for (int m = 0; m < kMeasures; ++m) {
            cells.means[size_t(g * kMeasures + m)] = sqlite3_column_double(stmt, 1 + 2 * m);
            cells.counts[size_t(g * kMeasures + m)] = sqlite3_column_int(stmt, 2 + 2 * m);
        }
    });
    return cells;
}

// The table's cells must equal both alternatives' before any time counts.
bool Agrees(CTable &table, const Cells &cells)
{
    for (int g = 0; g < kGroups; ++g)
        for (int m = 0; m < kMeasures; ++m) {
            const size_t i = size_t(g * kMeasures + m);
            if (cells.counts[i] == 0 || table.m_anCounts[i] != cells.counts[i] ||
                table.GetCellText(g + 1, m + 1) != QString::asprintf("%1.2f", double(float(cells.means[i]))))
                return false;
        }
    return true;
}

void BM_TableCompute(benchmark::State &state)
{
    CTable &table = GetProject().Table();
    const auto differs = [&](const Cells &cells) {
        return Agrees(table, cells) ? nullptr : "the table's cells differ from plain SQL";
    };
    BenchDocument::Compare(state, GetProject(), {"table", {"per_cell", "group_by"}}, table, differs, QueryPerCell,
                           GroupBy);
}
BENCHMARK(BM_TableCompute)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

JOV_BENCHMARK_MAIN(QGuiApplication)
