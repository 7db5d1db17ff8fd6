// The student grid over 500 000 student-year rows (100 000 students, 5 years): the time
// until the first screen of rows is in the grid's model, and until the grid is complete
// ("Done"), both through the database view's own loading. The data are made once per run.

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/JOVView.h"
#include "app/database/ColumnSchema.h"
#include "app/document/ui/RecordListCtrl.h"
#include "BenchHarness.h"
#include "BenchStudents.h"

#include <QApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <vector>
#include <stdexcept>

namespace {

using BenchStudents::kFirstScreenRows;
using BenchStudents::kStudents;
using BenchStudents::kYears;

const BenchStudents::Database &Dataset()
{
    static const BenchStudents::Database dataset(BenchStudents::Insert);
    return dataset;
}

// The document on the bench data with its database view, all years.
struct Grid
{
    Grid()
    {
        app.m_strCurrentProject = Dataset().Folder();
        if (!doc.OpenProjectDatabase(Dataset().Path()))
            throw std::runtime_error("cannot open the bench project");
        doc.m_dictionary.Initialize(QString(), nullptr, &doc);
        doc.m_preferences.m_bAllYears = TRUE;
        view = std::make_unique<CJOVView>(&doc);
    }
    ~Grid()
    {
        view.reset();
        doc.m_joinImage.Close();
        doc.CloseDatabases();
    }

    CJOVApp app;
    CJOVDoc doc;
    std::unique_ptr<CJOVView> view;
};

void BM_GridFirstScreen(benchmark::State &state)
{
    Dataset();
    Grid grid;
    CRecordListModel *model = grid.view->GetRecordList()->GetModel();
    for (auto _ : state) {
        grid.doc.m_bRefreshList = TRUE;
        grid.view->OnUpdate();
        while (model->rowCount() < kFirstScreenRows && grid.view->LoadNextRecord()) {
        }
        if (model->rowCount() < kFirstScreenRows)
            state.SkipWithError("the first screen is not complete");
        benchmark::DoNotOptimize(model->rowCount());
    }
}
BENCHMARK(BM_GridFirstScreen)->Unit(benchmark::kMillisecond);

// The C API stepping the grid's query and reading the grid's columns of every row as text.
int64_t ReadGridColumnsWithCApi(const std::vector<QByteArray> &fields, int64_t *bytes)
{
    sqlite3 *db = BenchStudents::OpenReadOnly(Dataset().Path());
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM [StudentJoinQuery]", -1, &stmt, nullptr);
    std::vector<int> columns;
    for (const QByteArray &field : fields)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            if (field == sqlite3_column_name(stmt, c))
                columns.push_back(c);
    int64_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c : columns)
            if (const unsigned char *text = sqlite3_column_text(stmt, c))
                *bytes += sqlite3_column_bytes(stmt, c) + (text[0] != 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The grid to "Done" against the C API reading the same rows and columns; the peak memory of
// the process against the size of the student database file.
void BM_GridUntilDone(benchmark::State &state)
{
    Dataset();
    Grid grid;
    CRecordListModel *model = grid.view->GetRecordList()->GetModel();
    const CColumnLayout &layout = grid.doc.m_preferences.m_layoutGrid;
    std::vector<QByteArray> fields;
    for (int position = 0; position < layout.GetCount(); ++position)
        fields.push_back(QByteArray(BuiltInColumnTable[layout.GetColumn(position)].name));
    if (fields.empty())
        state.SkipWithError("the grid shows no column");
    const double before = PeakMegabytes();
    BenchHarness::Comparison timing("jov", {"capi"});
    for (auto _ : state) {
        timing.System([&] {
            grid.doc.m_bRefreshList = TRUE;
            grid.view->OnUpdate();
            while (grid.view->LoadNextRecord()) {
            }
        });
        int64_t bytes = 0;
        const int64_t rows = timing.Alternative([&] { return ReadGridColumnsWithCApi(fields, &bytes); });
        if (model->rowCount() != kStudents * kYears || rows != model->rowCount() || bytes == 0)
            state.SkipWithError("the grid is not complete");
    }
    const double file = double(QFileInfo(Dataset().Path()).size()) / (1024.0 * 1024.0);
    state.counters["rows"] = model->rowCount();
    state.counters["columns"] = double(fields.size());
    timing.Report(state);
    state.counters["file_mb"] = file;
    state.counters["peak_mb"] = PeakMegabytes();
    state.counters["peak_before_mb"] = before;
    state.counters["memory_ratio"] = file > 0 ? PeakMegabytes() / file : 0;
}
BENCHMARK(BM_GridUntilDone)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

JOV_BENCHMARK_MAIN(QApplication)
