// The print manager cut off at any moment of a print run, as a power cut or kill -9 would end
// it: at the next start no job is lost, none prints twice and none stays "Printing" but those
// still in the printer's queue.

#include "PrintManFixture.h"

#include "support/KillableChild.h"

#include "rdatalib/BatchRemoval.h"
#include "rdatalib/JobStatus.h"

#include <QElapsedTimer>
#include <QSaveFile>

#include <algorithm>
#include <random>

namespace {

// The places of a run where the child cuts itself off, counted as the run passes them.
class CCutPoints
{
public:
    // 0: never.
    void Arm(int cut) { m_nCut = cut; }
    // handing: the place is just before or just after a job is handed to the printer.
    void Pass(bool handing = false)
    {
        if (++m_nPassed == m_nCut)
            KillSelf();
        if (handing)
            m_handing.push_back(m_nPassed);
    }
    int Passed() const { return m_nPassed; }
    const std::vector<int> &Handing() const { return m_handing; }

    // Every commit of the connection is two places: just before it and just after it (at the
    // connection's next statement).
    void Watch(sqlite3 *db)
    {
        sqlite3_commit_hook(
            db,
            [](void *self) {
                auto &cuts = *static_cast<CCutPoints *>(self);
                cuts.Pass();
                cuts.m_bCommitted = true;
                return 0;
            },
            this);
        sqlite3_trace_v2(
            db, SQLITE_TRACE_STMT,
            [](unsigned, void *self, void *, void *) {
                auto &cuts = *static_cast<CCutPoints *>(self);
                if (cuts.m_bCommitted) {
                    cuts.m_bCommitted = false;
                    cuts.Pass();
                }
                return 0;
            },
            this);
    }

private:
    int m_nCut = 0;
    int m_nPassed = 0;
    bool m_bCommitted = false;
    std::vector<int> m_handing;
};

// A printer that holds its jobs a while, in a queue that outlives the program as a spooler's
// does: each job is a file in the queue folder until the printer prints it, at every second
// look at its queue, by moving it whole into the printed folder.
class CHoldingPrinter : public CPrinterDevice
{
public:
    CHoldingPrinter(QString queue, QString printed) : m_queue(std::move(queue)), m_printed(std::move(printed)) {}
    QString Name() const override { return CCupsPrintService::PdfFolderPrinterName(); }
    int Submit(const QString &pdfPath, const QString &title, QString *) override
    {
        QDir().mkpath(m_queue);
        QDir().mkpath(m_printed);
        // Numbered on from every job there has been: files only move from one folder to the other.
        const int job = int(Files(m_queue).size() + Files(m_printed).size() + Files(Cancelled()).size()) + 1;
        QFile in(pdfPath);
        QSaveFile out(QDir(m_queue).filePath(
            QStringLiteral("%1 %2.pdf").arg(job, 4, 10, QLatin1Char('0')).arg(FileTitle(title))));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size() ||
            !out.commit())
            return 0;
        return job;
    }
    // A job still queued goes to the cancelled folder, where it stays known as failed.
    bool Cancel(int job) override
    {
        for (const QString &file : Files(m_queue)) {
            if (file.section(QLatin1Char(' '), 0, 0).toInt() != job)
                continue;
            QDir().mkpath(Cancelled());
            return QFile::rename(QDir(m_queue).filePath(file), QDir(Cancelled()).filePath(file));
        }
        return false;
    }
    bool JobFailed(int job) override
    {
        const QStringList cancelled = Files(Cancelled());
        return std::any_of(cancelled.begin(), cancelled.end(),
                           [job](const QString &file) { return file.section(QLatin1Char(' '), 0, 0).toInt() == job; });
    }
    std::optional<std::vector<int>> ActiveJobs() override
    {
        QStringList queued = Files(m_queue);
        if (++m_nLooks % 2 == 0 && !queued.isEmpty()) {
            const QString oldest = queued.takeFirst();
            const QString title = oldest.section(QLatin1Char(' '), 1);
            QString target = QDir(m_printed).filePath(title);
            for (int n = 2; QFileInfo::exists(target); ++n)
                target = QDir(m_printed).filePath(title.chopped(4) + QStringLiteral(" (%1).pdf").arg(n));
            QFile::rename(QDir(m_queue).filePath(oldest), target);
        }
        std::vector<int> jobs;
        for (const QString &file : queued)
            jobs.push_back(file.section(QLatin1Char(' '), 0, 0).toInt());
        return jobs;
    }

    static QStringList Files(const QString &folder)
    {
        return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    // The jobs withdrawn from the queue, in a folder of the queue's.
    static QString CancelledIn(const QString &queue) { return QDir(queue).filePath(QStringLiteral("cancelled")); }
    QString Cancelled() const { return CancelledIn(m_queue); }
    // The title as the PDF-file printer names its file.
    static QString FileTitle(QString title) { return title.replace(QLatin1Char(':'), QLatin1Char('_')); }

private:
    QString m_queue;
    QString m_printed;
    int m_nLooks = 0;
};

// A printer with a cut just before a job is handed to it and just after.
class CCuttingPrinter : public CPrinterDevice
{
public:
    CCuttingPrinter(std::unique_ptr<CPrinterDevice> printer, CCutPoints &cuts)
        : m_printer(std::move(printer)), m_cuts(cuts)
    {}
    QString Name() const override { return m_printer->Name(); }
    int Submit(const QString &pdfPath, const QString &title, QString *error) override
    {
        m_cuts.Pass(true);
        const int job = m_printer->Submit(pdfPath, title, error);
        m_cuts.Pass(true);
        return job;
    }
    std::optional<std::vector<int>> ActiveJobs() override { return m_printer->ActiveJobs(); }
    bool JobFailed(int job) override { return m_printer->JobFailed(job); }
    bool Cancel(int job) override
    {
        m_cuts.Pass();
        const bool cancelled = m_printer->Cancel(job);
        m_cuts.Pass();
        return cancelled;
    }
    QString OutputFolder() const override { return m_printer->OutputFolder(); }
    QPageSize PageSize() const override { return m_printer->PageSize(); }

private:
    std::unique_ptr<CPrinterDevice> m_printer;
    CCutPoints &m_cuts;
};

// The PDF-file printer, whose jobs are done as they are handed over, or the holding printer.
enum class PrinterKind { Files, Holding };

class CCuttingService : public CPrintService
{
public:
    CCuttingService(PrinterKind kind, QString queue, QString printed, CCutPoints *cuts)
        : m_kind(kind), m_strQueue(std::move(queue)), m_strPrinted(std::move(printed)), m_pCuts(cuts)
    {}
    QStringList PrinterNames() override { return {CCupsPrintService::PdfFolderPrinterName()}; }
    QString DefaultPrinter() override { return CCupsPrintService::PdfFolderPrinterName(); }
    std::unique_ptr<CPrinterDevice> Open(const QString &, QString *) override
    {
        std::unique_ptr<CPrinterDevice> printer;
        if (m_kind == PrinterKind::Holding)
            printer = std::make_unique<CHoldingPrinter>(m_strQueue, m_strPrinted);
        else
            printer = std::make_unique<CPdfFolderPrinter>(CCupsPrintService::PdfFolderPrinterName(), m_strPrinted);
        if (m_pCuts)
            return std::make_unique<CCuttingPrinter>(std::move(printer), *m_pCuts);
        return printer;
    }

private:
    PrinterKind m_kind;
    QString m_strQueue;
    QString m_strPrinted;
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

// A batch of 20 jobs on the PDF-file printer or the holding printer: a student sheet first (so
// the batch is previewed), then 19 pages each of its own name, so that every printed file
// tells its job.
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
        m_jobs = Rows(QStringLiteral("SELECT [Job ID] FROM [Report_Jobs] WHERE [Batch ID] = '%1' ORDER BY [Job No]")
                          .arg(m_batch))
                     .split(QLatin1Char('\n'));
        ASSERT_EQ(m_jobs.size(), kJobs);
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
        m_queue = runs.filePath(QStringLiteral("queue"));
    }

    // A fresh copy of the batch, nothing printed.
    void Reset()
    {
        QFile::remove(m_run);
        QFile::remove(CSpoolRecord::FileFor(m_run));
        ASSERT_TRUE(QFile::copy(m_pristine, m_run));
        QFile::setPermissions(m_run, QFile::ReadOwner | QFile::WriteOwner);
        QDir(m_out).removeRecursively();
        QDir(m_queue).removeRecursively();
    }

    // Ticks until the batch has left the list of the unfinished; the most jobs that were at
    // the printer at once.
    int PrintBatch(CPrintManager &manager, CDaoDatabase &db)
    {
        int most = 0;
        for (int ticks = 0;
             ticks < 4 * kJobs && !manager.Batches().empty() && manager.Batches()[0].item.nStatus != JOB_COMPLETED &&
             manager.Batches()[0].item.nStatus != JOB_ERROR;
             ++ticks) {
            manager.OnTimer();
            most = std::max(
                most, SqlRows(db.Handle(), QStringLiteral("SELECT COUNT(*) FROM [Report_Jobs] WHERE [Status] = %1")
                                               .arg(JOB_PRINTING)
                                               .toUtf8()
                                               .constData())
                          .toInt());
        }
        return most;
    }

    // What an uncut run passes: the number of places, the most jobs at the printer at once,
    // and the places around a handing over.
    struct Places
    {
        int count = 0;
        int mostAtPrinter = 0;
        std::vector<int> handing;
    };

    // The run in a child process, cut at the cut-th place (0: none) or after a while.
    ChildEnd RunChild(int cut, std::optional<std::chrono::microseconds> after = std::nullopt, Places *places = nullptr)
    {
        int pipeEnds[2];
        if (places && pipe(pipeEnds) != 0)
            return {};
        const ChildEnd end =
            RunKillableChild([] {},
                             [&] {
                                 CCutPoints cuts;
                                 cuts.Arm(cut);
                                 CDaoWorkspace workspace;
                                 CDaoDatabase db(&workspace);
                                 db.Open(m_run);
                                 // As the print manager takes its database: through the shared log.
                                 if (!db.UseWriteAheadLog())
                                     _exit(3);
                                 cuts.Watch(db.Handle());
                                 CCuttingService service(m_kind, m_queue, m_out, &cuts);
                                 CCuttingPrompts prompts(&cuts);
                                 CPrintManager manager(db, service, prompts, LogFile());
                                 manager.SetPreviewProgram(QStringLiteral("/opt/jov/JOVPrintPreview"));
                                 manager.Init();
                                 const int most = PrintBatch(manager, db);
                                 if (places) {
                                     std::vector<int> passed = {cuts.Passed(), most};
                                     passed.insert(passed.end(), cuts.Handing().begin(), cuts.Handing().end());
                                     (void)!write(pipeEnds[1], passed.data(), passed.size() * sizeof(int));
                                 }
                             },
                             after);
        if (places) {
            close(pipeEnds[1]);
            int n = 0;
            if (read(pipeEnds[0], &n, sizeof n) == sizeof n)
                places->count = n;
            if (read(pipeEnds[0], &n, sizeof n) == sizeof n)
                places->mostAtPrinter = n;
            while (read(pipeEnds[0], &n, sizeof n) == sizeof n)
                places->handing.push_back(n);
            close(pipeEnds[0]);
        }
        return end;
    }

    // The next start: every job printed once, waiting to be printed (Pending) or still in the
    // printer's queue (Printing), none left Printing without being there, the batch not left
    // paused; but for at most one job that was being handed to the printer at the cut, which
    // is marked Error and printed at most once. Run to its end, the batch then prints every
    // other job once.
    void ExpectEveryJobOnceOrPending(const std::string &what, bool toTheEnd)
    {
        SCOPED_TRACE(what);
        CDaoWorkspace workspace;
        CDaoDatabase db(&workspace);
        db.Open(m_run);
        CCuttingService service(m_kind, m_queue, m_out, nullptr);
        CCuttingPrompts prompts(nullptr);
        CPrintManager manager(db, service, prompts, LogFile());
        ASSERT_TRUE(manager.Init());
        ExpectJobs(db, false);
        if (toTheEnd) {
            PrintBatch(manager, db);
            ExpectJobs(db, true);
        }
    }

    // The batch's status and its jobs' in job order, as plain SQL reads them.
    QString BatchStatus(CDaoDatabase &db) const
    {
        return SqlRows(db.Handle(), QStringLiteral("SELECT [Status] FROM [Batch_Jobs] WHERE [Batch ID] = '%1'")
                                        .arg(m_batch)
                                        .toUtf8()
                                        .constData());
    }
    QStringList JobStatuses(CDaoDatabase &db) const
    {
        return SqlRows(db.Handle(), QStringLiteral("SELECT [Status] FROM [Report_Jobs] WHERE [Batch ID] = '%1' "
                                                   "ORDER BY [Job No]")
                                        .arg(m_batch)
                                        .toUtf8()
                                        .constData())
            .split(QLatin1Char('\n'));
    }

    void ExpectJobs(CDaoDatabase &db, bool ended)
    {
        SCOPED_TRACE(ended ? "at the end" : "at the start");
        const QString batch = BatchStatus(db);
        const QStringList jobs = JobStatuses(db);
        ASSERT_EQ(jobs.size(), kJobs);
        // Run to its end, a batch is Completed, or in Error when one of its jobs is.
        if (ended)
            EXPECT_EQ(batch, QString::number(jobs.contains(QString::number(JOB_ERROR)) ? JOB_ERROR : JOB_COMPLETED));
        else // never paused, aborted or in error for good
            EXPECT_TRUE(batch == QString::number(JOB_PENDING) || batch == QString::number(JOB_PRINTING) ||
                        batch == QString::number(JOB_COMPLETED))
                << batch.toStdString();
        const QStringList files = QDir(m_out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        const QStringList queue = CHoldingPrinter::Files(m_queue);
        int errors = 0;
        for (int i = 0; i < kJobs; ++i) {
            SCOPED_TRACE(m_names[i].toStdString() + " in " + files.join(',').toStdString() + " queued " +
                         queue.join(',').toStdString());
            const QString name = QStringLiteral("JOV Report_ %1").arg(m_names[i]);
            const int copies = int(files.filter(name).size());
            const int queued = int(queue.filter(name).size());
            const int status = jobs[i].toInt();
            if (status == JOB_ERROR) {
                ++errors;
                EXPECT_LE(copies + queued, 1);
            } else if (status == JOB_PENDING && !ended) {
                EXPECT_EQ(copies + queued, 0);
            } else if (status == JOB_PRINTING && !ended) {
                EXPECT_EQ(copies, 0);
                EXPECT_EQ(queued, 1);
            } else {
                EXPECT_EQ(status, JOB_COMPLETED);
                EXPECT_EQ(copies, 1);
                EXPECT_EQ(queued, 0);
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
    QString m_queue;
    PrinterKind m_kind = PrinterKind::Files;
    QString m_batch;
    QStringList m_jobs;
    QStringList m_names;
    int m_errors = 0;
};

// On each printer: one whose jobs are done as they are handed over, and one that holds a few
// of the batch at once, so that a cut finds several jobs in its queue.
TEST_F(PrintKillTest, CutAtEachStepOrAtRandomEveryJobIsPrintedOnceOrPendingAtTheNextStart)
{
    const struct
    {
        PrinterKind kind;
        const char *what;
        // The jobs at the start and at the end of the batch whose every place is cut.
        int headJobs;
        int tailJobs;
        int randomKills;
        int atPrinter; // at most, at once
    } printers[] = {
        {PrinterKind::Files, "PDF-file printer", 3, 2, 50, 1},
        // All the jobs the loop lets be there from the sixth on: the head reaches past that,
        // the tail covers the queue running dry.
        {PrinterKind::Holding, "holding printer", 7, 5, 25, CPrintManager::kJobsAtPrinter},
    };
    for (const auto &printer : printers) {
        SCOPED_TRACE(printer.what);
        m_kind = printer.kind;
        m_errors = 0;

        // The whole run, uncut, counts its places and times itself.
        Reset();
        Places places;
        const ChildEnd whole = RunChild(0, std::nullopt, &places);
        ASSERT_EQ(whole.exitCode, 0);
        // The preview's question and the batch's start, six places a job (its start written,
        // before and after its handing over, its end written), and the batch's end.
        ASSERT_EQ(places.count, 3 + 6 * kJobs + 2);
        ASSERT_EQ(int(places.handing.size()), 2 * kJobs);
        EXPECT_EQ(places.mostAtPrinter, printer.atPrinter);
        ExpectEveryJobOnceOrPending("uncut", false);
        EXPECT_EQ(m_errors, 0);

        // Every place of the batch's start and of its first jobs, and of its last jobs and its
        // end: each step where it begins, goes from one job to the next, and ends.
        const int head = 3 + 6 * printer.headJobs;
        const int tail = 6 * printer.tailJobs + 2;
        int handingCuts = 0;
        for (int cut = 1; cut <= places.count; ++cut) {
            if (cut > head && cut <= places.count - tail)
                continue;
            handingCuts += int(std::count(places.handing.begin(), places.handing.end(), cut));
            Reset();
            const ChildEnd end = RunChild(cut);
            ASSERT_TRUE(end.killed) << "cut " << cut;
            // Every third run goes on to the end of its batch.
            ExpectEveryJobOnceOrPending("cut " + std::to_string(cut), cut % 3 == 0);
            if (HasFailure())
                return;
        }
        // Only the cuts just before and just after a handing over leave an error.
        EXPECT_EQ(m_errors, handingCuts);

        std::mt19937 random(20261217);
        std::uniform_int_distribution<long long> moment(0, whole.workTime.count());
        for (int i = 0; i < printer.randomKills; ++i) {
            Reset();
            const auto after = std::chrono::microseconds(moment(random));
            RunChild(0, after);
            ExpectEveryJobOnceOrPending("killed after " + std::to_string(after.count()) + " us", true);
            if (HasFailure())
                return;
        }
    }
}

// A batch aborted while the holding printer has several of its jobs, cut at each place of the
// abort: its start written, each job withdrawn from the printer, the jobs' statuses written.
// The next start finishes the abort: the batch is Aborted, each job printed once and
// Completed or never printed and Aborted, nothing left in the printer's queue, nothing printed
// after.
class PrintAbortKillTest : public PrintKillTest
{
protected:
    // In the child: prints until the printer holds a few jobs and has printed some, then aborts
    // the batch, cut at the cut-th place of the abort (0: none); the places it passed are
    // written to placesFd (when not -1).
    void AbortInChild(int cut, int placesFd)
    {
        // What the child makes for itself lies in the runs' folder, which outlives its kill.
        qputenv("TMPDIR", QFile::encodeName(QFileInfo(m_run).absolutePath()));
        CCutPoints cuts;
        CDaoWorkspace workspace;
        CDaoDatabase db(&workspace);
        db.Open(m_run);
        cuts.Watch(db.Handle());
        CCuttingService service(PrinterKind::Holding, m_queue, m_out, &cuts);
        CCuttingPrompts prompts(nullptr);
        CPrintManager manager(db, service, prompts, LogFile());
        manager.SetPreviewProgram(QStringLiteral("/opt/jov/JOVPrintPreview"));
        manager.Init();
        for (int ticks = 0; ticks < 12; ++ticks)
            manager.OnTimer();
        manager.SelectBatch(0);
        const int before = cuts.Passed();
        if (cut > 0)
            cuts.Arm(before + cut);
        manager.RunCommand(CPrintManager::CMD_BATCH_ABORT);
        if (placesFd >= 0) {
            const int passed = cuts.Passed() - before;
            (void)!write(placesFd, &passed, sizeof passed);
        }
    }

    // AbortInChild in a child process.
    ChildEnd RunAbortChild(int cut, int *places = nullptr)
    {
        int pipeEnds[2];
        if (places && pipe(pipeEnds) != 0)
            return {};
        const ChildEnd end = RunKillableChild([] {}, [&] { AbortInChild(cut, places ? pipeEnds[1] : -1); });
        if (places) {
            close(pipeEnds[1]);
            if (read(pipeEnds[0], places, sizeof *places) != sizeof *places)
                *places = 0;
            close(pipeEnds[0]);
        }
        return end;
    }

    QString BatchStatusOfRun()
    {
        CDaoWorkspace workspace;
        CDaoDatabase db(&workspace);
        db.Open(m_run);
        return SqlRows(db.Handle(), QStringLiteral("SELECT [Status] FROM [Batch_Jobs] WHERE [Batch ID] = '%1'")
                                        .arg(m_batch)
                                        .toUtf8()
                                        .constData());
    }

    void ExpectAbortFinished(const std::string &what)
    {
        SCOPED_TRACE(what);
        CDaoWorkspace workspace;
        CDaoDatabase db(&workspace);
        db.Open(m_run);
        CCuttingService service(PrinterKind::Holding, m_queue, m_out, nullptr);
        CCuttingPrompts prompts(nullptr);
        CPrintManager manager(db, service, prompts, LogFile());
        ASSERT_TRUE(manager.Init());
        for (int ticks = 0; ticks < 6; ++ticks)
            manager.OnTimer();
        EXPECT_EQ(BatchStatus(db), QString::number(JOB_ABORTED));
        const QStringList jobs = JobStatuses(db);
        ASSERT_EQ(jobs.size(), kJobs);
        EXPECT_EQ(CHoldingPrinter::Files(m_queue), QStringList()) << "left in the printer's queue";
        const QStringList files = CHoldingPrinter::Files(m_out);
        int completed = 0;
        for (int i = 0; i < kJobs; ++i) {
            SCOPED_TRACE(m_names[i].toStdString());
            const int copies = int(files.filter(QStringLiteral("JOV Report_ %1").arg(m_names[i])).size());
            if (jobs[i].toInt() == JOB_COMPLETED) {
                ++completed;
                EXPECT_EQ(copies, 1);
            } else {
                EXPECT_EQ(jobs[i].toInt(), JOB_ABORTED);
                EXPECT_EQ(copies, 0);
            }
        }
        // What printed before the abort, and nothing after it.
        EXPECT_GT(completed, 0);
        EXPECT_EQ(int(files.size()), completed);
    }
};

TEST_F(PrintAbortKillTest, AnAbortCutAtAnyPlaceIsFinishedAtTheNextStart)
{
    Reset();
    int places = 0;
    const ChildEnd whole = RunAbortChild(0, &places);
    ASSERT_EQ(whole.exitCode, 0);
    // The printer held several jobs when the abort came, each withdrawn.
    EXPECT_GE(CHoldingPrinter::Files(CHoldingPrinter::CancelledIn(m_queue)).size(), 2);
    ExpectAbortFinished("uncut");
    // Its start written (two places), each job withdrawn (two each), the statuses written.
    ASSERT_GE(places, 2 + 2 * 2 + 1);
    m_kind = PrinterKind::Holding;
    for (int cut = 1; cut <= places; ++cut) {
        Reset();
        const ChildEnd end = RunAbortChild(cut);
        ASSERT_TRUE(end.killed) << "cut " << cut;
        const std::string what = "cut " + std::to_string(cut);
        // Cut before its start was written, the abort never was: the batch prints on.
        if (BatchStatusOfRun() == QString::number(JOB_PRINTING)) {
            EXPECT_LE(cut, 2) << what;
            EXPECT_EQ(CHoldingPrinter::Files(CHoldingPrinter::CancelledIn(m_queue)), QStringList()) << what;
            ExpectEveryJobOnceOrPending(what + ", not begun", true);
        } else {
            ExpectAbortFinished(what);
        }
        if (HasFailure())
            return;
    }
}

// The project closed in the main program, or the print jobs cleared, between an abort cut short
// and the print manager's next start: the batch, whose sheets the printer still holds, stays,
// and that start withdraws them as it would have.
TEST_F(PrintAbortKillTest, AnAbortCutShortIsLeftToTheNextStartByClosingAndClearing)
{
    Reset();
    int places = 0;
    ASSERT_EQ(RunAbortChild(0, &places).exitCode, 0);
    for (const auto &[which, what] : {std::pair{RemovedBatches::Finished, "closing the project"},
                                      std::pair{RemovedBatches::NotInProgress, "clearing the print jobs"}}) {
        SCOPED_TRACE(what);
        // The first cut after the abort was written while the printer still holds jobs.
        bool found = false;
        for (int cut = 1; cut <= places && !found; ++cut) {
            Reset();
            ASSERT_TRUE(RunAbortChild(cut).killed) << "cut " << cut;
            CDaoWorkspace workspace;
            CDaoDatabase db(&workspace);
            db.Open(m_run);
            found = BatchStatus(db) == QString::number(JOB_ABORTED) &&
                    JobStatuses(db).contains(QString::number(JOB_PRINTING)) && !CHoldingPrinter::Files(m_queue).empty();
            if (found) {
                db.m_pWorkspace->BeginTrans();
                RemoveBatches(db, which);
                db.m_pWorkspace->CommitTrans();
            }
        }
        ASSERT_TRUE(found);
        ExpectAbortFinished(what);
    }
}

} // namespace
