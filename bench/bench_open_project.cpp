// Opening a project of 100 000 students with five years each (500 000 student-year rows):
// the time from OpenProject (databases, version checks, archives, project password) until
// the first screen of the student grid is in the grid's model, and until the grid is
// complete ("Done"). The project is made once per run, as File New makes one, and filled
// with the data the grid benchmark uses.

#include "app/document/JOVDoc.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/RecordListCtrl.h"
#include "BenchHarness.h"
#include "BenchProject.h"
#include "BenchStudents.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using BenchStudents::kFirstScreenRows;
using BenchStudents::kStudents;
using BenchStudents::kYears;

// The installation with the bench project, closed.
BenchProject::Installation &Installed()
{
    static BenchProject::Installation installation(BenchStudents::Insert);
    return installation;
}

// The database view of the installation's document, as the main frame holds it: it follows
// every opening.
class OpenedGrid
{
public:
    OpenedGrid() : m_doc(Installed().Doc()), m_view(&m_doc) {}
    ~OpenedGrid() { m_doc.CloseProject(); }
    OpenedGrid(const OpenedGrid &) = delete;
    OpenedGrid &operator=(const OpenedGrid &) = delete;

    // Opens the project and lets the grid start; the caller loads the rows.
    void Open()
    {
        Installed().Open();
        m_view.OnUpdate();
    }
    void Close()
    {
        m_doc.CloseProject();
        m_doc.m_bRefreshList = TRUE;
    }

    CJOVView &View() { return m_view; }
    int Rows() const { return m_view.GetRecordList()->GetModel()->rowCount(); }

private:
    CJOVDoc &m_doc;
    CJOVView m_view;
};

void BM_OpenProjectFirstScreen(benchmark::State &state)
{
    OpenedGrid grid;
    for (auto _ : state) {
        grid.Open();
        while (grid.Rows() < kFirstScreenRows && grid.View().LoadNextRecord()) {
        }
        benchmark::DoNotOptimize(grid.Rows());
        state.PauseTiming();
        if (grid.Rows() < kFirstScreenRows)
            state.SkipWithError("the first screen is not complete");
        grid.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenProjectFirstScreen)->Unit(benchmark::kMillisecond);

void BM_OpenProjectUntilDone(benchmark::State &state)
{
    OpenedGrid grid;
    int rows = 0;
    for (auto _ : state) {
        grid.Open();
        while (grid.View().LoadNextRecord()) {
        }
        state.PauseTiming();
        rows = grid.Rows();
        if (rows != kStudents * kYears || grid.View().m_strLoading != QStringLiteral("Done"))
            state.SkipWithError("the grid is not complete");
        grid.Close();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenProjectUntilDone)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

JOV_BENCHMARK_MAIN(QApplication)
