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

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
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
class Dataset
{
public:
    static const Dataset &Get()
    {
        static const Dataset dataset;
        return dataset;
    }
    QString Folder() const { return m_dir.path(); }
    QString Path() const { return m_dir.filePath(QStringLiteral("bench.mdb")); }

private:
    Dataset()
    {
        QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("JOV.mdb")), Path());
        QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner);
        BenchStudents::Insert(Path());
        sqlite3 *db = nullptr;
        if (sqlite3_open(QFile::encodeName(Path()).constData(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open the bench database");
        BenchStudents::Exec(db, "UPDATE [AnnualBackground] SET [School ID] = CAST([Student ID] AS INTEGER) % 10 + 1");
        BenchStudents::Exec(db,
                            "INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math], [PBA Language Arts], [PBA Math]) "
                            "SELECT [Student ID], [Year], "
                            "CASE WHEN abs(random()) % 50 = 0 THEN 2000000000 ELSE abs(random()) % 101 END, "
                            "abs(random()) % 101, abs(random()) % 101 FROM [AnnualBackground]");
        BenchStudents::Exec(db, "ANALYZE");
        sqlite3_close(db);
    }

    QTemporaryDir m_dir;
};

class Project
{
public:
    Project() : m_host(&m_doc)
    {
        m_app.m_strCurrentProject = Dataset::Get().Folder();
        m_doc.m_pDatabase = std::make_unique<CDaoDatabase>();
        m_doc.m_pDatabase->Open(Dataset::Get().Path());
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
    sqlite3 *db = BenchStudents::OpenReadOnly(Dataset::Get().Path());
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
    sqlite3 *db = BenchStudents::OpenReadOnly(Dataset::Get().Path());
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
    double jov = 0, perCell = 0, groupBy = 0;
    Cells a, b;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!table.Compute())
            state.SkipWithError("the computation failed");
        const auto t1 = std::chrono::steady_clock::now();
        a = QueryPerCell();
        const auto t2 = std::chrono::steady_clock::now();
        b = GroupBy();
        const auto t3 = std::chrono::steady_clock::now();
        jov += std::chrono::duration<double, std::milli>(t1 - t0).count();
        perCell += std::chrono::duration<double, std::milli>(t2 - t1).count();
        groupBy += std::chrono::duration<double, std::milli>(t3 - t2).count();
    }
    if (project.TakeMessages() != 0 || !Agrees(table, a) || !Agrees(table, b))
        state.SkipWithError("the table's cells differ from plain SQL");
    const double n = double(state.iterations());
    state.counters["table_ms"] = jov / n;
    state.counters["per_cell_ms"] = perCell / n;
    state.counters["group_by_ms"] = groupBy / n;
    state.counters["ratio_per_cell"] = perCell > 0 ? jov / perCell : 0;
    state.counters["ratio_group_by"] = groupBy > 0 ? jov / groupBy : 0;
}
BENCHMARK(BM_TableCompute)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
