// A command on a batch while another program writes to the reports database (the main program
// writing the next batch holds the write lock for seconds): it waits for the lock as long as
// the print loop's statements do, and when the lock stays taken, a box says which command did
// not take effect, and the window shows what the file holds.

#include "PrintManFixture.h"

#include "printman/ui/PrintManDlg.h"

#include "platform/ui/MessageBox.h"
#include "rdatalib/JobStatus.h"

#include <QElapsedTimer>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// A second connection that holds the database's write lock, as another program writing does,
// until its time is up or it is told to let go.
class CWriteLockHolder
{
public:
    CWriteLockHolder(const QString &path, std::chrono::milliseconds hold)
    {
        std::promise<bool> taken;
        std::future<bool> isTaken = taken.get_future();
        m_thread = std::thread([this, path, hold, taken = std::move(taken)]() mutable {
            sqlite3 *db = nullptr;
            const QByteArray file = QFile::encodeName(path);
            const bool ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            taken.set_value(ok);
            const auto end = std::chrono::steady_clock::now() + hold;
            while (ok && !m_release && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db);
        });
        m_bTaken = isTaken.get();
    }
    ~CWriteLockHolder()
    {
        m_release = true;
        m_thread.join();
    }
    CWriteLockHolder(const CWriteLockHolder &) = delete;
    CWriteLockHolder &operator=(const CWriteLockHolder &) = delete;

    bool Taken() const { return m_bTaken; }

private:
    std::atomic<bool> m_release{false};
    bool m_bTaken = false;
    std::thread m_thread;
};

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

} // namespace
