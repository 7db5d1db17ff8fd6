// Student sheets in batches of 300 and 3 000: writing them into the reports database as the
// student report does (one sheet, one transaction, then the batch row), and printing them with
// the print manager onto the "PDF files" printer, each per sheet against the floor: the same
// sheet loaded from its job and drawn to an image at the printer's resolution, in a loop.
// The database commits through the shared log, as the print manager leaves the one it works
// on; printing is also run on the file as shipped (a rollback journal), side "print_journal".
// Before a time counts, the batch must hold every sheet with its nineteen instances, every
// printed file must name its student, and the drawn sheet must show ink. Counters:
// "<side>_ms_per_sheet", "floor_ms", "ratio" (per sheet over the floor) and, at 3 000,
// "growth" (per sheet over that at 300).
// Also Abort of a batch of 300 and 3 000 sheets, 39% of them printed, as the user gives it in
// the print manager (the batch selected, its jobs listed), against marking the same jobs
// Aborted with one UPDATE; both must leave the same statuses. Counters: "abort_ms",
// "one_update_ms", "ratio".

#include "printman/PrintManager.h"
#include "xrpt/ERIndividualStudent.h"
#include "xrpt/ExternalReport.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/gdi/DC.h"
#include "platform/print/PrintService.h"
#include "rctrllib/RCtrlReport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "BenchHarness.h"
#include "BenchSql.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kPrinterDpi = 300;
constexpr int kFloorDraws = 30;

struct Student
{
    QString name;
    QString id;
    int reading;
    int math;
};

Student StudentNo(int i)
{
    return {QStringLiteral("Student%1, Pat").arg(i + 1), QStringLiteral("S%1").arg(100000 + i), 150 + i % 120,
            140 + i % 130};
}

// A sheet filled as the student report fills it: every object with its values and lists.
void Fill(CERIndividualStudent &sheet, const Student &s)
{
    sheet.m_Label1.SetText(s.name);
    sheet.m_Label2.SetText(QStringLiteral("Lincoln Elementary"));
    sheet.m_Label3.SetText(QStringLiteral("March 14, 2024"));
    const char *titles[] = {"Student ID", "Gender", "Grade", "Cohort", "Ethnicity", "Date of Birth"};
    const QString values[] = {s.id,
                              QStringLiteral("Female"),
                              QStringLiteral("4"),
                              QStringLiteral("2020"),
                              QStringLiteral("Hispanic"),
                              QStringLiteral("05/02/2015")};
    CEROTextField *fields[] = {&sheet.m_TextField1, &sheet.m_TextField2, &sheet.m_TextField3,
                               &sheet.m_TextField4, &sheet.m_TextField5, &sheet.m_TextField6};
    for (int i = 0; i < 6; ++i) {
        fields[i]->SetTitle(QString::fromLatin1(titles[i]));
        fields[i]->SetText(values[i]);
    }
    sheet.m_Label4.SetText(QStringLiteral("Reading and Math"));
    sheet.m_Label5.SetText(QStringLiteral("2024"));
    sheet.m_TextField7.SetTitle(QStringLiteral("Scale scores"));
    for (CEROCompareList *list : {&sheet.m_CompareList1, &sheet.m_CompareList2}) {
        list->SetPriLabel(QStringLiteral("Score"));
        list->SetCmpLabel(QStringLiteral("Sch. Avg."));
        list->m_aEntries.emplace_back(QStringLiteral("Reading"), s.reading, 205, 0);
        list->m_aEntries.emplace_back(QStringLiteral("Math"), s.math, 198, 1);
    }
    CEROMultiBar &bar = sheet.m_MultiBar;
    bar.SetText(QStringLiteral("Reading Score"));
    bar.SetBiColor(1);
    bar.SetMin(0);
    bar.SetMax(300);
    bar.SetTickInterval(50);
    bar.m_aEntries.emplace_back(s.name.left(20), s.reading, 0xFFFFFF, 0);
    bar.m_aEntries.emplace_back(QStringLiteral("Grade 4"), 205, 0, 1);
    bar.m_aEntries.emplace_back(QStringLiteral("Girls"), 211, 0, 2);
    bar.m_aEntries.emplace_back(QStringLiteral("School"), 208, 0, 3);
    sheet.m_Label6.SetText(QStringLiteral("Math Bands"));
    sheet.m_Label7.SetText(QStringLiteral("2024"));
    sheet.m_TextField8.SetTitle(QStringLiteral("Math Score against the standards"));
    CEROFloatingBar &fb = sheet.m_FloatingBar;
    fb.SetText(QStringLiteral("Math Score"));
    fb.SetMin(0);
    fb.SetMax(300);
    fb.SetTickInterval(50);
    fb.SetPriInd(1);
    fb.SetPriIndLabel(QStringLiteral("Student"));
    fb.SetPriIndValue(s.math);
    fb.m_aSections.emplace_back(QStringLiteral("Exceeds Standards"), 0xCC6633, 60, 0);
    fb.m_aSections.emplace_back(QStringLiteral("Meets Standards"), 0x6ABB66, 60, 1);
    fb.m_aSections.emplace_back(QStringLiteral("Below Standards"), 0x33CCFF, 90, 2);
    fb.m_aSections.emplace_back(QStringLiteral("Academic Warning"), 0x3333FF, 90, 3);
    fb.m_aIndicators.emplace_back(QStringLiteral("School"), 198, 0);
    fb.m_aIndicators.emplace_back(QStringLiteral("Girls"), 203, 1);
}

using BenchSql::Scalar;

// A fresh copy of the shipped reports database.
class CReportsCopy
{
public:
    explicit CReportsCopy(bool sharedLog = true)
    {
        m_path = m_dir.filePath(QStringLiteral("Reports.MDB"));
        if (!QFile::copy(QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("Reports.MDB")), m_path))
            throw std::runtime_error("no template Reports.MDB");
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        db.Open(m_path);
        if (sharedLog && !db.UseWriteAheadLog())
            throw std::runtime_error("the copy does not take the shared log");
    }
    QString Folder() const { return m_dir.path(); }

    CDaoDatabase db;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Writes n sheets, each in its own transaction, and then their batch row; the batch GUID.
QString WriteBatch(CDaoDatabase &db, int n)
{
    CExternalReportBatch batch;
    batch.m_strOwner = QStringLiteral("teacher");
    for (int i = 0; i < n; ++i) {
        CERIndividualStudent sheet(batch.m_BatchID.GetIDString());
        Fill(sheet, StudentNo(i));
        if (!sheet.Print(&db))
            throw std::runtime_error("a sheet was not written");
    }
    if (!batch.Print(&db))
        throw std::runtime_error("the batch row was not written");
    return batch.m_BatchID.GetIDString();
}

void CheckWritten(CDaoDatabase &db, const QString &batch, int n)
{
    const QString jobs = QStringLiteral("SELECT [Job ID] FROM [Report_Jobs] WHERE [Batch ID] = '%1'").arg(batch);
    int instances = 0;
    for (const char *table :
         {"_DATA_Label", "_DATA_TextField", "_DATA_CompareList", "_DATA_MultiBar", "_DATA_FloatBar"})
        instances += Scalar(db, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [Instance ID] IN (%2)")
                                    .arg(QString::fromLatin1(table), jobs));
    if (Scalar(db, QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(jobs)) != n || instances != 19 * n ||
        Scalar(db, QStringLiteral("SELECT COUNT(*) FROM [Batch_Jobs] WHERE [Batch ID] = '%1'").arg(batch)) != 1)
        throw std::runtime_error("the batch is not whole");
}

// The floor: the sheet of one job loaded and drawn at the printer's resolution, again and
// again, as a previewer that shows it would.
double DrawFloorMs(CDaoDatabase &db)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db.Handle(), "SELECT [Job ID] FROM [Report_Jobs] ORDER BY [Job No] LIMIT 1", -1, &stmt, nullptr);
    const QString job = sqlite3_step(stmt) == SQLITE_ROW
                            ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)))
                            : QString();
    sqlite3_finalize(stmt);
    const int w = kPrinterDpi * 11;
    const int h = kPrinterDpi * 17 / 2;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(kPrinterDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kPrinterDpi / 0.0254));
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kFloorDraws; ++i) {
        CRCtrlReport report;
        report.Load(&db, QString::fromLatin1(kIndividualStudentReportID), job);
        if (!report.m_bLandscape)
            throw std::runtime_error("the sheet is not landscape");
        image.fill(Qt::white);
        CDC dc(image);
        report.Print(&dc);
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6 / kFloorDraws;
    int ink = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            ink += qGray(image.pixel(x, y)) < 128;
    if (ink < 1000)
        throw std::runtime_error("the drawn sheet is blank");
    return ms;
}

// Per sheet at 300, to compare the run at 3 000 with.
std::map<std::string, double> g_perSheetAt300;

void Report(benchmark::State &state, const std::string &side, double perSheet, double floor)
{
    state.counters[side + "_ms_per_sheet"] = perSheet;
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = perSheet / floor;
    const int n = int(state.range(0));
    if (n == 300)
        g_perSheetAt300[side] = perSheet;
    else if (g_perSheetAt300.count(side))
        state.counters["growth"] = perSheet / g_perSheetAt300[side];
}

void BM_WriteSheets(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CReportsCopy copy;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const QString batch = WriteBatch(copy.db, n);
        const double perSheet = double(clock.nsecsElapsed()) / 1e6 / n;
        state.PauseTiming();
        CheckWritten(copy.db, batch, n);
        Report(state, "write", perSheet, DrawFloorMs(copy.db));
        state.ResumeTiming();
    }
}

// The user says yes to the first sheet; no previewer is started.
class CYesPrompts : public CPrintManPrompts
{
public:
    BOOL StartPreview(const QString &, const QStringList &, const QString &) override { return TRUE; }
    void PreviewLaunchFailed() override {}
    BOOL AskPrintRest() override { return TRUE; }
    QString ChoosePrinter(const QStringList &, const QString &) override
    {
        return CCupsPrintService::PdfFolderPrinterName();
    }
};

void BM_PrintSheets(benchmark::State &state)
{
    const int n = int(state.range(0));
    const bool sharedLog = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        CReportsCopy copy(sharedLog);
        WriteBatch(copy.db, n);
        const QString folder = QDir(copy.Folder()).filePath(QStringLiteral("pdf"));
        CCupsPrintService service(folder);
        CYesPrompts prompts;
        CPrintManager manager(copy.db, service, prompts, QDir(copy.Folder()).filePath(QStringLiteral("errors.txt")));
        // Watched as a user would: the printing batch selected, its jobs listed.
        if (!manager.Init() || manager.Batches().size() != 1)
            throw std::runtime_error("the batch is not listed");
        manager.SelectBatch(0);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        for (int ticks = 0; ticks < 3 * n + 10 && !manager.Batches().empty() && manager.Batches()[0].item.nStatus != 4;
             ++ticks)
            manager.OnTimer();
        const double perSheet = double(clock.nsecsElapsed()) / 1e6 / n;
        state.PauseTiming();
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        if (files.size() != n ||
            !files.contains(QStringLiteral("JOV Report_ Individual Student Report - Student%1, Pat - S%2.pdf")
                                .arg(n)
                                .arg(100000 + n - 1)))
            throw std::runtime_error("the printed files do not name their students");
        Report(state, sharedLog ? "print" : "print_journal", perSheet, DrawFloorMs(copy.db));
        state.ResumeTiming();
    }
}

// A pending batch of n jobs of the student sheet, the first 39% of them printed; its GUID.
QString AddPrintedPart(CDaoDatabase &db, int n)
{
    const QString batch = QStringLiteral("{0B5E3C1A-7D42-4E8B-9A61-3F2C8D7E5B40}");
    const auto exec = [&](const QString &sql) {
        if (sqlite3_exec(db.Handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db.Handle()));
    };
    exec(QStringLiteral("BEGIN"));
    exec(QStringLiteral("INSERT INTO [Batch_Jobs] ([Batch ID], [Owner], [Printer]) VALUES ('%1', 'teacher', 'PDF "
                        "files')")
             .arg(batch));
    for (int i = 0; i < n; ++i)
        exec(QStringLiteral("INSERT INTO [Report_Jobs] ([Job ID], [Batch ID], [Report ID], [Status], [Status_Text]) "
                            "VALUES ('{6C1F0D2E-0000-4000-8000-%1}', '%2', '%3', %4, '%5')")
                 .arg(i, 12, 10, QLatin1Char('0'))
                 .arg(batch, QString::fromLatin1(kIndividualStudentReportID))
                 .arg(i < n * 39 / 100 ? 4 : 0)
                 .arg(i < n * 39 / 100 ? QStringLiteral("Completed") : QStringLiteral("Pending")));
    exec(QStringLiteral("COMMIT"));
    return batch;
}

QString Statuses(CDaoDatabase &db, const QString &batch)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = QStringLiteral("SELECT group_concat([Status] || [Status_Text] || IFNULL([Start_Printing], "
                                          "'-'), ',') FROM (SELECT * FROM [Report_Jobs] WHERE [Batch ID] = '%1' "
                                          "ORDER BY [Job No])")
                               .arg(batch)
                               .toUtf8();
    sqlite3_prepare_v2(db.Handle(), sql.constData(), -1, &stmt, nullptr);
    const QString text = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)
                             ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)))
                             : QString();
    sqlite3_finalize(stmt);
    return text;
}

void BM_AbortBatch(benchmark::State &state)
{
    const int n = int(state.range(0));
    BenchHarness::Comparison comparison("abort", {"one_update"});
    for (auto _ : state) {
        state.PauseTiming();
        CReportsCopy copy;
        CReportsCopy floor;
        const QString batch = AddPrintedPart(copy.db, n);
        AddPrintedPart(floor.db, n);
        CCupsPrintService service(QDir(copy.Folder()).filePath(QStringLiteral("pdf")));
        CYesPrompts prompts;
        CPrintManager manager(copy.db, service, prompts, QDir(copy.Folder()).filePath(QStringLiteral("errors.txt")));
        if (!manager.Init() || manager.Batches().size() != 1)
            throw std::runtime_error("the batch is not listed");
        manager.SelectBatch(0);
        if (int(manager.Reports().size()) != n)
            throw std::runtime_error("the jobs are not listed");
        state.ResumeTiming();
        const BOOL aborted = comparison.System([&] { return manager.RunCommand(CPrintManager::CMD_BATCH_ABORT); });
        comparison.Alternative([&] {
            if (sqlite3_exec(floor.db.Handle(),
                             QStringLiteral("UPDATE [Report_Jobs] SET [Status] = 3, [Status_Text] = 'Aborted', "
                                            "[Start_Printing] = NULL WHERE [Batch ID] = '%1' AND NOT [Status] = 4")
                                 .arg(batch)
                                 .toUtf8()
                                 .constData(),
                             nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error("the UPDATE failed");
        });
        state.PauseTiming();
        const QString statuses = Statuses(copy.db, batch);
        if (!aborted || statuses != Statuses(floor.db, batch) || !statuses.contains(QStringLiteral("3Aborted-")) ||
            !statuses.startsWith(QStringLiteral("4Completed")) || manager.Reports().size() != size_t(n) ||
            manager.Reports().back().item.nStatus != 3)
            throw std::runtime_error("the abort did not mark the jobs as the UPDATE does");
        state.ResumeTiming();
    }
    comparison.Report(state);
}

BENCHMARK(BM_WriteSheets)->Arg(300)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbortBatch)->Arg(300)->Arg(3000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintSheets)
    ->Args({300, 1})
    ->Args({300, 0})
    ->Args({3000, 1})
    ->Args({3000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

JOV_BENCHMARK_MAIN(QGuiApplication)
