// A "Table" of 10 groups (one school each) by 3 measures over 500 000 student-year rows
// (100 000 students, 5 years), against the same averages and counts taken by the C API as
// one query per cell and as one GROUP BY query, in the same run. The data are made once.

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/DBDesc.h"
#include "app/document/DocumentOperatorHost.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/Operator.h"
#include "app/tables/Table.h"
#include "platform/dao/DaoDatabase.h"

#include <QGuiApplication>

#include "BenchHarness.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr int kGroups = 10;
constexpr int kYear = 2001 + BenchStudents::kYears - 1;
constexpr int kSchoolId = 24;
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
        BenchStudents::Exec(db,
                            "INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math], [PBA Language Arts], [PBA Math]) "
                            "SELECT [Student ID], [Year], "
                            "CASE WHEN abs(random()) % 50 = 0 THEN 2000000000 ELSE abs(random()) % 101 END, "
                            "abs(random()) % 101, abs(random()) % 101 FROM [AnnualBackground]");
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
        for (const int column : kColumns) {
            CAnnualColumnDesc desc;
            m_doc.m_dictionary.GetAnnualColumnDesc(column, desc);
            desc.SetLowerBound(0);
            desc.SetUpperBound(100);
            m_doc.m_dictionary.SetAnnualColumnDesc(column, desc);
        }
        if (!m_host.GetJoinImage()->Open(m_doc.GetDatabase()))
            throw std::runtime_error("cannot open the cursor");
        m_previousSink = SetUserMessageSink([this](const QString &) { ++m_nMessages; });

        m_table.SetHost(&m_host);
        if (!m_table.Attach(&m_doc))
            throw std::runtime_error("cannot attach the table");
        std::unique_ptr<COperator> pMean = COperator::CreateOperator(OT_MEAN);
        pMean->SetDocument(&m_host);
        m_table.SetOperator(std::move(pMean));
        std::vector<CVariableItem> measures;
        for (const int column : kColumns)
            measures.push_back({column, kYear, 0});
        m_table.SetMeasures(&measures, FALSE);
        for (int school = 1; school <= kGroups; ++school) {
            CSimpleFilter *pGroup = m_table.m_RowGroups.NewSimpleFilter();
            pGroup->SetColumn(kSchoolId);
            pGroup->SetOperator(0);
            pGroup->SetValue(school);
            pGroup->SetName(QStringLiteral("School %1").arg(school));
            m_table.m_anRowGroups.push_back(m_table.m_RowGroups.IndexOf(pGroup));
        }
        m_table.SetName(QStringLiteral("Schools"));
    }
    ~Project()
    {
        SetUserMessageSink(m_previousSink);
        m_host.GetJoinImage()->Close();
        m_doc.CloseDatabases();
    }

    CTable &Table() { return m_table; }
    int TakeMessages() { return std::exchange(m_nMessages, 0); }

private:
    CJOVApp m_app;
    CJOVDoc m_doc;
    CDocumentOperatorHost m_host;
    UserMessageSink m_previousSink;
    int m_nMessages = 0;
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
    sqlite3 *db = BenchStudents::OpenReadOnly(Dataset().Path());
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
    sqlite3 *db = BenchStudents::OpenReadOnly(Dataset().Path());
    QByteArray items;
    for (const char *name : kFields) {
        const QByteArray field = QByteArray("[") + name + "]";
        const QByteArray valid = "CASE WHEN " + field + " BETWEEN 0 AND 100 THEN " + field + " END";
        items += ", AVG(" + valid + "), COUNT(" + valid + ")";
    }
    const QByteArray sql = "SELECT [School ID]" + items + " FROM [StudentJoinQuery] WHERE [Year] = " +
                           QByteArray::number(kYear) + " GROUP BY [School ID]";
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int g = sqlite3_column_int(stmt, 0) - 1;
        if (g < 0 || g >= kGroups)
            continue;
        for (int m = 0; m < kMeasures; ++m) {
            cells.means[size_t(g * kMeasures + m)] = sqlite3_column_double(stmt, 1 + 2 * m);
            cells.counts[size_t(g * kMeasures + m)] = sqlite3_column_int(stmt, 2 + 2 * m);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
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
    Project &project = GetProject();
    CTable &table = project.Table();
    BenchHarness::Comparison timing("table", {"per_cell", "group_by"});
    Cells a, b;
    for (auto _ : state) {
        if (!timing.System([&] { return table.Compute(); }))
            state.SkipWithError("the computation failed");
        a = timing.Alternative(0, QueryPerCell);
        b = timing.Alternative(1, GroupBy);
    }
    if (project.TakeMessages() != 0 || !Agrees(table, a) || !Agrees(table, b))
        state.SkipWithError("the table's cells differ from plain SQL");
    timing.Report(state);
}
BENCHMARK(BM_TableCompute)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

JOV_BENCHMARK_MAIN(QGuiApplication)
