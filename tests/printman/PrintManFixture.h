/*
 * Lets tests run a print manager on a real reports database while the printer and the user are
 * fakes. A test adds batches with SQL, calls MakeManager, then steers the run through
 * m_service.state and m_prompts and reads the outcome back with SQL. Each printer the service
 * opens works on that one shared state, so queued jobs, failures and withdrawals outlast the
 * device object. PrintManBoxTest adds a record of the message boxes, for code that shows them
 * directly instead of through the prompts.
 */
#pragma once

#include "printman/PrintManager.h"

#include "platform/print/PrintService.h"
#include "platform/ui/MessageBox.h"
#include "rctrllib/SqlRows.h"
#include "rdatalib/RDataLib.h"
#include "rdatalib/ReportsDb.h"
#include "rctrllib/ReportTree.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

// A file's text; empty when it cannot be read.
inline QString ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The user drags the right edge of the header's column by that many pixels, as with the mouse;
// the column's width afterwards.
inline int DragColumnEdge(QHeaderView &header, int column, int by)
{
    // The last pixel inside the section, where the header takes a press as a grab of the edge. A
    // column at 100 that is 50 wide gives x = 149.
    const QPoint edge(header.sectionViewportPosition(column) + header.sectionSize(column) - 1, header.height() / 2);
    QTest::mouseMove(header.viewport(), edge);
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, edge);
    // Moves in four steps, as a drag does: by = 80 passes 20, 40, 60 and 80, and by = 10 passes 2,
    // 5, 7 and 10.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(header.viewport(), edge + QPoint(by * step / 4, 0));
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, edge + QPoint(by, 0));
    // Read back from the header, since its size limits may stop the edge short of the distance
    // asked for.
    return header.sectionSize(column);
}

// A printer whose queue the test controls: jobs stay queued until the test lets them go.
class CFakePrinter : public CPrinterDevice
{
public:
    struct State
    {
        std::vector<int> queued;
        QStringList titles;
        // Raised before use, so the first job submitted is 101.
        int nextJob = 100;
        int opened = 0;
        // Makes ActiveJobs return nullopt, which is a queue that cannot be read and not an empty
        // one.
        bool unreadable = false;
        // Jobs that JobFailed reports. The test may add some, and a successful Cancel adds its
        // own.
        std::set<int> failed;
        // Jobs asked to be withdrawn, in the order asked; an unstoppable printer refuses.
        std::vector<int> cancels;
        bool unstoppable = false;
    };

    CFakePrinter(QString name, State &state) : m_strName(std::move(name)), m_state(state) {}
    QString Name() const override { return m_strName; }
    int Submit(const QString &, const QString &title, QString *) override
    {
        m_state.titles << title;
        m_state.queued.push_back(++m_state.nextJob);
        return m_state.nextJob;
    }
    std::optional<std::vector<int>> ActiveJobs() override
    {
        if (m_state.unreadable)
            return std::nullopt;
        return m_state.queued;
    }
    bool JobFailed(int job) override { return m_state.failed.count(job) > 0; }
    bool Cancel(int job) override
    {
        // Noted before the checks, so refused requests are in the list too.
        m_state.cancels.push_back(job);
        const auto queued = std::find(m_state.queued.begin(), m_state.queued.end(), job);
        // A job no longer queued is refused just as on an unstoppable printer.
        if (m_state.unstoppable || queued == m_state.queued.end())
            return false;
        m_state.queued.erase(queued);
        // A withdrawn job counts as failed once it has left the queue: with 101 and 102 queued,
        // Cancel(101) leaves 102 queued and makes JobFailed(101) true.
        m_state.failed.insert(job);
        return true;
    }

private:
    QString m_strName;
    // Belongs to the service, which must outlive its printers.
    State &m_state;
};

class CFakePrintService : public CPrintService
{
public:
    static QString LongName() { return QStringLiteral("Second-floor-colour-laser-duplex-A4"); }
    QStringList PrinterNames() override { return {QStringLiteral("Office"), QStringLiteral("Hall"), LongName()}; }
    QString DefaultPrinter() override { return QStringLiteral("Hall"); }
    std::unique_ptr<CPrinterDevice> Open(const QString &name, QString *error) override
    {
        // Every attempt is listed, also for an unknown name, while state.opened counts only those
        // that gave a device.
        opens << name;
        if (!PrinterNames().contains(name)) {
            *error = QStringLiteral("No such printer: ") + name;
            return nullptr;
        }
        ++state.opened;
        // Printers of different names share one queue and one run of job numbers.
        return std::make_unique<CFakePrinter>(name, state);
    }

    CFakePrinter::State state;
    QStringList opens;
};

// Notes each call and answers at once from fields the test sets beforehand, starting no program
// and showing no window.
class CFakePrompts : public CPrintManPrompts
{
public:
    BOOL StartPreview(const QString &program, const QStringList &arguments, const QString &folder) override
    {
        previews.push_back({program, arguments, folder});
        return previewStarts;
    }
    void PreviewLaunchFailed() override { ++launchFailures; }
    BOOL AskPrintRest() override
    {
        ++questions;
        // Runs before printRest is read, so the callback can still change the answer.
        if (whileAsking)
            whileAsking();
        return printRest;
    }
    QString ChoosePrinter(const QStringList &, const QString &defaultPrinter) override
    {
        ++printerChoices;
        // Unset means the user accepts the default printer. A set but empty string is handed back
        // as it is.
        return chosenPrinter.value_or(defaultPrinter);
    }

    struct Preview
    {
        QString program;
        QStringList arguments;
        QString folder;
    };
    std::vector<Preview> previews;
    BOOL previewStarts = TRUE;
    BOOL printRest = TRUE;
    int launchFailures = 0;
    int questions = 0;
    int printerChoices = 0;
    std::optional<QString> chosenPrinter;
    // What the user does in the window while the question is open.
    std::function<void()> whileAsking;
};

// A reports database with a saved sample page and batches of jobs written with plain SQL, as
// the external report writer leaves them.
class PrintManTest : public ReportsDbTest
{
protected:
    void SetUp() override
    {
        ReportsDbTest::SetUp();
        CRCtrlReport report;
        BuildSamplePage(report);
        ASSERT_GE(report.Save(&m_db), 0);
        m_reportId = report.m_strReportID;
    }

    // A failed assertion leaves only this function: the test is marked failed, but its caller runs
    // on, and AddBatch still returns an id.
    void Exec(const QString &sql)
    {
        char *error = nullptr;
        ASSERT_EQ(sqlite3_exec(m_db.Handle(), sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << " in " << sql.toStdString();
    }

    QString Rows(const QString &sql, QChar separator = QLatin1Char('\n'))
    {
        return SqlRows(m_db.Handle(), sql.toUtf8().constData(), separator);
    }

    // A batch of the given printer (none: Null) with one job per report id; the batch GUID.
    QString AddBatch(const QStringList &reportIds, const QString &printer = QStringLiteral("Office"))
    {
        const QString batchId = NewGuidText();
        // A null printer becomes a bare NULL, while an empty string that is not null becomes ''.
        // No status is given, so the batch starts with the table's own.
        Exec(QStringLiteral("INSERT INTO [Batch_Jobs] ([Batch ID], [Owner], [Printer]) VALUES ('%1', 'teacher', %2)")
                 .arg(batchId, printer.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(printer)));
        // Every job gets a GUID of its own, so one report may be listed several times.
        for (const QString &reportId : reportIds)
            Exec(QStringLiteral(
                     "INSERT INTO [Report_Jobs] ([Job ID], [Batch ID], [Report ID]) VALUES ('%1', '%2', '%3')")
                     .arg(NewGuidText(), batchId, reportId));
        return batchId;
    }
    QString AddBatch(int jobs, const QString &printer = QStringLiteral("Office"))
    {
        QStringList ids;
        for (int i = 0; i < jobs; ++i)
            ids << m_reportId;
        return AddBatch(ids, printer);
    }

    // Status and text as in "1|Printing"; empty once the batch is no longer in the table.
    QString BatchStatus(const QString &batchId)
    {
        return Rows(
            QStringLiteral("SELECT [Status], [Status_Text] FROM [Batch_Jobs] WHERE [Batch ID] = '%1'").arg(batchId));
    }
    // "code" of each job of the batch in job order, joined by ",".
    QString JobStatuses(const QString &batchId)
    {
        return Rows(
            QStringLiteral("SELECT [Status] FROM [Report_Jobs] WHERE [Batch ID] = '%1' ORDER BY [Job No]").arg(batchId),
            QLatin1Char(','));
    }

    std::unique_ptr<CPrintManager> MakeManager()
    {
        auto manager = std::make_unique<CPrintManager>(m_db, m_service, m_prompts, LogFile());
        manager->SetPreviewProgram(QStringLiteral("/opt/jov/JOVPrintPreview"));
        return manager;
    }
    QString LogFile() const { return m_dir.filePath(QStringLiteral("errors.txt")); }

    QString m_reportId;
    CFakePrintService m_service;
    CFakePrompts m_prompts;
};

// The same, with every message box answered Ok and kept as "caption:text".
class PrintManBoxTest : public PrintManTest
{
protected:
    void SetUp() override
    {
        PrintManTest::SetUp();
        // The responder captures this fixture, so TearDown must put the previous one back before
        // the fixture goes.
        m_previous = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_asked << request.caption + QLatin1Char(':') + request.text;
            return CMessageBox::Result::Ok;
        });
    }
    void TearDown() override
    {
        CMessageBox::SetResponder(m_previous);
        PrintManTest::TearDown();
    }

    QStringList m_asked;
    CMessageBox::Responder m_previous;
};
