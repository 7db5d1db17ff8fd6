// The bar chart over 500 000 student-year rows (100 000 students, 5 years): the average of
// one score for 10 groups (one grade level each) in the last year, computed through the
// chart's own SQL aggregates, and the computed chart drawn on a 1000x600 image. The data are
// made once per run; each benchmark runs once.

#include "app/groups/Operator.h"
#include "app/reports/BarChart.h"
#include "platform/gdi/DC.h"

#include <QGuiApplication>
#include <QImage>

#include "BenchDocument.h"
#include "BenchHarness.h"
#include "BenchSql.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using BenchDictionary::kGradeLevel;
using BenchDictionary::kNrtMath;
using BenchStudents::kStudents;
using BenchStudents::kYears;
constexpr int kChartYear = BenchStudents::kLastYear;
constexpr int kGroups = 10;
constexpr int kWidth = 1000;
constexpr int kHeight = 600;

// The document on students each in one grade level 1-10 for five years, with one score a
// year bounded 0-1000, and the chart of the average score of the ten grade-level groups.
class Project : public BenchDocument::Document
{
public:
    Project()
        : Document([](const QString &path) { BenchStudents::InsertScores(path, kGroups); },
                   [](Document &document) { BenchDictionary::Bound(document.Dictionary(), kNrtMath, 0, 1000); })
    {
        m_chart.m_aGroupIndexes = BenchDocument::AddValueGroups(m_chart.m_groupsOfInterest, kGradeLevel, kGroups,
                                                                QStringLiteral("Grade %1"), true);
        m_chart.SetOperator(COperator::CreateOperator(OT_MEAN));
        m_chart.SetVariable(kNrtMath);
        m_chart.m_nChartYear = kChartYear;
        m_chart.SetName(QStringLiteral("Math by grade"));
        Adopt(m_chart);
    }

    CBarChart &Chart() { return m_chart; }

private:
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
    const QByteArray sql = QByteArrayLiteral("SELECT [Grade Level], COUNT([NRT Math]), AVG([NRT Math]) FROM "
                                             "[StudentJoinQuery] WHERE [Year] = ") +
                           QByteArray::number(kChartYear) + " AND [NRT Math] BETWEEN 0 AND 1000 GROUP BY [Grade Level]";
    BenchSql::Each(GetProject().DatabasePath(), sql, [&](sqlite3_stmt *stmt) {
        const int grade = sqlite3_column_int(stmt, 0);
        if (grade >= 1 && grade <= kGroups) {
            result.counts[size_t(grade - 1)] = sqlite3_column_int(stmt, 1);
            result.means[size_t(grade - 1)] = sqlite3_column_double(stmt, 2);
        }
    });
    return result;
}

// The chart's Compute against the one GROUP BY that gives the same numbers; both must give
// ten non-empty bars with the same values before anything counts.
void BM_BarChartCompute(benchmark::State &state)
{
    CBarChart &chart = GetProject().Chart();
    const auto differs = [&](const GradeMeans &expected) -> const char * {
        if (chart.m_aValues.size() != size_t(kGroups))
            return "the chart did not compute ten bars";
        for (size_t i = 0; i < size_t(kGroups); ++i)
            if (expected.counts[i] == 0 || chart.m_aCounts[i] != expected.counts[i] ||
                std::abs(chart.m_aValues[i] - float(expected.means[i])) > 1e-3f)
                return "the chart's bars differ from the GROUP BY";
        return nullptr;
    };
    BenchDocument::Compare(state, GetProject(), {"jov", {"groupby"}}, chart, differs, GroupByGrade);
    state.counters["bars"] = double(chart.m_aValues.size());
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
