// Removing a district's finished batch from the reports database when the project closes: some
// 30 MB of sheets (3 000 jobs, nineteen instance rows each), and a batch of 300 that is still
// printing and stays. The system's way removes the batches and gives the freed pages back to
// the disk (a file of the template keeps them apart for that); side "removal_alone" is the same
// removal on the same file with its free pages kept in it, as a file of an older template does.
// Before a time counts, both must have removed the same rows, and the system's file must have
// shrunk to what the staying batch needs, the other kept its size. Counters: "removal_ms",
// "removal_alone_ms", "ratio". At the first close of a file of an older template it is also
// set up for giving pages back (a rebuild): "first_close_ms" against "removal_alone_ms".

#include "rdatalib/BatchRemoval.h"

#include "platform/dao/DaoDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchHarness.h"
#include "BenchSql.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using BenchSql::Scalar;

constexpr int kDistrictJobs = 3000;
constexpr int kPrintingJobs = 300;
// Nineteen instance rows a sheet, over the tables a sheet fills.
const char *const kInstanceTables[] = {"_DATA_Label", "_DATA_Therm", "_DATA_BarChart Bars"};
const char *const kInstanceColumns[] = {"Text", "Title", "Label"};
constexpr int kRowsPerTable[] = {7, 6, 6};

void Exec(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql.toStdString());
    }
}

// A batch of n jobs with its instance rows, written as the student report leaves them.
void AddBatch(sqlite3 *db, const QString &batch, int status, int jobs)
{
    Exec(db, QStringLiteral("INSERT INTO [Batch_Jobs] ([Batch ID], [Owner], [Status]) VALUES ('%1', 'teacher', %2)")
                 .arg(batch)
                 .arg(status));
    Exec(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                            "INSERT INTO [Report_Jobs] ([Job ID], [Batch ID], [Report ID], [Status]) "
                            "SELECT '%1-' || i, '%1', 'sheet', %3 FROM n")
                 .arg(batch)
                 .arg(jobs)
                 .arg(status == 1 ? 0 : status));
    for (size_t t = 0; t < std::size(kInstanceTables); ++t)
        Exec(db, QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %4) "
                                "INSERT INTO [%1] ([Instance ID], [%2]) SELECT J.[Job ID], hex(randomblob(230)) "
                                "FROM [Report_Jobs] AS J, k WHERE J.[Batch ID] = '%3'")
                     .arg(QLatin1String(kInstanceTables[t]), QLatin1String(kInstanceColumns[t]), batch)
                     .arg(kRowsPerTable[t]));
}

// The shipped template with the district's batches, once in each way of keeping free pages.
class CDistrictFiles
{
public:
    CDistrictFiles()
    {
        m_template = Make(QStringLiteral("template.mdb"), false);
        m_older = Make(QStringLiteral("older.mdb"), true);
    }
    const QString &Template() const { return m_template; }
    const QString &Older() const { return m_older; }
    QString Path(const QString &name) const { return m_dir.filePath(name); }

private:
    QString Make(const QString &name, bool olderTemplate)
    {
        const QString path = m_dir.filePath(name);
        if (!QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("Reports.MDB")), path))
            throw std::runtime_error("no template Reports.MDB");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        if (olderTemplate) {
            Exec(db, QStringLiteral("PRAGMA auto_vacuum = NONE"));
            Exec(db, QStringLiteral("VACUUM"));
        }
        Exec(db, QStringLiteral("BEGIN"));
        AddBatch(db, QStringLiteral("district"), 4, kDistrictJobs);
        AddBatch(db, QStringLiteral("printing"), 1, kPrintingJobs);
        Exec(db, QStringLiteral("COMMIT"));
        const int mode = Scalar(db, "PRAGMA auto_vacuum");
        sqlite3_close(db);
        if (mode != (olderTemplate ? 0 : 2))
            throw std::runtime_error("the file does not keep its free pages as it should");
        if (QFileInfo(path).size() < 25'000'000)
            throw std::runtime_error("the district's file is smaller than a district's");
        return path;
    }

    QTemporaryDir m_dir;
    QString m_template;
    QString m_older;
};

const CDistrictFiles &Files()
{
    static const CDistrictFiles files;
    return files;
}

struct Removed
{
    int jobs;
    int instances;
    qint64 size;
};

// A fresh copy of the file, opened as the program opens it; work runs on it timed by timed,
// then what is left is read back with plain SQL.
Removed OnCopy(const QString &file, const std::function<void(const std::function<void()> &)> &timed,
               const std::function<void(CDaoDatabase &)> &work)
{
    const QString path = Files().Path(QStringLiteral("run.mdb"));
    QFile::remove(path);
    if (!QFile::copy(file, path))
        throw std::runtime_error("the file cannot be copied");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        CDaoWorkspace workspace;
        CDaoDatabase db(&workspace);
        db.Open(path);
        db.UseWriteAheadLog();
        timed([&] { work(db); });
        db.Close();
    }
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    Removed left{Scalar(db, "SELECT COUNT(*) FROM [Report_Jobs]"), 0, 0};
    for (const char *table : kInstanceTables)
        left.instances += Scalar(db, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(table)).toUtf8());
    sqlite3_close(db);
    left.size = QFileInfo(path).size();
    QFile::remove(path);
    return left;
}

void RemoveFinished(CDaoDatabase &db)
{
    CDaoWorkspace &workspace = *db.m_pWorkspace;
    workspace.BeginTrans();
    RemoveBatches(db, RemovedBatches::Finished);
    workspace.CommitTrans();
}

void Check(const Removed &left, const Removed &alone, bool shrunk)
{
    if (left.jobs != kPrintingJobs || left.instances != kPrintingJobs * 19 || alone.jobs != left.jobs ||
        alone.instances != left.instances)
        throw std::runtime_error("the removals did not leave the printing batch alone");
    if (shrunk ? left.size > QFileInfo(Files().Template()).size() / 5 : false)
        throw std::runtime_error("the file did not give its pages back");
    if (alone.size < QFileInfo(Files().Older()).size())
        throw std::runtime_error("the file kept free of its pages did not keep its size");
}

void BM_RemoveADistrictsBatchAtClose(benchmark::State &state)
{
    Files();
    BenchHarness::Comparison comparison("removal", {"removal_alone"});
    for (auto _ : state) {
        const Removed left = OnCopy(
            Files().Template(), [&](const std::function<void()> &f) { comparison.System(f); }, RemoveFinished);
        const Removed alone = OnCopy(
            Files().Older(), [&](const std::function<void()> &f) { comparison.Alternative(f); }, RemoveFinished);
        Check(left, alone, true);
        state.counters["removal_mb_after"] = double(left.size) / 1e6;
        state.counters["removal_alone_mb_after"] = double(alone.size) / 1e6;
    }
    comparison.Report(state);
}

void BM_FirstCloseOfAnOlderFile(benchmark::State &state)
{
    Files();
    BenchHarness::Comparison comparison("first_close", {"removal_alone"});
    for (auto _ : state) {
        const Removed left = OnCopy(
            Files().Older(), [&](const std::function<void()> &f) { comparison.System(f); },
            [](CDaoDatabase &db) {
                RemoveFinished(db);
                UseIncrementalVacuum(db);
            });
        const Removed alone = OnCopy(
            Files().Older(), [&](const std::function<void()> &f) { comparison.Alternative(f); }, RemoveFinished);
        Check(left, alone, true);
    }
    comparison.Report(state);
}

BENCHMARK(BM_RemoveADistrictsBatchAtClose)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstCloseOfAnOlderFile)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

JOV_BENCHMARK_MAIN(QCoreApplication)
