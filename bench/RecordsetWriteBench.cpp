// Writing a district's student data: students x 5 years through the student recordsets,
// against a raw prepared-statement loop over the same tables, each in one transaction.

#include "app/database/RecAnnualBackground.h"
#include "app/database/RecAnnualOutcome.h"
#include "app/database/RecStudentBackground.h"
#include "platform/dao/DaoDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include "BenchStudents.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using BenchStudents::kYears;

QString freshCopy(const QTemporaryDir &dir)
{
    // The name is the same on each pass, so the file of the pass before is removed first. On the
    // first pass there is nothing to remove and the failed call does no harm.
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    QFile::remove(path);
    BenchStudents::CopyTemplate(path);
    return path;
}

// The rows of the three tables in the written file; the benchmark fails unless every row is there.
bool AllRowsWritten(const QString &path, int students)
{
    sqlite3 *db = nullptr;
    // SQLite can hand back a handle even when opening fails, so it is closed on this path as well.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    int64_t rows = 0;
    for (const char *sql : {"SELECT COUNT(*) FROM [StudentBackground]", "SELECT COUNT(*) FROM [AnnualBackground]",
                            "SELECT COUNT(*) FROM [AnnualOutcome]"}) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            rows += sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    // With 5 years a student has one background row and two rows a year, 11 in all, so 10000
    // students need 110000. The equality also relies on the template having no rows in these
    // tables.
    return rows == int64_t(students) * (1 + 2 * kYears);
}

void ThroughRecordsets(benchmark::State &state)
{
    const int students = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    QString written;
    for (auto _ : state) {
        // Copying the template is kept out of the time; opening, writing and committing are in it.
        state.PauseTiming();
        const QString path = freshCopy(dir);
        written = path;
        state.ResumeTiming();
        CDaoDatabase db;
        db.Open(path);
        CRecStudentBackground sb(&db);
        CRecAnnualBackground ab(&db);
        CRecAnnualOutcome ao(&db);
        sb.Open();
        ab.Open();
        ao.Open();
        db.m_pWorkspace->BeginTrans();
        for (int s = 0; s < students; ++s) {
            const QString id = QString::number(100000 + s);
            // As in DAO, AddNew starts a new row and Update stores it, so the fields are set
            // between the two.
            sb.AddNew();
            sb.m_strStudentID = id;
            sb.m_strLastName = QStringLiteral("Student");
            sb.m_lCohort = 2000 + s % 5;
            sb.m_lGender = s % 2 + 1;
            sb.Update();
            for (int y = 0; y < kYears; ++y) {
                ab.AddNew();
                ab.m_strStudentID = id;
                ab.m_nYear = static_cast<short>(BenchStudents::kFirstYear + y);
                ab.m_lGradeLevel = 3 + y;
                ab.Update();
                ao.AddNew();
                ao.m_strStudentID = id;
                ao.m_nYear = static_cast<short>(BenchStudents::kFirstYear + y);
                // Student 20 in year index 3 gets 143 % 100 = 43, so scores stay within 0 to 99.
                ao.m_lNRTMath = (s * 7 + y) % 100;
                ao.Update();
            }
        }
        db.m_pWorkspace->CommitTrans();
    }
    // By now the recordsets and the database object are out of scope. The path is that of the last
    // pass, the only file left.
    if (!AllRowsWritten(written, students))
        state.SkipWithError("the rows were not all written");
    state.SetItemsProcessed(state.iterations() * students * (1 + 2 * kYears));
}

// Binds every field of a table, the way the recordsets write a new row.
struct RawInsert
{
    RawInsert(sqlite3 *db, const char *table, int fields) : m_fields(fields)
    {
        // A table name cannot be a bound parameter, so it goes into the text. With no column list
        // the INSERT needs a value for each column: 3 fields give VALUES (?, ?, ?), and a count
        // that differs from the table's fails to prepare.
        QString sql = QStringLiteral("INSERT INTO [%1] VALUES (").arg(QLatin1String(table));
        for (int i = 0; i < fields; ++i)
            sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        sql += QLatin1Char(')');
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr);
    }
    ~RawInsert() { sqlite3_finalize(m_stmt); }
    sqlite3_stmt *m_stmt = nullptr;
    int m_fields;
};

void RawPreparedLoop(benchmark::State &state)
{
    const int students = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    QString written;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshCopy(dir);
        written = path;
        state.ResumeTiming();
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        {
            // The inner block ends before sqlite3_close, so the statements are finalized first;
            // SQLite refuses to close a connection that still has some.
            RawInsert sb(db, "StudentBackground", 23);
            RawInsert ab(db, "AnnualBackground", 16);
            RawInsert ao(db, "AnnualOutcome", 58);
            // Without BEGIN each insert would commit by itself, and those commits would dominate
            // the time.
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (int s = 0; s < students; ++s) {
                const QByteArray id = QByteArray::number(100000 + s);
                // The parameters all get 0 first and then 1, 2 and 5 are bound again. The later
                // binding wins, so this order matters.
                for (int i = 1; i <= sb.m_fields; ++i)
                    sqlite3_bind_int(sb.m_stmt, i, 0);
                sqlite3_bind_text(sb.m_stmt, 1, id.constData(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int(sb.m_stmt, 2, 2000 + s % 5);
                sqlite3_bind_text(sb.m_stmt, 5, "Student", -1, SQLITE_STATIC);
                sqlite3_step(sb.m_stmt);
                // A stepped statement must be reset before it takes new bindings for the next row.
                sqlite3_reset(sb.m_stmt);
                for (int y = 0; y < kYears; ++y) {
                    // Both yearly tables start with the student and the year, so one loop fills
                    // them, with the same number in the columns from the third on.
                    for (RawInsert *t : {&ab, &ao}) {
                        for (int i = 3; i <= t->m_fields; ++i)
                            sqlite3_bind_int(t->m_stmt, i, (s * 7 + y) % 100);
                        sqlite3_bind_text(t->m_stmt, 1, id.constData(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
                        sqlite3_bind_int(t->m_stmt, 2, BenchStudents::kFirstYear + y);
                        sqlite3_step(t->m_stmt);
                        sqlite3_reset(t->m_stmt);
                    }
                }
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }
    if (!AllRowsWritten(written, students))
        state.SkipWithError("the rows were not all written");
    state.SetItemsProcessed(state.iterations() * students * (1 + 2 * kYears));
}

} // namespace

// The argument arrives as state.range(0). A single iteration is fixed for each size, so the
// library does not repeat the long write to settle its timing.
BENCHMARK(ThroughRecordsets)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RawPreparedLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
