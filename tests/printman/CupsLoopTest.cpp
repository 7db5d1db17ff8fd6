#include "PrintManFixture.h"
#include "PrivateCupsd.h"

#include "rdatalib/JobStatus.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// The test's own scheduler started, with a queue "JOVTest" whose device writes each job into
// the scheduler's folder "out".
void StartWithFileQueue(CPrivateCupsd &cupsd)
{
    QString error;
    ASSERT_TRUE(cupsd.Start(&error)) << "The test's own CUPS scheduler could not be started: " << error.toStdString();
    ASSERT_TRUE(cupsd.AddFileQueue(QStringLiteral("JOVTest"), cupsd.Path(QStringLiteral("out")), &error))
        << error.toStdString();
}

// Three jobs of three pages, printed through the manager's loop onto a queue of a scheduler of
// the test's own, whose device writes each job into a file.
TEST_F(PrintManTest, ABatchOfThreeReachesACupsQueueJobByJob)
{
    CPrivateCupsd cupsd;
    ASSERT_NO_FATAL_FAILURE(StartWithFileQueue(cupsd));
    const QString out = cupsd.Path(QStringLiteral("out"));

    CCupsPrintService service(m_dir.filePath(QStringLiteral("pdf")));
    ASSERT_TRUE(service.PrinterNames().contains(QStringLiteral("JOVTest")))
        << service.PrinterNames().join(',').toStdString();

    // Three pages told apart by their title.
    QStringList reports;
    for (int i = 1; i <= 3; ++i) {
        CRCtrlReport report;
        BuildSamplePage(report);
        report.m_strName = QStringLiteral("Sheet %1").arg(i);
        report.m_pBaseLayout->m_strTitle = QStringLiteral("Student %1").arg(i);
        ASSERT_GE(report.Save(&m_db), 0);
        reports << report.m_strReportID;
    }
    const QString batch = AddBatch(reports, QStringLiteral("JOVTest"));
    const QStringList jobs =
        Rows(QStringLiteral("SELECT [Job ID] FROM [Report_Jobs] WHERE [Batch ID] = '%1' ORDER BY [Job No]").arg(batch))
            .split(QLatin1Char('\n'));
    ASSERT_EQ(jobs.size(), 3);

    CPrintManager manager(m_db, service, m_prompts, LogFile());
    ASSERT_TRUE(manager.Init());
    std::map<QString, QStringList> seen; // statuses of each job, each change once
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        manager.OnTimer();
        for (const QString &job : jobs) {
            const QString status =
                Rows(QStringLiteral("SELECT [Status_Text] FROM [Report_Jobs] WHERE [Job ID] = '%1'").arg(job));
            if (seen[job].isEmpty() || seen[job].last() != status)
                seen[job] << status;
        }
        if (BatchStatus(batch) == QStringLiteral("4|Completed"))
            break;
        QTest::qWait(200);
    }
    ASSERT_EQ(BatchStatus(batch), QStringLiteral("4|Completed")) << cupsd.Log().toStdString();
    for (const QString &job : jobs)
        EXPECT_EQ(seen[job],
                  QStringList({QStringLiteral("Pending"), QStringLiteral("Printing"), QStringLiteral("Completed")}))
            << seen[job].join(',').toStdString();
    // The scheduler's jobs, in the order it took them.
    cups_job_t *finished = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &finished, "JOVTest", 0, CUPS_WHICHJOBS_COMPLETED);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(finished[i].id);
    cupsFreeJobs(count, finished);
    std::sort(ids.begin(), ids.end());
    QStringList cupsJobs;
    for (const int id : ids)
        cupsJobs << QString::number(id);
    ASSERT_EQ(cupsJobs.size(), 3);

    // Each job's file, its page as a picture: landscape, with the page's title band inked.
    const QString pictures = QDir::current().filePath(QStringLiteral("printman_cups"));
    QDir(pictures).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(pictures));
    for (int i = 0; i < 3; ++i) {
        const QString pdf = QDir(out).filePath(QStringLiteral("job-%1.pdf").arg(cupsJobs[i]));
        ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        // The jobs reached the queue in job order.
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(10000));
        EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Student %1").arg(i + 1)))
            << i;
        const QString prefix = QDir(pictures).filePath(QStringLiteral("job%1").arg(i + 1));
        ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                    {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                     QStringLiteral("-singlefile"), pdf, prefix}),
                  0);
        const QImage page(prefix + QStringLiteral(".png"));
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(page.width(), page.height());
        EXPECT_NEAR(page.width(), 440, 2); // 11 inches at 40 dots an inch
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 80;
        EXPECT_GT(dark, 500) << prefix.toStdString();
    }
}

TEST_F(PrintManTest, WithoutCupsQueuesThePdfFolderPrinterIsTheDefaultAndSaysWhereTheFilesWent)
{
    CPrivateCupsd cupsd;
    QString error;
    ASSERT_TRUE(cupsd.Start(&error)) << "The test's own CUPS scheduler could not be started: " << error.toStdString();
    const QString folder = m_dir.filePath(QStringLiteral("printouts"));
    CCupsPrintService service(folder);
    EXPECT_EQ(service.PrinterNames(), QStringList({CCupsPrintService::PdfFolderPrinterName()}));
    ASSERT_EQ(service.DefaultPrinter(), CCupsPrintService::PdfFolderPrinterName());

    const QString batch = AddBatch(2, QString());
    CPrintManager manager(m_db, service, m_prompts, LogFile());
    QStringList folders;
    QObject::connect(&manager, &CPrintManager::printedToFolder, [&](const QString &f) { folders << f; });
    ASSERT_TRUE(manager.Init());
    for (int i = 0; i < 5; ++i)
        manager.OnTimer();
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("4|Completed"));
    EXPECT_EQ(folders, QStringList({folder, folder}));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
              QStringList(
                  {QStringLiteral("JOV Report_ Sample page (2).pdf"), QStringLiteral("JOV Report_ Sample page.pdf")}));
}

// What became of a job that has left a CUPS queue: one the scheduler cancelled did not print,
// one it finished did, and a number it never gave is no failure of this printer's.
TEST_F(PrintManTest, ACupsJobThatWasCancelledFailedAndOneThatFinishedDidNot)
{
    CPrivateCupsd cupsd;
    QString error;
    ASSERT_NO_FATAL_FAILURE(StartWithFileQueue(cupsd));
    CCupsPrintService service(m_dir.filePath(QStringLiteral("pdf")));
    const std::unique_ptr<CPrinterDevice> printer = service.Open(QStringLiteral("JOVTest"), &error);
    ASSERT_TRUE(printer) << error.toStdString();
    const QString pdf = m_dir.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("A page"));
    }
    // The device holds each job a second: the first is still there to be cancelled.
    const int cancelled = printer->Submit(pdf, QStringLiteral("Cancelled"), &error);
    const int printed = printer->Submit(pdf, QStringLiteral("Printed"), &error);
    ASSERT_GT(cancelled, 0) << error.toStdString();
    ASSERT_GT(printed, 0) << error.toStdString();
    ASSERT_EQ(cupsCancelJob2(CUPS_HTTP_DEFAULT, "JOVTest", cancelled, 0), IPP_STATUS_OK) << cupsLastErrorString();
    QElapsedTimer clock;
    clock.start();
    std::optional<std::vector<int>> active;
    while ((active = printer->ActiveJobs()) && !active->empty() && clock.elapsed() < 30000)
        QTest::qWait(50);
    ASSERT_TRUE(active && active->empty()) << cupsd.Log().right(2000).toStdString();
    EXPECT_TRUE(printer->JobFailed(cancelled));
    EXPECT_FALSE(printer->JobFailed(printed));
    EXPECT_FALSE(printer->JobFailed(printed + 1000));
}

// A batch of twenty aborted while the printer holds some of its jobs, on the print manager's
// own timers: what the printer had not printed by the abort is withdrawn from it, nothing more
// goes to it, and each job says what the scheduler made of it.
TEST_F(PrintManTest, AnAbortedBatchOfTwentyLeavesNoJobOfItPrintedAfterTheAbort)
{
    CPrivateCupsd cupsd;
    QString error;
    // Each job takes the device a second: the printer holds several when the abort comes.
    ASSERT_NO_FATAL_FAILURE(StartWithFileQueue(cupsd));
    const QString out = cupsd.Path(QStringLiteral("out"));
    CCupsPrintService service(m_dir.filePath(QStringLiteral("pdf")));
    const QString batch = AddBatch(20, QStringLiteral("JOVTest"));
    const auto count = [&](int status) {
        return Rows(QStringLiteral("SELECT COUNT(*) FROM [Report_Jobs] WHERE [Batch ID] = '%1' AND [Status] = %2")
                        .arg(batch)
                        .arg(status))
            .toInt();
    };
    CPrintManager manager(m_db, service, m_prompts, LogFile());
    ASSERT_TRUE(manager.Init());
    manager.SelectBatch(0);
    manager.Start();
    QElapsedTimer clock;
    clock.start();
    while ((count(JOB_COMPLETED) < 1 || count(JOB_PRINTING) < 2) && clock.elapsed() < 60000)
        QTest::qWait(20);
    ASSERT_GE(count(JOB_PRINTING), 2) << JobStatuses(batch).toStdString() << cupsd.Log().right(2000).toStdString();

    ASSERT_TRUE(manager.RunCommand(CPrintManager::CMD_BATCH_ABORT));
    const QDateTime aborted = QDateTime::currentDateTime();
    // Ticks after the abort hand nothing more over.
    for (int i = 0; i < 5; ++i)
        manager.OnTimer();
    manager.Shutdown();
    std::unique_ptr<CPrinterDevice> printer = service.Open(QStringLiteral("JOVTest"), &error);
    ASSERT_TRUE(printer) << error.toStdString();
    std::optional<std::vector<int>> active;
    while ((active = printer->ActiveJobs()) && !active->empty() && clock.elapsed() < 60000)
        QTest::qWait(50);
    ASSERT_TRUE(active && active->empty());
    EXPECT_EQ(BatchStatus(batch), QStringLiteral("3|Aborted"));

    // The scheduler's jobs in the order it took them, the batch's jobs in theirs.
    cups_job_t *jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "JOVTest", 0, CUPS_WHICHJOBS_ALL);
    std::map<int, ipp_jstate_t> states;
    for (int i = 0; i < n; ++i)
        states[jobs[i].id] = jobs[i].state;
    cupsFreeJobs(n, jobs);
    const QStringList statuses = JobStatuses(batch).split(QLatin1Char(','));
    ASSERT_EQ(statuses.size(), 20);
    ASSERT_LE(int(states.size()), 20);
    int withdrawn = 0;
    int i = 0;
    for (const auto &[id, state] : states) {
        const QString expected = QString::number(state == IPP_JSTATE_COMPLETED ? JOB_COMPLETED : JOB_ABORTED);
        EXPECT_EQ(statuses[i], expected) << "job " << i << ", the scheduler's " << id << " in state " << state;
        withdrawn += state == IPP_JSTATE_CANCELED;
        ++i;
    }
    EXPECT_GE(withdrawn, 1);
    for (; i < 20; ++i)
        EXPECT_EQ(statuses[i], QString::number(JOB_ABORTED)) << "job " << i << " never went to the printer";
    // What the device wrote, it wrote before the abort.
    for (const QFileInfo &file : QDir(out).entryInfoList({QStringLiteral("job-*.pdf")}, QDir::Files))
        EXPECT_LE(file.lastModified(), aborted) << file.fileName().toStdString();
    EXPECT_GE(QDir(out).entryList({QStringLiteral("job-*.pdf")}, QDir::Files).size(), count(JOB_COMPLETED));
}

// An abort while the printer prints the first of three sheets, or once it has printed it: the
// scheduler withdraws only what has not begun to print, and each sheet says what came of it:
// Completed where the device wrote it out, Aborted where it did not.
TEST_F(PrintManTest, TheSheetsThatCameOutOfAnAbortedBatchAreCompletedAndTheRestAborted)
{
    CPrivateCupsd cupsd;
    QString error;
    // The device writes each sheet out at once and then holds the job a second.
    ASSERT_NO_FATAL_FAILURE(StartWithFileQueue(cupsd));
    const QString out = cupsd.Path(QStringLiteral("out"));
    CCupsPrintService service(m_dir.filePath(QStringLiteral("pdf")));
    const std::unique_ptr<CPrinterDevice> printer = service.Open(QStringLiteral("JOVTest"), &error);
    ASSERT_TRUE(printer) << error.toStdString();
    const auto written = [&](int job) {
        return QFileInfo::exists(QDir(out).filePath(QStringLiteral("job-%1.pdf").arg(job)));
    };
    const auto active = [&](int job) {
        const std::optional<std::vector<int>> jobs = printer->ActiveJobs();
        return !jobs || std::count(jobs->begin(), jobs->end(), job) > 0;
    };
    const struct
    {
        const char *what;
        // The first sheet's state the abort waits for.
        std::function<bool(int)> ready;
    } cases[] = {
        {"while the first is being printed", [&](int first) { return written(first) && active(first); }},
        {"once the first has printed", [&](int first) { return !active(first); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM [Batch_Jobs]"));
        const QString batch = AddBatch(3, QStringLiteral("JOVTest"));
        CPrintManager manager(m_db, service, m_prompts, LogFile());
        ASSERT_TRUE(manager.Init());
        manager.SelectBatch(0);
        // The loop run by hand, with no event let through: nothing looks at the queue meanwhile.
        manager.OnTimer(); // the batch starts
        std::vector<int> handed;
        for (int i = 0; i < 3; ++i) {
            manager.OnTimer();
            handed.push_back(manager.SpoolJob());
        }
        ASSERT_EQ(JobStatuses(batch), QStringLiteral("1,1,1"));
        QElapsedTimer clock;
        clock.start();
        while (!c.ready(handed[0]) && clock.elapsed() < 30000)
            QThread::msleep(5);
        ASSERT_TRUE(c.ready(handed[0])) << cupsd.Log().right(2000).toStdString();

        ASSERT_TRUE(manager.RunCommand(CPrintManager::CMD_BATCH_ABORT));
        EXPECT_EQ(BatchStatus(batch), QStringLiteral("3|Aborted"));
        while (std::any_of(handed.begin(), handed.end(), active) && clock.elapsed() < 30000)
            QThread::msleep(20);
        QStringList expected;
        for (const int job : handed)
            expected << QString::number(written(job) ? JOB_COMPLETED : JOB_ABORTED);
        EXPECT_EQ(JobStatuses(batch).toStdString(), expected.join(QLatin1Char(',')).toStdString());
        // The last ones had not begun: they were withdrawn.
        EXPECT_FALSE(written(handed[2]));
        manager.Shutdown();
    }
}

} // namespace
