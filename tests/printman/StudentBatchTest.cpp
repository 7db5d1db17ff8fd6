// A district's batch of student sheets: printed job after job as fast as the printer takes
// them (the 5-second tick only polls), each PDF file named after its student, and the
// question about the preview asked only once the preview is on the screen.

#include "PrintManFixture.h"
#include "PrivateCupsd.h"

#include "platform/dao/SqlText.h"
#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlTextField.h"
#include "rdatalib/JobStatus.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <iostream>
#include <set>

namespace {

struct Student
{
    QString name;
    QString id;
};

std::vector<Student> Class(int n)
{
    std::vector<Student> students;
    for (int i = 1; i <= n; ++i)
        students.push_back({QStringLiteral("Student%1, Pat").arg(i), QStringLiteral("S%1").arg(i)});
    return students;
}

// The student sheet, reduced to the two controls that hold the student: the name label and
// the ID field, under the identifiers the sheet writer gives them.
class StudentBatchTest : public PrintManTest
{
protected:
    void SetUp() override
    {
        PrintManTest::SetUp();
        CRCtrlReport sheet;
        sheet.m_strReportID = CPrintManager::StudentSheetReportID();
        sheet.m_strName = QStringLiteral("Individual Student Report");
        auto name = std::make_unique<CRCtrlLabel>();
        name->m_strName = QStringLiteral("StudentName");
        name->m_strID = CPrintManager::StudentNameControlID();
        auto id = std::make_unique<CRCtrlTextField>();
        id->m_strName = QStringLiteral("StudentID");
        id->m_strID = CPrintManager::StudentIDControlID();
        std::unique_ptr<CRCtrl> child = std::move(name);
        sheet.m_pBaseLayout->AddChild(child, CRect(20, 20, 500, 60));
        child = std::move(id);
        sheet.m_pBaseLayout->AddChild(child, CRect(20, 80, 500, 140));
        ASSERT_GE(sheet.Save(&m_db), 0);
    }

    // A batch of one sheet per student, with the instance rows the writer leaves.
    QString AddSheets(const std::vector<Student> &students, const QString &printer)
    {
        QStringList reports;
        for (size_t i = 0; i < students.size(); ++i)
            reports << CPrintManager::StudentSheetReportID();
        const QString batch = AddBatch(reports, printer);
        const QStringList jobs = JobIds(batch);
        Exec(QStringLiteral("BEGIN"));
        for (size_t i = 0; i < students.size(); ++i) {
            Exec(
                QStringLiteral(
                    "INSERT INTO [_DATA_Label] ([Instance ID], [Control ID], [Text], [Use_Text]) VALUES (%1, %2, %3, -1)")
                    .arg(QuoteSqlText(jobs[int(i)]), QuoteSqlText(CPrintManager::StudentNameControlID()),
                         QuoteSqlText(students[i].name)));
            Exec(
                QStringLiteral(
                    "INSERT INTO [_DATA_TextField] ([Instance ID], [Control ID], [Text], [Use_Text]) VALUES (%1, %2, %3, -1)")
                    .arg(QuoteSqlText(jobs[int(i)]), QuoteSqlText(CPrintManager::StudentIDControlID()),
                         QuoteSqlText(students[i].id)));
        }
        Exec(QStringLiteral("COMMIT"));
        return batch;
    }
    QStringList JobIds(const QString &batch)
    {
        return Rows(QStringLiteral("SELECT [Job ID] FROM [Report_Jobs] WHERE [Batch ID] = '%1' ORDER BY [Job No]")
                        .arg(batch))
            .split(QLatin1Char('\n'));
    }

    // Runs the manager's own timers, as the program does, until the batch is done or the
    // time is up; the time it took.
    qint64 PrintThrough(CPrintManager &manager, const QString &batch, qint64 limitMs)
    {
        manager.Start();
        QElapsedTimer clock;
        clock.start();
        while (BatchStatus(batch) != QStringLiteral("4|Completed") && clock.elapsed() < limitMs)
            QTest::qWait(20);
        return clock.elapsed();
    }
};

// One sheet per 5-second tick would be 25 minutes for 300; the batch goes at the pace of
// drawing and writing, the tick firing only a few times on the way.
TEST_F(StudentBatchTest, ThreeHundredSheetsToThePdfPrinterAreThreeHundredFilesEachNamedAfterItsStudent)
{
    const std::vector<Student> students = Class(300);
    const QString batch = AddSheets(students, CCupsPrintService::PdfFolderPrinterName());
    const QString folder = m_dir.filePath(QStringLiteral("printouts"));
    CCupsPrintService service(folder);
    CPrintManager manager(m_db, service, m_prompts, LogFile());
    ASSERT_TRUE(manager.Init());
    const qint64 ms = PrintThrough(manager, batch, 240000);
    ASSERT_EQ(BatchStatus(batch), QStringLiteral("4|Completed")) << JobStatuses(batch).left(200).toStdString();
    EXPECT_EQ(JobStatuses(batch), QStringList(300, QString::number(JOB_COMPLETED)).join(QLatin1Char(',')));
    std::set<QString> expected;
    for (const Student &s : students)
        expected.insert(QStringLiteral("JOV Report_ Individual Student Report - %1 - %2.pdf").arg(s.name, s.id));
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(std::set<QString>(files.begin(), files.end()), expected);
    std::cout << "300 sheets printed in " << ms << " ms" << std::endl;
}

// Names and IDs come from the students' records: whatever they hold, the file stays in the
// printer's folder, visible, of a length every file system takes, and says who it is for.
TEST_F(StudentBatchTest, AwkwardStudentsGiveSafeFileNamesThatStillTellThem)
{
    const QString prefix = QStringLiteral("JOV Report_ Individual Student Report - ");
    const QString longName = QString(300, QLatin1Char('x'));
    const QString wide = QString(70, QChar(0x7530)); // 田, three bytes in UTF-8
    const struct
    {
        Student student;
        QString file;
    } cases[] = {
        {{QStringLiteral("O'Brien, Seán"), QStringLiteral("S-1")}, prefix + QStringLiteral("O'Brien, Seán - S-1.pdf")},
        {{QStringLiteral("../../etc/passwd"), QStringLiteral("S/2")},
         prefix + QStringLiteral(".._.._etc_passwd - S_2.pdf")},
        {{QStringLiteral("Lee\\Ann: \"Jo\"\t*?"), QStringLiteral("S3")},
         prefix + QStringLiteral("Lee_Ann_ _Jo_ __ - S3.pdf")},
        {{QString(), QStringLiteral("S4")}, prefix + QStringLiteral("S4.pdf")},
        {{QStringLiteral("..."), QStringLiteral(".S5")}, prefix + QStringLiteral("... - .S5.pdf")},
        {{longName, QStringLiteral("S6")}, prefix + QString(60, QLatin1Char('x')) + QStringLiteral("... - S6.pdf")},
        {{wide, QStringLiteral("S7")}, prefix + QString(60, QChar(0x7530)) + QStringLiteral("... - S7.pdf")},
        {{QStringLiteral("Kim, Ann"), QString()}, prefix + QStringLiteral("Kim, Ann.pdf")},
    };
    std::vector<Student> students;
    for (const auto &c : cases)
        students.push_back(c.student);
    const QString batch = AddSheets(students, CCupsPrintService::PdfFolderPrinterName());
    const QString folder = m_dir.filePath(QStringLiteral("printouts"));
    CCupsPrintService service(folder);
    CPrintManager manager(m_db, service, m_prompts, LogFile());
    ASSERT_TRUE(manager.Init());
    PrintThrough(manager, batch, 60000);
    ASSERT_EQ(BatchStatus(batch), QStringLiteral("4|Completed"));
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const auto &c : cases) {
        EXPECT_TRUE(files.contains(c.file)) << c.file.toStdString() << " in\n" << files.join('\n').toStdString();
        EXPECT_LE(c.file.toUtf8().size(), 255 - 10) << c.file.toStdString(); // room for " (9999)"
    }
    EXPECT_EQ(files.size(), int(std::size(cases)));
    // Nothing went anywhere else.
    EXPECT_EQ(QDir(m_dir.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                  .filter(QStringLiteral("JOV")),
              QStringList());
}

// The test's own scheduler, a queue whose device writes each job into a file: every sheet is
// its own job of the scheduler, with its student's title and its own file, and a few are
// handed over while the scheduler still holds those before them.
TEST_F(StudentBatchTest, ThreeHundredSheetsThroughACupsQueueAreThreeHundredJobsEachWithItsFile)
{
    constexpr int kSheets = 300;
    CPrivateCupsd cupsd;
    QString error;
    ASSERT_TRUE(cupsd.Start(&error)) << "The test's own CUPS scheduler could not be started: " << error.toStdString();
    const QString out = cupsd.Path(QStringLiteral("out"));
    ASSERT_TRUE(cupsd.AddFileQueue(QStringLiteral("JOVTest"), out, &error, {}, CPrivateCupsd::Hold::None))
        << error.toStdString();
    const std::vector<Student> students = Class(kSheets);
    const QString batch = AddSheets(students, QStringLiteral("JOVTest"));
    CCupsPrintService service(m_dir.filePath(QStringLiteral("pdf")));
    CPrintManager manager(m_db, service, m_prompts, LogFile());
    ASSERT_TRUE(manager.Init());
    int mostAtPrinter = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        mostAtPrinter =
            std::max(mostAtPrinter, Rows(QStringLiteral("SELECT COUNT(*) FROM [Report_Jobs] WHERE [Batch ID] = '%1' "
                                                        "AND [Status] = %2")
                                             .arg(batch)
                                             .arg(JOB_PRINTING))
                                        .toInt());
    });
    watch.start(50);
    const qint64 ms = PrintThrough(manager, batch, 300000);
    watch.stop();
    ASSERT_EQ(BatchStatus(batch), QStringLiteral("4|Completed"))
        << JobStatuses(batch).left(200).toStdString() << cupsd.Log().right(2000).toStdString();
    EXPECT_EQ(JobStatuses(batch), QStringList(kSheets, QString::number(JOB_COMPLETED)).join(QLatin1Char(',')));
    EXPECT_GT(mostAtPrinter, 1);
    EXPECT_LE(mostAtPrinter, CPrintManager::kJobsAtPrinter);

    // The scheduler's own account: one finished job per sheet, each under its student's title.
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "JOVTest", 0, CUPS_WHICHJOBS_COMPLETED);
    std::multiset<QString> titles;
    std::set<QString> files;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(jobs[i].state, IPP_JSTATE_COMPLETED) << jobs[i].id;
        titles.insert(QString::fromUtf8(jobs[i].title));
        files.insert(QStringLiteral("job-%1.pdf").arg(jobs[i].id));
    }
    cupsFreeJobs(count, jobs);
    std::multiset<QString> expected;
    for (const Student &s : students)
        expected.insert(QStringLiteral("JOV Report: Individual Student Report - %1 - %2").arg(s.name, s.id));
    EXPECT_EQ(titles, expected);
    const QStringList written = QDir(out).entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
    EXPECT_EQ(std::set<QString>(written.begin(), written.end()), files);
    EXPECT_EQ(int(files.size()), kSheets);
    std::cout << kSheets << " sheets through CUPS in " << ms << " ms, at most " << mostAtPrinter
              << " at the printer at once" << std::endl;
}

// The previewer stands for the real one: it takes a while to show its window, and says so
// through the file the print manager names; one that ends without showing anything must
// not leave the question waiting.
TEST_F(StudentBatchTest, TheQuestionComesOnlyOnceThePreviewIsOnTheScreen)
{
    class CRealPrompts : public CPrintManPrompts
    {
    public:
        explicit CRealPrompts(QString seen) : m_strSeen(std::move(seen)) {}
        void PreviewLaunchFailed() override { ++failures; }
        BOOL AskPrintRest() override
        {
            previewShown = QFileInfo::exists(m_strSeen);
            ++questions;
            return FALSE;
        }
        QString ChoosePrinter(const QStringList &, const QString &) override { return {}; }
        bool previewShown = false;
        int questions = 0;
        int failures = 0;

    private:
        QString m_strSeen;
    };
    const struct
    {
        const char *script;
        bool shown;
    } cases[] = {
        // $2 is the database after "/d": the window "shows" in its folder, then says so.
        {"sleep 1; : > \"$(dirname \"$2\")/seen\"; : > \"$JOV_PREVIEW_SHOWN_FILE\"; sleep 2", true},
        {"exit 1", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        const QString seen = m_dir.filePath(QStringLiteral("seen"));
        QFile::remove(seen);
        const QString program = m_dir.filePath(QStringLiteral("preview.sh"));
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString batch = AddSheets(Class(2), CCupsPrintService::PdfFolderPrinterName());
        CRealPrompts prompts(seen);
        CPrintManager manager(m_db, m_service, prompts, LogFile());
        manager.SetPreviewProgram(program);
        ASSERT_TRUE(manager.Init());
        QElapsedTimer clock;
        clock.start();
        manager.OnTimer();
        EXPECT_EQ(prompts.questions, 1);
        EXPECT_EQ(prompts.failures, 0);
        EXPECT_EQ(prompts.previewShown, c.shown);
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_EQ(BatchStatus(batch), QStringLiteral("3|Aborted"));
    }
}

} // namespace
