// Statistics of one score over 500 000 student-year rows: count, average and median through
// the document's query functions, against the same SQL stepped directly with SQLite.
// The data are made once per run.

#include "app/document/JOVDoc.h"
#include "platform/dao/DaoDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kStudents = 100000;
constexpr int kYears = 5; // 500 000 student-year rows
constexpr int kNrtMath = 89;

void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A copy of the student template filled with the students, their years and one score each
// year; about one score in fifty is the missing code.
class Dataset
{
public:
    static const Dataset &Get()
    {
        static const Dataset dataset;
        return dataset;
    }

    QString Path() const { return m_dir.filePath(QStringLiteral("bench.mdb")); }

private:
    Dataset()
    {
        const QString path = Path();
        QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("JOV.mdb")), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3 *db = nullptr;
        if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open the bench database");
        exec(db, "BEGIN");
        sqlite3_stmt *student = nullptr;
        sqlite3_stmt *year = nullptr;
        sqlite3_stmt *outcome = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO [StudentBackground] ([Student ID], [Last Name]) VALUES (?, 'Student')", -1,
                           &student, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES (?, ?, 1)", -1,
                           &year, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math]) VALUES (?, ?, ?)", -1,
                           &outcome, nullptr);
        unsigned seed = 12345;
        for (int s = 0; s < kStudents; ++s) {
            const QByteArray id = QByteArray::number(100000 + s);
            sqlite3_bind_text(student, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_step(student);
            sqlite3_reset(student);
            for (int y = 0; y < kYears; ++y) {
                seed = seed * 1103515245u + 12345u;
                const int score = (seed >> 16) % 50 == 0 ? 2000000000 : int((seed >> 8) % 800) + 100;
                for (sqlite3_stmt *stmt : {year, outcome}) {
                    sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int(stmt, 2, 2001 + y);
                }
                sqlite3_bind_int(outcome, 3, score);
                sqlite3_step(year);
                sqlite3_reset(year);
                sqlite3_step(outcome);
                sqlite3_reset(outcome);
            }
        }
        sqlite3_finalize(student);
        sqlite3_finalize(year);
        sqlite3_finalize(outcome);
        exec(db, "COMMIT");
        exec(db, "ANALYZE");
        sqlite3_close(db);
    }

    QTemporaryDir m_dir;
};

// The document on the dataset (no settings, no password).
std::unique_ptr<CJOVDoc> OpenDocument()
{
    auto doc = std::make_unique<CJOVDoc>();
    doc->m_pDatabase = std::make_unique<CDaoDatabase>();
    doc->m_pDatabase->Open(Dataset::Get().Path());
    return doc;
}

// The texts the document runs, valid values of 2003.
QString Where(CJOVDoc &doc)
{
    return doc.BuildWhereClause(kNrtMath, nullptr, 2003, TRUE);
}

class RawDatabase
{
public:
    RawDatabase() { sqlite3_open_v2(QFile::encodeName(Dataset::Get().Path()).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr); }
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
    const double value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_double(stmt, 0) : 0.0;
    sqlite3_finalize(stmt);
    return value;
}

void DocCount(benchmark::State &state)
{
    auto doc = OpenDocument();
    const QString where = Where(*doc);
    if (doc->GetCount(nullptr, kNrtMath, where) <= 0)
        state.SkipWithError("the count is empty");
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->GetCount(nullptr, kNrtMath, where));
}

void RawCount(benchmark::State &state)
{
    auto doc = OpenDocument();
    const QByteArray sql = ("SELECT COUNT([NRT Math]) as THE_COUNT from [StudentJoinQuery]  WHERE " + Where(*doc)).toUtf8();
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
    const QByteArray sql = ("SELECT [NRT Math] FROM [StudentJoinQuery] WHERE ([NRT Math] IS NOT NULL) AND ("
                            + Where(*doc) + ") ORDER BY [NRT Math]")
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
        const float median = n == 0 ? 0.0f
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
