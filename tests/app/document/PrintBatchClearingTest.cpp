// The print queue of "Reports.MDB" when the project closes and when the user clears it: the
// batches a print manager may still print stay, the others go with their jobs and every
// instance row of those jobs, so that the file does not grow from run to run. Every count is
// read back with plain SQL on a connection of its own.

#include "LifecycleFixture.h"

#include "platform/base/ProjectLock.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <memory>
#include <utility>

namespace {

// Instance tables a sheet fills, with a text column of each: plain controls and a list.
const std::vector<std::pair<QString, QString>> kInstanceTables = {
    {"_DATA_Label", "Text"}, {"_DATA_Therm", "Title"}, {"_DATA_BarChart Bars", "Label"}};

// A connection of the test's own to a database file.
class PlainDatabase
{
public:
    explicit PlainDatabase(const QString &path)
    {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_db), SQLITE_OK);
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~PlainDatabase() { sqlite3_close(m_db); }
    PlainDatabase(const PlainDatabase &) = delete;
    PlainDatabase &operator=(const PlainDatabase &) = delete;

    void Exec(const QString &sql)
    {
        char *error = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << " in " << sql.toStdString();
        sqlite3_free(error);
    }

    // The rows of a query, fields joined by '|', rows by ','.
    QString Rows(const QString &sql)
    {
        QStringList rows;
        sqlite3_stmt *statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(m_db) << " in " << sql.toStdString();
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            QStringList fields;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                fields << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
            rows << fields.join('|');
        }
        sqlite3_finalize(statement);
        return rows.join(',');
    }

    int Count(const QString &table, const QString &where = QString())
    {
        return Rows(QStringLiteral("SELECT COUNT(*) FROM [%1]%2")
                        .arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
            .toInt();
    }

    // Every instance row of every "_DATA_" table whose [Instance ID] matches the pattern.
    int InstanceRows(const QString &like)
    {
        int rows = 0;
        const QStringList tables =
            Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '\\_DATA\\_%' ESCAPE '\\'")
                .split(',', Qt::SkipEmptyParts);
        EXPECT_GE(tables.size(), 20);
        for (const QString &table : tables)
            rows += Count(table, QStringLiteral("[Instance ID] LIKE '%1'").arg(like));
        return rows;
    }

    // A batch as a run of sheets leaves it: the batch row with the status, jobs with an instance
    // row in each instance table.
    void AddBatch(const QString &batch, int status, int jobs, int textLength = 8)
    {
        Exec("BEGIN");
        Exec(QStringLiteral("INSERT INTO [Batch_Jobs] ([Batch ID], [Owner], [Status]) VALUES ('%1', 'teacher', %2)")
                 .arg(batch)
                 .arg(status));
        AddJobs(batch, jobs, textLength);
        Exec("COMMIT");
    }

    void AddJobs(const QString &batch, int jobs, int textLength = 8)
    {
        Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                            "INSERT INTO [Report_Jobs] ([Job ID], [Batch ID], [Report ID]) "
                            "SELECT '%1-' || i, '%1', 'sheet' FROM n")
                 .arg(batch)
                 .arg(jobs));
        for (const auto &[table, column] : kInstanceTables)
            Exec(
                QStringLiteral("INSERT INTO [%1] ([Instance ID], [%2]) SELECT [Job ID], substr(hex(randomblob(%4)), 1, "
                               "%4) FROM [Report_Jobs] WHERE [Batch ID] = '%3'")
                    .arg(table, column, batch)
                    .arg(textLength));
    }

private:
    sqlite3 *m_db = nullptr;
};

constexpr int kJobs = 3;

// A batch of the queue: its status, and its jobs' statuses, as the print manager leaves them.
struct QueueBatch
{
    QString name;
    int status;
    std::vector<int> jobs;
};

// One batch in each status; an abort whose sheet the printer still holds (the print manager
// was cut off before it withdrew it); a batch in error with sheets to reprint, and one whose
// sheets all printed or were aborted by the user.
const std::vector<QueueBatch> kQueue = {
    {"pending", 0, {0, 0, 0}},   {"printing", 1, {4, 1, 0}}, {"paused", 2, {4, 2, 2}},   {"aborted", 3, {4, 3, 3}},
    {"completed", 4, {4, 4, 4}}, {"error", 5, {4, 5, 5}},    {"abortcut", 3, {4, 1, 3}}, {"errorprinted", 5, {4, 3, 4}},
};

} // namespace

class PrintBatchClearingTest : public LifecycleTest
{
protected:
    QString ReportsFile() const { return File("Elm", "Reports.MDB"); }

    // The queue's batches, kJobs jobs each, a job of a batch that is gone, and an instance
    // row of no job (a report's own, say), which no clearing touches.
    void AddQueue()
    {
        PlainDatabase reports(ReportsFile());
        for (const QueueBatch &batch : kQueue) {
            reports.AddBatch(batch.name, batch.status, kJobs);
            for (int job = 0; job < kJobs; ++job)
                reports.Exec(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = %1 WHERE [Job ID] = '%2-%3'")
                                 .arg(batch.jobs[job])
                                 .arg(batch.name)
                                 .arg(job + 1));
        }
        reports.AddJobs("gone", 1);
        reports.Exec("INSERT INTO [_DATA_Label] ([Instance ID], [Text]) VALUES ('unowned', 'kept')");
    }
};

// What stays of the queue: the batches of these names with all of their jobs and instance rows.
struct ClearingCase
{
    const char *what;
    bool closeProject; // else the user's clearing
    QStringList kept;
};

void PrintTo(const ClearingCase &c, std::ostream *os)
{
    *os << c.what;
}

class PrintBatchClearingCases : public PrintBatchClearingTest, public ::testing::WithParamInterface<ClearingCase>
{};

TEST_P(PrintBatchClearingCases, LeavesTheBatchesInProgressAndTakesTheOthersWithTheirJobsAndInstances)
{
    const ClearingCase &c = GetParam();
    OpenElm();
    AddQueue();
    if (c.closeProject)
        m_doc.CloseProject();
    else
        ASSERT_TRUE(m_doc.ClearBatchJobs(CJOVDoc::ClearedBatches::NotInProgress));

    PlainDatabase reports(ReportsFile());
    QStringList batches = reports.Rows("SELECT [Batch ID] FROM [Batch_Jobs] ORDER BY [Batch No]").split(',');
    EXPECT_EQ(batches, c.kept);
    EXPECT_EQ(reports.Count("Report_Jobs"), kJobs * c.kept.size());
    for (const QueueBatch &queued : kQueue) {
        const QString &batch = queued.name;
        SCOPED_TRACE(batch.toStdString());
        const int expected = c.kept.contains(batch) ? kJobs : 0;
        EXPECT_EQ(reports.Count("Report_Jobs", QStringLiteral("[Batch ID] = '%1'").arg(batch)), expected);
        EXPECT_EQ(reports.InstanceRows(batch + "-%"), expected * static_cast<int>(kInstanceTables.size()));
    }
    EXPECT_EQ(reports.InstanceRows("gone-%"), 0);
    EXPECT_EQ(reports.Count("Report_Jobs", "[Batch ID] = 'gone'"), 0);
    EXPECT_EQ(reports.InstanceRows("unowned"), 1);
    if (!c.closeProject) {
        EXPECT_EQ(m_doc.CountBatchesInProgress(), c.kept.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Queue, PrintBatchClearingCases,
    ::testing::Values(ClearingCase{"ClosingTheProject", true, {"pending", "printing", "paused", "error", "abortcut"}},
                      ClearingCase{"ClearingTheJobs", false, {"printing", "paused", "abortcut"}}),
    [](const ::testing::TestParamInfo<ClearingCase> &info) { return std::string(info.param.what); });

TEST_F(PrintBatchClearingTest, AFailedClearingRemovesNothing)
{
    OpenElm();
    AddQueue();
    // A trigger that refuses the last delete: the deletes before it must be undone.
    {
        PlainDatabase reports(ReportsFile());
        reports.Exec("CREATE TRIGGER [refuse] BEFORE DELETE ON [Batch_Jobs] BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_FALSE(m_doc.ClearBatchJobs(CJOVDoc::ClearedBatches::NotInProgress));
    m_doc.CloseProject();

    PlainDatabase reports(ReportsFile());
    EXPECT_EQ(reports.Count("Batch_Jobs"), kQueue.size());
    EXPECT_EQ(reports.Count("Report_Jobs"), kJobs * kQueue.size() + 1);
    EXPECT_EQ(reports.InstanceRows("%"), static_cast<int>((kJobs * kQueue.size() + 1) * kInstanceTables.size()) + 1);
}

TEST_F(PrintBatchClearingTest, RepeatedRunsKeepTheFileSizeBounded)
{
    OpenElm();
    // Four runs of a district's sheets, each printed by the print manager and the project
    // closed after it, as a school works through a year.
    std::vector<qint64> sizes;
    for (int run = 0; run < 4; ++run) {
        {
            PlainDatabase reports(ReportsFile());
            const QString batch = QStringLiteral("run%1").arg(run);
            reports.AddBatch(batch, 0, 400, 200);
            reports.Exec(QStringLiteral("UPDATE [Batch_Jobs] SET [Status] = 4 WHERE [Batch ID] = '%1'").arg(batch));
        }
        m_doc.CloseProject();
        sizes.push_back(QFileInfo(ReportsFile()).size());
        {
            PlainDatabase reports(ReportsFile());
            EXPECT_EQ(reports.Count("Report_Jobs"), 0) << "run " << run;
        }
        ASSERT_TRUE(Reopen("Elm", kPassword));
    }
    // A run adds some 400 kB; the pages it frees on closing are taken again by the next run.
    for (size_t run = 1; run < sizes.size(); ++run)
        EXPECT_LE(sizes[run], sizes[0] + 16 * 4096) << "run " << run << " of sizes " << sizes[0] << ".." << sizes[run];
}

// The pages a district's removed batches held go back to the disk at the close: in a file of
// the template at once, in a file of an older template (which keeps its free pages with its
// data) once it is set up for that, which waits while a print manager has the file open.
struct FreedPagesCase
{
    const char *what;
    bool olderTemplate;
    bool printManagerHolds;
    int autoVacuumAfter; // 0 none, 2 incremental
    bool pagesGiven; // back to the disk
};

void PrintTo(const FreedPagesCase &c, std::ostream *os)
{
    *os << c.what;
}

class FreedPagesCases : public PrintBatchClearingTest, public ::testing::WithParamInterface<FreedPagesCase>
{};

TEST_P(FreedPagesCases, RemovedBatchesGiveTheirPagesBackOnlyWhereTheFileCanBeSetUpSafely)
{
    const FreedPagesCase &c = GetParam();
    PrepareElm();
    if (c.olderTemplate) {
        PlainDatabase reports(ReportsFile());
        reports.Exec("PRAGMA auto_vacuum = NONE");
        reports.Exec("VACUUM");
        ASSERT_EQ(reports.Rows("PRAGMA auto_vacuum"), "0");
    }
    ASSERT_TRUE(Reopen("Elm", kPassword));
    const QString reportsBefore = PlainDatabase(ReportsFile()).Rows("SELECT COUNT(*) FROM [Reports]");
    const qint64 empty = PlainDatabase(ReportsFile()).Rows("PRAGMA page_count").toLongLong();
    {
        PlainDatabase reports(ReportsFile());
        reports.AddBatch("district", 4, 2000, 200);
        reports.AddBatch("printing", 1, 1);
    }
    const qint64 filled = PlainDatabase(ReportsFile()).Rows("PRAGMA page_count").toLongLong();
    std::unique_ptr<CProjectLock> printManager;
    if (c.printManagerHolds)
        printManager =
            std::make_unique<CProjectLock>(Folder(), CProjectLock::kPrintManFileName, CProjectLock::Mode::kShared);
    m_doc.CloseProject();
    printManager.reset();

    PlainDatabase reports(ReportsFile());
    EXPECT_EQ(reports.Rows("PRAGMA auto_vacuum").toInt(), c.autoVacuumAfter);
    EXPECT_EQ(reports.Rows("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(reports.Rows("SELECT [Batch ID] FROM [Batch_Jobs]"), "printing");
    EXPECT_EQ(reports.Count("Report_Jobs"), 1);
    EXPECT_EQ(reports.Rows("SELECT COUNT(*) FROM [Reports]"), reportsBefore);
    // The batch took some 2000 x 3 instance rows of 200 characters: over 300 pages.
    const qint64 pages = reports.Rows("PRAGMA page_count").toLongLong();
    const qint64 free = reports.Rows("PRAGMA freelist_count").toLongLong();
    ASSERT_GT(filled, empty + 300);
    if (c.pagesGiven) {
        EXPECT_EQ(free, 0);
        // What the batch that stays takes.
        EXPECT_LE(pages, empty + 8) << "of " << filled;
        EXPECT_EQ(QFileInfo(ReportsFile()).size(), pages * reports.Rows("PRAGMA page_size").toLongLong());
    } else {
        EXPECT_EQ(pages, filled);
        EXPECT_GT(free, filled / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Close, FreedPagesCases,
                         ::testing::Values(FreedPagesCase{"TemplateFile", false, false, 2, true},
                                           FreedPagesCase{"TemplateFileUnderAPrintManager", false, true, 2, true},
                                           FreedPagesCase{"OlderTemplateFile", true, false, 2, true},
                                           FreedPagesCase{"OlderTemplateFileUnderAPrintManager", true, true, 0, false}),
                         [](const ::testing::TestParamInfo<FreedPagesCase> &info) {
                             return std::string(info.param.what);
                         });

// A close that removed nothing leaves a file of an older template as it is: it is rebuilt only
// when there are pages to give back.
TEST_F(PrintBatchClearingTest, AnOlderTemplateFileWithNoFreePagesIsNotRebuilt)
{
    PrepareElm();
    {
        PlainDatabase reports(ReportsFile());
        reports.Exec("PRAGMA auto_vacuum = NONE");
        reports.Exec("VACUUM");
    }
    ASSERT_TRUE(Reopen("Elm", kPassword));
    m_doc.CloseProject();
    PlainDatabase reports(ReportsFile());
    EXPECT_EQ(reports.Rows("PRAGMA freelist_count"), "0");
    EXPECT_EQ(reports.Rows("PRAGMA auto_vacuum"), "0");
}
