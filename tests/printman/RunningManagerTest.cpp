// The print manager as a process of its own, printing onto a queue of a CUPS scheduler of the
// test's own, while the main program changes the reports database and the user gives commands
// in its window.

#include "PrintManFixture.h"
#include "PrivateCupsd.h"
#include "WriteLockHolder.h"

#include "printman/ui/PrintManApp.h"
#include "printman/ui/PrintManDlg.h"

#include "platform/ui/MessageBox.h"
#include "rdatalib/BatchRemoval.h"
#include "rdatalib/JobStatus.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <functional>

#include <signal.h>

namespace {

const char *const kKeyVariable = "JOV_PRINTMAN_RUN_KEY";
const char *const kDatabaseVariable = "JOV_PRINTMAN_RUN_DB";
const char *const kFolderVariable = "JOV_PRINTMAN_RUN_DIR";

// The child's files in its folder: what its window lists, the boxes it showed, and the
// command the test gives it.
QString WindowFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("window"));
}
QString BoxesFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("boxes"));
}
QString CommandFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("command"));
}
QString CommandDoneFile(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("command.done"));
}

class RunningPrintManTest : public PrintManTest
{
protected:
    // The student sheet, which the print manager previews with the real previewer.
    bool KeepShippedReports() const override { return true; }

    void SetUp() override
    {
        PrintManTest::SetUp();
        QString error;
        ASSERT_TRUE(m_cupsd.Start(&error))
            << "The test's own CUPS scheduler could not be started: " << error.toStdString();
        // Each job takes the device a second: a batch of a few is at the printer a while.
        ASSERT_TRUE(m_cupsd.AddFileQueue(Printer(), m_cupsd.Path(QStringLiteral("out")), &error))
            << error.toStdString();
        m_folder = m_dir.filePath(QStringLiteral("child"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("tmp"))));
    }

    void TearDown() override
    {
        if (m_child.state() != QProcess::NotRunning) {
            Command(QStringLiteral("quit"));
            if (!m_child.waitForFinished(10000)) {
                m_child.kill();
                m_child.waitForFinished(5000);
            }
        }
        // The previewer stays open until its user closes it: the test does.
        for (const qint64 pid : Previewers())
            kill(pid_t(pid), SIGTERM);
        PrintManTest::TearDown();
    }

    static QString Printer() { return QStringLiteral("JOVTest"); }

    QString AddOwnedBatch(const QString &owner, const QStringList &reports)
    {
        const QString batch = AddBatch(reports, Printer());
        Exec(QStringLiteral("UPDATE [Batch_Jobs] SET [Owner] = '%1' WHERE [Batch ID] = '%2'").arg(owner, batch));
        return batch;
    }

    void StartChild()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kKeyVariable),
                   QStringLiteral("JOVPrintMan-running-%1").arg(QCoreApplication::applicationPid()));
        env.insert(QString::fromLatin1(kDatabaseVariable), m_path);
        env.insert(QString::fromLatin1(kFolderVariable), m_folder);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // What the child and its previewer leave goes with the test's folder.
        env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
        m_child.setProcessEnvironment(env);
        m_child.setProcessChannelMode(QProcess::MergedChannels);
        m_child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PrintManRunChild.Run")});
        ASSERT_TRUE(m_child.waitForStarted(10000)) << m_child.errorString().toStdString();
    }

    // Waits until the condition holds; whether it did.
    static bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    // The rows of the child's batch list, "owner|status|started|done" each.
    QStringList Window() const { return ReadText(WindowFile(m_folder)).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QString Row(const QString &owner) const
    {
        for (const QString &row : Window())
            if (row.startsWith(owner + QLatin1Char('|')))
                return row;
        return {};
    }
    QStringList Boxes() const { return ReadText(BoxesFile(m_folder)).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    // Gives the child a command ("pause <owner>", "resume <owner>", "quit"); what it answered.
    QString Command(const QString &command)
    {
        QFile::remove(CommandDoneFile(m_folder));
        QSaveFile file(CommandFile(m_folder));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(command.toUtf8());
        file.commit();
        if (!WaitFor([&] { return QFileInfo::exists(CommandDoneFile(m_folder)); }, 10000))
            return {};
        return ReadText(CommandDoneFile(m_folder));
    }

    int CountJobs(const QString &batch, int status)
    {
        return Rows(QStringLiteral("SELECT COUNT(*) FROM [Report_Jobs] WHERE [Batch ID] = '%1' AND [Status] = %2")
                        .arg(batch)
                        .arg(status))
            .toInt();
    }

    // The previewers started on this test's database.
    QList<qint64> Previewers() const
    {
        QList<qint64> pids;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number)
                continue;
            const QList<QByteArray> arguments =
                ReadText(QStringLiteral("/proc/%1/cmdline").arg(pid)).toUtf8().split('\0');
            if (!arguments.isEmpty() && arguments[0].endsWith("JOVPrintPreview") && arguments.contains(m_path.toUtf8()))
                pids << pid;
        }
        return pids;
    }

    // The jobs the scheduler has taken, whatever became of them (or those it has done with).
    int CupsJobs(int which = CUPS_WHICHJOBS_ALL)
    {
        cups_job_t *jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Printer().toUtf8().constData(), 0, which);
        cupsFreeJobs(n, jobs);
        return n;
    }

    // The print manager started on batches "first" and "second", shown printing the first
    // while the second waits.
    void StartOnFirstPrintingSecondPending()
    {
        ASSERT_NO_FATAL_FAILURE(StartChild());
        ASSERT_TRUE(WaitFor([&] {
            return Row(QStringLiteral("first")).startsWith(QStringLiteral("first|Printing")) &&
                   Row(QStringLiteral("second")).startsWith(QStringLiteral("second|Pending"));
        })) << Window().join(';').toStdString()
            << m_child.readAll().toStdString();
    }

    // Clear ISR Print Jobs as the main program does, the user having asked for it, waiting for
    // the print manager's writes as it does.
    void ClearPrintJobsAsTheMainProgram()
    {
        sqlite3_busy_timeout(m_db.Handle(), 20000);
        m_db.m_pWorkspace->BeginTrans();
        RemoveBatches(m_db, RemovedBatches::NotInProgress);
        m_db.m_pWorkspace->CommitTrans();
    }

    CPrivateCupsd m_cupsd;
    QString m_folder;
    QProcess m_child;
};

// Clear ISR Print Jobs in the main program while a batch prints and a second waits: the
// waiting one is taken out of the file, and the print manager, once the first is done, does
// not start it from its own list: it leaves the window, with no error.
TEST_F(RunningPrintManTest, ABatchTheMainProgramRemovedLeavesTheListWithoutAnError)
{
    const QString first = AddOwnedBatch(QStringLiteral("first"), QStringList(5, m_reportId));
    const QString second = AddOwnedBatch(QStringLiteral("second"), QStringList(2, m_reportId));
    ASSERT_NO_FATAL_FAILURE(StartOnFirstPrintingSecondPending());
    ClearPrintJobsAsTheMainProgram();
    ASSERT_EQ(BatchStatus(first), QStringLiteral("1|Printing")) << "the first batch ended before the removal";
    ASSERT_EQ(BatchStatus(second), QString());

    EXPECT_TRUE(WaitFor([&] { return BatchStatus(first) == QStringLiteral("4|Completed"); }))
        << BatchStatus(first).toStdString() << JobStatuses(first).toStdString();
    EXPECT_TRUE(WaitFor([&] { return Row(QStringLiteral("second")).isEmpty(); })) << Window().join(';').toStdString();
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(QLatin1Char(';')).toStdString();
    EXPECT_FALSE(ReadText(LogFile()).contains(QStringLiteral("Could not open the printer device")))
        << ReadText(LogFile()).toStdString();
    EXPECT_EQ(JobStatuses(first), QStringLiteral("4,4,4,4,4"));
    EXPECT_EQ(CupsJobs(), 5);
}

// Paused while sheets are at the printer: those sheets are followed until they have left it,
// and Resume goes on where the batch stopped: no second preview, no second question, the
// same start, and the Done column as it was.
TEST_F(RunningPrintManTest, APausedBatchsSheetsAreFollowedOutOfThePrinterAndResumeGoesOnWhereItStopped)
{
    const int jobs = 8;
    const QString batch = AddOwnedBatch(QStringLiteral("sheets"), QStringList{CPrintManager::StudentSheetReportID()} +
                                                                      QStringList(jobs - 1, m_reportId));
    const auto started = [&] {
        return Rows(QStringLiteral("SELECT [Start_Printing] FROM [Batch_Jobs] WHERE [Batch ID] = '%1'").arg(batch));
    };
    ASSERT_NO_FATAL_FAILURE(StartChild());
    ASSERT_TRUE(WaitFor([&] { return CountJobs(batch, JOB_PRINTING) >= 3; }))
        << JobStatuses(batch).toStdString() << m_cupsd.Log().right(2000).toStdString();
    const QString start = started();
    ASSERT_FALSE(start.isEmpty());

    ASSERT_EQ(Command(QStringLiteral("pause sheets")), QStringLiteral("done"));
    ASSERT_GE(CountJobs(batch, JOB_PRINTING), 1) << "no sheet was at the printer at the pause";
    EXPECT_TRUE(WaitFor([&] { return CountJobs(batch, JOB_PRINTING) == 0; }, 30000))
        << JobStatuses(batch).toStdString();
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("2|Paused"));
    const int completed = CountJobs(batch, JOB_COMPLETED);
    EXPECT_GE(completed, 3);
    // Nothing more went to the printer, and what it had it printed.
    EXPECT_EQ(completed + CountJobs(batch, JOB_PENDING), jobs) << JobStatuses(batch).toStdString();
    EXPECT_EQ(CupsJobs(), completed);
    const QString done = QStringLiteral("%1%").arg(completed * 100 / jobs);
    EXPECT_TRUE(WaitFor([&] { return Row(QStringLiteral("sheets")).endsWith(QLatin1Char('|') + done); }, 10000))
        << Row(QStringLiteral("sheets")).toStdString() << " expected Done " << done.toStdString();
    const QString shownStart = Row(QStringLiteral("sheets")).section(QLatin1Char('|'), 2, 2);
    EXPECT_FALSE(shownStart.isEmpty());

    ASSERT_EQ(Command(QStringLiteral("resume sheets")), QStringLiteral("done"));
    // Printing again, it shows the start and the share done it had.
    EXPECT_TRUE(WaitFor(
        [&] {
            const QString row = Row(QStringLiteral("sheets"));
            return row.startsWith(QStringLiteral("sheets|Printing|")) || BatchStatus(batch).startsWith('4');
        },
        20000));
    const QStringList row = Row(QStringLiteral("sheets")).split(QLatin1Char('|'));
    if (row.value(1) == QLatin1String("Printing")) {
        EXPECT_EQ(row.value(2), shownStart);
        EXPECT_FALSE(row.value(3).isEmpty());
    }
    EXPECT_TRUE(WaitFor([&] { return BatchStatus(batch) == QStringLiteral("4|Completed"); }))
        << BatchStatus(batch).toStdString() << " " << JobStatuses(batch).toStdString();
    EXPECT_EQ(started(), start);
    EXPECT_EQ(JobStatuses(batch), QStringList(jobs, QStringLiteral("4")).join(QLatin1Char(',')));
    // Each sheet went to the printer once.
    EXPECT_EQ(CupsJobs(), jobs);
    // One preview, one question, and no other box.
    EXPECT_EQ(Previewers().size(), 1);
    EXPECT_EQ(Boxes(), QStringList({QStringLiteral("After examining the Print Preview of the first report in the "
                                                   "Batch, do you want to print the rest of the reports?")}))
        << Boxes().join(QLatin1Char(';')).toStdString();
}

// Clear ISR Print Jobs while a batch prints: the pending batch it removed leaves the window
// within a tick, long before the printing one is done.
TEST_F(RunningPrintManTest, ABatchRemovedWhileAnotherPrintsLeavesTheListWithinATick)
{
    const QString first = AddOwnedBatch(QStringLiteral("first"), QStringList(12, m_reportId));
    const QString second = AddOwnedBatch(QStringLiteral("second"), QStringList(2, m_reportId));
    ASSERT_NO_FATAL_FAILURE(StartOnFirstPrintingSecondPending());
    ClearPrintJobsAsTheMainProgram();
    ASSERT_EQ(BatchStatus(second), QString());

    EXPECT_TRUE(WaitFor([&] { return Row(QStringLiteral("second")).isEmpty(); }, CPrintManager::kTickMs + 1000))
        << Window().join(';').toStdString();
    // Still printing: the list followed the file, not the end of the batch.
    EXPECT_EQ(BatchStatus(first), QStringLiteral("1|Printing")) << JobStatuses(first).toStdString();
    EXPECT_TRUE(Row(QStringLiteral("first")).startsWith(QStringLiteral("first|Printing")))
        << Window().join(';').toStdString();
    EXPECT_TRUE(WaitFor([&] { return BatchStatus(first) == QStringLiteral("4|Completed"); }))
        << JobStatuses(first).toStdString();
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(CupsJobs(), 12);
}

// Aborted part-way: the batch's Done stays empty, as at the abort, when the list is read again
// while the print manager runs and when it starts again.
TEST_F(RunningPrintManTest, AnAbortedBatchShowsNoDoneWhereverTheListIsReadFrom)
{
    const int jobs = 12;
    const QString batch = AddOwnedBatch(QStringLiteral("sheets"), QStringList(jobs, m_reportId));
    ASSERT_NO_FATAL_FAILURE(StartChild());
    ASSERT_TRUE(WaitFor([&] { return CountJobs(batch, JOB_COMPLETED) >= 2; }))
        << JobStatuses(batch).toStdString() << m_cupsd.Log().right(2000).toStdString();
    ASSERT_EQ(Command(QStringLiteral("abort sheets")), QStringLiteral("done"));
    ASSERT_TRUE(WaitFor([&] { return CountJobs(batch, JOB_PRINTING) == 0; }, 30000))
        << JobStatuses(batch).toStdString();
    ASSERT_EQ(BatchStatus(batch), QStringLiteral("3|Aborted"));
    // Some sheets came out, the rest did not: a share of 100% of those not aborted.
    const int completed = CountJobs(batch, JOB_COMPLETED);
    ASSERT_GE(completed, 2);
    ASSERT_GT(CountJobs(batch, JOB_ABORTED), 0);
    ASSERT_EQ(completed + CountJobs(batch, JOB_ABORTED), jobs) << JobStatuses(batch).toStdString();
    EXPECT_TRUE(WaitFor([&] { return Row(QStringLiteral("sheets")) == QStringLiteral("sheets|Aborted||"); }, 10000))
        << Row(QStringLiteral("sheets")).toStdString();

    // The main program queues another batch: the list is read again.
    AddOwnedBatch(QStringLiteral("later"), QStringList(1, m_reportId));
    EXPECT_TRUE(WaitFor([&] { return !Row(QStringLiteral("later")).isEmpty(); }, CPrintManager::kTickMs + 1000))
        << Window().join(';').toStdString();
    EXPECT_EQ(Row(QStringLiteral("sheets")).toStdString(), "sheets|Aborted||");

    // And at the next start.
    ASSERT_EQ(Command(QStringLiteral("quit")), QStringLiteral("done"));
    ASSERT_TRUE(m_child.waitForFinished(20000));
    QFile::remove(WindowFile(m_folder));
    ASSERT_NO_FATAL_FAILURE(StartChild());
    ASSERT_TRUE(WaitFor([&] { return !Row(QStringLiteral("sheets")).isEmpty(); })) << m_child.readAll().toStdString();
    EXPECT_EQ(Row(QStringLiteral("sheets")).toStdString(), "sheets|Aborted||");
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(QLatin1Char(';')).toStdString();
}

// The user widens a column while a batch prints: it keeps that width as statuses and the Done
// column change, and when the list is read again.
TEST_F(RunningPrintManTest, AColumnTheUserWidenedKeepsItsWidthWhileBatchesPrint)
{
    const QString batch = AddOwnedBatch(QStringLiteral("sheets"), QStringList(6, m_reportId));
    AddOwnedBatch(QStringLiteral("next"), QStringList(1, m_reportId));
    ASSERT_NO_FATAL_FAILURE(StartChild());
    ASSERT_TRUE(WaitFor([&] { return Row(QStringLiteral("sheets")).startsWith(QStringLiteral("sheets|Printing")); }))
        << Window().join(';').toStdString();
    const QStringList before = Command(QStringLiteral("widths")).split(QLatin1Char(','));
    ASSERT_EQ(before.size(), int(CPrintManager::BC_COUNT));
    const int owner = before[CPrintManager::BC_OWNER].toInt();
    const QString widened = Command(QStringLiteral("widen %1 80").arg(CPrintManager::BC_OWNER));
    ASSERT_EQ(widened.toInt(), owner + 80) << widened.toStdString();
    const auto ownerWidth = [&] {
        return Command(QStringLiteral("widths"))
            .section(QLatin1Char(','), CPrintManager::BC_OWNER, CPrintManager::BC_OWNER);
    };
    // A command changes the other batch's row (and keeps the program open after the batch).
    ASSERT_EQ(Command(QStringLiteral("abort next")), QStringLiteral("done"));
    EXPECT_EQ(ownerWidth().toStdString(), widened.toStdString());

    // Each sheet that comes out changes the row; the width stays through them all.
    QStringList dones;
    QStringList widths;
    EXPECT_TRUE(WaitFor([&] {
        const QString row = Row(QStringLiteral("sheets"));
        if (dones.isEmpty() || dones.last() != row.section(QLatin1Char('|'), 3))
            dones << row.section(QLatin1Char('|'), 3);
        widths << ownerWidth();
        return row.startsWith(QStringLiteral("sheets|Completed"));
    })) << JobStatuses(batch).toStdString()
        << Window().join(';').toStdString();
    EXPECT_GE(dones.size(), 3) << dones.join(' ').toStdString();
    widths.removeDuplicates();
    EXPECT_EQ(widths.join(QLatin1Char(' ')).toStdString(), widened.toStdString());

    // The main program queues a batch: the list is filled again, and the width stays.
    AddOwnedBatch(QStringLiteral("later"), QStringList(1, m_reportId));
    EXPECT_TRUE(WaitFor([&] { return !Row(QStringLiteral("later")).isEmpty(); }, CPrintManager::kTickMs + 1000))
        << Window().join(';').toStdString();
    EXPECT_EQ(ownerWidth().toStdString(), widened.toStdString());
}

// Another program holds the write lock for six seconds (the main program writing a batch)
// while a batch prints and its sheets leave the printer: the window's event loop goes on
// serving its timer meanwhile. A Pause given while the lock is held is carried out once it is
// let go, and every sheet prints once.
TEST_F(RunningPrintManTest, TheWindowAnswersWhileAnotherProgramHoldsTheWriteLock)
{
    const int jobs = 10;
    const QString batch = AddOwnedBatch(QStringLiteral("sheets"), QStringList(jobs, m_reportId));
    ASSERT_NO_FATAL_FAILURE(StartChild());
    ASSERT_TRUE(WaitFor([&] { return CountJobs(batch, JOB_COMPLETED) >= 1; }))
        << JobStatuses(batch).toStdString() << m_cupsd.Log().right(2000).toStdString();
    Command(QStringLiteral("gaps"));
    const int printedBefore = CupsJobs(CUPS_WHICHJOBS_COMPLETED);
    {
        CWriteLockHolder holder(m_path, std::chrono::seconds(6));
        ASSERT_TRUE(holder.Taken());
        QThread::msleep(6200);
    }
    // Sheets left the printer meanwhile: the loop had statuses to write, and could not.
    ASSERT_GT(CupsJobs(CUPS_WHICHJOBS_COMPLETED), printedBefore) << m_cupsd.Log().right(2000).toStdString();
    const QString longest = Command(QStringLiteral("gaps"));
    ASSERT_FALSE(longest.isEmpty()) << "the window did not answer";
    EXPECT_LT(longest.toInt(), 100) << longest.toStdString();

    // A command waits for the file, as it always has.
    QElapsedTimer held;
    {
        CWriteLockHolder holder(m_path, std::chrono::seconds(2));
        ASSERT_TRUE(holder.Taken());
        held.start();
        QThread::msleep(500);
        EXPECT_EQ(Command(QStringLiteral("pause sheets")), QStringLiteral("done"));
        EXPECT_GE(held.elapsed(), 1900);
    }
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("2|Paused"));
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(QLatin1Char(';')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return CountJobs(batch, JOB_PRINTING) == 0; }, 30000))
        << JobStatuses(batch).toStdString();
    ASSERT_EQ(Command(QStringLiteral("resume sheets")), QStringLiteral("done"));
    EXPECT_TRUE(WaitFor([&] { return BatchStatus(batch) == QStringLiteral("4|Completed"); }))
        << BatchStatus(batch).toStdString() << " " << JobStatuses(batch).toStdString();
    EXPECT_EQ(JobStatuses(batch), QStringList(jobs, QStringLiteral("4")).join(QLatin1Char(',')));
    EXPECT_EQ(CupsJobs(), jobs);
}

// Run by the tests above in a process of their own: the print manager on the database given,
// every box noted and answered Yes or OK; what its batch list shows is written to a file, and
// the commands the test writes are given in its window: "pause", "resume" or "abort" and an
// owner, "widen <column> <pixels>" (a drag of the column's edge), "widths" (of the batch
// list's columns), "gaps" (the longest wait of the window's event loop since last asked) and
// "quit".
TEST(PrintManRunChild, Run)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "started by the RunningPrintManTest tests";
    CMessageBox::SetResponder([&folder](const CMessageBox::Request &request) {
        QFile boxes(BoxesFile(folder));
        if (boxes.open(QIODevice::WriteOnly | QIODevice::Append))
            boxes.write(QString(request.text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8() + '\n');
        return request.buttons == CMessageBox::Buttons::YesNo ? CMessageBox::Result::Yes : CMessageBox::Result::Ok;
    });

    QString shown;
    const auto showWindow = [&](CPrintManDlg *dialog) {
        QTreeWidget *list = dialog->BatchList();
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            rows << QStringList{item->text(CPrintManager::BC_OWNER), item->text(CPrintManager::BC_STATUS),
                                item->text(CPrintManager::BC_STARTED), item->text(CPrintManager::BC_DONE)}
                        .join(QLatin1Char('|'));
        }
        const QString state = rows.join(QLatin1Char('\n'));
        if (state == shown)
            return;
        shown = state;
        QSaveFile file(WindowFile(folder));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(state.toUtf8());
            file.commit();
        }
    };
    // How soon the window's event loop serves a timer: the longest wait between two of its
    // ticks since the test last asked.
    qint64 longestGap = 0;
    QElapsedTimer sinceLast;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (sinceLast.isValid())
            longestGap = std::max(longestGap, sinceLast.elapsed());
        sinceLast.start();
    });
    answering.start(10);
    QTimer watch;
    CPrintManDlg *watched = nullptr;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        CPrintManDlg *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<CPrintManDlg *>(widget); found && found->isVisible())
                dialog = found;
        if (!dialog)
            return;
        // The window as it closes too, when the print manager ends by itself.
        if (dialog != watched) {
            watched = dialog;
            QObject::connect(dialog, &QDialog::finished, [&showWindow, dialog] { showWindow(dialog); });
        }
        showWindow(dialog);
        QTreeWidget *list = dialog->BatchList();

        const QString command = ReadText(CommandFile(folder));
        if (command.isEmpty())
            return;
        QFile::remove(CommandFile(folder));
        QString answer = QStringLiteral("done");
        const QString verb = command.section(QLatin1Char(' '), 0, 0);
        QHeaderView *header = list->header();
        if (command == QLatin1String("quit")) {
            dialog->done(QDialog::Accepted);
        } else if (verb == QLatin1String("gaps")) {
            answer = QString::number(longestGap);
            longestGap = 0;
        } else if (verb == QLatin1String("widths")) {
            QStringList widths;
            for (int c = 0; c < header->count(); ++c)
                widths << QString::number(header->sectionSize(c));
            answer = widths.join(QLatin1Char(','));
        } else if (verb == QLatin1String("widen")) {
            const int column = command.section(QLatin1Char(' '), 1, 1).toInt();
            const int by = command.section(QLatin1Char(' '), 2, 2).toInt();
            DragColumnEdge(*header, column, by);
            answer = QString::number(header->sectionSize(column));
        } else {
            const QString owner = command.section(QLatin1Char(' '), 1);
            QTreeWidgetItem *row = nullptr;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(CPrintManager::BC_OWNER) == owner)
                    row = list->topLevelItem(i);
            const CPrintManager::Command which = verb == QLatin1String("pause")   ? CPrintManager::CMD_BATCH_PAUSE
                                                 : verb == QLatin1String("abort") ? CPrintManager::CMD_BATCH_ABORT
                                                                                  : CPrintManager::CMD_BATCH_RESUME;
            QAction *action = dialog->CommandAction(which);
            if (row) {
                list->setCurrentItem(row);
                emit list->itemClicked(row, 0);
            }
            if (!row || !action->isEnabled())
                answer = QStringLiteral("not enabled");
            else
                action->trigger();
        }
        QSaveFile done(CommandDoneFile(folder));
        if (done.open(QIODevice::WriteOnly)) {
            done.write(answer.toUtf8());
            done.commit();
        }
    });
    watch.start(50);

    CPrintManApp app;
    app.m_strInstanceKey = qEnvironmentVariable(kKeyVariable);
    app.Run({qEnvironmentVariable(kDatabaseVariable)});
    watch.stop();
    answering.stop();
}

} // namespace
