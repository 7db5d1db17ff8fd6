// The bar chart over 500 000 student-year rows (100 000 students, 5 years): the average of
// one score for 10 groups (one grade level each) in the last year, computed through the
// chart's own SQL aggregates, and the computed chart drawn on a 1000x600 image. The data are
// made once per run; each benchmark runs once.

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/DBDesc.h"
#include "app/document/DocumentOperatorHost.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/Operator.h"
#include "app/reports/BarChart.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/gdi/DC.h"

#include <QGuiApplication>
#include <QImage>

#include "BenchHarness.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <stdexcept>
#include <utility>

namespace {

using BenchStudents::kStudents;
using BenchStudents::kYears;
constexpr int kFirstYear = 2001;
constexpr int kChartYear = kFirstYear + kYears - 1;
constexpr int kGroups = 10;
constexpr int kNrtMath = 89;
constexpr int kGradeLevel = 26;
constexpr int kWidth = 1000;
constexpr int kHeight = 600;

// Each student in one grade level 1-10 for five years, with one score a year.
const BenchStudents::Database &Dataset()
{
    static const BenchStudents::Database dataset([](const QString &path) { BenchStudents::InsertScores(path, kGroups); });
    return dataset;
}

// The document on the dataset with the score bounded 0-1000, its cursor open, and the chart
// of the average score of the ten grade-level groups, lent the document's host.
class Project
{
public:
    Project() : m_host(&m_doc)
    {
        m_app.m_strCurrentProject = Dataset().Folder();
        m_doc.m_pDatabase = std::make_unique<CDaoDatabase>();
        m_doc.m_pDatabase->Open(Dataset().Path());
        m_doc.m_dictionary.Initialize(QString(), nullptr, nullptr);
        CAnnualColumnDesc score;
        m_doc.m_dictionary.GetAnnualColumnDesc(kNrtMath, score);
        score.SetLowerBound(0);
        score.SetUpperBound(1000);
        m_doc.m_dictionary.SetAnnualColumnDesc(kNrtMath, score);
        if (!m_host.GetJoinImage()->Open(m_doc.GetDatabase()))
            throw std::runtime_error("cannot open the cursor");
        m_previousSink = SetUserMessageSink([this](const QString &) { ++m_nMessages; });

        CFilterList &groups = m_chart.m_groupsOfInterest;
        for (int grade = 1; grade <= kGroups; ++grade) {
            CSimpleFilter *pGroup = groups.NewSimpleFilter();
            pGroup->SetColumn(kGradeLevel);
            pGroup->SetOperator(0); // equal to
            pGroup->SetValue(grade);
            pGroup->SetName(QStringLiteral("Grade %1").arg(grade));
            pGroup->SetVisible();
            m_chart.m_aGroupIndexes.push_back(groups.IndexOf(pGroup));
        }
        m_chart.SetOperator(COperator::CreateOperator(OT_MEAN));
        m_chart.SetVariable(kNrtMath);
        m_chart.m_nChartYear = kChartYear;
        m_chart.SetName(QStringLiteral("Math by grade"));
        m_chart.SetHost(&m_host);
        if (!m_chart.Attach(&m_doc))
            throw std::runtime_error("cannot attach the chart");
    }
    ~Project()
    {
        SetUserMessageSink(m_previousSink);
        m_host.GetJoinImage()->Close();
        m_doc.CloseDatabases();
    }

    CBarChart &Chart() { return m_chart; }
    // Messages shown since the last call (a sample warning or "no valid data" is a failure).
    int TakeMessages() { return std::exchange(m_nMessages, 0); }

private:
    CJOVApp m_app;
    CJOVDoc m_doc;
    CDocumentOperatorHost m_host;
    UserMessageSink m_previousSink;
    int m_nMessages = 0;
    CBarChart m_chart;
};

Project &GetProject()
{
    static Project project;
    return project;
}

// The same ten means and counts with one GROUP BY through the same view, by the C API.
struct GradeMeans
{
    std::vector<int> counts = std::vector<int>(kGroups, 0);
    std::vector<double> means = std::vector<double>(kGroups, 0.0);
};

GradeMeans GroupByGrade()
{
    GradeMeans result;
    sqlite3 *db = BenchStudents::OpenReadOnly(Dataset().Path());
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = QByteArrayLiteral("SELECT [Grade Level], COUNT([NRT Math]), AVG([NRT Math]) FROM "
                                             "[StudentJoinQuery] WHERE [Year] = ") +
                           QByteArray::number(kChartYear) +
                           " AND [NRT Math] BETWEEN 0 AND 1000 GROUP BY [Grade Level]";
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int grade = sqlite3_column_int(stmt, 0);
        if (grade >= 1 && grade <= kGroups) {
            result.counts[size_t(grade - 1)] = sqlite3_column_int(stmt, 1);
            result.means[size_t(grade - 1)] = sqlite3_column_double(stmt, 2);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// The chart's Compute against the one GROUP BY that gives the same numbers; both must give
// ten non-empty bars with the same values before anything counts.
void BM_BarChartCompute(benchmark::State &state)
{
    Project &project = GetProject();
    CBarChart &chart = project.Chart();
    BenchHarness::Comparison timing("jov", {"groupby"});
    GradeMeans expected;
    for (auto _ : state) {
        if (!timing.System([&] { return chart.Compute(); }))
            state.SkipWithError("the computation failed");
        expected = timing.Alternative(GroupByGrade);
        benchmark::DoNotOptimize(chart.m_aValues.data());
    }
    if (project.TakeMessages() != 0 || chart.m_aValues.size() != size_t(kGroups))
        state.SkipWithError("the chart did not compute ten bars");
    for (size_t i = 0; i < chart.m_aValues.size() && i < size_t(kGroups); ++i)
        if (expected.counts[i] == 0 || chart.m_aCounts[i] != expected.counts[i] ||
            std::abs(chart.m_aValues[i] - float(expected.means[i])) > 1e-3f)
            state.SkipWithError("the chart's bars differ from the GROUP BY");
    state.counters["bars"] = double(chart.m_aValues.size());
    timing.Report(state);
    state.SetItemsProcessed(state.iterations() * int64_t(kStudents) * kYears);
}
BENCHMARK(BM_BarChartCompute)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BarChartDraw(benchmark::State &state)
{
    Project &project = GetProject();
    CBarChart &chart = project.Chart();
    if (!chart.IsComputed() && !chart.Compute()) {
        state.SkipWithError("the computation failed");
        return;
    }
    if (chart.m_aCounts.size() != size_t(kGroups) ||
        std::find(chart.m_aCounts.begin(), chart.m_aCounts.end(), 0) != chart.m_aCounts.end()) {
        state.SkipWithError("the chart has empty bars");
        return;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        CDC dc(image);
        if (!chart.Draw(&dc, CRect(0, 0, kWidth, kHeight)))
            state.SkipWithError("the drawing failed");
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_BarChartDraw)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

JOV_BENCHMARK_MAIN(QGuiApplication)
