// Statistics of one score over 500 000 student-year rows: count, average and median through
// the document's query functions, against the same SQL stepped directly with SQLite.
// The data are made once per run.

#include "app/document/JOVDoc.h"
#include "platform/dao/DaoDatabase.h"

#include "BenchDictionary.h"
#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using BenchDictionary::kNrtMath;

// The students, their years and one score each year.
const BenchStudents::Database &Dataset()
{
    // A function-local static is built on the first call and then kept, so all the benchmarks here
    // share one file. The library may call a benchmark function several times while it settles on
    // an iteration count, and those calls reuse it too. The first use comes from a benchmark's
    // setup, ahead of its timed loop.
    static const BenchStudents::Database dataset([](const QString &path) { BenchStudents::InsertScores(path); });
    return dataset;
}

// The document on the dataset (no settings, no password).
std::unique_ptr<CJOVDoc> OpenDocument()
{
    auto doc = std::make_unique<CJOVDoc>();
    doc->m_pDatabase = std::make_unique<CDaoDatabase>();
    doc->m_pDatabase->Open(Dataset().Path());
    return doc;
}

// The texts the document runs, valid values of 2003.
QString Where(CJOVDoc &doc)
{
    // Both sides take their condition from here, so the document and the raw SQL filter the same
    // rows.
    return doc.BuildWhereClause(kNrtMath, nullptr, 2003, TRUE);
}

class RawDatabase
{
public:
    RawDatabase()
    {
        // The encoded name is a temporary that lives until the end of the full expression, so its
        // pointer holds for the whole call.
        sqlite3_open_v2(QFile::encodeName(Dataset().Path()).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    }
    // SQLite closes the connection only once its statements are finalized, which RawScalar and
    // RawMedian do before this object goes out of scope.
    ~RawDatabase() { sqlite3_close(m_db); }
    sqlite3 *Handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// One value of a one-row query, prepared and stepped each time as the document does.
double RawScalar(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    // An average over no rows still yields one row holding NULL, which SQLite reads as 0.0, so
    // callers catch an empty result by testing for <= 0. The value is read before the finalize,
    // which ends the row.
    const double value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_double(stmt, 0) : 0.0;
    sqlite3_finalize(stmt);
    return value;
}

void DocCount(benchmark::State &state)
{
    auto doc = OpenDocument();
    const QString where = Where(*doc);
    // This untimed first call proves there is something to count. An error reported before the
    // loop makes it run no iterations.
    if (doc->GetCount(nullptr, kNrtMath, where) <= 0)
        state.SkipWithError("the count is empty");
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->GetCount(nullptr, kNrtMath, where));
}

void RawCount(benchmark::State &state)
{
    auto doc = OpenDocument();
    // The text is built and converted once, outside the loop, so the timed part is prepare, step
    // and finalize.
    const QByteArray sql =
        ("SELECT COUNT([NRT Math]) as THE_COUNT from [StudentJoinQuery]  WHERE " + Where(*doc)).toUtf8();
    RawDatabase raw;
    if (RawScalar(raw.Handle(), sql) <= 0)
        state.SkipWithError("the count is empty");
    for (auto _ : state)
        benchmark::DoNotOptimize(RawScalar(raw.Handle(), sql));
}

void DocAverage(benchmark::State &state)
{
    auto doc = OpenDocument();
    const QString where = Where(*doc);
    if (doc->GetAverage(nullptr, kNrtMath, where) <= 0.0f)
        state.SkipWithError("the average is of nothing");
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->GetAverage(nullptr, kNrtMath, where));
}

void RawAverage(benchmark::State &state)
{
    auto doc = OpenDocument();
    const QByteArray sql = ("SELECT AVG([NRT Math]) as THE_AVG FROM [StudentJoinQuery] WHERE " + Where(*doc)).toUtf8();
    RawDatabase raw;
    if (RawScalar(raw.Handle(), sql) <= 0)
        state.SkipWithError("the average is of nothing");
    for (auto _ : state)
        benchmark::DoNotOptimize(RawScalar(raw.Handle(), sql));
}

void DocMedian(benchmark::State &state)
{
    auto doc = OpenDocument();
    const QString where = Where(*doc);
    if (doc->GetMedian(nullptr, kNrtMath, where) <= 0.0f)
        state.SkipWithError("the median is of nothing");
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->GetMedian(nullptr, kNrtMath, where));
}

// The median query stepped to its end, the middle value(s) kept.
void RawMedian(benchmark::State &state)
{
    auto doc = OpenDocument();
    // NULLs sort first in SQLite and would be read as 0, shifting the middle, hence IS NOT NULL.
    // The parentheses keep an OR in the condition from escaping the AND.
    const QByteArray sql = ("SELECT [NRT Math] FROM [StudentJoinQuery] WHERE ([NRT Math] IS NOT NULL) AND (" +
                            Where(*doc) + ") ORDER BY [NRT Math]")
                               .toUtf8();
    RawDatabase raw;
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(raw.Handle(), sql.constData(), -1, &stmt, nullptr);
        std::vector<int> values;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            values.push_back(sqlite3_column_int(stmt, 0));
        sqlite3_finalize(stmt);
        const size_t n = values.size();
        // For 10, 20, 30, 40 the middle pair at indexes 1 and 2 gives 25; for 10, 20, 30 index 1
        // gives 20. Testing for zero first keeps n / 2 - 1 from wrapping around.
        const float median = n == 0  ? 0.0f
                             : n % 2 ? float(values[n / 2])
                                     : (float(values[n / 2 - 1]) + float(values[n / 2])) / 2.0f;
        if (n == 0)
            state.SkipWithError("the median is of nothing");
        benchmark::DoNotOptimize(median);
    }
}

} // namespace

BENCHMARK(DocCount)->Unit(benchmark::kMillisecond);
BENCHMARK(RawCount)->Unit(benchmark::kMillisecond);
BENCHMARK(DocAverage)->Unit(benchmark::kMillisecond);
BENCHMARK(RawAverage)->Unit(benchmark::kMillisecond);
BENCHMARK(DocMedian)->Unit(benchmark::kMillisecond);
BENCHMARK(RawMedian)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
