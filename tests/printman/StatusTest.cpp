/*
 * Checks how batch and job states in the database show up in the print manager's lists, and how
 * its commands change both. The tests queue batches, set states directly with SQL, and only then
 * create the manager, whose Init() loads the batch list. Commands act on the selected batch or
 * report row, so a selection comes before each of them. Expected strings pair a status number with
 * its text: 0 Pending, 1 Printing, 2 Paused, 3 Aborted, 4 Completed, 5 Error.
 */
#include "PrintManFixture.h"

#include "rdatalib/JobStatus.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace {

using Cmd = CPrintManager::Command;

TEST_F(PrintManTest, BatchRowsShowNumberAndIssueDayAndTheShareDone)
{
    // The four jobs end up as 3, 0, 4, 4. The aborted one is left out of the share, so two of
    // three are done: 66.7, cut to 66%. Counting it in the total would give 50%.
    const QString batch = AddBatch(4);
    Exec(QStringLiteral(
        "UPDATE [Report_Jobs] SET [Status] = 3 WHERE [Job No] = (SELECT MIN([Job No]) FROM [Report_Jobs])"));
    Exec(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = 4 WHERE [Job No] IN (SELECT [Job No] FROM [Report_Jobs] "
                        "ORDER BY [Job No] DESC LIMIT 2)"));
    // Added after the job updates above, which have no batch condition and would otherwise hit
    // this batch's job too.
    const QString completed = AddBatch(1);
    Exec(QStringLiteral("UPDATE [Batch_Jobs] SET [Status] = 4 WHERE [Batch ID] = '%1'").arg(completed));
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    // Completed batches are not listed.
    ASSERT_EQ(manager->Batches().size(), 1u);
    const auto &row = manager->Batches()[0];
    const QString number =
        Rows(QStringLiteral("SELECT [Batch No] FROM [Batch_Jobs] WHERE [Batch ID] = '%1'").arg(batch));
    EXPECT_EQ(row.columns[CPrintManager::BC_BATCH],
              number + QLatin1Char('-') + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(row.columns[CPrintManager::BC_DONE], QStringLiteral("66%"));
    EXPECT_EQ(row.columns[CPrintManager::BC_PRINTER], QStringLiteral("Office"));
    EXPECT_EQ(row.columns[CPrintManager::BC_OWNER], QStringLiteral("teacher"));
    EXPECT_EQ(row.columns[CPrintManager::BC_STATUS], QStringLiteral("Pending"));
    EXPECT_TRUE(row.columns[CPrintManager::BC_STARTED].isEmpty());
    // "%m/%d/%y %I:%M %p"
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d [AP]M$"))
                    .match(row.columns[CPrintManager::BC_ISSUED])
                    .hasMatch())
        << row.columns[CPrintManager::BC_ISSUED].toStdString();

    manager->SelectBatch(0);
    ASSERT_EQ(manager->Reports().size(), 4u);
    const QString firstJob = Rows(QStringLiteral("SELECT MIN([Job No]) FROM [Report_Jobs]"));
    EXPECT_EQ(manager->Reports()[0].columns[CPrintManager::RC_REPORT], firstJob + QStringLiteral(" - Sample page"));
}

TEST_F(PrintManTest, StatusChangesWriteTheirDates)
{
    const QString batch = AddBatch(1);
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    // Gives start date set, end date set and status text, so "1|0|Printing" means started but not
    // ended.
    auto dates = [&] {
        return Rows(QStringLiteral("SELECT [Start_Printing] IS NOT NULL, [End_Printing] IS NOT NULL, [Status_Text] "
                                   "FROM [Batch_Jobs] WHERE [Batch ID] = '%1'")
                        .arg(batch));
    };
    // Both calls are refused: 6 lies past the last status, and row 1 does not exist with a single
    // batch listed.
    EXPECT_FALSE(manager->SetBatchStatus(0, 6));
    EXPECT_FALSE(manager->SetBatchStatus(1, JOB_PRINTING));
    ASSERT_TRUE(manager->SetBatchStatus(0, JOB_PRINTING));
    EXPECT_EQ(dates(), QStringLiteral("1|0|Printing"));
    EXPECT_FALSE(manager->Batches()[0].columns[CPrintManager::BC_STARTED].isEmpty());
    ASSERT_TRUE(manager->SetBatchStatus(0, JOB_COMPLETED));
    EXPECT_EQ(dates(), QStringLiteral("1|1|Completed"));
    // The start date stays in the database, but the list no longer shows it once the batch is
    // completed.
    EXPECT_TRUE(manager->Batches()[0].columns[CPrintManager::BC_STARTED].isEmpty());
    // Going back to Pending clears both dates, so a reprinted batch does not carry those of its
    // earlier run.
    ASSERT_TRUE(manager->SetBatchStatus(0, JOB_PENDING));
    EXPECT_EQ(dates(), QStringLiteral("0|0|Pending"));
    EXPECT_TRUE(manager->Batches()[0].columns[CPrintManager::BC_DONE].isEmpty());
    // Printing comes first to set a start date again; otherwise the check could not tell that
    // aborting clears it.
    ASSERT_TRUE(manager->SetBatchStatus(0, JOB_PRINTING));
    ASSERT_TRUE(manager->SetBatchStatus(0, JOB_ABORTED));
    EXPECT_EQ(dates(), QStringLiteral("0|0|Aborted"));
}

TEST_F(PrintManTest, CommandsFollowTheSelectedRowsAndChangeBatchAndJobs)
{
    const QString batch = AddBatch(3);
    const QString second = AddBatch(1);
    // Job 1 Completed, job 2 Paused, job 3 Pending.
    Exec(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = 4, [Status_Text] = 'Completed' WHERE [Job No] = "
                        "(SELECT MIN([Job No]) FROM [Report_Jobs])"));
    Exec(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = 2, [Status_Text] = 'Paused' WHERE [Job No] = "
                        "(SELECT MIN([Job No]) + 1 FROM [Report_Jobs])"));
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());

    // One digit per command in the order of the loop: pause, resume, start, abort and reprint for
    // the batch, then abort and reprint for the report.
    auto enabled = [&] {
        QString flags;
        for (Cmd c : {Cmd::CMD_BATCH_PAUSE, Cmd::CMD_BATCH_RESUME, Cmd::CMD_BATCH_START, Cmd::CMD_BATCH_ABORT,
                      Cmd::CMD_BATCH_REPRINT, Cmd::CMD_REPORT_ABORT, Cmd::CMD_REPORT_REPRINT})
            flags += manager->IsCommandEnabled(c) ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    };
    EXPECT_EQ(enabled(), QStringLiteral("0000000"));
    manager->SelectBatch(0);
    // A pending batch can be started or aborted. The report commands stay off until a report row
    // is selected too.
    EXPECT_EQ(enabled(), QStringLiteral("0011000"));
    manager->SelectReport(2);
    // Job 3 is pending and can be aborted; job 1, selected next, is completed and can only be
    // reprinted.
    EXPECT_EQ(enabled(), QStringLiteral("0011010"));
    manager->SelectReport(0);
    EXPECT_EQ(enabled(), QStringLiteral("0011001"));

    ASSERT_TRUE(manager->RunCommand(Cmd::CMD_BATCH_START));
    EXPECT_FALSE(manager->QuitWhenDone());
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("1|Printing"));
    // Start waits while another batch prints.
    manager->SelectBatch(1);
    EXPECT_FALSE(manager->IsCommandEnabled(Cmd::CMD_BATCH_START));
    // RunCommand refuses a disabled command itself, so a caller that skips IsCommandEnabled cannot
    // start a second batch.
    EXPECT_FALSE(manager->RunCommand(Cmd::CMD_BATCH_START));
    EXPECT_EQ(BatchStatus(second), QStringLiteral("0|Pending"));

    manager->SelectBatch(0);
    ASSERT_TRUE(manager->RunCommand(Cmd::CMD_BATCH_PAUSE));
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("2|Paused"));
    ASSERT_TRUE(manager->RunCommand(Cmd::CMD_BATCH_RESUME));
    // Resume puts the batch back in the queue as Pending, not straight to Printing. The job that
    // began as Paused is Pending by now, while the completed one keeps its 4.
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("0|Pending"));
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("4,0,0"));

    ASSERT_TRUE(manager->RunCommand(Cmd::CMD_BATCH_ABORT));
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("3|Aborted"));
    // Abort reaches only the unfinished jobs: 4,0,0 becomes 4,3,3.
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("4,3,3"));
    EXPECT_EQ(manager->Reports()[1].columns[CPrintManager::RC_STATUS], QStringLiteral("Aborted"));

    manager->SelectReport(1);
    // The report commands change the selected job alone, here the middle one from 3 to 0 and back.
    ASSERT_TRUE(manager->RunCommand(Cmd::CMD_REPORT_REPRINT));
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("4,0,3"));
    ASSERT_TRUE(manager->RunCommand(Cmd::CMD_REPORT_ABORT));
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("4,3,3"));

    // Reprinting the batch resets completed jobs as well as aborted ones, and clears their dates
    // so they count as not yet printed.
    ASSERT_TRUE(manager->RunCommand(Cmd::CMD_BATCH_REPRINT));
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("0|Pending"));
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("0,0,0"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM [Report_Jobs] WHERE [Start_Printing] IS NOT NULL OR "
                                  "[End_Printing] IS NOT NULL")),
              QStringLiteral("0"));
}

// A batch that ended with a job in Error is not stuck there: the batch and the job can be
// printed again.
TEST_F(PrintManTest, ABatchOrJobInErrorCanBeReprinted)
{
    const QString batch = AddBatch(2);
    // No condition is needed, as this is the only batch.
    Exec(QStringLiteral("UPDATE [Batch_Jobs] SET [Status] = 5, [Status_Text] = 'Error'"));
    Exec(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = 5, [Status_Text] = 'Error' WHERE [Job No] = "
                        "(SELECT MIN([Job No]) FROM [Report_Jobs])"));
    Exec(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = 4, [Status_Text] = 'Completed' WHERE [Job No] = "
                        "(SELECT MAX([Job No]) FROM [Report_Jobs])"));
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    manager->SelectBatch(0);
    manager->SelectReport(0);
    EXPECT_TRUE(manager->IsCommandEnabled(Cmd::CMD_BATCH_REPRINT));
    // Only the failed job is queued again: 5,4 becomes 0,4. The batch reprint below then resets
    // the completed one too.
    ASSERT_TRUE(manager->RunCommand(Cmd::CMD_REPORT_REPRINT));
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("0,4"));
    ASSERT_TRUE(manager->RunCommand(Cmd::CMD_BATCH_REPRINT));
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("0|Pending"));
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("0,0"));
}

} // namespace

namespace {

// A command the database refuses halfway (here a trigger, as a full disk or a lock held too
// long would): nothing of it is kept, the error is logged, and the lists show what the
// database holds; the program goes on.
TEST_F(PrintManTest, ACommandTheDatabaseRefusesChangesNothingAndTheListsShowWhatItHolds)
{
    const QString batch = AddBatch(3);
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    manager->SelectBatch(0);
    // The trigger blocks updates of the jobs but not of the batch row. RAISE(ABORT) undoes only
    // the failing statement, so the batch stays Pending only if the command treats both tables as
    // one unit.
    Exec(QStringLiteral("CREATE TRIGGER [refuse] BEFORE UPDATE ON [Report_Jobs] BEGIN SELECT RAISE(ABORT, 'the disk "
                        "is full'); END"));
    EXPECT_FALSE(manager->RunCommand(Cmd::CMD_BATCH_ABORT));
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("0|Pending"));
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("0,0,0"));
    ASSERT_EQ(manager->Batches().size(), 1u);
    // The rows in memory must match the database as well; a status set before the failed write
    // would otherwise stay on the screen.
    EXPECT_EQ(manager->Batches()[0].item.nStatus, JOB_PENDING);
    EXPECT_EQ(manager->Batches()[0].columns[CPrintManager::BC_STATUS], QStringLiteral("Pending"));
    ASSERT_EQ(manager->Reports().size(), 3u);
    for (const auto &row : manager->Reports())
        EXPECT_EQ(row.columns[CPrintManager::RC_STATUS], QStringLiteral("Pending"));
    QFile log(LogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The trigger's own message has to reach the log, so that the cause of the refusal can be
    // found there.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("the disk is full")));

    // With the trigger gone the same command succeeds without a new selection, so the failure cost
    // neither the selected row nor the use of the database.
    Exec(QStringLiteral("DROP TRIGGER [refuse]"));
    EXPECT_TRUE(manager->RunCommand(Cmd::CMD_BATCH_ABORT));
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("3,3,3"));
}

} // namespace
