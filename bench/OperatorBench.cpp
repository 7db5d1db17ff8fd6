// Each statistics operator over 500 000 student-year rows in 10 groups (one grade level
// each): one walk of the document's cursor fills the ten cells (the median walks twice
// over the sorted cursor; the histogram counts one group). The data are made once per run.

#include "app/groups/OperatorCount.h"
#include "app/groups/OperatorHistogram.h"
#include "app/groups/OperatorHost.h"
#include "app/groups/OperatorMedian.h"
#include "app/groups/OperatorValue.h"

#include "BenchDocument.h"
#include "BenchHarness.h"
#include "BenchSql.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <stdexcept>
#include <vector>

namespace {

// Finds a result column by scanning the statement's columns from the left, so the first of two
// equal names wins. The match is exact, including case. A missing name throws instead of returning
// an index, because SQLite would read an out-of-range column as NULL and the sums would quietly
// lose a field.
int ColumnOf(sqlite3_stmt *stmt, const char *name)
{
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        if (std::strcmp(sqlite3_column_name(stmt, c), name) == 0)
            return c;
    throw std::runtime_error(std::string("no column ") + name);
}

using BenchDictionary::kGradeLevel;
using BenchDictionary::kNrtMath;
using BenchStudents::kStudents;
using BenchStudents::kYears;
// Also the number of cells in a default SqlCells. The SQL below writes the same range as the
// literal 1 AND 10, so a change here has to be carried into those queries, or their grade minus 1
// index no longer fits the vectors.
constexpr int kGroups = 10;

// The document on students each in one grade level 1-10 for five years, with one score a
// year bounded 0-1000, its cursor open over every row, and one group per grade level.
class Project : public BenchDocument::Document
{
public:
    // The base class takes two callbacks: one fills the database at the given path, the other
    // bounds the score in the dictionary to 0-1000. JOV_VALID repeats those bounds in SQL, and the
    // two must agree for the comparisons to hold.
    Project()
        : Document([](const QString &path) { BenchStudents::InsertScores(path, kGroups); },
                   [](Document &document) { BenchDictionary::Bound(document.Dictionary(), kNrtMath, 0, 1000); })
    {
        // Grades are added in ascending order, which fixes the layout used everywhere else: index
        // i holds grade i + 1, so grade 1 is cell 0 and grade 10 is cell 9.
        for (int grade = 1; grade <= kGroups; ++grade)
            m_aGroups.push_back(BenchDocument::AddGroup(m_groups, kGradeLevel, 0, grade));
    }

    const std::vector<CSimpleFilter *> &Groups() const { return m_aGroups; }

    // The score of every year, one row group per grade level.
    void SetUp(COperator &op, int groups = kGroups)
    {
        op.SetDocument(&Host());
        op.SetVariable(kNrtMath, 0);
        op.SetRowCount(groups);
        // Row i of the operator takes the filter of grade i + 1, the same order as the SQL cells.
        // The index is not checked against the vector, so groups must not exceed kGroups; passing
        // 1 restricts the operator to grade 1.
        for (int i = 0; i < groups; ++i)
            op.SetRowFilter(m_aGroups[size_t(i)], i);
    }

private:
    CFilterList m_groups;
    std::vector<CSimpleFilter *> m_aGroups;
};

// The function-local static is built on the first call and then shared by all benchmarks of the
// run. Callers fetch it before their timed loop, so creating the data is not measured. Sharing
// also means one common cursor, which is why a walk starts with MoveFirst and assumes nothing
// about the position left by the previous benchmark.
Project &GetProject()
{
    static Project project;
    return project;
}

// What every operator pays before it computes anything: the cursor's rows, and the rows
// with the ten group checks.
void CursorWalk(benchmark::State &state)
{
    CJoinImage &cursor = GetProject().Cursor();
    for (auto _ : state) {
        int rows = 0;
        // Two conditions end the walk: a move that reports failure, or a recordset standing at its
        // end. Testing both before the body keeps an empty cursor from being counted as one row.
        for (bool more = cursor.MoveFirst(); more && !cursor.GetFieldRecordset()->IsEOF(); more = cursor.MoveNext())
            ++rows;
        if (rows != kStudents * kYears)
            state.SkipWithError("the cursor did not walk every row");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kStudents) * kYears);
}

void CursorWalkWithGroupChecks(benchmark::State &state)
{
    Project &project = GetProject();
    CJoinImage &cursor = project.Cursor();
    for (auto _ : state) {
        int matches = 0;
        // The inner loop has no early exit, so a row is tested against all ten filters even after
        // one has matched. For 500 000 rows that is 5 000 000 checks an iteration.
        for (bool more = cursor.MoveFirst(); more && !cursor.GetFieldRecordset()->IsEOF(); more = cursor.MoveNext())
            for (const CSimpleFilter *pGroup : project.Groups())
                matches += pGroup->Matches(&project.Dictionary(), &cursor);
        // Every row is in exactly one grade group.
        if (matches != kStudents * kYears)
            state.SkipWithError("the groups do not take every row once");
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kStudents) * kYears);
}

// Rows of the cursor's query stepped with the C API, reading the first n fields by their kind.
int64_t StepWithCApi(int fields, int64_t *sum)
{
    // A connection of its own is opened and closed on each call, so the time measured for the C
    // API includes opening the file and preparing the query as well as stepping.
    sqlite3 *db = BenchStudents::OpenReadOnly(GetProject().DatabasePath());
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM [StudentJoinQuery]", -1, &stmt, nullptr);
    // The column count is 0 when there is no prepared statement; grade then becomes -1 and the
    // next lookup throws, so stepping is not reached.
    const int grade = sqlite3_column_count(stmt) > 0 ? ColumnOf(stmt, "Grade Level") : -1;
    const int math = ColumnOf(stmt, "NRT Math");
    int64_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        // Two fields is a separate mode: grade and score are picked by name, wherever they stand
        // in the row. Other values of fields read that many columns from the left.
        if (fields == 2) {
            *sum += sqlite3_column_int(stmt, grade) + sqlite3_column_int(stmt, math);
            continue;
        }
        for (int c = 0; c < fields; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: *sum += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: *sum += int64_t(sqlite3_column_double(stmt, c)); break;
            // Adds the length in bytes, plus one for a text that is present, so that an empty
            // string still counts. The cursor side adds length plus one as well, but in QString
            // units, so the two sums need not be equal.
            case SQLITE_TEXT: *sum += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) ? 1 : 0); break;
            // NULL and blob columns add nothing to the sum.
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The cursor's walk reading the two fields of a grade-level mean against the C API reading
// the same two fields of the same query; then all 144 fields against all 144.
void CursorFields(benchmark::State &state)
{
    const int fields = int(state.range(0));
    Project &project = GetProject();
    CJoinImage &cursor = project.Cursor();
    BenchHarness::Comparison timing("jov", {"capi"});
    int64_t rows = 0;
    // Field types are collected once, before timing starts, so the walk pays for a switch on a
    // stored number and not for a GetFieldInfo call per field and row.
    std::vector<short> types;
    if (cursor.MoveFirst())
        for (int c = 0; c < cursor.GetFieldRecordset()->GetFieldCount(); ++c) {
            CDaoFieldInfo info;
            cursor.GetFieldRecordset()->GetFieldInfo(c, info);
            types.push_back(info.m_nType);
        }
    // Reporting the error before the loop keeps the loop from running, which protects the
    // unchecked types[c] lookups below.
    if (int(types.size()) < fields)
        state.SkipWithError("the cursor has fewer fields than asked");
    for (auto _ : state) {
        int64_t sum = 0;
        timing.System([&] {
            // rows lives outside the loop because it is checked after the lambda returns, so it
            // has to be reset here or a second iteration would add to the first.
            rows = 0;
            for (bool more = cursor.MoveFirst(); more && !cursor.GetFieldRecordset()->IsEOF();
                 more = cursor.MoveNext()) {
                ++rows;
                CDaoRecordset *rs = cursor.GetFieldRecordset();
                if (fields == 2) {
                    int grade = 0, math = 0;
                    CDatabaseDesc::GetRecordsetValue(kGradeLevel, &grade, rs);
                    CDatabaseDesc::GetRecordsetValue(kNrtMath, &math, rs);
                    sum += grade + math;
                } else {
                    // Each field read as its kind asks, as a caller that wants a number or a text does.
                    for (int c = 0; c < fields; ++c) {
                        long number = 0;
                        QString text;
                        switch (types[size_t(c)]) {
                        case dbLong:
                        case dbInteger:
                            if (rs->GetFieldInteger(c, &number))
                                sum += number;
                            break;
                        case dbText:
                        case dbMemo:
                            if (rs->GetFieldText(c, &text))
                                sum += text.size() + 1;
                            break;
                        // For the remaining kinds the value is fetched as a variant and its type
                        // tag is added, which makes the read count without converting the value.
                        default: sum += rs->GetFieldValue(c).vt; break;
                        }
                    }
                }
            }
        });
        int64_t apiSum = 0;
        const int64_t apiRows = timing.Alternative([&] { return StepWithCApi(fields, &apiSum); });
        // Row counts must agree with each other and with the data set. The sums are tested only
        // against zero, as proof that fields were really read, because the two sides add up
        // different quantities for some kinds.
        if (rows != int64_t(kStudents) * kYears || apiRows != rows || sum == 0 || apiSum == 0)
            state.SkipWithError("the walks did not read every row");
    }
    timing.Report(state);
}

// ---- the same statistics in SQL, by the C API on the same file

struct SqlCells
{
    // Slot g belongs to grade g + 1. Starting from zero matters: a grade that the query returns no
    // row for keeps count 0, and SameCells rejects it.
    std::vector<int64_t> counts = std::vector<int64_t>(kGroups, 0);
    std::vector<double> values = std::vector<double>(kGroups, 0.0);
};

template <class Row> void EachRow(const char *sql, Row row)
{
    BenchSql::Each(GetProject().DatabasePath(), sql, row);
}

// The blanks at both ends are needed, since the literal is pasted between WHERE and the next
// keyword. BETWEEN is not true for NULL, so rows without a score or grade drop out here.
#define JOV_VALID " [NRT Math] BETWEEN 0 AND 1000 AND [Grade Level] BETWEEN 1 AND 10 "

SqlCells SqlCount()
{
    SqlCells cells;
    // Counts rows whether or not they have a valid score, so the filter is on the grade alone and
    // JOV_VALID is not used.
    EachRow("SELECT [Grade Level], COUNT(*) FROM [StudentJoinQuery] WHERE [Grade Level] BETWEEN 1 AND 10 "
            "GROUP BY [Grade Level]",
            [&](sqlite3_stmt *st) {
                cells.counts[size_t(sqlite3_column_int(st, 0) - 1)] = sqlite3_column_int64(st, 1);
                cells.values[size_t(sqlite3_column_int(st, 0) - 1)] = double(sqlite3_column_int64(st, 1));
            });
    return cells;
}

SqlCells SqlMean()
{
    SqlCells cells;
    EachRow("SELECT [Grade Level], COUNT([NRT Math]), AVG([NRT Math]) FROM [StudentJoinQuery] WHERE" JOV_VALID
            "GROUP BY [Grade Level]",
            [&](sqlite3_stmt *st) {
                const size_t g = size_t(sqlite3_column_int(st, 0) - 1);
                cells.counts[g] = sqlite3_column_int64(st, 1);
                cells.values[g] = sqlite3_column_double(st, 2);
            });
    return cells;
}

SqlCells SqlStandardDeviation()
{
    SqlCells cells;
    EachRow("SELECT [Grade Level], COUNT([NRT Math]), AVG([NRT Math]), AVG(1.0 * [NRT Math] * [NRT Math]) "
            "FROM [StudentJoinQuery] WHERE" JOV_VALID "GROUP BY [Grade Level]",
            [&](sqlite3_stmt *st) {
                const size_t g = size_t(sqlite3_column_int(st, 0) - 1);
                const double n = double(sqlite3_column_int64(st, 1));
                const double mean = sqlite3_column_double(st, 2);
                const double square = sqlite3_column_double(st, 3);
                cells.counts[g] = sqlite3_column_int64(st, 1);
                // Sample deviation from two averages: the mean of the squares less the square of
                // the mean, scaled by n / (n - 1). For scores 2 and 4 the mean is 3 and the mean
                // square 10, so (10 - 9) * 2 / 1 = 2 and the result is about 1.414. A single score
                // gives 0 and avoids dividing by zero. The factor 1.0 in the query makes the
                // squares floating point.
                cells.values[g] = n > 1 ? std::sqrt((square - mean * mean) * n / (n - 1)) : 0.0;
            });
    return cells;
}

SqlCells SqlMedian()
{
    SqlCells cells;
    std::vector<std::vector<int>> sorted(kGroups);
    EachRow(
        "SELECT [Grade Level], [NRT Math] FROM [StudentJoinQuery] WHERE" JOV_VALID "ORDER BY [Grade Level], [NRT Math]",
        [&](sqlite3_stmt *st) { sorted[size_t(sqlite3_column_int(st, 0) - 1)].push_back(sqlite3_column_int(st, 1)); });
    // ORDER BY delivers the scores of a grade in ascending order, so the vectors need no sorting.
    // An odd size takes the middle: 1, 5, 9 gives v[1] = 5. An even size averages the two middle
    // ones: 1, 5, 9, 20 gives (5 + 9) / 2.0 = 7; dividing by 2.0 keeps a half.
    for (size_t g = 0; g < sorted.size(); ++g) {
        const std::vector<int> &v = sorted[g];
        cells.counts[g] = int64_t(v.size());
        if (!v.empty())
            cells.values[g] = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
    }
    return cells;
}

SqlCells SqlHistogram()
{
    SqlCells cells; // one bin a cell: 16 bins of 50 from 100, the first grade only
    cells.counts.assign(16, 0);
    cells.values.assign(16, 0.0);
    // Integer division picks the bin: 149 gives 49 / 50 = 0, 150 gives 1, 899 gives 799 / 50 = 15.
    // The lower limit is needed because SQLite truncates toward zero, so a score of 60 would give
    // -40 / 50 = 0 and land in the first bin. GROUP BY 1 groups by that first result column.
    EachRow("SELECT ([NRT Math] - 100) / 50, COUNT(*) FROM [StudentJoinQuery] WHERE [Grade Level] = 1 AND "
            "[NRT Math] BETWEEN 100 AND 899 GROUP BY 1",
            [&](sqlite3_stmt *st) {
                const int bin = sqlite3_column_int(st, 0);
                if (bin >= 0 && bin < 16)
                    cells.counts[size_t(bin)] = cells.values[size_t(bin)] = double(sqlite3_column_int64(st, 1));
            });
    return cells;
}

// The operator's cells against the SQL answer: the same counts (or values), none of them empty.
template <class Op> bool SameCells(const Op &op, const SqlCells &sql, bool histogram, double tolerance)
{
    for (size_t i = 0; i < sql.counts.size(); ++i) {
        // An empty cell fails at once, so two sides that both computed nothing cannot pass as
        // equal.
        if (sql.counts[i] == 0)
            return false;
        // The cast goes up to COperator first so that the template compiles for operators
        // unrelated to CHistogramOperator. The downcast is evaluated only when histogram is true,
        // so that flag may be passed only with a CHistogramOperator. Count is read through the
        // integer getter, the others as float.
        const double value = histogram
                                 ? double(static_cast<const CHistogramOperator &>(static_cast<const COperator &>(op))
                                              .GetBinFrequency(int(i)))
                             : op.GetType() == OT_COUNT ? double(op.GetIntValue(0, int(i), 0))
                                                        : double(op.GetFloatValue(0, int(i), 0));
        // The tolerance is relative above 1 and absolute below: with 1e-4, a mean of 500 may
        // differ by 0.05 and a value of 0.2 by 0.0001. This leaves room for the operator's float
        // results against SQL doubles.
        if (std::abs(value - sql.values[i]) > tolerance * std::max(1.0, std::abs(sql.values[i])))
            return false;
    }
    return true;
}

// Expects an operator already set up. Each iteration times Compute, then the SQL function, and
// compares the cells outside both timed calls.
template <class Op> void CompareWithSql(benchmark::State &state, Op &op, SqlCells (*sql)(), bool histogram = false)
{
    BenchHarness::Comparison timing("jov", {"sql"});
    for (auto _ : state) {
        if (!timing.System([&] { return op.Compute(nullptr); }))
            state.SkipWithError("the computation failed");
        const SqlCells cells = timing.Alternative(sql);
        if (!SameCells(op, cells, histogram, 1e-4))
            state.SkipWithError("the operator's cells are empty or differ from SQL");
    }
    timing.Report(state);
}

template <class Op> void VersusSql(benchmark::State &state, SqlCells (*sql)())
{
    Op op;
    GetProject().SetUp(op);
    CompareWithSql(state, op, sql);
}

void CountVersusSql(benchmark::State &state)
{
    VersusSql<CCount>(state, SqlCount);
}
void MeanVersusSql(benchmark::State &state)
{
    VersusSql<CMean>(state, SqlMean);
}
void StandardDeviationVersusSql(benchmark::State &state)
{
    VersusSql<CStandardDeviation>(state, SqlStandardDeviation);
}
void MedianVersusSql(benchmark::State &state)
{
    VersusSql<CMedian>(state, SqlMedian);
}

// The score of the first grade in 16 bins of 50 from 100.
void SetUpHistogram(CHistogramOperator &op)
{
    // One row group means grade 1 alone, matching the WHERE clause of SqlHistogram.
    GetProject().SetUp(op, 1);
    // Origin, width and count span 100 up to 900, since 100 + 16 * 50 = 900. The upper bound of
    // 899 is the last whole score in bin 15. These numbers and those in SqlHistogram must change
    // together.
    op.SetOrigin(100.0f);
    op.SetBinWidth(50.0f);
    op.SetBinCount(16);
    op.SetLowerBound(100.0f);
    op.SetUpperBound(899.0f);
}

void HistogramVersusSql(benchmark::State &state)
{
    CHistogramOperator op;
    SetUpHistogram(op);
    CompareWithSql(state, op, SqlHistogram, true);
}

template <class Op> void RunOperator(benchmark::State &state, Op &op)
{
    for (auto _ : state) {
        if (!op.Compute(nullptr))
            state.SkipWithError("the computation failed");
        // Every cell of a grade group holds about 50 000 rows: none may be empty or too small.
        if constexpr (std::is_same_v<Op, CHistogramOperator>) {
            int binned = 0;
            // Single bins may be empty; the check fails only when the total over all bins is zero.
            for (int i = 0; i < op.GetBinCount(); ++i)
                binned += op.GetBinFrequency(i);
            if (binned == 0)
                state.SkipWithError("the histogram is empty");
        } else {
            for (int r = 0; r < op.GetRowCount(); ++r)
                if (op.GetCellFlag(0, r, 0) != 1)
                    state.SkipWithError("a group's cell is empty");
        }
        benchmark::DoNotOptimize(op.GetFloatValue(0, 0, 0));
    }
    // The rate is based on the rows in the cursor, not on rows accepted or walks made. The
    // median's two walks and the histogram's single grade therefore use the same base as the other
    // operators.
    state.SetItemsProcessed(state.iterations() * int64_t(kStudents) * kYears);
}

template <class Op> void Operator(benchmark::State &state)
{
    Op op;
    GetProject().SetUp(op);
    RunOperator(state, op);
}

void PercentAbove(benchmark::State &state)
{
    CPercentAbove op;
    GetProject().SetUp(op);
    // The cut lies in the middle of the 0-1000 score range, and is set after the common setup and
    // before the first Compute.
    op.SetCutScore(500, 0);
    RunOperator(state, op);
}

void Histogram(benchmark::State &state)
{
    CHistogramOperator op;
    SetUpHistogram(op);
    RunOperator(state, op);
}

} // namespace

BENCHMARK(CursorWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(CursorWalkWithGroupChecks)->Unit(benchmark::kMillisecond);
// The argument 2 selects the grade and score path, 144 the read of all fields. Iterations(1) stops
// the framework from repeating the loop to reach its minimum time, so one pass covers a cursor
// walk and its C API counterpart.
BENCHMARK(CursorFields)->Arg(2)->Arg(144)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(Operator, CCount)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CPercent)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CMean)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CMin)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CMax)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CStandardDeviation)->Unit(benchmark::kMillisecond);
BENCHMARK(PercentAbove)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Operator, CMedian)->Unit(benchmark::kMillisecond);
BENCHMARK(Histogram)->Unit(benchmark::kMillisecond);
BENCHMARK(CountVersusSql)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MeanVersusSql)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StandardDeviationVersusSql)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MedianVersusSql)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(HistogramVersusSql)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
