// A batch of student sheets printed by the print manager, on its own timers, through a CUPS
// queue of a scheduler of the bench's own (its device writes each job into a file at once),
// against its two floors: the scheduler alone, taking the same PDF files all handed over at
// once and letting them go, and the print manager printing the same batch to the "PDF files"
// printer (drawing and writing, no scheduler). Before a time counts, each side must have left
// as many finished jobs or written files as there are sheets, and the jobs must carry their
// students. Both print manager runs begin with their first tick at once, as Start gives it.
// Counters: "<side>_ms", "ratio_<floor>" and "print_manager_ms_per_sheet".

#include "printman/PrintManager.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "platform/print/PrintService.h"
#include "tests/printman/PrivateCupsd.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchHarness.h"
#include "BenchSql.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace {

void Exec(CDaoDatabase &db, const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db.Handle(), sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

using BenchSql::Scalar;

// The shipped reports database with a batch of n student sheets for the printer, each with
// its student's name and ID as the sheet writer leaves them.
class CSheetBatch
{
public:
    CSheetBatch(int n, const QString &printer)
    {
        const QString path = m_dir.filePath(QStringLiteral("Reports.MDB"));
        if (!QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("Reports.MDB")), path))
            throw std::runtime_error("no template Reports.MDB");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.Open(path);
        batch = QStringLiteral("{0B5E3C1A-7D42-4E8B-9A61-3F2C8D7E5B40}");
        Exec(db, QStringLiteral("BEGIN"));
        Exec(db, QStringLiteral("INSERT INTO [Batch_Jobs] ([Batch ID], [Owner], [Printer]) VALUES (%1, 'teacher', %2)")
                     .arg(QuoteSqlText(batch), QuoteSqlText(printer)));
        for (int i = 1; i <= n; ++i) {
            const QString job = QStringLiteral("{6C1F0D2E-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0'));
            Exec(db,
                 QStringLiteral("INSERT INTO [Report_Jobs] ([Job ID], [Batch ID], [Report ID]) VALUES (%1, %2, %3)")
                     .arg(QuoteSqlText(job), QuoteSqlText(batch), QuoteSqlText(CPrintManager::StudentSheetReportID())));
            Exec(
                db,
                QStringLiteral(
                    "INSERT INTO [_DATA_Label] ([Instance ID], [Control ID], [Text], [Use_Text]) VALUES (%1, %2, %3, -1)")
                    .arg(QuoteSqlText(job), QuoteSqlText(CPrintManager::StudentNameControlID()),
                         QuoteSqlText(QStringLiteral("Student%1, Pat").arg(i))));
            Exec(
                db,
                QStringLiteral(
                    "INSERT INTO [_DATA_TextField] ([Instance ID], [Control ID], [Text], [Use_Text]) VALUES (%1, %2, %3, -1)")
                    .arg(QuoteSqlText(job), QuoteSqlText(CPrintManager::StudentIDControlID()),
                         QuoteSqlText(QStringLiteral("S%1").arg(i))));
        }
        Exec(db, QStringLiteral("COMMIT"));
    }
    QString Folder() const { return m_dir.path(); }
    bool Completed()
    {
        return Scalar(db, QStringLiteral("SELECT [Status] FROM [Batch_Jobs] WHERE [Batch ID] = %1")
                              .arg(QuoteSqlText(batch))) == 4;
    }

    CDaoDatabase db;
    QString batch;

private:
    QTemporaryDir m_dir;
};

// The user says yes to the first sheet; no previewer is started.
class CYesPrompts : public CPrintManPrompts
{
public:
    BOOL StartPreview(const QString &, const QStringList &, const QString &) override { return TRUE; }
    void PreviewLaunchFailed() override {}
    BOOL AskPrintRest() override { return TRUE; }
    QString ChoosePrinter(const QStringList &, const QString &defaultPrinter) override { return defaultPrinter; }
};

// Lets events through until done() or ten minutes have passed.
template <class Done> void RunUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > 600000)
            loop.quit();
    });
    look.start(10);
    loop.exec();
}

// The finished jobs of the queue, each with its title; throws unless there are n, all completed.
QStringList FinishedTitles(const char *queue, int n)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_COMPLETED);
    QStringList titles;
    bool completed = true;
    for (int i = 0; i < count; ++i) {
        titles << QString::fromUtf8(jobs[i].title);
        completed = completed && jobs[i].state == IPP_JSTATE_COMPLETED;
    }
    cupsFreeJobs(count, jobs);
    if (count != n || !completed)
        throw std::runtime_error(std::string(queue) + ": not every job finished");
    return titles;
}

QStringList Written(const QString &folder, int n)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
    if (files.size() != n)
        throw std::runtime_error("not every job was written");
    return files;
}

void BM_PrintThroughCups(benchmark::State &state)
{
    const int n = int(state.range(0));
    BenchHarness::Comparison comparison("print_manager", {"scheduler", "pdf_files"});
    for (auto _ : state) {
        CPrivateCupsd cupsd;
        QString error;
        const QString out = cupsd.Path(QStringLiteral("out"));
        const QString floorOut = cupsd.Path(QStringLiteral("floor"));
        if (!cupsd.Start(&error) ||
            !cupsd.AddFileQueue(QStringLiteral("JOVBench"), out, &error, {}, CPrivateCupsd::Hold::None) ||
            !cupsd.AddFileQueue(QStringLiteral("JOVFloor"), floorOut, &error, {}, CPrivateCupsd::Hold::None))
            throw std::runtime_error(error.toStdString());
        CSheetBatch sheets(n, QStringLiteral("JOVBench"));
        CCupsPrintService service(QDir(sheets.Folder()).filePath(QStringLiteral("pdf")));
        CYesPrompts prompts;
        CPrintManager manager(sheets.db, service, prompts,
                              QDir(sheets.Folder()).filePath(QStringLiteral("errors.txt")));
        if (!manager.Init() || manager.Batches().size() != 1)
            throw std::runtime_error("the batch is not listed");

        comparison.System([&] {
            manager.Start();
            RunUntil([&] { return sheets.Completed(); });
        });
        manager.Shutdown();
        const QStringList titles = FinishedTitles("JOVBench", n);
        if (!titles.contains(QStringLiteral("JOV Report: Individual Student Report - Student%1, Pat - S%1").arg(n)))
            throw std::runtime_error("the jobs do not carry their students");
        const QStringList files = Written(out, n);

        // The same files, handed to the scheduler at once.
        comparison.Alternative(0, [&] {
            for (const QString &file : files)
                if (cupsPrintFile2(CUPS_HTTP_DEFAULT, "JOVFloor",
                                   QFile::encodeName(QDir(out).filePath(file)).constData(), file.toUtf8().constData(),
                                   0, nullptr) <= 0)
                    throw std::runtime_error(cupsLastErrorString());
            RunUntil([] {
                cups_job_t *jobs = nullptr;
                const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "JOVFloor", 0, CUPS_WHICHJOBS_ACTIVE);
                cupsFreeJobs(active, jobs);
                return active == 0;
            });
        });
        FinishedTitles("JOVFloor", n);
        Written(floorOut, n);

        // The same batch to the "PDF files" printer.
        CSheetBatch pdfSheets(n, CCupsPrintService::PdfFolderPrinterName());
        const QString pdfFolder = QDir(pdfSheets.Folder()).filePath(QStringLiteral("pdf"));
        CCupsPrintService pdfService(pdfFolder);
        CPrintManager pdfManager(pdfSheets.db, pdfService, prompts,
                                 QDir(pdfSheets.Folder()).filePath(QStringLiteral("errors.txt")));
        if (!pdfManager.Init())
            throw std::runtime_error("the batch is not listed");
        comparison.Alternative(1, [&] {
            pdfManager.Start();
            RunUntil([&] { return pdfSheets.Completed(); });
        });
        pdfManager.Shutdown();
        const QStringList pdfs = QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        if (pdfs.size() != n ||
            !pdfs.contains(QStringLiteral("JOV Report_ Individual Student Report - Student%1, Pat - S%1.pdf").arg(n)))
            throw std::runtime_error("the PDF files do not name their students");
    }
    comparison.Report(state);
    state.counters["print_manager_ms_per_sheet"] = state.counters["print_manager_ms"] / n;
}

BENCHMARK(BM_PrintThroughCups)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

JOV_BENCHMARK_MAIN(QGuiApplication)
