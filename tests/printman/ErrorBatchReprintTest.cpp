// A batch whose printer could not be opened, in a print manager of its own process: the main
// program closing the project keeps it with its sheets, so that Reprint prints them once the
// printer is back; the user's clearing of the print jobs takes it.

#include "PrintManFixture.h"

#include "support/KillableChild.h"

#include "rdatalib/BatchRemoval.h"
#include "rdatalib/JobStatus.h"

namespace {

// The fake printers, out of reach while offline is set.
class COfflineService : public CFakePrintService
{
public:
    std::unique_ptr<CPrinterDevice> Open(const QString &name, QString *error) override
    {
        if (offline) {
            *error = QStringLiteral("The printer is offline.");
            return nullptr;
        }
        return CFakePrintService::Open(name, error);
    }
    bool offline = false;
};

} // namespace

class ErrorBatchReprintTest : public PrintManTest
{
protected:
    // Removes the batches as the main program does, in one transaction.
    void Remove(RemovedBatches which)
    {
        CDaoWorkspace workspace;
        CDaoDatabase db(&workspace);
        db.Open(m_path);
        workspace.BeginTrans();
        RemoveBatches(db, which);
        workspace.CommitTrans();
    }

    int Count(const QString &sql) { return Rows(sql).toInt(); }
};

TEST_F(ErrorBatchReprintTest, ClosingKeepsTheBatchForReprintAndClearingTakesIt)
{
    const QString batch = AddBatch(3);
    const int others = Count("SELECT COUNT(*) FROM [_DATA_Label]");
    Exec(QStringLiteral("INSERT INTO [_DATA_Label] ([Instance ID], [Text]) SELECT [Job ID], 'name' FROM "
                        "[Report_Jobs] WHERE [Batch ID] = '%1'")
             .arg(batch));
    m_db.Close();
    // The run with the printer out of reach, to its end.
    const ChildEnd run = RunKillableChild([] {},
                                          [this] {
                                              CDaoWorkspace workspace;
                                              CDaoDatabase db(&workspace);
                                              db.Open(m_path);
                                              COfflineService service;
                                              service.offline = true;
                                              CPrintManager manager(db, service, m_prompts, LogFile());
                                              manager.SetPreviewProgram(QStringLiteral("/opt/jov/JOVPrintPreview"));
                                              if (!manager.Init())
                                                  _exit(3);
                                              for (int ticks = 0; ticks < 4; ++ticks)
                                                  manager.OnTimer();
                                          });
    ASSERT_EQ(run.exitCode, 0);
    m_db.Open(m_path);
    ASSERT_EQ(BatchStatus(batch), QStringLiteral("5|Error"));
    ASSERT_EQ(JobStatuses(batch), QStringLiteral("5,5,5"));

    m_db.Close();
    Remove(RemovedBatches::Finished);
    m_db.Open(m_path);
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("5|Error"));
    EXPECT_EQ(JobStatuses(batch), QStringLiteral("5,5,5"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [_DATA_Label]"), others + 3);

    // The printer back, Reprint prints every sheet once.
    {
        auto manager = MakeManager();
        ASSERT_TRUE(manager->Init());
        manager->SelectBatch(0);
        ASSERT_TRUE(manager->IsCommandEnabled(CPrintManager::CMD_BATCH_REPRINT));
        manager->RunCommand(CPrintManager::CMD_BATCH_REPRINT);
        for (int ticks = 0; ticks < 12 && BatchStatus(batch) != QStringLiteral("4|Completed"); ++ticks) {
            manager->OnTimer();
            m_service.state.queued.clear();
        }
    }
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("4|Completed"));
    EXPECT_EQ(m_service.state.titles.size(), 3);

    // In error again, the user's clearing takes it with its sheets.
    Exec(QStringLiteral("UPDATE [Batch_Jobs] SET [Status] = 5 WHERE [Batch ID] = '%1'").arg(batch));
    Exec(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = 5 WHERE [Batch ID] = '%1'").arg(batch));
    m_db.Close();
    Remove(RemovedBatches::NotInProgress);
    m_db.Open(m_path);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Batch_Jobs]"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [Report_Jobs]"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [_DATA_Label]"), others);
}
