// The basic charts over one generated district (100 000 students unless JOV_BENCH_STUDENTS
// says otherwise, five years each): the bar chart's median, the percentile bar and the pie,
// each with a typical set-up (ten grade-level groups, five sections, ten schools), its
// Compute against the fewest SQL statements that give the same cells through
// [StudentJoinQuery] by the C API, in the same run. Both sides must agree, and no group may
// be empty, before a ratio counts. The bar chart's average is in ReportBench. The data are
// made once per run.

#include "app/groups/FilterList.h"
#include "app/groups/Operator.h"
#include "app/reports/BarChart.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"

#include <QGuiApplication>

#include "BenchDocument.h"
#include "BenchHarness.h"
#include "BenchSql.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

using BenchDictionary::kGradeLevel;
using BenchDictionary::kNrtMath;
using BenchDictionary::kSchoolId;
constexpr int kYear = BenchStudents::kLastYear;
constexpr int kGroups = 10;
constexpr int kSchools = 10;
constexpr int kSections = 5;
constexpr int kLower = 0;
constexpr int kUpper = 1000;
constexpr int kIterations = 3;

// Student s in grade level s mod 10 + 1 and school s mod 10 + 1 every year, with one score
// 100-899 a year, about one in fifty missing.
void Fill(const QString &path)
{
    BenchStudents::Layout layout;
    layout.gradeLevels = kGroups;
    layout.schools = kSchools;
    BenchStudents::InsertStudents(path, layout);
}

std::vector<int> AddGradeGroups(CFilterList &groups)
{
    return BenchDocument::AddValueGroups(groups, kGradeLevel, kGroups, QStringLiteral("Grade %1"), true);
}

// The document with the score bounded 0-1000 and the schools a category, and one chart of
// each kind.
class Project : public BenchDocument::Document
{
public:
    Project()
        : Document(Fill, [](Document &document) {
              BenchDictionary::Bound(document.Dictionary(), kNrtMath, kLower, kUpper);
              BenchDictionary::MakeCategories(document.Dictionary(), kSchoolId, kSchools, true);
          })
    {
        m_median.m_aGroupIndexes = AddGradeGroups(m_median.m_groupsOfInterest);
        m_median.SetOperator(COperator::CreateOperator(OT_MEDIAN));
        m_median.SetVariable(kNrtMath);
        m_median.m_nChartYear = kYear;

        CFilterList groups;
        groups.GetFilter(1)->Hide();
        const std::vector<int> indexes = AddGradeGroups(groups);
        m_percentiles.SetGroups(groups, indexes);
        m_percentiles.SetVariable(kNrtMath);
        m_percentiles.SetYear(kYear);
        m_percentiles.SetSectionCount(kSections);

        m_pie.SetVariable(kSchoolId);
        m_pie.m_nDataYear = kYear;

        for (CReport *pReport : std::initializer_list<CReport *>{&m_median, &m_percentiles, &m_pie}) {
            pReport->SetName(QStringLiteral("Math by grade"));
            Adopt(*pReport);
        }
    }

    CBarChart m_median;
    CPercentileBarChart m_percentiles;
    CPie m_pie;
};

Project &GetProject()
{
    static Project project;
    return project;
}

// ---- the fewest statements

template <class Row> void Each(const QByteArray &sql, Row row)
{
    BenchSql::Each(GetProject().DatabasePath(), sql, row);
}

const QByteArray kValidScores = "[Year] = " + QByteArray::number(kYear) + " AND [NRT Math] BETWEEN " +
                                QByteArray::number(kLower) + " AND " + QByteArray::number(kUpper);

// Key (grade, section or school) to its cell: a value and the rows behind it.
struct Cell
{
    double value = 0;
    long long count = 0;
};
using Cells = std::map<std::pair<int, int>, Cell>;

// The medians of the grades: one ordered pass, the middle one or two values picked.
Cells MediansSql()
{
    std::map<int, std::vector<int>> values;
    Each("SELECT [Grade Level], [NRT Math] FROM [StudentJoinQuery] WHERE " + kValidScores + " ORDER BY 1, 2",
         [&](sqlite3_stmt *stmt) { values[sqlite3_column_int(stmt, 0)].push_back(sqlite3_column_int(stmt, 1)); });
    Cells cells;
    for (const auto &[grade, sorted] : values) {
        const size_t n = sorted.size();
        cells[{grade, 0}] = {n % 2 ? double(sorted[n / 2]) : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0,
                             static_cast<long long>(n)};
    }
    return cells;
}

// The students of each grade in each section of the score's range: one GROUP BY.
Cells SectionsSql()
{
    const std::vector<int> bounds = CPercentileBarChart::MakeIntBounds(kLower, kUpper, kSections);
    QByteArray section = "CASE";
    for (int s = 0; s + 1 < kSections; ++s)
        section += " WHEN [NRT Math] < " + QByteArray::number(bounds[size_t(s) + 1]) + " THEN " + QByteArray::number(s);
    section += " ELSE " + QByteArray::number(kSections - 1) + " END";
    Cells cells;
    Each("SELECT [Grade Level], " + section + ", COUNT(*) FROM [StudentJoinQuery] WHERE " + kValidScores +
             " GROUP BY 1, 2",
         [&](sqlite3_stmt *stmt) {
             cells[{sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1)}] = {0, sqlite3_column_int64(stmt, 2)};
         });
    return cells;
}

// The students of each school in the year: one GROUP BY.
Cells SchoolsSql()
{
    Cells cells;
    Each("SELECT [School ID], COUNT(*) FROM [StudentJoinQuery] WHERE [Year] = " + QByteArray::number(kYear) +
             " GROUP BY 1",
         [&](sqlite3_stmt *stmt) {
             cells[{sqlite3_column_int(stmt, 0), 0}] = {0, sqlite3_column_int64(stmt, 1)};
         });
    return cells;
}

// ---- the checks: the same cells, none empty

bool MediansAgree(const CBarChart &chart, const Cells &cells)
{
    if (chart.m_aValues.size() != size_t(kGroups))
        return false;
    for (int g = 0; g < kGroups; ++g) {
        const auto found = cells.find({g + 1, 0});
        if (found == cells.end() || found->second.count == 0 || chart.m_aCounts[size_t(g)] != found->second.count ||
            chart.m_aValues[size_t(g)] != found->second.value)
            return false;
    }
    return true;
}

bool SectionsAgree(const CPercentileBarChart &chart, const Cells &cells)
{
    if (chart.m_nGroupCount != kGroups || chart.m_nSectionCount != kSections)
        return false;
    for (int g = 0; g < kGroups; ++g) {
        long long total = 0;
        for (int s = 0; s < kSections; ++s) {
            const auto found = cells.find({g + 1, s});
            if (found == cells.end() || found->second.count == 0)
                return false;
            total += found->second.count;
        }
        if (chart.m_aCounts[size_t(g)] != total)
            return false;
        long long below = 0;
        for (int s = 0; s < kSections; ++s) {
            below += cells.at({g + 1, s}).count;
            if (std::fabs(chart.GetCumulative(g, s) - double(below) / double(total)) > 1e-6)
                return false;
        }
    }
    return true;
}

bool SchoolsAgree(const CPie &pie, const Cells &cells)
{
    // Categories: Missing, Not Applicable, then schools 1 to 10 ("Value n").
    if (pie.GetCategoryCount() != kSchools + 2)
        return false;
    for (int school = 1; school <= kSchools; ++school) {
        const auto found = cells.find({school, 0});
        const long long expected = found == cells.end() ? 0 : found->second.count;
        if (expected == 0 || pie.GetCount(school + 1) != expected)
            return false;
    }
    return true;
}

template <class Report, class Sql, class Agrees>
void Compare(benchmark::State &state, Report &report, Sql sql, Agrees agrees)
{
    const auto differs = [&](const Cells &cells) {
        return agrees(report, cells) ? nullptr : "the chart's cells differ from plain SQL";
    };
    BenchDocument::Compare(state, GetProject(), {"kind", {"sql"}}, report, differs, sql);
    state.counters["students"] = BenchStudents::StudentCount();
}

void BM_BarChartMedian(benchmark::State &state)
{
    Compare(state, GetProject().m_median, MediansSql, MediansAgree);
}
void BM_PercentileBar(benchmark::State &state)
{
    Compare(state, GetProject().m_percentiles, SectionsSql, SectionsAgree);
}
void BM_Pie(benchmark::State &state)
{
    Compare(state, GetProject().m_pie, SchoolsSql, SchoolsAgree);
}
BENCHMARK(BM_BarChartMedian)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_PercentileBar)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_Pie)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

} // namespace

JOV_BENCHMARK_MAIN(QGuiApplication)
