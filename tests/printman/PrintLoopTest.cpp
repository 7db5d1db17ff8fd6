#include "PrintManFixture.h"
#include "WriteLockHolder.h"

#include "printman/PrintManLog.h"

#include "platform/ui/MessageBox.h"
#include "rdatalib/JobStatus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kSheet = CPrintManager::StudentSheetReportID();

// The printer's queue takes a job: the next goes on the next tick, until a few are there; each
// is Completed on the tick it has left the queue, and the batch on the tick its last one has.
TEST_F(PrintManTest, JobsGoToTheQueueAsItTakesThemAFewAtOnceAndEachCompletesOnTheTickItLeftIt)
{
    constexpr int kAtPrinter = CPrintManager::kJobsAtPrinter;
    constexpr int kJobs = kAtPrinter + 2;
    const QString batch = AddBatch(kJobs);
    // Each job's status code, in job order, as JobStatuses gives them.
    const auto statuses = [](std::initializer_list<std::pair<int, int>> runs) {
        QStringList codes;
        for (const auto &[status, count] : runs)
            for (int i = 0; i < count; ++i)
                codes << QString::number(status);
        return codes.join(QLatin1Char(','));
    };
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    EXPECT_TRUE(manager->QuitWhenDone());

    manager->OnTimer(); // Pending -> Printing, no sheet to preview
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("1|Printing"));
    EXPECT_TRUE(m_prompts.previews.empty());
    EXPECT_EQ(JobStatuses(batch), statuses({{0, kJobs}}));

    // Nothing leaves the queue: one job more each tick, up to the few.
    for (int i = 1; i <= kAtPrinter; ++i) {
        manager->OnTimer();
        EXPECT_EQ(JobStatuses(batch), statuses({{1, i}, {0, kJobs - i}}));
        EXPECT_EQ(manager->SpoolJob(), 100 + i);
    }
    manager->OnTimer(); // the printer has enough: nothing more goes
    EXPECT_EQ(JobStatuses(batch), statuses({{1, kAtPrinter}, {0, 2}}));
    ASSERT_EQ(m_service.state.titles.size(), kAtPrinter);
    EXPECT_EQ(m_service.state.titles[0], QStringLiteral("JOV Report: Sample page"));

    // The second leaves the queue first: it alone is Completed, and the next goes at once.
    m_service.state.queued.erase(m_service.state.queued.begin() + 1);
    manager->OnTimer();
    EXPECT_EQ(JobStatuses(batch), statuses({{1, 1}, {4, 1}, {1, kAtPrinter - 1}, {0, 1}}));
    EXPECT_EQ(m_service.state.titles.size(), kAtPrinter + 1);
    EXPECT_EQ(manager->Batches()[0].columns[CPrintManager::BC_DONE], QStringLiteral("%1%").arg(100 / kJobs));

    m_service.state.queued.clear();
    manager->OnTimer(); // all of them left: Completed, and the last is handed over
    EXPECT_EQ(JobStatuses(batch), statuses({{4, kJobs - 1}, {1, 1}}));
    EXPECT_EQ(manager->Batches()[0].columns[CPrintManager::BC_DONE],
              QStringLiteral("%1%").arg((kJobs - 1) * 100 / kJobs));
    manager->OnTimer(); // the last is still queued: the batch goes on
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("1|Printing"));

    m_service.state.queued.clear();
    manager->OnTimer();
    // The batch ends on the tick its last job left the queue.
    EXPECT_EQ(JobStatuses(batch), statuses({{4, kJobs}}));
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("4|Completed"));
    EXPECT_EQ(m_service.state.titles.size(), kJobs);
    EXPECT_EQ(m_service.state.opened, 1);
    EXPECT_EQ(Rows(QStringLiteral(
                       "SELECT COUNT(*) FROM [Report_Jobs] WHERE [Batch ID] = '%1' AND [Start_Printing] IS NOT NULL "
                       "AND [End_Printing] >= [Start_Printing]")
                       .arg(batch)),
              QString::number(kJobs));

    QSignalSpy quit(manager.get(), &CPrintManager::quitRequested);
    manager->OnTimer();
    EXPECT_EQ(quit.count(), 1);
}

TEST_F(PrintManTest, AQueueThatCannotBeReadCountsAsEmpty)
{
    const QString batch = AddBatch(2);
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    manager->OnTimer();
    manager->OnTimer();
    m_service.state.unreadable = true;
    manager->OnTimer();
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("4,1"));
}

TEST_F(PrintManTest, AJobTheSpoolerCancelledIsAnErrorAndTheBatchGoesOn)
{
    const QString batch = AddBatch(2);
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    QSignalSpy errors(manager.get(), &CPrintManager::printError);
    manager->OnTimer();
    manager->OnTimer();
    m_service.state.failed.insert(manager->SpoolJob());
    m_service.state.queued.clear();
    manager->OnTimer();
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("5,0"));
    EXPECT_EQ(errors.count(), 1);
    manager->OnTimer();
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("5,1"));
    m_service.state.queued.clear();
    manager->OnTimer();
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("5,4"));
    // Done, but not whole: the batch says so.
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("5|Error"));
    EXPECT_EQ(manager->Batches()[0].columns[CPrintManager::BC_STATUS], QStringLiteral("Error"));
}

// The program's own timers, as it runs them: a batch that waits when the print manager starts
// reaches the printer at once; the 5-second tick only polls.
TEST_F(PrintManTest, ABatchsFirstJobReachesTheQueueWithoutWaitingForATick)
{
    const QString batch = AddBatch(2);
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    QElapsedTimer clock;
    clock.start();
    manager->Start();
    // The tick's timer may fire a little early: the wait ends well before it.
    while (m_service.state.titles.isEmpty() && clock.elapsed() < CPrintManager::kTickMs / 2)
        QTest::qWait(10);
    ASSERT_FALSE(m_service.state.titles.isEmpty()) << "nothing reached the queue in " << clock.elapsed() << " ms";
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("1|Printing"));
    EXPECT_TRUE(JobStatuses(batch).startsWith(QStringLiteral("1,")));
}

// Pause and Abort while the printer holds four jobs of a batch of six, the first of which it
// has just printed. Pause hands nothing more over and withdraws nothing; Abort withdraws what
// the printer holds, the last handed over first, and each job says what became of it.
TEST_F(PrintManTest, PauseHandsNothingMoreOverAndAbortWithdrawsWhatThePrinterHolds)
{
    struct Case
    {
        CPrintManager::Command command;
        bool unstoppable;
        QString batchAfter;
        QString jobsAfter;
        std::vector<int> cancels;
        int refills;
        // A command after it, and the jobs after that.
        CPrintManager::Command then;
        QString jobsThen;
    };
    const Case cases[] = {
        // The job that left the queue while the batch was paused is followed to its end.
        {CPrintManager::CMD_BATCH_PAUSE,
         false,
         QStringLiteral("2|Paused"),
         QStringLiteral("4,1,1,1,0,0"),
         {},
         0,
         CPrintManager::CMD_BATCH_RESUME,
         QStringLiteral("4,1,1,1,0,0")},
        {CPrintManager::CMD_BATCH_ABORT,
         false,
         QStringLiteral("3|Aborted"),
         QStringLiteral("4,3,3,3,3,3"),
         {104, 103, 102, 101},
         1,
         CPrintManager::CMD_BATCH_REPRINT,
         QStringLiteral("0,0,0,0,0,0")},
        // A printer that will not let go: those jobs may print, and say so.
        {CPrintManager::CMD_BATCH_ABORT,
         true,
         QStringLiteral("3|Aborted"),
         QStringLiteral("4,5,5,5,3,3"),
         {104, 103, 102, 101},
         1,
         CPrintManager::CMD_BATCH_REPRINT,
         QStringLiteral("0,0,0,0,0,0")},
    };
    // The rows of the report list, as shown and as a refill reads them.
    const auto shown = [](const CPrintManager &manager) {
        QStringList rows;
        for (const auto &row : manager.Reports())
            rows << row.columns.join(QLatin1Char('|')) + QStringLiteral("|%1").arg(row.item.nStatus);
        return rows;
    };
    const auto refilled = [&](CPrintManager &manager) {
        const int report = manager.SelectedReport();
        manager.SelectBatch(0);
        manager.SelectReport(report);
        return shown(manager);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jobsAfter.toStdString());
        Exec(QStringLiteral("DELETE FROM [Batch_Jobs]"));
        m_service.state = CFakePrinter::State();
        m_service.state.unstoppable = c.unstoppable;
        const QString batch = AddBatch(6);
        auto manager = MakeManager();
        ASSERT_TRUE(manager->Init());
        for (int i = 0; i <= CPrintManager::kJobsAtPrinter; ++i)
            manager->OnTimer();
        ASSERT_EQ(m_service.state.queued, std::vector<int>({101, 102, 103, 104}));
        m_service.state.queued.erase(m_service.state.queued.begin());
        manager->SelectBatch(0);
        QSignalSpy refills(manager.get(), &CPrintManager::reportListChanged);
        ASSERT_TRUE(manager->RunCommand(c.command));
        EXPECT_EQ(refills.count(), c.refills);
        for (int i = 0; i < 3; ++i)
            manager->OnTimer();
        EXPECT_EQ(BatchStatus(batch), c.batchAfter);
        EXPECT_EQ(JobStatuses(batch), c.jobsAfter);
        EXPECT_EQ(m_service.state.cancels, c.cancels);
        EXPECT_EQ(m_service.state.titles.size(), CPrintManager::kJobsAtPrinter);
        // The list shows what the database holds.
        EXPECT_EQ(shown(*manager), refilled(*manager));
        EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM [Report_Jobs] WHERE [Batch ID] = '%1' AND [Status] = 3 AND "
                                      "[Start_Printing] IS NOT NULL")
                           .arg(batch)),
                  QStringLiteral("0"));

        ASSERT_TRUE(manager->RunCommand(c.then));
        EXPECT_EQ(BatchStatus(batch), QStringLiteral("0|Pending"));
        EXPECT_EQ(JobStatuses(batch), c.jobsThen);
        EXPECT_EQ(shown(*manager), refilled(*manager));
    }
}

// "Overwrite report?" Yes replaces the stored report: a job queued for the old one finds no
// page, says so, prints nothing, and the batch goes on.
TEST_F(PrintManTest, AJobWhoseReportWasReplacedSaysItsReportIsGone)
{
    const QString batch = AddBatch(2);
    CRCtrlReport replacement;
    BuildSamplePage(replacement);
    auto previous = CMessageBox::SetResponder([](const CMessageBox::Request &) { return CMessageBox::Result::Yes; });
    ASSERT_GE(replacement.Save(&m_db), 0);
    CMessageBox::SetResponder(previous);
    Exec(QStringLiteral("UPDATE [Report_Jobs] SET [Report ID] = '%1' WHERE [Job No] = (SELECT MAX([Job No]) FROM "
                        "[Report_Jobs])")
             .arg(replacement.m_strReportID));
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    QSignalSpy errors(manager.get(), &CPrintManager::printError);
    manager->OnTimer();
    manager->OnTimer();
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("5,0"));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_TRUE(m_service.state.titles.isEmpty());
    QFile log(LogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(log.readAll())
            .contains(QStringLiteral("Could not load the report of this job:\r\nThe report is no longer in "
                                     "the database: it was deleted, or replaced by a report of the same name.")));
    manager->OnTimer();
    EXPECT_EQ(m_service.state.titles.size(), 1);
}

TEST_F(PrintManTest, ABatchWhoseJobsAreAllAbortedCompletesOnItsFirstPrintingTick)
{
    const QString batch = AddBatch(2);
    Exec(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = 3, [Status_Text] = 'Aborted' WHERE [Batch ID] = '%1'")
             .arg(batch));
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    manager->OnTimer();
    manager->OnTimer();
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("4|Completed"));
    EXPECT_TRUE(m_service.state.titles.isEmpty());
}

TEST_F(PrintManTest, TheFirstStudentSheetIsPreviewedAndTheAnswerDecides)
{
    struct Case
    {
        BOOL started;
        BOOL printRest;
        QString batchAfter;
        int questions;
        int failures;
    };
    const std::vector<Case> cases = {
        {TRUE, TRUE, QStringLiteral("1|Printing"), 1, 0},
        {TRUE, FALSE, QStringLiteral("3|Aborted"), 1, 0},
        // The previewer did not start: the batch prints unseen.
        {FALSE, FALSE, QStringLiteral("1|Printing"), 0, 1},
    };
    for (const Case &c : cases) {
        Exec(QStringLiteral("DELETE FROM [Batch_Jobs]"));
        const QString batch = AddBatch({m_reportId, kSheet, kSheet});
        const QString firstSheet = Rows(QStringLiteral("SELECT [Job ID] FROM [Report_Jobs] WHERE [Batch ID] = '%1' AND "
                                                       "[Report ID] = '%2' ORDER BY [Job No] LIMIT 1")
                                            .arg(batch, kSheet));
        m_prompts = CFakePrompts();
        m_prompts.previewStarts = c.started;
        m_prompts.printRest = c.printRest;
        auto manager = MakeManager();
        ASSERT_TRUE(manager->Init());
        manager->OnTimer();
        EXPECT_EQ(BatchStatus(batch), c.batchAfter);
        ASSERT_EQ(m_prompts.previews.size(), 1u);
        const auto &preview = m_prompts.previews[0];
        EXPECT_EQ(preview.program, QStringLiteral("/opt/jov/JOVPrintPreview"));
        EXPECT_EQ(preview.arguments, QStringList({QStringLiteral("/d"), m_path, QStringLiteral("/j"), firstSheet}));
        // Two levels above the database file.
        EXPECT_EQ(QDir(preview.folder), QDir(QFileInfo(m_path).absoluteDir().absoluteFilePath(QStringLiteral(".."))));
        EXPECT_EQ(m_prompts.questions, c.questions);
        EXPECT_EQ(m_prompts.launchFailures, c.failures);
    }
}

// While its first sheet is previewed the batch shows as Paused, but takes no command: the
// answer alone decides whether it prints.
TEST_F(PrintManTest, ABatchBeingPreviewedTakesNoCommandUntilTheAnswer)
{
    const QString batch = AddBatch({m_reportId, kSheet, kSheet});
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    QString during;
    m_prompts.whileAsking = [&] {
        manager->SelectBatch(0);
        for (const auto c : {CPrintManager::CMD_BATCH_RESUME, CPrintManager::CMD_BATCH_ABORT})
            during += manager->RunCommand(c) ? QLatin1Char('1') : QLatin1Char('0');
    };
    manager->OnTimer();
    EXPECT_EQ(m_prompts.questions, 1);
    EXPECT_EQ(during, QStringLiteral("00"));
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("1|Printing"));
    // Once answered, the batch's commands are back.
    manager->SelectBatch(0);
    EXPECT_TRUE(manager->IsCommandEnabled(CPrintManager::CMD_BATCH_PAUSE));
}

// The list read again while the question is open (a command on a batch another program
// removed) moves the previewed batch up a row: it still takes no command.
TEST_F(PrintManTest, ABatchBeingPreviewedTakesNoCommandWhenTheListIsReadAgainMeanwhile)
{
    const QString done = AddBatch(1);
    Exec(QStringLiteral("UPDATE [Batch_Jobs] SET [Status] = %1, [Status_Text] = '%2' WHERE [Batch ID] = '%3'")
             .arg(JOB_ERROR)
             .arg(JobStatusText(JOB_ERROR), done));
    const QString batch = AddBatch({m_reportId, kSheet, kSheet});
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    ASSERT_EQ(manager->Batches().size(), 2u);
    QString during;
    m_prompts.whileAsking = [&] {
        Exec(QStringLiteral("DELETE FROM [Report_Jobs] WHERE [Batch ID] = '%1'; DELETE FROM [Batch_Jobs] WHERE "
                            "[Batch ID] = '%1'")
                 .arg(done));
        manager->SelectBatch(0);
        during += manager->RunCommand(CPrintManager::CMD_BATCH_REPRINT) ? QLatin1Char('1') : QLatin1Char('0');
        ASSERT_EQ(manager->Batches().size(), 1u);
        manager->SelectBatch(0);
        for (const auto c : {CPrintManager::CMD_BATCH_RESUME, CPrintManager::CMD_BATCH_ABORT})
            during += manager->RunCommand(c) ? QLatin1Char('1') : QLatin1Char('0');
    };
    manager->OnTimer();
    EXPECT_EQ(m_prompts.questions, 1);
    EXPECT_EQ(during, QStringLiteral("000"));
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("1|Printing"));
}

TEST_F(PrintManTest, APrinterThatCannotBeOpenedPutsTheBatchAndItsJobsInError)
{
    const QString batch = AddBatch(3, QStringLiteral("Basement"));
    const QString other = AddBatch(1);
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    QSignalSpy errors(manager.get(), &CPrintManager::printError);
    manager->OnTimer();
    manager->OnTimer();
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("5|Error"));
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("5,5,5"));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(manager->QuitWhenDone());
    // The list was read again: the batch shows its error.
    ASSERT_EQ(manager->Batches().size(), 2u);
    EXPECT_EQ(manager->Batches()[0].columns[CPrintManager::BC_STATUS], QStringLiteral("Error"));

    QFile log(LogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    const QRegularExpression entry(
        QStringLiteral("^-{26}\r\n\\d\\d [A-Z][a-z]+ \\d{4}  \\d\\d:\\d\\d:\\d\\d\tJOVPrintManDlg \\(\\d+\\)\r\n"
                       "Could not open the printer device:\r\nNo such printer: Basement\r\n-{26}\r\n\r\n$"));
    EXPECT_TRUE(entry.match(text).hasMatch()) << text.toStdString();

    // The next batch goes on.
    manager->OnTimer();
    manager->OnTimer();
    EXPECT_EQ(JobStatuses(other), QStringLiteral("1"));
    EXPECT_EQ(errors.count(), 1);
}

TEST_F(PrintManTest, ALongPrinterNameIsOpenedWhole)
{
    // Names of CUPS queues are often longer than 31 characters; the batch's name is used whole.
    const QString name = CFakePrintService::LongName();
    const QString batch = AddBatch(1, name);
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    manager->OnTimer();
    manager->OnTimer();
    EXPECT_EQ(m_service.opens, QStringList({name}));
    EXPECT_EQ(manager->OpenPrinterName(), name);
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("1"));
}

TEST_F(PrintManTest, NewBatchesGetTheChosenPrinterAndCancellingPausesThem)
{
    const QString batch = AddBatch(1, QString());
    const QString assigned = AddBatch(1, QStringLiteral("Office"));
    {
        m_prompts.chosenPrinter = QString();
        auto manager = MakeManager();
        EXPECT_FALSE(manager->Init());
        EXPECT_EQ(BatchStatus(batch), QStringLiteral("2|Paused"));
        EXPECT_EQ(BatchStatus(assigned), QStringLiteral("0|Pending"));
    }
    Exec(QStringLiteral("UPDATE [Batch_Jobs] SET [Status] = 0, [Status_Text] = 'Pending'"));
    m_prompts.chosenPrinter.reset();
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    EXPECT_EQ(m_prompts.printerChoices, 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT [Printer] FROM [Batch_Jobs] ORDER BY [Batch No]")),
              QStringLiteral("Hall\nOffice"));
}

// While another program holds the write lock (the main program writing a batch), a tick that
// has a status to write gives way at once instead of waiting on the window's thread, in either
// journal mode the reports database is kept in; once the lock is let go the batch goes on, each
// sheet printed once, with no box and nothing logged.
TEST_F(PrintManBoxTest, ATickGivesWayToAnotherProgramsWriteLockAndTheBatchGoesOnAfter)
{
    for (const bool writeAheadLog : {true, false}) {
        SCOPED_TRACE(writeAheadLog ? "write-ahead log" : "rollback journal");
        ASSERT_TRUE(writeAheadLog ? m_db.UseWriteAheadLog() : m_db.UseRollbackJournal());
        Exec(QStringLiteral("DELETE FROM [Batch_Jobs]"));
        Exec(QStringLiteral("DELETE FROM [Report_Jobs]"));
        m_service.state = CFakePrinter::State();
        const QString batch = AddBatch(3);
        auto manager = MakeManager();
        ASSERT_TRUE(manager->Init());
        manager->OnTimer(); // the batch starts
        manager->OnTimer(); // and hands its first sheet over
        ASSERT_EQ(JobStatuses(batch), QStringLiteral("1,0,0"));
        m_service.state.queued.clear(); // which comes out: the next tick has its status to write
        {
            CWriteLockHolder holder(m_path, std::chrono::seconds(30));
            ASSERT_TRUE(holder.Taken());
            for (int tick = 0; tick < 3; ++tick) {
                QElapsedTimer took;
                took.start();
                manager->OnTimer();
                EXPECT_LT(took.elapsed(), 1000);
            }
            EXPECT_EQ(JobStatuses(batch), QStringLiteral("1,0,0"));
            ASSERT_EQ(manager->Batches().size(), 1u);
            EXPECT_EQ(manager->Batches()[0].item.nStatus, JOB_PRINTING);
        }
        for (int tick = 0; tick < 10 && BatchStatus(batch) != QStringLiteral("4|Completed"); ++tick) {
            manager->OnTimer();
            m_service.state.queued.clear();
        }
        EXPECT_EQ(BatchStatus(batch), QStringLiteral("4|Completed"));
        EXPECT_EQ(JobStatuses(batch), QStringLiteral("4,4,4"));
        EXPECT_EQ(m_service.state.titles.size(), 3);
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_asked.isEmpty()) << m_asked.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(ReadText(LogFile()).contains(QStringLiteral("JOVPrintManDlg")))
            << ReadText(LogFile()).toStdString();
    }
}

} // namespace
