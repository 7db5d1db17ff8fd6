// The charts that ask for many cells over 500 000 student-year rows (100 000 students, 5
// years; JOV_BENCH_STUDENTS sets another student count): the floating bar, slice bar, line
// graph in both modes (over 3 and 5 years), histogram, scatter plot and gauge, each with a
// typical set-up (ten grade-level groups, four slices), computed as the program computes it
// for a user (the histogram: the range its settings dialog asks for, then Compute) against
// the fewest SQL statements that give the same cells through the same view, by the C API.
// Both sides must agree, and the groups must not be empty, before a ratio counts. The data
// are made once per run; each benchmark runs a few times. The line graph also tells the peak
// memory of its computation: run each on its own (--benchmark_filter) to compare them.

#include "app/charts/LineGraph.h"
#include "app/charts/RptFloatingBar.h"
#include "app/charts/RptSliceBar.h"
#include "app/charts/ScatterPlot.h"
#include "app/reports/CutPoints.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/SlicedVariable.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>

#include "BenchDocument.h"
#include "BenchHarness.h"
#include "BenchPeakMemory.h"
#include "BenchSql.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

using BenchDictionary::kGradeLevel;
using BenchDictionary::kNrtMath;
using BenchStudents::kFirstYear;
using BenchStudents::kLastYear;
using BenchStudents::kYears;
constexpr int kGroups = 10;
constexpr int kSlices = 4;
constexpr int kLower = 0;
constexpr int kUpper = 1000;
constexpr int kIterations = 3;

// A shown group of the students whose grade level compares (0 =, 4 >=, 5 <=) with the value,
// made the list's current group.
CFilter *AddGradeGroup(CFilterList &list, int op, int grade, const QString &name)
{
    CSimpleFilter *pGroup = BenchDocument::AddGroup(list, kGradeLevel, op, grade, name);
    pGroup->SetVisible();
    list.SetCurrentFilter(pGroup);
    return pGroup;
}

QString GradeName(int grade)
{
    return QStringLiteral("Grade %1").arg(grade, 2, 10, QLatin1Char('0'));
}

// The document on students each in one grade level 1-10 for five years, with one score a
// year bounded 0-1000, over all years; reports are lent its host.
using Project = BenchDocument::Document;

Project &GetProject()
{
    static Project project([](const QString &path) { BenchStudents::InsertScores(path, kGroups); },
                           [](Project &document) {
                               BenchDictionary::Bound(document.Dictionary(), kNrtMath, kLower, kUpper);
                               document.Host().SetAllYears(TRUE);
                           });
    return project;
}

// One statement on a read-only connection of its own; row(stmt) for every row.
template <class Row> void Select(const QByteArray &sql, Row row)
{
    BenchSql::Each(GetProject().DatabasePath(), sql, row);
}

QByteArray Number(long long n)
{
    return QByteArray::number(n);
}

// The valid-value condition of the score over an alias ("" for none).
QByteArray ValidScore(const QByteArray &alias = {})
{
    return " " + alias + "[NRT Math] BETWEEN " + Number(kLower) + " AND " + Number(kUpper) + " ";
}

// Times the chart's Compute and the alternative, checks them with same(alternative's
// result), and reports the ratio.
template <class Chart, class Alternative, class Same>
void Compare(benchmark::State &state, Chart &chart, Alternative alternative, Same same)
{
    BenchDocument::Compare(state, GetProject(), {"jov", {"sql"}}, chart, same, alternative);
    state.SetItemsProcessed(state.iterations() * int64_t(BenchStudents::StudentCount()) * kYears);
}

// A report's Compute watched by a PeakMemory.
struct MeasuredCompute
{
    CReport &report;
    PeakMemory &peak;

    BOOL Compute()
    {
        const PeakMemory::Window window(peak);
        return report.Compute();
    }
};

// ---------------------------------------------------------------- floating bar

using SliceCounts = std::vector<std::vector<int>>; // [group][slice]

// The CASE that names the slice of a valid score: above the slice below, up to its own top.
QByteArray SliceCase(const CSlicedVariable &v)
{
    QByteArray sql = "CASE";
    for (int j = 0; j < v.GetSliceCount(); ++j)
        sql += " WHEN [NRT Math] <= " + Number(v.m_aSlices[size_t(j)].m_nHigh) + " THEN " + Number(j);
    return sql + " END";
}

QByteArray SliceSpan(const CSlicedVariable &v)
{
    return " [NRT Math] >= " + Number(v.m_aSlices.front().m_nLow) +
           " AND [NRT Math] <= " + Number(v.m_aSlices.back().m_nHigh) + " ";
}

// Ten bars (one grade level each), four slices of the score in the last year.
void BM_FloatingBarCompute(benchmark::State &state)
{
    Project &project = GetProject();
    CRptFloatingBar bar;
    project.Adopt(bar);
    bar.SetName(QStringLiteral("Bands"));
    bar.SetYear(kLastYear);
    CSlicedVariable v;
    v.SetVariable(kNrtMath, &project.Doc().m_dictionary);
    v.SetDefaultSlices(kSlices, 2, &project.Doc());
    bar.m_aVariables = {v};
    for (int grade = 1; grade <= kGroups; ++grade)
        bar.m_aGroupIndexes.push_back(
            bar.m_groupsOfInterest.IndexOf(AddGradeGroup(bar.m_groupsOfInterest, 0, grade, GradeName(grade))));

    const QByteArray sql = "SELECT [Grade Level], " + SliceCase(v) +
                           ", COUNT(*) FROM [StudentJoinQuery] WHERE [Year] = " + Number(kLastYear) + " AND" +
                           ValidScore() + "AND" + SliceSpan(v) + "GROUP BY 1, 2";
    const auto alternative = [&] {
        SliceCounts counts(kGroups, std::vector<int>(kSlices, 0));
        Select(sql, [&](sqlite3_stmt *stmt) {
            const int grade = sqlite3_column_int(stmt, 0);
            const int slice = sqlite3_column_int(stmt, 1);
            if (grade >= 1 && grade <= kGroups && slice >= 0 && slice < kSlices)
                counts[size_t(grade - 1)][size_t(slice)] = sqlite3_column_int(stmt, 2);
        });
        return counts;
    };
    Compare(state, bar, alternative, [&](const SliceCounts &expected) -> const char * {
        if (bar.GetBarCount() != kGroups)
            return "the chart did not compute ten bars";
        for (int b = 0; b < kGroups; ++b) {
            if (bar.GetBarCounts(b) != expected[size_t(b)])
                return "the bars' counts differ from the GROUP BY";
            if (std::find(expected[size_t(b)].begin(), expected[size_t(b)].end(), 0) != expected[size_t(b)].end())
                return "a slice of a bar is empty";
        }
        return nullptr;
    });
}
BENCHMARK(BM_FloatingBarCompute)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// ---------------------------------------------------------------- slice bar

struct SliceBarCells
{
    std::vector<int> slices = std::vector<int>(kSlices, 0);
    std::vector<int> counts = std::vector<int>(kGroups, 0);
    std::vector<double> averages = std::vector<double>(kGroups, 0.0);
    double mainAverage = 0.0;
};

// The slice counts of all students and the average of ten comparison groups and of the main
// group (grade 1), in the last year.
void BM_SliceBarCompute(benchmark::State &state)
{
    Project &project = GetProject();
    CRptSliceBar bar;
    project.Adopt(bar);
    bar.SetName(QStringLiteral("Slices"));
    bar.SetYear(kLastYear);
    bar.m_bAverageMode = TRUE;
    CSlicedVariable v;
    v.SetVariable(kNrtMath, &project.Doc().m_dictionary);
    CutPoints::SetDefaultCutPoints(kLower, kUpper, kSlices, FALSE, v);
    bar.m_slicedVariable = v;
    for (int grade = 1; grade <= kGroups; ++grade)
        AddGradeGroup(bar.m_groupsOfInterest, 0, grade, GradeName(grade));
    AddGradeGroup(bar.m_mainGroup, 0, 1, GradeName(1));
    bar.m_strMainGroupName = GradeName(1);

    // Every student is in one grade level: the grades' rows make up the slices' rows.
    QByteArray sql = "SELECT [Grade Level], COUNT(*), AVG([NRT Math])";
    for (int j = 0; j < kSlices; ++j)
        sql += ", COUNT(CASE WHEN " + SliceCase(v) + " = " + Number(j) + " THEN 1 END)";
    sql += " FROM [StudentJoinQuery] WHERE [Year] = " + Number(kLastYear) + " AND" + ValidScore() + "AND" +
           SliceSpan(v) + "GROUP BY 1";
    const auto alternative = [&] {
        SliceBarCells cells;
        Select(sql, [&](sqlite3_stmt *stmt) {
            const int grade = sqlite3_column_int(stmt, 0);
            if (grade < 1 || grade > kGroups)
                return;
            cells.counts[size_t(grade - 1)] = sqlite3_column_int(stmt, 1);
            cells.averages[size_t(grade - 1)] = sqlite3_column_double(stmt, 2);
            for (int j = 0; j < kSlices; ++j)
                cells.slices[size_t(j)] += sqlite3_column_int(stmt, 3 + j);
        });
        cells.mainAverage = cells.averages.front();
        return cells;
    };
    // Scores are kept in hundredths.
    const auto near = [](int stored, double average) { return std::abs(stored - average * 100.0) <= 1.0; };
    Compare(state, bar, alternative, [&](const SliceBarCells &expected) -> const char * {
        if (bar.m_aComparisonCounts.size() != size_t(kGroups))
            return "the chart did not compute ten comparison groups";
        for (int j = 0; j < kSlices; ++j)
            if (bar.m_slicedVariable.m_aSlices[size_t(j)].m_nCount != expected.slices[size_t(j)])
                return "the slice counts differ from the GROUP BY";
        for (int g = 0; g < kGroups; ++g) {
            if (expected.counts[size_t(g)] == 0)
                return "a comparison group is empty";
            if (bar.m_aComparisonCounts[size_t(g)] != expected.counts[size_t(g)] ||
                !near(bar.m_aComparisonValues[size_t(g)], expected.averages[size_t(g)]))
                return "the comparison groups differ from the GROUP BY";
        }
        if (!near(bar.m_nMainValue, expected.mainAverage))
            return "the main group differs from the GROUP BY";
        return nullptr;
    });
}
BENCHMARK(BM_SliceBarCompute)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// ---------------------------------------------------------------- line graph

struct YearGroupCell
{
    int count = 0;
    double average = 0.0;
};
using YearGroupCells = std::map<std::pair<int, int>, YearGroupCell>; // (year, grade)

// The average score of ten groups over the first years (3 or 5), cross-sectionally or of the
// cohort of students with a score in every one of them. The alternatives are the one
// statement that gives every point: a conditional count and sum for each year, grouped by
// grade level, the cohort taken as an IN term or driving the join. Counters: the time of
// each and the peak memory of the graph's computation (PeakMemory).
void LineGraphCompute(benchmark::State &state, bool longitudinal)
{
    const int years = int(state.range(0));
    const int lastYear = kFirstYear + years - 1;
    Project &project = GetProject();
    CLineGraph graph;
    project.Adopt(graph);
    graph.SetName(QStringLiteral("Scores over time"));
    graph.m_nStartYear = kFirstYear;
    graph.m_nEndYear = lastYear;
    graph.m_nQuestion = CLineGraph::kQuestionAverage;
    graph.m_bVariablesMode = FALSE;
    graph.m_bLongitudinal = longitudinal ? TRUE : FALSE;
    graph.m_aVariableColumns = {kNrtMath};
    for (int grade = 1; grade <= kGroups; ++grade)
        AddGradeGroup(graph.m_groups, 0, grade, GradeName(grade));

    QByteArray yearList;
    QByteArray aggregates;
    for (int year = kFirstYear; year <= lastYear; ++year) {
        yearList += (year > kFirstYear ? ", " : "") + Number(year);
        aggregates += ", COUNT(CASE WHEN j.[Year] = " + Number(year) +
                      " THEN 1 END), SUM(CASE WHEN j.[Year] = " + Number(year) + " THEN j.[NRT Math] END)";
    }
    // The years as EXPLAIN QUERY PLAN finds them read fastest. Looked up by student, as the
    // cohort's rows are, a range of the years is one seek of the key (student, year) per
    // student, where a list is one per year. Over every student, the list lets SQLite walk
    // the students in key order and look up each year, where a range makes it read the year
    // index and fetch the rows out of their order.
    const QByteArray yearRows = longitudinal ? "[Year] BETWEEN " + Number(kFirstYear) + " AND " + Number(lastYear)
                                             : "[Year] IN (" + yearList + ")";
    const QByteArray cohort = "SELECT [Student ID] FROM [AnnualOutcome] WHERE " + yearRows +
                              " AND [NRT Math] BETWEEN 1 AND 1999999999 GROUP BY [Student ID] HAVING "
                              "COUNT(DISTINCT [Year]) = " +
                              Number(years);
    const QByteArray rows = "j." + yearRows + " AND" + ValidScore("j.") + "GROUP BY 1";
    const QByteArray select = "SELECT j.[Grade Level]" + aggregates + " FROM ";
    const QByteArray asTerm = select + "[StudentJoinQuery] j WHERE " +
                              (longitudinal ? "j.[Student ID] IN (" + cohort + ") AND " : QByteArray()) + rows;
    const QByteArray asJoin =
        select + "(" + cohort + ") c CROSS JOIN [StudentJoinQuery] j ON j.[Student ID] = c.[Student ID] WHERE " + rows;
    const auto cells = [&](const QByteArray &sql) {
        return [&, sql] {
            YearGroupCells found;
            Select(sql, [&](sqlite3_stmt *stmt) {
                for (int y = 0; y < years; ++y) {
                    const int count = sqlite3_column_int(stmt, 1 + 2 * y);
                    found[{kFirstYear + y, sqlite3_column_int(stmt, 0)}] = {
                        count, count > 0 ? sqlite3_column_double(stmt, 2 + 2 * y) / count : 0.0};
                }
            });
            return found;
        };
    };
    PeakMemory peak;
    MeasuredCompute measured{graph, peak};
    const auto differs = [&](const YearGroupCells &expected) -> const char * {
        if (graph.m_aPoints.size() != size_t(years * kGroups))
            return "the graph did not compute a point for every group and year";
        for (int y = 0; y < years; ++y)
            for (int g = 0; g < kGroups; ++g) {
                const auto cell = expected.find({kFirstYear + y, g + 1});
                if (cell == expected.end() || cell->second.count == 0)
                    return "a group is empty in a year";
                const LineGraphPoint &point = graph.m_aPoints[size_t(y * kGroups + g)];
                if (graph.GetCount(y, g) != cell->second.count || !point.valid ||
                    std::abs(point.y - cell->second.average * 100.0) > 1.0)
                    return "the points differ from the GROUP BY";
            }
        return nullptr;
    };
    if (longitudinal)
        BenchDocument::Compare(state, project, {"jov", {"sql_in", "sql_join"}}, measured, differs, cells(asTerm),
                               cells(asJoin));
    else
        BenchDocument::Compare(state, project, {"jov", {"sql"}}, measured, differs, cells(asTerm));
    peak.Report(state);
    state.SetItemsProcessed(state.iterations() * int64_t(BenchStudents::StudentCount()) * years);
}

void BM_LineGraphCrossSectionalCompute(benchmark::State &state)
{
    LineGraphCompute(state, false);
}
BENCHMARK(BM_LineGraphCrossSectionalCompute)
    ->Arg(3)
    ->Arg(kYears)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

void BM_LineGraphLongitudinalCompute(benchmark::State &state)
{
    LineGraphCompute(state, true);
}
BENCHMARK(BM_LineGraphLongitudinalCompute)->Arg(3)->Arg(kYears)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// ---------------------------------------------------------------- histogram

struct HistogramCells
{
    std::vector<int> bins;
    double mean = 0.0;
    double deviation = 0.0;
};

// What the settings dialog and the new-report routine run once a user confirms: the range
// and default width, the confirmed width, then the computation.
struct HistogramAsConfirmed
{
    CHistogram &histogram;
    int width;

    BOOL Compute()
    {
        const float step = histogram.CalculateRange();
        histogram.m_nWidth = width;
        histogram.m_bWidthChosen = TRUE;
        return histogram.SetIntervalWidth(step) && histogram.Compute();
    }
};

// The scores of all students in the last year in intervals of 100, with the mean and
// standard deviation of the normal curve, as a user makes it.
void BM_HistogramCompute(benchmark::State &state)
{
    constexpr int kWidth = 100;
    Project &project = GetProject();
    CHistogram histogram;
    project.Adopt(histogram);
    histogram.SetName(QStringLiteral("Math"));
    histogram.m_nColumn = kNrtMath;
    histogram.m_nDataYear = kLastYear;
    histogram.m_bShowNormalCurve = TRUE;
    histogram.m_bShowMeanSD = TRUE;
    HistogramAsConfirmed confirmed{histogram, kWidth};

    // Bounds 0-1000 in intervals of 100 give 11 intervals, the last holding 1000 alone; the
    // extra bin the values out of bounds or missing.
    constexpr int kIntervals = (kUpper - kLower + 1) / kWidth + 1;
    const QByteArray sql = "SELECT CASE WHEN" + ValidScore() + "THEN MIN(([NRT Math] - " + Number(kLower) + ") / " +
                           Number(kWidth) + ", " + Number(kIntervals - 1) + ") ELSE " + Number(kIntervals) +
                           " END AS bin, COUNT(*), SUM([NRT Math]), SUM(1.0 * [NRT Math] * [NRT Math]) FROM "
                           "[StudentJoinQuery] WHERE [Year] = " +
                           Number(kLastYear) + " GROUP BY bin";
    const auto alternative = [&] {
        HistogramCells cells;
        cells.bins.assign(kIntervals + 1, 0);
        double n = 0, sum = 0, squares = 0;
        Select(sql, [&](sqlite3_stmt *stmt) {
            const int bin = sqlite3_column_int(stmt, 0);
            if (bin < 0 || bin > kIntervals)
                return;
            cells.bins[size_t(bin)] = sqlite3_column_int(stmt, 1);
            if (bin < kIntervals) {
                n += sqlite3_column_int(stmt, 1);
                sum += sqlite3_column_double(stmt, 2);
                squares += sqlite3_column_double(stmt, 3);
            }
        });
        cells.mean = n > 0 ? sum / n : 0.0;
        cells.deviation = n > 1 ? std::sqrt((squares - sum * sum / n) / (n - 1)) : 0.0;
        return cells;
    };
    Compare(state, confirmed, alternative, [&](const HistogramCells &expected) -> const char * {
        if (histogram.m_nIntervals != kIntervals || histogram.m_aFrequencies != expected.bins)
            return "the intervals differ from the GROUP BY";
        // The scores run from 100 to 899: intervals 1 to 8.
        for (int i = 1; i <= 8; ++i)
            if (expected.bins[size_t(i)] == 0)
                return "an interval is empty";
        if (!histogram.m_bShowMeanSD || std::abs(histogram.m_fMean - expected.mean) > 0.01 ||
            std::abs(histogram.m_fStdDev - expected.deviation) > 0.01)
            return "the mean or deviation differs from the GROUP BY";
        return nullptr;
    });
}
BENCHMARK(BM_HistogramCompute)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// ---------------------------------------------------------------- scatter plot

using Pairs = std::vector<std::pair<int, int>>;
struct ScatterCells
{
    Pairs first, second, both;
};

Pairs Sorted(const std::vector<CPoint> &points)
{
    Pairs pairs;
    pairs.reserve(points.size());
    for (const CPoint &p : points)
        pairs.emplace_back(p.x, p.y);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// The score of the year before the last against the last year's, main group grades 1-5 and
// comparison group grades 4-10: three sets of about 30 000, 50 000 and 20 000 students.
void BM_ScatterPlotCompute(benchmark::State &state)
{
    Project &project = GetProject();
    CScatterPlot plot;
    project.Adopt(plot);
    plot.SetName(QStringLiteral("Math against math"));
    plot.m_nVariableX = kNrtMath;
    plot.m_nYearX = kLastYear - 1;
    plot.m_nVariableY = kNrtMath;
    plot.m_nYearY = kLastYear;
    plot.m_bComparison = TRUE;
    AddGradeGroup(plot.m_globalGroups, 5, 5, QStringLiteral("Grades 1-5"));
    AddGradeGroup(plot.m_comparisonGroups, 4, 4, QStringLiteral("Grades 4-10"));

    const QByteArray sql =
        "SELECT SJ1.[NRT Math], SJ2.[NRT Math], SJ1.[Grade Level] <= 5, SJ1.[Grade Level] >= 4 FROM [StudentJoinQuery] "
        "SJ1 INNER JOIN [StudentJoinQuery] SJ2 ON SJ1.[Student ID] = SJ2.[Student ID] WHERE SJ1.[Year] = " +
        Number(kLastYear - 1) + " AND SJ2.[Year] = " + Number(kLastYear) + " AND" + ValidScore("SJ1.") + "AND" +
        ValidScore("SJ2.");
    const auto alternative = [&] {
        ScatterCells cells;
        Select(sql, [&](sqlite3_stmt *stmt) {
            const std::pair<int, int> point(sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1));
            const bool main = sqlite3_column_int(stmt, 2) != 0;
            const bool comparison = sqlite3_column_int(stmt, 3) != 0;
            if (main && comparison)
                cells.both.push_back(point);
            else if (main)
                cells.first.push_back(point);
            else if (comparison)
                cells.second.push_back(point);
        });
        for (Pairs *set : {&cells.first, &cells.second, &cells.both})
            std::sort(set->begin(), set->end());
        return cells;
    };
    Compare(state, plot, alternative, [&](const ScatterCells &expected) -> const char * {
        if (expected.first.empty() || expected.second.empty() || expected.both.empty())
            return "a set of points is empty";
        if (Sorted(plot.m_aPointsFirst) != expected.first || Sorted(plot.m_aPointsSecond) != expected.second ||
            Sorted(plot.m_aPointsBoth) != expected.both)
            return "the points differ from the join";
        return nullptr;
    });
}
BENCHMARK(BM_ScatterPlotCompute)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

// ---------------------------------------------------------------- gauge

// The share of grade 3 among grades 1-5 in the last year.
void BM_GaugeCompute(benchmark::State &state)
{
    Project &project = GetProject();
    CGauge gauge;
    project.Adopt(gauge);
    gauge.SetName(QStringLiteral("Grade 3"));
    gauge.m_nGaugeYear = kLastYear;
    AddGradeGroup(gauge.m_globalGroups, 5, 5, QStringLiteral("Grades 1-5"));
    AddGradeGroup(gauge.m_groupsOfInterest, 0, 3, GradeName(3));

    const QByteArray sql = "SELECT COUNT(*), COUNT(CASE WHEN [Grade Level] = 3 THEN 1 END) FROM [StudentJoinQuery] "
                           "WHERE [Year] = " +
                           Number(kLastYear) + " AND [Grade Level] <= 5";
    const auto alternative = [&] {
        std::pair<int, int> counts;
        Select(sql, [&](sqlite3_stmt *stmt) { counts = {sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1)}; });
        return counts;
    };
    Compare(state, gauge, alternative, [&](const std::pair<int, int> &expected) -> const char * {
        if (expected.second == 0)
            return "the sub group is empty";
        if (gauge.m_nMainCount != expected.first || gauge.m_nBothCount != expected.second)
            return "the counts differ from the SELECT";
        return nullptr;
    });
}
BENCHMARK(BM_GaugeCompute)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

} // namespace

JOV_BENCHMARK_MAIN(QGuiApplication)
