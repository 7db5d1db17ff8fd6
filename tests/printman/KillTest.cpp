// The print manager cut off at any moment of a print run, as a power cut or kill -9 would end
// it: at the next start no job is lost, none prints twice and none stays "Printing".

#include "PrintManFixture.h"

#include "support/KillableChild.h"

#include "rdatalib/JobStatus.h"

#include <QElapsedTimer>

#include <random>

namespace {

// The places of a run where the child cuts itself off, counted as the run passes them.
class CCutPoints
{
public:
    // 0: never.
    void Arm(int cut) { m_nCut = cut; }
    void Pass()
    {
        if (++m_nPassed == m_nCut)
            KillSelf();
    }
    int Passed() const { return m_nPassed; }

    // Every commit of the connection is two places: just before it and just after it (at the
    // connection's next statement).
    void Watch(sqlite3 *db)
    {
        sqlite3_commit_hook(db, [](void *self) {
            auto &cuts = *static_cast<CCutPoints *>(self);
            cuts.Pass();
            cuts.m_bCommitted = true;
            return 0;
        }, this);
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, [](unsigned, void *self, void *, void *) {
            auto &cuts = *static_cast<CCutPoints *>(self);
            if (cuts.m_bCommitted) {
                cuts.m_bCommitted = false;
                cuts.Pass();
            }
            return 0;
        }, this);
    }

private:
    int m_nCut = 0;
    int m_nPassed = 0;
    bool m_bCommitted = false;
};

// The PDF-file printer, with a cut just before a job is handed to it and just after.
class CCuttingPrinter : public CPdfFolderPrinter
{
public:
    CCuttingPrinter(QString folder, CCutPoints &cuts)
        : CPdfFolderPrinter(CCupsPrintService::PdfFolderPrinterName(), std::move(folder)), m_cuts(cuts)
    {
    }
    int Submit(const QString &pdfPath, const QString &title, QString *error) override
    {
        m_cuts.Pass();
        const int job = CPdfFolderPrinter::Submit(pdfPath, title, error);
        m_cuts.Pass();
        return job;
    }

private:
    CCutPoints &m_cuts;
};

class CCuttingService : public CPrintService
{
public:
    CCuttingService(QString folder, CCutPoints *cuts) : m_strFolder(std::move(folder)), m_pCuts(cuts) {}
    QStringList PrinterNames() override { return {CCupsPrintService::PdfFolderPrinterName()}; }
    QString DefaultPrinter() override { return CCupsPrintService::PdfFolderPrinterName(); }
    std::unique_ptr<CPrinterDevice> Open(const QString &, QString *) override
    {
        if (m_pCuts)
            return std::make_unique<CCuttingPrinter>(m_strFolder, *m_pCuts);
        return std::make_unique<CPdfFolderPrinter>(CCupsPrintService::PdfFolderPrinterName(), m_strFolder);
    }

private:
    QString m_strFolder;
    CCutPoints *m_pCuts;
};

// The user looks at the preview and says yes; the cut can come while the question is open.
class CCuttingPrompts : public CFakePrompts
{
public:
    explicit CCuttingPrompts(CCutPoints *cuts) : m_pCuts(cuts) {}
    BOOL AskPrintRest() override
    {
        if (m_pCuts)
            m_pCuts->Pass();
        return TRUE;
    }

private:
    CCutPoints *m_pCuts;
};

// A batch of 20 jobs on the PDF-file printer: a student sheet first (so the batch is
// previewed), then 19 pages each of its own name, so that every printed file tells its job.
class PrintKillTest : public PrintManTest
{
protected:
    static constexpr int kJobs = 20;

    void SetUp() override
    {
        PrintManTest::SetUp();
        QStringList reports;
        CRCtrlReport sheet;
        sheet.m_strReportID = CPrintManager::StudentSheetReportID();
        sheet.m_strName = QStringLiteral("Student sheet");
        ASSERT_GE(sheet.Save(&m_db), 0);
        reports << sheet.m_strReportID;
        m_names << sheet.m_strName;
        for (int i = 2; i <= kJobs; ++i) {
            CRCtrlReport page;
            // Named, but with nothing on it: the test is about the loop, not the drawing.
            page.m_strName = QStringLiteral("Sheet %1").arg(i, 2, 10, QLatin1Char('0'));
            ASSERT_GE(page.Save(&m_db), 0);
            reports << page.m_strReportID;
            m_names << page.m_strName;
        }
        m_batch = AddBatch(reports, CCupsPrintService::PdfFolderPrinterName());
        m_jobs = Rows(QStringLiteral("SELECT [Job ID] FROM [Report_Jobs] WHERE [Batch ID] = '%1' ORDER BY [Job No]").arg(m_batch))
                     .split(QLatin1Char('\n'));
        ASSERT_EQ(m_jobs.size(), kJobs);
        // As the print manager takes a working database: committing through the shared log.
        ASSERT_TRUE(m_db.UseWriteAheadLog());
        m_db.Close();
        // The runs happen in memory where the system has a memory file system: a kill keeps
        // what was written, and the many runs need not wait for the disk.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            m_runs = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/jov-printkill-XXXXXX"));
        const QDir runs(m_runs && m_runs->isValid() ? m_runs->path() : m_dir.path());
        m_pristine = runs.filePath(QStringLiteral("pristine.mdb"));
        ASSERT_TRUE(QFile::copy(m_path, m_pristine));
        m_run = runs.filePath(QStringLiteral("run.mdb"));
        m_out = runs.filePath(QStringLiteral("printed"));
    }

    // A fresh copy of the batch, nothing printed.
    void Reset()
    {
        QFile::remove(m_run);
        QFile::remove(CSpoolRecord::FileFor(m_run));
        ASSERT_TRUE(QFile::copy(m_pristine, m_run));
        QFile::setPermissions(m_run, QFile::ReadOwner | QFile::WriteOwner);
        QDir(m_out).removeRecursively();
    }

    // Ticks until the batch has left the list of the unfinished; the number of ticks.
    static int PrintBatch(CPrintManager &manager)
    {
        int ticks = 0;
        for (; ticks < 4 * kJobs && !manager.Batches().empty() && manager.Batches()[0].item.nStatus != JOB_COMPLETED; ++ticks)
            manager.OnTimer();
        return ticks;
    }

    // The run in a child process, cut at the cut-th place (0: none) or after a while.
    ChildEnd RunChild(int cut, std::optional<std::chrono::microseconds> after = std::nullopt, int *places = nullptr)
    {
        int passed = 0;
        int pipeEnds[2];
        if (places && pipe(pipeEnds) != 0)
            return {};
        const ChildEnd end = RunKillableChild(
            [] {},
            [&] {
                CCutPoints cuts;
                cuts.Arm(cut);
                CDaoWorkspace workspace;
                CDaoDatabase db(&workspace);
                db.Open(m_run);
                cuts.Watch(db.Handle());
                CCuttingService service(m_out, &cuts);
                CCuttingPrompts prompts(&cuts);
                CPrintManager manager(db, service, prompts, LogFile());
                manager.SetPreviewProgram(QStringLiteral("/opt/jov/JOVPrintPreview"));
                manager.Init();
                PrintBatch(manager);
                if (places) {
                    const int n = cuts.Passed();
                    (void)!write(pipeEnds[1], &n, sizeof n);
                }
            },
            after);
        if (places) {
            close(pipeEnds[1]);
            if (read(pipeEnds[0], &passed, sizeof passed) == sizeof passed)
                *places = passed;
            close(pipeEnds[0]);
        }
        return end;
    }

    // The next start: every job printed once or waiting to be printed (Pending), none left
    // Printing, the batch not left paused; but for at most one job that was being handed to the
    // printer at the cut, which is marked Error and printed at most once. Run to its end, the
    // batch then prints every other job once.
    void ExpectEveryJobOnceOrPending(const std::string &what, bool toTheEnd)
    {
        SCOPED_TRACE(what);
        CDaoWorkspace workspace;
        CDaoDatabase db(&workspace);
        db.Open(m_run);
        CCuttingService service(m_out, nullptr);
        CCuttingPrompts prompts(nullptr);
        CPrintManager manager(db, service, prompts, LogFile());
        ASSERT_TRUE(manager.Init());
        ExpectJobs(db, false);
        if (toTheEnd) {
            PrintBatch(manager);
            ExpectJobs(db, true);
        }
    }

    void ExpectJobs(CDaoDatabase &db, bool ended)
    {
        SCOPED_TRACE(ended ? "at the end" : "at the start");
        const QString batch = SqlRows(db.Handle(), QStringLiteral("SELECT [Status] FROM [Batch_Jobs] WHERE [Batch ID] = '%1'")
                                                       .arg(m_batch).toUtf8().constData());
        const QStringList jobs = SqlRows(db.Handle(), QStringLiteral("SELECT [Status] FROM [Report_Jobs] WHERE [Batch ID] = '%1' "
                                                                     "ORDER BY [Job No]").arg(m_batch).toUtf8().constData())
                                     .split(QLatin1Char('\n'));
        ASSERT_EQ(jobs.size(), kJobs);
        if (ended)
            EXPECT_EQ(batch, QString::number(JOB_COMPLETED));
        else // never paused, aborted or in error for good
            EXPECT_TRUE(batch == QString::number(JOB_PENDING) || batch == QString::number(JOB_PRINTING)
                        || batch == QString::number(JOB_COMPLETED))
                << batch.toStdString();
        const QStringList files = QDir(m_out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        int errors = 0;
        for (int i = 0; i < kJobs; ++i) {
            SCOPED_TRACE(m_names[i].toStdString() + " in " + files.join(',').toStdString());
            const int copies = int(files.filter(QStringLiteral("JOV Report_ %1").arg(m_names[i])).size());
            const int status = jobs[i].toInt();
            if (status == JOB_ERROR) {
                ++errors;
                EXPECT_LE(copies, 1);
            } else if (status == JOB_PENDING && !ended) {
                EXPECT_EQ(copies, 0);
            } else {
                EXPECT_EQ(status, JOB_COMPLETED);
                EXPECT_EQ(copies, 1);
            }
        }
        EXPECT_LE(errors, 1);
        if (!ended)
            m_errors += errors;
    }

    std::unique_ptr<QTemporaryDir> m_runs;
    QString m_pristine;
    QString m_run;
    QString m_out;
    QString m_batch;
    QStringList m_jobs;
    QStringList m_names;
    int m_errors = 0;
};

TEST_F(PrintKillTest, CutAtEachStepOrAtRandomEveryJobIsPrintedOnceOrPendingAtTheNextStart)
{
    // The whole run, uncut, counts its places and times itself.
    Reset();
    int places = 0;
    const ChildEnd whole = RunChild(0, std::nullopt, &places);
    ASSERT_EQ(whole.exitCode, 0);
    // The preview's question and the batch's start, six places a job (its start written,
    // before and after its handing over, its end written), and the batch's end.
    ASSERT_EQ(places, 3 + 6 * kJobs + 2);
    ExpectEveryJobOnceOrPending("uncut", false);
    EXPECT_EQ(m_errors, 0);

    // Every place of the batch's start and of its first three jobs, and of its last two jobs
    // and its end: each step where it begins, goes from one job to the next, and ends.
    const int head = 3 + 6 * 3;
    const int tail = 6 * 2 + 2;
    for (int cut = 1; cut <= places; ++cut) {
        if (cut > head && cut <= places - tail)
            continue;
        Reset();
        const ChildEnd end = RunChild(cut);
        ASSERT_TRUE(end.killed) << "cut " << cut;
        // Every third run goes on to the end of its batch.
        ExpectEveryJobOnceOrPending("cut " + std::to_string(cut), cut % 3 == 0);
        if (HasFailure())
            return;
    }
    // Only the two cuts of each handing over (just before and just after it) leave an error.
    EXPECT_EQ(m_errors, 2 * (3 + 2));

    std::mt19937 random(20261217);
    std::uniform_int_distribution<long long> moment(0, whole.workTime.count());
    for (int i = 0; i < 50; ++i) {
        Reset();
        const auto after = std::chrono::microseconds(moment(random));
        RunChild(0, after);
        ExpectEveryJobOnceOrPending("killed after " + std::to_string(after.count()) + " us", true);
        if (HasFailure())
            return;
    }
}

} // namespace
