// Opening a project of 100 000 students with five years each (500 000 student-year rows):
// the time from OpenProject (databases, version checks, archives, project password) until
// the first screen of the student grid is in the grid's model, and until the grid is
// complete ("Done"). The project is made once per run, as File New makes one, and filled
// with the data the grid benchmark uses.

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/document/ProjectPrompts.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/RecordListCtrl.h"
#include "app/reports/ReportArchivePart.h"
#include "BenchHarness.h"
#include "BenchStudents.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using BenchStudents::kFirstScreenRows;
using BenchStudents::kStudents;
using BenchStudents::kYears;

const QString kProject = QStringLiteral("Bench");
const QString kPassword = QStringLiteral("benchpass1");

// Answers as a user who creates the project and then types its password.
class BenchPrompts : public CProjectPrompts
{
public:
    QString EnterPassword() override { return kPassword; }
    InvalidPasswordChoice InvalidPassword() override { return kCancel; }
    bool EditUserInfo(QStringList &fields) override
    {
        fields = {"1 Main St", "C42", "90210", "High", "North", "Bench High", "B7", "Head", "Pat Doe"};
        return true;
    }
    bool AskProjectName(QString &name) override
    {
        name = kProject;
        return true;
    }
    bool AskNewPassword(QString &password, QString &confirmation) override
    {
        password = confirmation = kPassword;
        return true;
    }
    void ShowCurrentData(const QStringList &) override {}
    SaveChoice AskSaveChanges() override { return kSaveNo; }
    void Quit() override {} // a failed opening is reported by its result
};

// An installation in a scratch folder with the bench project, closed.
class Installation
{
public:
    static Installation &Get()
    {
        static Installation installation;
        return installation;
    }

    CJOVDoc &Doc() { return m_doc; }

private:
    Installation()
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no scratch folder");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        m_app.m_strBaseDirectory = m_dir.filePath(QStringLiteral("base"));
        m_app.m_strBinPath = QStringLiteral(JOV_BIN_DIR);
        QDir().mkpath(m_app.m_strBaseDirectory);
        m_doc.SetPrompts(&m_prompts);
        m_doc.SetReportCollection(std::make_unique<CReportArchivePart>(&m_doc));
        if (!m_doc.CreateNewProject(TRUE))
            throw std::runtime_error("cannot create the bench project");
        m_doc.CloseProject();
        BenchStudents::Insert(m_app.m_strDatabaseName);
    }
    ~Installation() { m_doc.CloseProject(); }

    QTemporaryDir m_dir;
    CJOVApp m_app;
    BenchPrompts m_prompts;
    CJOVDoc m_doc;
};

// The database view of the installation's document, as the main frame holds it: it follows
// every opening.
class OpenedGrid
{
public:
    OpenedGrid() : m_doc(Installation::Get().Doc()), m_view(&m_doc) {}
    ~OpenedGrid() { m_doc.CloseProject(); }
    OpenedGrid(const OpenedGrid &) = delete;
    OpenedGrid &operator=(const OpenedGrid &) = delete;

    // Opens the project and lets the grid start; the caller loads the rows.
    void Open()
    {
        if (!m_doc.OpenNamedProject(kProject))
            throw std::runtime_error("cannot open the bench project");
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
