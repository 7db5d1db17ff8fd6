#include "PrintManFixture.h"

#include "printman/PrintManSettings.h"
#include "printman/ui/PrintManApp.h"
#include "printman/ui/PrintManDlg.h"

#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

namespace {

const char *const kKeyVariable = "JOV_PRINTMAN_CHILD_KEY";
const char *const kArgumentsVariable = "JOV_PRINTMAN_CHILD_ARGS";
const char *const kReportVariable = "JOV_PRINTMAN_CHILD_REPORT";
// Files whose coming closes the printer choice with OK, and the window.
const char *const kCloseChoiceVariable = "JOV_PRINTMAN_CHILD_CLOSE_CHOICE";
const char *const kCloseWindowVariable = "JOV_PRINTMAN_CHILD_CLOSE_WINDOW";

// Two starts of the print manager as real processes: each runs the child test below in a
// process of its own, off screen, under an instance name of this test run.
class PrintManHandOff : public PrintManTest
{
protected:
    void TearDown() override
    {
        for (QProcess *child : {&m_first, &m_second}) {
            if (child->state() != QProcess::NotRunning) {
                child->kill();
                child->waitForFinished(5000);
            }
        }
        PrintManTest::TearDown();
    }

    void AddPausedBatch(sqlite3 *db, const QString &owner)
    {
        const QString sql =
            QStringLiteral("INSERT INTO [Batch_Jobs] ([Batch ID], [Owner], [Printer], [Status], [Status_Text]) "
                           "VALUES ('%1', '%2', 'Office', 2, 'Paused')")
                .arg(NewGuidText(), owner);
        char *error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
    }

    void Start(QProcess &child, const QStringList &arguments, const QString &report,
               const QString &childTest = QStringLiteral("PrintManChild.Run"), const QString &closeChoice = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kKeyVariable),
                   QStringLiteral("JOVPrintMan-handoff-%1").arg(QCoreApplication::applicationPid()));
        env.insert(QString::fromLatin1(kArgumentsVariable), arguments.join(QLatin1Char('\n')));
        env.insert(QString::fromLatin1(kReportVariable), report);
        env.insert(QString::fromLatin1(kCloseChoiceVariable), closeChoice);
        env.insert(QString::fromLatin1(kCloseWindowVariable), closeChoice + QStringLiteral("-window"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Never the machine's scheduler: no queue at all.
        env.insert(QStringLiteral("CUPS_SERVER"), m_dir.filePath(QStringLiteral("no-cupsd.sock")));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + childTest});
        ASSERT_TRUE(child.waitForStarted(10000)) << child.errorString().toStdString();
    }

    // Waits until the batch has the status; the last status read.
    QString WaitForBatch(const QString &batchId, const QString &expected, int timeoutMs = 30000)
    {
        QElapsedTimer clock;
        clock.start();
        QString status;
        while (clock.elapsed() < timeoutMs && (status = BatchStatus(batchId)) != expected)
            QThread::msleep(50);
        return status;
    }

    static void Touch(const QString &path)
    {
        QFile flag(path);
        ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
    }

    // Waits until the child's report reads expected; the last report read.
    QString WaitForReport(const QString &report, const QString &expected, int timeoutMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        QString text;
        while (clock.elapsed() < timeoutMs) {
            text = ReadText(report);
            if (text == expected)
                break;
            QThread::msleep(50);
        }
        return text;
    }

    QProcess m_first;
    QProcess m_second;
};

TEST_F(PrintManHandOff, ASecondStartBringsTheRunningOneToTheFrontWhichKeepsItsDatabase)
{
    AddPausedBatch(m_db.Handle(), QStringLiteral("first-db"));
    // The database the second start names.
    const QString other = m_dir.filePath(QStringLiteral("Other Reports.MDB"));
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("Reports.MDB")), other));
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(other.toUtf8().constData(), &db), SQLITE_OK);
        AddPausedBatch(db, QStringLiteral("second-db"));
        sqlite3_close(db);
    }

    const QString firstReport = m_dir.filePath(QStringLiteral("first.txt"));
    ASSERT_NO_FATAL_FAILURE(Start(m_first, {m_path}, firstReport));
    // The child minimizes the window once it shows.
    ASSERT_EQ(WaitForReport(firstReport, QStringLiteral("front=0 owners=first-db")).toStdString(),
              "front=0 owners=first-db")
        << m_first.readAll().toStdString();

    // Queued while it runs: listed once a later start reaches it.
    AddPausedBatch(m_db.Handle(), QStringLiteral("queued-later"));
    QThread::msleep(300);
    EXPECT_EQ(ReadText(firstReport), QStringLiteral("front=0 owners=first-db"));

    const QString secondReport = m_dir.filePath(QStringLiteral("second.txt"));
    ASSERT_NO_FATAL_FAILURE(Start(m_second, {QStringLiteral("-s"), other}, secondReport));
    ASSERT_TRUE(m_second.waitForFinished(20000)) << "the second start did not end";
    EXPECT_EQ(m_second.exitCode(), 0) << m_second.readAll().toStdString();
    // It handed over before reading its command line: nothing stored, no window of its own.
    EXPECT_EQ(ReadText(secondReport), QStringLiteral("ended code=0 stored="));

    const QString expected = QStringLiteral("front=1 owners=first-db,queued-later");
    EXPECT_EQ(WaitForReport(firstReport, expected).toStdString(), expected.toStdString());
    EXPECT_FALSE(m_first.waitForFinished(300)) << "the running print manager ended";
}

// The running one is printing a batch when a second start hands a new batch over: it asks for
// the new batch's printer, and the second start ends while that choice is open. Closed with
// OK, the choice leaves the first print manager running, printing its first batch to the end,
// with the new batch given the printer chosen.
TEST_F(PrintManHandOff, AHandOverWhileTheRunningOneAsksForAPrinterLeavesItPrinting)
{
    const QString printer = CCupsPrintService::PdfFolderPrinterName();
    const int jobs = 120;
    const QString first = AddBatch(jobs, printer);
    const QString firstReport = m_dir.filePath(QStringLiteral("first.txt"));
    const QString closeChoice = m_dir.filePath(QStringLiteral("close-choice"));
    ASSERT_NO_FATAL_FAILURE(
        Start(m_first, {m_path}, firstReport, QStringLiteral("PrintManChild.RunAndChoose"), closeChoice));
    ASSERT_EQ(WaitForReport(firstReport, QStringLiteral("choice=0")).toStdString(), "choice=0")
        << m_first.readAll().toStdString();

    const QString handed = AddBatch(2, QString());
    ASSERT_NO_FATAL_FAILURE(Start(m_second, {m_path}, m_dir.filePath(QStringLiteral("second.txt"))));
    ASSERT_TRUE(m_second.waitForFinished(20000)) << "the second start did not end";
    EXPECT_EQ(m_second.exitCode(), 0) << m_second.readAll().toStdString();
    ASSERT_EQ(WaitForReport(firstReport, QStringLiteral("choice=1")).toStdString(), "choice=1")
        << m_first.readAll().toStdString();
    // Handed over while the first batch was still printing.
    EXPECT_NE(BatchStatus(first), QStringLiteral("4|Completed"));
    // The second start's connection is gone while the choice is open.
    QThread::msleep(300);

    ASSERT_NO_FATAL_FAILURE(Touch(closeChoice));
    EXPECT_EQ(WaitForBatch(first, QStringLiteral("4|Completed")).toStdString(), "4|Completed");
    EXPECT_EQ(JobStatuses(first), QStringList(jobs, QStringLiteral("4")).join(QLatin1Char(',')));
    EXPECT_EQ(Rows(QStringLiteral("SELECT [Printer] FROM [Batch_Jobs] WHERE [Batch ID] = '%1'").arg(handed)), printer);
    EXPECT_EQ(m_first.state(), QProcess::Running) << m_first.readAll().toStdString();

    ASSERT_NO_FATAL_FAILURE(Touch(closeChoice + QStringLiteral("-window")));
    ASSERT_TRUE(m_first.waitForFinished(20000)) << "the print manager did not close";
    const QString output = QString::fromUtf8(m_first.readAll());
    EXPECT_EQ(m_first.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(m_first.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(ReadText(firstReport), QStringLiteral("ended code=0"));
}

// What a child shows, written whole for the parent to read.
void WriteReport(const QString &report, const QString &text)
{
    QSaveFile file(report);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

// Run by the test above in a process of its own: the print manager with the arguments given,
// every message box answered Cancel; whether the printer choice is open is written to the
// report file, and the choice is closed with OK, and then the window, once the files to close
// them are there.
TEST(PrintManChild, RunAndChoose)
{
    const QString report = qEnvironmentVariable(kReportVariable);
    const QString closeChoice = qEnvironmentVariable(kCloseChoiceVariable);
    const QString closeWindow = qEnvironmentVariable(kCloseWindowVariable);
    if (report.isEmpty() || closeChoice.isEmpty())
        GTEST_SKIP() << "started by the PrintManHandOff tests";
    CMessageBox::SetResponder([](const CMessageBox::Request &) { return CMessageBox::Result::Cancel; });
    auto write = [&report](const QString &text) { WriteReport(report, text); };
    QTimer watch;
    QString shown;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        bool window = false;
        QInputDialog *choice = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<CPrintManDlg *>(widget) && widget->isVisible())
                window = true;
            if (auto *found = qobject_cast<QInputDialog *>(widget); found && found->isVisible())
                choice = found;
        }
        if (!window)
            return;
        const QString state = QStringLiteral("choice=%1").arg(choice ? 1 : 0);
        if (state != shown) {
            shown = state;
            write(state);
        }
        if (choice && QFileInfo::exists(closeChoice))
            choice->accept();
        if (!choice && QFileInfo::exists(closeWindow))
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<CPrintManDlg *>(widget))
                    dialog->done(QDialog::Accepted);
    });
    watch.start(50);

    CPrintManApp app;
    app.m_strInstanceKey = qEnvironmentVariable(kKeyVariable);
    const int code = app.Run(qEnvironmentVariable(kArgumentsVariable).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    watch.stop();
    write(QStringLiteral("ended code=%1").arg(code));
}

// Run by the tests above in a process of their own: the print manager with the arguments
// given, every box answered Cancel, and what its window shows written to the report file.
TEST(PrintManChild, Run)
{
    const QString report = qEnvironmentVariable(kReportVariable);
    if (report.isEmpty())
        GTEST_SKIP() << "started by the PrintManHandOff tests";
    CMessageBox::SetResponder([](const CMessageBox::Request &) { return CMessageBox::Result::Cancel; });
    auto write = [&report](const QString &text) { WriteReport(report, text); };

    QTimer watch;
    bool minimized = false;
    QString shown;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        CPrintManDlg *dialog = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<CPrintManDlg *>(widget); found && found->isVisible())
                dialog = found;
        }
        if (!dialog)
            return;
        if (!minimized) {
            dialog->showMinimized();
            minimized = true;
        }
        QStringList owners;
        for (int i = 0; i < dialog->BatchList()->topLevelItemCount(); ++i)
            owners << dialog->BatchList()->topLevelItem(i)->text(CPrintManager::BC_OWNER);
        const QString state =
            QStringLiteral("front=%1 owners=%2").arg(dialog->isMinimized() ? 0 : 1).arg(owners.join(QLatin1Char(',')));
        if (state != shown) {
            shown = state;
            write(state);
        }
    });
    watch.start(50);

    CPrintManApp app;
    app.m_strInstanceKey = qEnvironmentVariable(kKeyVariable);
    const int code = app.Run(qEnvironmentVariable(kArgumentsVariable).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    watch.stop();
    write(QStringLiteral("ended code=%1 stored=%2").arg(code).arg(PrintManSettings::ReadDatabaseSetting()));
}

} // namespace
