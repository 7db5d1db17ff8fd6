// The student grid over 500 000 student-year rows (100 000 students, 5 years): the time
// until the first screen of rows is in the grid's model, and until the grid is complete
// ("Done"), both through the database view's own loading. The data are made once per run.

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/RecordListCtrl.h"
#include "BenchStudents.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using BenchStudents::kFirstScreenRows;
using BenchStudents::kStudents;
using BenchStudents::kYears;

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
        const QString path = Path();
        QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("JOV.mdb")), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        BenchStudents::Insert(path);
    }

    QTemporaryDir m_dir;
};

// The document on the bench data with its database view, all years.
struct Grid
{
    Grid()
    {
        app.m_strCurrentProject = Dataset::Get().Folder();
        if (!doc.OpenProjectDatabase(Dataset::Get().Path()))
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
    Dataset::Get();
    Grid grid;
    CRecordListModel *model = grid.view->GetRecordList()->GetModel();
    for (auto _ : state) {
        grid.doc.m_bRefreshList = TRUE;
        grid.view->OnUpdate();
        while (model->rowCount() < kFirstScreenRows && grid.view->LoadNextRecord()) {
        }
        benchmark::DoNotOptimize(model->rowCount());
    }
}
BENCHMARK(BM_GridFirstScreen)->Unit(benchmark::kMillisecond);

void BM_GridUntilDone(benchmark::State &state)
{
    Dataset::Get();
    Grid grid;
    CRecordListModel *model = grid.view->GetRecordList()->GetModel();
    for (auto _ : state) {
        grid.doc.m_bRefreshList = TRUE;
        grid.view->OnUpdate();
        while (grid.view->LoadNextRecord()) {
        }
        if (model->rowCount() != kStudents * kYears)
            state.SkipWithError("the grid is not complete");
    }
    state.counters["rows"] = model->rowCount();
}
BENCHMARK(BM_GridUntilDone)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
