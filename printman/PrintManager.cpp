#include "printman/PrintManager.h"

#include "printman/PrintManLog.h"

#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/print/PrintService.h"
#include "rctrllib/RCtrlReport.h"
#include "rdatalib/JobStatus.h"
#include "rdatalib/RSReports.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPainter>
#include <QProcess>

CPrintManPrompts::~CPrintManPrompts() = default;

BOOL CPrintManPrompts::StartPreview(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder) ? TRUE : FALSE;
}

namespace {

QString Quoted(const QString &value)
{
    return QuoteSqlText(value);
}

QString FormatDate(const COleDateTime &date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return {};
    return date.Format(CPrintManager::DateFormat());
}

COleDateTime NullDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    return date;
}

QString InBatch(const QString &batchID)
{
    return QStringLiteral("[Batch ID] = %1").arg(Quoted(batchID));
}

QString InBatchWithStatus(const QString &batchID, int status)
{
    return QStringLiteral("[Batch ID] = %1 AND [Status] = %2").arg(Quoted(batchID)).arg(status);
}

} // namespace

CPrintManager::CPrintManager(CDaoDatabase &db, CPrintService &service, CPrintManPrompts &prompts, QString logFile,
                             QObject *parent)
    : QObject(parent), m_db(db), m_service(service), m_prompts(prompts), m_strLogFile(std::move(logFile)),
      m_rsBatches(&db), m_rsJobs(&db)
{
    m_strPreviewProgram = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("JOVPrintPreview"));
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &CPrintManager::OnTimer);
}

CPrintManager::~CPrintManager()
{
    Shutdown();
}

BOOL CPrintManager::Init()
{
    m_rsJobs.m_strFilter = QStringLiteral("FALSE");
    m_rsJobs.m_strSort = QStringLiteral("[Job No]");
    m_rsJobs.Open();
    m_rsBatches.m_strSort = QStringLiteral("[Batch No]");
    m_rsBatches.Open();
    if (!AssignPrinters())
        return FALSE;

    m_bQuitWhenDone = TRUE;
    m_rsBatches.m_strFilter = QStringLiteral("[Status] = %1").arg(JOB_PENDING);
    m_rsBatches.Requery();
    if (m_rsBatches.IsEOF())
        m_bQuitWhenDone = FALSE;
    m_rsBatches.m_strFilter.clear();
    m_rsBatches.Requery();

    m_strPrinter.clear();
    m_printer.reset();
    FillBatchList();
    return TRUE;
}

void CPrintManager::Start()
{
    m_timer.start();
}

BOOL CPrintManager::AssignPrinters()
{
    m_rsBatches.m_strFilter = QStringLiteral("IsNull([Printer])");
    m_rsBatches.Requery();
    if (!m_rsBatches.IsEOF()) {
        const QString printer = m_prompts.ChoosePrinter(m_service.PrinterNames(), m_service.DefaultPrinter());
        for (; !m_rsBatches.IsEOF(); m_rsBatches.MoveNext()) {
            m_rsBatches.Edit();
            if (printer.isEmpty())
                SetJobStatus(m_rsBatches, JOB_PAUSED);
            else
                m_rsBatches.m_strPrinter = printer;
            m_rsBatches.Update();
        }
        if (printer.isEmpty())
            return FALSE;
    }
    FillBatchList();
    return TRUE;
}

void CPrintManager::Shutdown()
{
    m_timer.stop();
    // The rows and their selection go together: what comes next is another list.
    m_batches.clear();
    m_reports.clear();
    m_nSelectedBatch = -1;
    m_nSelectedReport = -1;
    emit batchListChanged();
    emit reportListChanged();
    emit commandsChanged();
    if (m_rsBatches.IsOpen())
        m_rsBatches.Close();
    if (m_rsJobs.IsOpen())
        m_rsJobs.Close();
    ClosePrinter();
}

void CPrintManager::FillBatchList()
{
    CRSBatchJobs rs(&m_db);
    rs.m_strSort = QStringLiteral("[Batch No]");
    rs.m_strFilter = QStringLiteral("NOT [Status] = %1").arg(JOB_COMPLETED);
    rs.Open();
    const int selected = m_nSelectedBatch;
    m_batches.clear();
    m_nSelectedBatch = -1;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CListRow<BatchItem> row;
        row.columns.resize(BC_COUNT);
        const QString issued = rs.m_dtIssued.GetStatus() == COleDateTime::valid ? rs.m_dtIssued.Format(QStringLiteral("%Y%m%d")) : QString();
        row.columns[BC_BATCH] = QStringLiteral("%1-%2").arg(rs.m_lBatchNo).arg(issued);
        row.columns[BC_ISSUED] = FormatDate(rs.m_dtIssued);
        row.columns[BC_PRINTER] = rs.m_strPrinter;
        row.columns[BC_OWNER] = rs.m_strOwner;
        row.columns[BC_STATUS] = rs.m_strStatusText;
        row.columns[BC_STARTED] = FormatDate(rs.m_dtStartPrinting);
        row.item = {rs.m_lBatchNo, rs.m_lStatus, rs.m_strBatchID};
        m_batches.push_back(std::move(row));
        UpdateDoneColumn(int(m_batches.size()) - 1);
    }
    rs.Close();
    emit batchListChanged();
    if (selected >= 0 && selected < int(m_batches.size())) {
        m_nSelectedBatch = selected;
        FillReportList(int(m_batches[size_t(selected)].item.nBatchNo));
    } else if (!m_reports.empty()) {
        m_reports.clear();
        m_nSelectedReport = -1;
        emit reportListChanged();
    }
    emit commandsChanged();
}

void CPrintManager::FillReportList(int batchNumber)
{
    const int selected = m_nSelectedReport;
    m_reports.clear();
    m_nSelectedReport = -1;

    CRSBatchJobs batch(&m_db);
    batch.m_strFilter = QStringLiteral("[Batch No] = %1").arg(batchNumber);
    batch.Open();
    if (!batch.IsEOF()) {
        CRSReportJobs jobs(&m_db);
        jobs.m_strFilter = InBatch(batch.m_strBatchID);
        jobs.m_strSort = QStringLiteral("[Job No]");
        jobs.Open();
        CRSReports reports(&m_db);
        reports.m_strFilter = QStringLiteral("FALSE");
        reports.Open();
        for (; !jobs.IsEOF(); jobs.MoveNext()) {
            reports.m_strFilter = QStringLiteral("[Report ID] = %1").arg(Quoted(jobs.m_strReportID));
            reports.Requery();
            CListRow<ReportItem> row;
            row.columns.resize(RC_COUNT);
            row.columns[RC_REPORT] = QStringLiteral("%1 - %2").arg(jobs.m_lJobNo).arg(reports.IsEOF() ? QString() : reports.m_strName);
            row.columns[RC_STATUS] = jobs.m_strStatusText;
            if (jobs.m_lStatus != JOB_COMPLETED)
                row.columns[RC_STARTED] = FormatDate(jobs.m_dtStartPrinting);
            row.item = {jobs.m_lJobNo, jobs.m_lStatus, jobs.m_strJobID, jobs.m_strReportID};
            m_reports.push_back(std::move(row));
        }
    }
    if (selected >= 0 && selected < int(m_reports.size()))
        m_nSelectedReport = selected;
    emit reportListChanged();
}

void CPrintManager::SelectBatch(int row)
{
    if (row < 0 || row >= int(m_batches.size())) {
        m_nSelectedBatch = -1;
        m_reports.clear();
        m_nSelectedReport = -1;
        emit reportListChanged();
    } else {
        if (row != m_nSelectedBatch)
            m_nSelectedReport = -1;
        m_nSelectedBatch = row;
        FillReportList(int(m_batches[size_t(row)].item.nBatchNo));
    }
    emit commandsChanged();
}

void CPrintManager::SelectReport(int row)
{
    m_nSelectedReport = (row >= 0 && row < int(m_reports.size())) ? row : -1;
    emit commandsChanged();
}

bool CPrintManager::FindJobs(const QString &filter)
{
    m_rsJobs.m_strFilter = filter;
    m_rsJobs.Requery();
    return !m_rsJobs.IsEOF();
}

bool CPrintManager::FindBatchRecord(const QString &batchID)
{
    m_rsBatches.m_strFilter = InBatch(batchID);
    m_rsBatches.Requery();
    return !m_rsBatches.IsEOF();
}

void CPrintManager::UpdateDoneColumn(int row)
{
    if (row < 0 || row >= int(m_batches.size()))
        return;
    const QString &batchID = m_batches[size_t(row)].item.strBatchID;
    int counted = 0;
    m_rsJobs.m_strFilter = QStringLiteral("[Batch ID] = %1 AND NOT [Status] = %2").arg(Quoted(batchID)).arg(JOB_ABORTED);
    m_rsJobs.Requery();
    for (; !m_rsJobs.IsEOF(); m_rsJobs.MoveNext())
        ++counted;
    QString done;
    if (counted > 0) {
        int completed = 0;
        m_rsJobs.m_strFilter = InBatchWithStatus(batchID, JOB_COMPLETED);
        m_rsJobs.Requery();
        for (; !m_rsJobs.IsEOF(); m_rsJobs.MoveNext())
            ++completed;
        done = QStringLiteral("%1%").arg(completed * 100 / counted);
    }
    m_batches[size_t(row)].columns[BC_DONE] = done;
    emit batchListChanged();
}

BOOL CPrintManager::SetBatchStatus(int row, int status)
{
    if (status < JOB_PENDING || status > JOB_ERROR || row < 0 || row >= int(m_batches.size()))
        return FALSE;
    CListRow<BatchItem> &batch = m_batches[size_t(row)];
    batch.item.nStatus = status;
    batch.columns[BC_STATUS] = JobStatusText(status);
    if (FindBatchRecord(batch.item.strBatchID)) {
        m_rsBatches.Edit();
        const COleDateTime now = COleDateTime::GetCurrentTime();
        switch (status) {
        case JOB_PENDING:
            m_rsBatches.m_dtStartPrinting = NullDate();
            m_rsBatches.m_dtEndPrinting = NullDate();
            batch.columns[BC_DONE].clear();
            break;
        case JOB_PRINTING:
            m_rsBatches.m_dtStartPrinting = now;
            batch.columns[BC_STARTED] = FormatDate(now);
            break;
        case JOB_ABORTED:
            m_rsBatches.m_dtStartPrinting = NullDate();
            batch.columns[BC_STARTED].clear();
            batch.columns[BC_DONE].clear();
            break;
        case JOB_COMPLETED:
            m_rsBatches.m_dtEndPrinting = now;
            batch.columns[BC_STARTED].clear();
            break;
        default:
            break;
        }
        SetJobStatus(m_rsBatches, status);
        m_rsBatches.Update();
    }
    emit batchListChanged();
    emit commandsChanged();
    return TRUE;
}

BOOL CPrintManager::SetReportStatus(int row, int status)
{
    if (status < JOB_PENDING || status > JOB_ERROR || row < 0 || row >= int(m_reports.size()))
        return FALSE;
    CListRow<ReportItem> &report = m_reports[size_t(row)];
    report.item.nStatus = status;
    report.columns[RC_STATUS] = JobStatusText(status);
    if (FindJobs(QStringLiteral("[Job ID] = %1").arg(Quoted(report.item.strJobID)))) {
        m_rsJobs.Edit();
        if (status == JOB_PENDING) {
            m_rsJobs.m_dtStartPrinting = NullDate();
            m_rsJobs.m_dtEndPrinting = NullDate();
        } else if (status == JOB_ABORTED) {
            m_rsJobs.m_dtStartPrinting = NullDate();
        }
        SetJobStatus(m_rsJobs, status);
        m_rsJobs.Update();
    }
    if (m_nSelectedBatch >= 0)
        FillReportList(int(m_batches[size_t(m_nSelectedBatch)].item.nBatchNo));
    emit commandsChanged();
    return TRUE;
}

namespace {

template <class Row>
int FindRow(const std::vector<Row> &rows, int status, int after)
{
    if (status < JOB_PENDING || status > JOB_ERROR)
        return -1;
    for (int row = std::max(after + 1, 0); row < int(rows.size()); ++row)
        if (rows[size_t(row)].item.nStatus == status)
            return row;
    return -1;
}

} // namespace

int CPrintManager::FindBatch(int status, int after) const
{
    return FindRow(m_batches, status, after);
}

int CPrintManager::FindReport(int status, int after) const
{
    return FindRow(m_reports, status, after);
}

bool CPrintManager::IsCommandEnabled(Command command) const
{
    const long batch = m_nSelectedBatch >= 0 && m_nSelectedBatch < int(m_batches.size())
                           ? m_batches[size_t(m_nSelectedBatch)].item.nStatus
                           : -1;
    const long report = m_nSelectedReport >= 0 && m_nSelectedReport < int(m_reports.size())
                            ? m_reports[size_t(m_nSelectedReport)].item.nStatus
                            : -1;
    switch (command) {
    case CMD_BATCH_PAUSE: return batch == JOB_PRINTING;
    case CMD_BATCH_RESUME: return batch == JOB_PAUSED;
    case CMD_BATCH_START: return batch == JOB_PENDING && FindBatch(JOB_PRINTING, -1) < 0;
    case CMD_BATCH_ABORT: return batch == JOB_PENDING || batch == JOB_PRINTING || batch == JOB_PAUSED;
    case CMD_BATCH_REPRINT: return batch == JOB_ABORTED || batch == JOB_COMPLETED;
    case CMD_REPORT_ABORT: return report == JOB_PENDING;
    case CMD_REPORT_REPRINT: return report == JOB_ABORTED || report == JOB_COMPLETED;
    }
    return false;
}

BOOL CPrintManager::RunCommand(Command command)
{
    if (!IsCommandEnabled(command))
        return FALSE;
    m_bQuitWhenDone = FALSE;
    const int batch = m_nSelectedBatch;
    const int reports = int(m_reports.size());
    switch (command) {
    case CMD_BATCH_PAUSE:
        SetBatchStatus(batch, JOB_PAUSED);
        break;
    case CMD_BATCH_RESUME:
        SetBatchStatus(batch, JOB_PENDING);
        for (int row = 0; row < reports; ++row)
            if (m_reports[size_t(row)].item.nStatus == JOB_PAUSED)
                SetReportStatus(row, JOB_PENDING);
        break;
    case CMD_BATCH_START:
        SetBatchStatus(batch, JOB_PRINTING);
        break;
    case CMD_BATCH_ABORT:
        SetBatchStatus(batch, JOB_ABORTED);
        for (int row = 0; row < reports; ++row)
            if (m_reports[size_t(row)].item.nStatus != JOB_COMPLETED)
                SetReportStatus(row, JOB_ABORTED);
        break;
    case CMD_BATCH_REPRINT:
        SetBatchStatus(batch, JOB_PENDING);
        for (int row = 0; row < reports; ++row)
            SetReportStatus(row, JOB_PENDING);
        break;
    case CMD_REPORT_ABORT:
        SetReportStatus(m_nSelectedReport, JOB_ABORTED);
        break;
    case CMD_REPORT_REPRINT:
        SetReportStatus(m_nSelectedReport, JOB_PENDING);
        break;
    }
    return TRUE;
}

void CPrintManager::PauseForClose()
{
    const int row = PrintingBatch();
    if (row >= 0)
        SetBatchStatus(row, JOB_PAUSED);
}

void CPrintManager::RefillReportsIfSelected(int batchRow)
{
    if (batchRow == m_nSelectedBatch && batchRow >= 0)
        FillReportList(int(m_batches[size_t(batchRow)].item.nBatchNo));
}

void CPrintManager::OnTimer()
{
    if (m_bBusy || !m_rsJobs.IsOpen())
        return;
    try {
        Tick();
    } catch (const CException &e) {
        m_bBusy = FALSE;
        LogError(__LINE__, e.GetErrorMessage());
    }
}

void CPrintManager::Tick()
{
    const int a = FindBatch(JOB_PRINTING, -1);
    if (a < 0) {
        const int b = FindBatch(JOB_PENDING, -1);
        if (b < 0) {
            if (m_bQuitWhenDone)
                emit quitRequested();
            return;
        }
        m_bBusy = TRUE;
        SetBatchStatus(b, JOB_PAUSED);
        if (PreviewBatch(b)) {
            SetBatchStatus(b, JOB_PRINTING);
            // Printing begins at once, not a tick later.
            QTimer::singleShot(0, this, &CPrintManager::OnTimer);
        } else {
            SetBatchStatus(b, JOB_ABORTED);
        }
        m_bBusy = FALSE;
        return;
    }

    const QString batchID = m_batches[size_t(a)].item.strBatchID;
    if (!m_printer) {
        const QString printer = FindBatchRecord(batchID) ? m_rsBatches.m_strPrinter : QString();
        if (!OpenPrinter(printer)) {
            MarkError(batchID, QString());
            return;
        }
    }

    // Spool check: the job sent last is done once the printer's queue no longer holds it.
    if (FindJobs(InBatchWithStatus(batchID, JOB_PRINTING))) {
        const std::optional<std::vector<int>> queued = m_printer->ActiveJobs();
        if (queued && std::find(queued->begin(), queued->end(), m_nSpoolJob) != queued->end())
            return;
        // A job the spooler cancelled or gave up on did not print.
        if (m_printer->JobFailed(m_nSpoolJob)) {
            MarkError(batchID, m_rsJobs.m_strJobID);
            return;
        }
        m_rsJobs.Edit();
        SetJobStatus(m_rsJobs, JOB_COMPLETED);
        m_rsJobs.m_dtEndPrinting = COleDateTime::GetCurrentTime();
        m_rsJobs.Update();
        RefillReportsIfSelected(a);
        UpdateDoneColumn(a);
    }

    if (!FindJobs(InBatchWithStatus(batchID, JOB_PENDING))) {
        SetBatchStatus(a, JOB_COMPLETED);
        return;
    }
    m_rsJobs.Edit();
    SetJobStatus(m_rsJobs, JOB_PRINTING);
    m_rsJobs.m_dtStartPrinting = COleDateTime::GetCurrentTime();
    m_rsJobs.Update();
    const QString reportID = m_rsJobs.m_strReportID;
    const QString jobID = m_rsJobs.m_strJobID;
    RefillReportsIfSelected(a);
    const QString printer = FindBatchRecord(batchID) ? m_rsBatches.m_strPrinter : QString();
    if (!PrintJob(reportID, printer, jobID))
        MarkError(batchID, jobID);
}

BOOL CPrintManager::PreviewBatch(int row)
{
    const QString &batchID = m_batches[size_t(row)].item.strBatchID;
    if (!FindJobs(QStringLiteral("[Batch ID] = %1 AND [Report ID] = %2").arg(Quoted(batchID), Quoted(StudentSheetReportID()))))
        return TRUE;
    const QString database = m_db.GetName();
    const QStringList arguments = {QStringLiteral("/d"), database, QStringLiteral("/j"), m_rsJobs.m_strJobID};
    QDir folder = QFileInfo(database).absoluteDir();
    folder.cdUp();
    if (!m_prompts.StartPreview(m_strPreviewProgram, arguments, folder.path())) {
        m_prompts.PreviewLaunchFailed();
        return TRUE;
    }
    return m_prompts.AskPrintRest();
}

BOOL CPrintManager::PrintJob(const QString &reportID, const QString &printer, const QString &jobID)
{
    CRCtrlReport report;
    report.Load(&m_db, reportID, jobID);

    if (printer != m_strPrinter) {
        ClosePrinter();
        if (!OpenPrinter(printer))
            return FALSE;
    }

    const QString pdf = QDir(m_spoolDir.path()).filePath(QStringLiteral("job.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        // The printer's own paper, whole: the page is centred on it.
        writer.setPageLayout(QPageLayout(m_printer->PageSize(),
                                         report.m_bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setTitle(QStringLiteral("JOV Report: ") + report.m_strName);
        writer.setCreator(QStringLiteral("JOVPrintMan"));
        CDC dc(writer);
        if (!m_spoolDir.isValid() || !dc.Painter() || !dc.Painter()->isActive()) {
            LogError(__LINE__, QStringLiteral("Could not create printer DC."));
            return FALSE;
        }
        report.Print(&dc);
    }

    QString reason;
    m_nSpoolJob = m_printer->Submit(pdf, QStringLiteral("JOV Report: ") + report.m_strName, &reason);
    QFile::remove(pdf);
    if (m_nSpoolJob <= 0) {
        LogError(__LINE__, QStringLiteral("Could not start print job."));
        return FALSE;
    }
    if (!m_printer->OutputFolder().isEmpty())
        emit printedToFolder(m_printer->OutputFolder());
    return TRUE;
}

BOOL CPrintManager::OpenPrinter(const QString &name)
{
    if (m_printer)
        return FALSE;
    QString reason;
    m_printer = m_service.Open(name, &reason);
    if (!m_printer) {
        m_strPrinter.clear();
        LogError(__LINE__, QStringLiteral("Could not open the printer device:\r\n") + reason);
        return FALSE;
    }
    m_strPrinter = name;
    return TRUE;
}

void CPrintManager::ClosePrinter()
{
    m_printer.reset();
    m_strPrinter.clear();
}

void CPrintManager::MarkError(const QString &batchID, const QString &jobID)
{
    m_bQuitWhenDone = FALSE;
    if (!jobID.isEmpty()) {
        if (FindJobs(QStringLiteral("[Batch ID] = %1 AND [Job ID] = %2").arg(Quoted(batchID), Quoted(jobID)))) {
            m_rsJobs.Edit();
            SetJobStatus(m_rsJobs, JOB_ERROR);
            m_rsJobs.Update();
        }
    } else {
        if (FindBatchRecord(batchID)) {
            m_rsBatches.Edit();
            SetJobStatus(m_rsBatches, JOB_ERROR);
            m_rsBatches.Update();
        }
        for (bool more = FindJobs(InBatch(batchID)); more; more = (m_rsJobs.MoveNext(), !m_rsJobs.IsEOF())) {
            m_rsJobs.Edit();
            SetJobStatus(m_rsJobs, JOB_ERROR);
            m_rsJobs.Update();
        }
    }
    FillBatchList();
    emit printError();
}

void CPrintManager::LogError(int line, const QString &text)
{
    PrintManLog::LogError(m_strLogFile, QStringLiteral("JOVPrintManDlg"), line, text);
}
