// A command on a batch while another program writes to the reports database (the main program
// writing the next batch holds the write lock for seconds): it waits for the lock as long as
// the print loop's statements do, and when the lock stays taken, a box says which command did
// not take effect, and the window shows what the file holds.

#include "PrintManFixture.h"
#include "WriteLockHolder.h"

#include "printman/ui/PrintManDlg.h"

#include "platform/ui/MessageBox.h"
#include "rdatalib/JobStatus.h"

#include <QElapsedTimer>
#include <QTreeWidget>

#include <chrono>

namespace {

struct CommandCase
{
    const char *name; // as the box names it
    CPrintManager::Command command;
    long before;
    long after;
};

const CommandCase kCommands[] = {
    {"Batch > Pause", CPrintManager::CMD_BATCH_PAUSE, JOB_PRINTING, JOB_PAUSED},
    {"Batch > Resume", CPrintManager::CMD_BATCH_RESUME, JOB_PAUSED, JOB_PENDING},
    {"Batch > Abort", CPrintManager::CMD_BATCH_ABORT, JOB_PRINTING, JOB_ABORTED},
    {"Batch > Reprint", CPrintManager::CMD_BATCH_REPRINT, JOB_ERROR, JOB_PENDING},
};

class CommandRefusalTest : public PrintManBoxTest
{
protected:
    // A batch of two in the status the command starts from, listed and selected in a window.
    QString BatchIn(long status)
    {
        Exec(QStringLiteral("DELETE FROM [Batch_Jobs]"));
        Exec(QStringLiteral("DELETE FROM [Report_Jobs]"));
        const QString batch = AddBatch(2);
        Exec(QStringLiteral("UPDATE [Batch_Jobs] SET [Status] = %1, [Status_Text] = '%2'")
                 .arg(status)
                 .arg(JobStatusText(status)));
        return batch;
    }

    // A manager and its window, the batch of the case listed and selected, no box shown yet.
    struct Window
    {
        QString batch;
        std::unique_ptr<CPrintManager> manager;
        std::unique_ptr<CPrintManDlg> dialog;
    };
    void OpenOn(const CommandCase &c, Window &window)
    {
        m_asked.clear();
        window.batch = BatchIn(c.before);
        window.manager = MakeManager();
        ASSERT_TRUE(window.manager->Init());
        window.dialog = std::make_unique<CPrintManDlg>(*window.manager, std::function<bool()>());
        window.manager->SelectBatch(0);
    }

    long FileStatus(const QString &batch)
    {
        return Rows(QStringLiteral("SELECT [Status] FROM [Batch_Jobs] WHERE [Batch ID] = '%1'").arg(batch)).toLong();
    }

    static QString RefusedBox(const char *command, const QString &path)
    {
        return QStringLiteral("Command not carried out:%1 did not take effect: another program kept the reports "
                              "database \"%2\" locked for longer than the print manager waits for it.\nThe window "
                              "shows the batches as the database holds them. Try the command again in a moment.")
            .arg(QString::fromLatin1(command), path);
    }
};

// The lock is let go after half a second: the command waits for it and takes effect, in either
// journal mode the reports database is kept in.
TEST_F(CommandRefusalTest, ACommandWaitsForTheDatabaseAnotherProgramIsWriting)
{
    for (const bool writeAheadLog : {true, false}) {
        ASSERT_TRUE(writeAheadLog ? m_db.UseWriteAheadLog() : m_db.UseRollbackJournal());
        for (const CommandCase &c : kCommands) {
            SCOPED_TRACE(std::string(c.name) + (writeAheadLog ? " (write-ahead log)" : " (rollback journal)"));
            Window window;
            ASSERT_NO_FATAL_FAILURE(OpenOn(c, window));
            QElapsedTimer waited;
            {
                CWriteLockHolder holder(m_path, std::chrono::milliseconds(500));
                ASSERT_TRUE(holder.Taken());
                waited.start();
                EXPECT_TRUE(window.manager->RunCommand(c.command));
            }
            EXPECT_GE(waited.elapsed(), 400);
            EXPECT_EQ(FileStatus(window.batch), c.after);
            EXPECT_EQ(window.dialog->BatchList()->topLevelItem(0)->text(CPrintManager::BC_STATUS),
                      JobStatusText(c.after));
            EXPECT_TRUE(m_asked.isEmpty()) << m_asked.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// The lock stays taken beyond the wait: the command is refused, a box says which one and why,
// and the window shows the batch as the file still holds it.
TEST_F(CommandRefusalTest, ACommandTheDatabaseStillRefusesIsSaidAndTheWindowShowsTheFile)
{
    for (const CommandCase &c : kCommands) {
        SCOPED_TRACE(c.name);
        Window window;
        ASSERT_NO_FATAL_FAILURE(OpenOn(c, window));
        QElapsedTimer waited;
        {
            CWriteLockHolder holder(m_path, std::chrono::seconds(30));
            ASSERT_TRUE(holder.Taken());
            waited.start();
            EXPECT_FALSE(window.manager->RunCommand(c.command));
            // As long as a statement of the print loop waits for a lock.
            EXPECT_GE(waited.elapsed(), 4500);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(m_asked.join(QLatin1Char('\n')).toStdString(), RefusedBox(c.name, m_path).toStdString());
        EXPECT_EQ(FileStatus(window.batch), c.before);
        ASSERT_EQ(window.manager->Batches().size(), 1u);
        EXPECT_EQ(window.manager->Batches()[0].item.nStatus, c.before);
        EXPECT_EQ(window.dialog->BatchList()->topLevelItem(0)->text(CPrintManager::BC_STATUS), JobStatusText(c.before));
        // The jobs too: none was written.
        EXPECT_EQ(JobStatuses(window.batch), QStringLiteral("0,0"));
    }
}

// An abort is written in two steps: the batch and its waiting jobs first, then the jobs the
// printer had, once they are withdrawn. When only the second is refused, the box says the abort
// took effect in part, and the next start marks the withdrawn jobs.
TEST_F(CommandRefusalTest, AnAbortRefusedItsSecondStepSaysItTookEffectInPart)
{
    const QString batch = AddBatch(2);
    auto manager = MakeManager();
    ASSERT_TRUE(manager->Init());
    CPrintManDlg dialog(*manager, {});
    manager->OnTimer(); // the batch starts
    manager->OnTimer(); // and hands its first job to the printer
    ASSERT_EQ(JobStatuses(batch), QStringLiteral("1,0"));
    ASSERT_EQ(m_service.state.queued.size(), 1u);
    const int handed = m_service.state.queued[0];
    Exec(QStringLiteral("CREATE TRIGGER [refuse] BEFORE UPDATE ON [Report_Jobs] WHEN OLD.[Status] = 1 BEGIN SELECT "
                        "RAISE(ABORT, 'disk I/O error'); END"));
    manager->SelectBatch(0);
    EXPECT_FALSE(manager->RunCommand(CPrintManager::CMD_BATCH_ABORT));
    ASSERT_EQ(m_asked.size(), 1);
    EXPECT_TRUE(m_asked[0].startsWith(
        QStringLiteral("Command not carried out:Batch > Abort took effect only in part: the batch is marked Aborted, "
                       "but its sheets that were at the printer could not be marked as well: the reports database "
                       "\"%1\" refused it (")
            .arg(m_path)))
        << m_asked[0].toStdString();
    EXPECT_TRUE(m_asked[0].contains(QStringLiteral("disk I/O error"))) << m_asked[0].toStdString();
    EXPECT_TRUE(m_asked[0].endsWith(QStringLiteral(".\nThe print manager marks them when it starts again. The window "
                                                   "shows the batches as the database holds them.")))
        << m_asked[0].toStdString();
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("3|Aborted"));
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("1,3"));
    EXPECT_EQ(dialog.BatchList()->topLevelItem(0)->text(CPrintManager::BC_STATUS), QStringLiteral("Aborted"));
    EXPECT_EQ(m_service.state.cancels, std::vector<int>({handed}));

    Exec(QStringLiteral("DROP TRIGGER [refuse]"));
    manager.reset();
    auto next = MakeManager();
    ASSERT_TRUE(next->Init());
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("3,3"));
}

// Another program (Clear ISR Print Jobs in the main program) removed the batch, or the job,
// since the list was read: the command writes nothing, a box says why, and the row leaves.
TEST_F(CommandRefusalTest, ACommandOnABatchTheFileNoLongerHoldsSaysSoAndTheRowLeaves)
{
    const CommandCase reportCases[] = {
        {"Report > Abort", CPrintManager::CMD_REPORT_ABORT, JOB_PAUSED, JOB_PAUSED},
        {"Report > Reprint", CPrintManager::CMD_REPORT_REPRINT, JOB_ERROR, JOB_ERROR},
    };
    std::vector<CommandCase> cases(std::begin(kCommands), std::end(kCommands));
    cases.insert(cases.end(), std::begin(reportCases), std::end(reportCases));
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        const bool onReport =
            c.command == CPrintManager::CMD_REPORT_ABORT || c.command == CPrintManager::CMD_REPORT_REPRINT;
        Window window;
        ASSERT_NO_FATAL_FAILURE(OpenOn(c, window));
        if (onReport) {
            // The job in the status its command starts from.
            Exec(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = %1, [Status_Text] = '%2'")
                     .arg(c.command == CPrintManager::CMD_REPORT_ABORT ? JOB_PENDING : JOB_COMPLETED)
                     .arg(JobStatusText(c.command == CPrintManager::CMD_REPORT_ABORT ? JOB_PENDING : JOB_COMPLETED)));
            window.manager->SelectBatch(0);
            window.manager->SelectReport(0);
        }
        ASSERT_TRUE(window.manager->IsCommandEnabled(c.command));
        // A batch of a later run, in the file and the list: it stays.
        const QString other = AddBatch(1);
        window.manager->FillBatchList();
        ASSERT_EQ(window.manager->Batches().size(), 2u);
        window.manager->SelectBatch(0);
        if (onReport)
            window.manager->SelectReport(0);
        const QString jobs =
            Rows(QStringLiteral("SELECT [Job ID] FROM [Report_Jobs] WHERE [Batch ID] = '%1' ORDER BY [Job No]")
                     .arg(window.batch))
                .section(QLatin1Char('\n'), 0, 0);
        // Removed on the manager's own connection: nothing tells it until the command looks.
        if (onReport)
            Exec(QStringLiteral("DELETE FROM [Report_Jobs] WHERE [Job ID] = '%1'").arg(jobs));
        else
            Exec(QStringLiteral("DELETE FROM [Report_Jobs] WHERE [Batch ID] = '%1'; DELETE FROM [Batch_Jobs] WHERE "
                                "[Batch ID] = '%1'")
                     .arg(window.batch));
        const QString before =
            Rows(QStringLiteral("SELECT [Batch ID], [Status], [Status_Text] FROM [Batch_Jobs] "
                                "UNION ALL SELECT [Job ID], [Status], [Status_Text] FROM [Report_Jobs]"));

        EXPECT_FALSE(window.manager->RunCommand(c.command));
        QCoreApplication::processEvents();
        EXPECT_EQ(
            m_asked.join(QLatin1Char('\n')).toStdString(),
            QStringLiteral("Command not carried out:%1 did not take effect: the %2 is no longer in the reports "
                           "database \"%3\"; another program removed it.\nThe window shows the batches as the "
                           "database holds them.")
                .arg(QString::fromLatin1(c.name), onReport ? QStringLiteral("report") : QStringLiteral("batch"), m_path)
                .toStdString());
        EXPECT_EQ(Rows(QStringLiteral("SELECT [Batch ID], [Status], [Status_Text] FROM [Batch_Jobs] UNION ALL SELECT "
                                      "[Job ID], [Status], [Status_Text] FROM [Report_Jobs]")),
                  before);
        QStringList listed;
        for (const auto &row : window.manager->Batches())
            listed << row.item.strBatchID;
        EXPECT_EQ(listed.join(QLatin1Char(',')).toStdString(),
                  (onReport ? QStringList({window.batch, other}) : QStringList({other}))
                      .join(QLatin1Char(','))
                      .toStdString());
        QTreeWidget *list = window.dialog->BatchList();
        ASSERT_EQ(list->topLevelItemCount(), int(listed.size()));
        // The selection stays with its batch, or goes with it: never onto another batch.
        if (onReport) {
            EXPECT_EQ(window.manager->SelectedBatch(), 0);
            EXPECT_EQ(window.manager->Reports().size(), 1u);
            EXPECT_EQ(window.manager->SelectedReport(), -1);
        } else {
            EXPECT_EQ(window.manager->SelectedBatch(), -1);
            EXPECT_EQ(list->topLevelItem(0)->text(CPrintManager::BC_STATUS), QStringLiteral("Pending"));
        }
    }
}

} // namespace

// Closing the window while a batch prints pauses it; where the file stays locked past the
// wait, the window still closes (the refusal goes to the log) and the batch, still Printing
// in the file, goes on at the next run.
TEST_F(CommandRefusalTest, ClosingWhileTheFileStaysLockedStillClosesAndTheBatchGoesOnNextRun)
{
    const CommandCase printing{"close", CPrintManager::CMD_BATCH_PAUSE, JOB_PRINTING, JOB_PRINTING};
    Window window;
    ASSERT_NO_FATAL_FAILURE(OpenOn(printing, window));
    ASSERT_GE(window.manager->PrintingBatch(), 0);
    const CMessageBox::Responder sure = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
        m_asked << request.caption;
        return CMessageBox::Result::Yes;
    });
    window.dialog->show();
    {
        CWriteLockHolder holder(m_path, std::chrono::seconds(30));
        ASSERT_TRUE(holder.Taken());
        EXPECT_TRUE(window.dialog->close());
    }
    CMessageBox::SetResponder(sure);
    EXPECT_EQ(m_asked.join(QLatin1Char('\n')).toStdString(), "Are you sure?");
    EXPECT_FALSE(window.dialog->isVisible());
    EXPECT_EQ(FileStatus(window.batch), JOB_PRINTING);
    EXPECT_TRUE(QFile::exists(LogFile()));
}
