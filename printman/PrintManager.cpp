#include "printman/PrintManager.h"

#include "printman/PrintManLog.h"
#include "printman/SpoolRecord.h"

#include "platform/base/Exception.h"
#include "platform/base/Text.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/print/PreviewShown.h"
#include "platform/print/PrintService.h"
#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlLib.h"
#include "rctrllib/RCtrlReport.h"
#include "rctrllib/RCtrlTextField.h"
#include "rdatalib/JobStatus.h"
#include "rdatalib/RSReports.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <map>

#include <signal.h>

CPrintManPrompts::~CPrintManPrompts() = default;

BOOL CPrintManPrompts::StartPreview(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    m_nPreviewPid = 0;
    m_previewDir = std::make_shared<QTemporaryDir>();
    m_strPreviewShown = m_previewDir->isValid() ? m_previewDir->filePath(QStringLiteral("shown")) : QString();
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kPreviewShownVariable), m_strPreviewShown);
    // Maximized, the sheet is seen whole, and no part of the window is off the screen.
    environment.insert(QString::fromLatin1(kPreviewShowVariable), QString::fromLatin1(kPreviewShowMaximized));
    process.setProcessEnvironment(environment);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return FALSE;
    m_nPreviewPid = pid;
    return TRUE;
}

namespace {

// Whether the process is there and not merely a zombie no parent has reaped yet.
bool IsRunning(pid_t pid)
{
    if (kill(pid, 0) != 0 && errno != EPERM)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');
    return end < 0 || end + 2 >= text.size() || text[end + 2] != 'Z';
}

} // namespace

void CPrintManPrompts::WaitForPreview()
{
    if (m_nPreviewPid <= 0 || m_strPreviewShown.isEmpty())
        return;
    const pid_t pid = pid_t(m_nPreviewPid);
    m_nPreviewPid = 0;
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (QFileInfo::exists(m_strPreviewShown) || !IsRunning(pid) || waited.elapsed() > 60000)
            loop.quit();
    });
    poll.start(25);
    loop.exec();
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

// The control of that identifier anywhere on the page, or null.
CRCtrl *FindControl(CRCtrl *control, const QString &id)
{
    if (!control)
        return nullptr;
    if (control->m_strID.compare(id, Qt::CaseInsensitive) == 0)
        return control;
    auto *container = dynamic_cast<CRCtrlContainer *>(control);
    if (!container)
        return nullptr;
    for (int i = 1; i <= container->GetChildCount(); ++i) {
        CRCtrl *child = nullptr;
        if (container->GetChild(i, child))
            if (CRCtrl *found = FindControl(child, id))
                return found;
    }
    return nullptr;
}

// The job's name for the printer, which the PDF-file printer makes its file name: the
// report's, and for a student's sheet the student's name and ID, each cut short.
QString DocumentName(CRCtrlReport &report)
{
    QString name = QStringLiteral("JOV Report: ") + report.m_strName;
    if (report.m_strReportID.compare(CPrintManager::StudentSheetReportID(), Qt::CaseInsensitive) != 0)
        return name;
    QStringList student;
    if (auto *label =
            dynamic_cast<CRCtrlLabel *>(FindControl(report.m_pBaseLayout, CPrintManager::StudentNameControlID())))
        student << MessageExcerpt(label->m_strText.simplified());
    if (auto *field =
            dynamic_cast<CRCtrlTextField *>(FindControl(report.m_pBaseLayout, CPrintManager::StudentIDControlID())))
        student << MessageExcerpt(field->m_strText.simplified());
    student.removeAll(QString());
    return student.isEmpty() ? name : name + QStringLiteral(" - ") + student.join(QStringLiteral(" - "));
}

// A change of a batch together with its jobs: written whole or not at all, so that a batch
// never says what its jobs do not.
class CStatusTransaction
{
public:
    explicit CStatusTransaction(CDaoDatabase &db) : m_workspace(*db.m_pWorkspace) { m_workspace.BeginTrans(); }
    ~CStatusTransaction()
    {
        if (!m_bOpen)
            return;
        try {
            m_workspace.Rollback();
        } catch (const CException &) {
            // The connection undoes an unfinished transaction when it closes.
        }
    }
    CStatusTransaction(const CStatusTransaction &) = delete;
    CStatusTransaction &operator=(const CStatusTransaction &) = delete;
    void Commit()
    {
        m_bOpen = false;
        m_workspace.CommitTrans();
    }

private:
    CDaoWorkspace &m_workspace;
    bool m_bOpen = true;
};

} // namespace

CPrintManager::CPrintManager(CDaoDatabase &db, CPrintService &service, CPrintManPrompts &prompts, QString logFile,
                             QObject *parent)
    : QObject(parent), m_db(db), m_service(service), m_prompts(prompts), m_strLogFile(std::move(logFile)),
      m_rsBatches(&db), m_rsJobs(&db)
{
    m_strPreviewProgram = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("JOVPrintPreview"));
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &CPrintManager::OnTimer);
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &CPrintManager::OnTimer);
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
    OpenSpoolRecord();
    // An abort the run that ended had begun is finished first; then what it left printing
    // is settled: printed again, done or an error.
    FinishAbortsLeft();
    SettleJobsLeftPrinting();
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
    m_bStopped = FALSE;
    m_timer.start();
    QTimer::singleShot(0, this, &CPrintManager::OnTimer);
}

BOOL CPrintManager::AssignPrinters()
{
    // A batch handed over while the printer is asked for gets the printer chosen then.
    if (m_bChoosingPrinter)
        return TRUE;
    m_rsBatches.m_strFilter = QStringLiteral("IsNull([Printer])");
    m_rsBatches.Requery();
    if (!m_rsBatches.IsEOF()) {
        QString printer;
        {
            m_bChoosingPrinter = TRUE;
            const auto chosen = qScopeGuard([this] { m_bChoosingPrinter = FALSE; });
            printer = m_prompts.ChoosePrinter(m_service.PrinterNames(), m_service.DefaultPrinter());
        }
        // The print loop used the cursor while the user chose.
        m_rsBatches.m_strFilter = QStringLiteral("IsNull([Printer])");
        m_rsBatches.Requery();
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

void CPrintManager::OpenSpoolRecord()
{
    m_spool.Open(CSpoolRecord::FileFor(m_db.GetName()));
    // Only jobs still printing need what was noted about them.
    for (const QString &jobID : m_spool.Jobs())
        if (!FindJobs(QStringLiteral("[Job ID] = %1 AND [Status] = %2").arg(Quoted(jobID)).arg(JOB_PRINTING)))
            m_spool.Forget(jobID);
}

void CPrintManager::Shutdown()
{
    m_timer.stop();
    m_pollTimer.stop();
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
        const QString issued = rs.m_dtIssued.GetStatus() == COleDateTime::valid
                                   ? rs.m_dtIssued.Format(QStringLiteral("%Y%m%d"))
                                   : QString();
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
        // A batch's jobs are mostly of one report: its name is read once.
        std::map<QString, QString> names;
        for (; !jobs.IsEOF(); jobs.MoveNext()) {
            auto name = names.find(jobs.m_strReportID);
            if (name == names.end()) {
                reports.m_strFilter = QStringLiteral("[Report ID] = %1").arg(Quoted(jobs.m_strReportID));
                reports.Requery();
                name = names.emplace(jobs.m_strReportID, reports.IsEOF() ? QString() : reports.m_strName).first;
            }
            CListRow<ReportItem> row;
            row.columns.resize(RC_COUNT);
            row.columns[RC_REPORT] = QStringLiteral("%1 - %2").arg(jobs.m_lJobNo).arg(name->second);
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
    RecountDone(row);
    ShowDone(row);
}

void CPrintManager::RecountDone(int row)
{
    if (row < 0 || row >= int(m_batches.size()))
        return;
    BatchItem &batch = m_batches[size_t(row)].item;
    CDaoRecordset counts(&m_db);
    counts.Open(dbOpenSnapshot, QStringLiteral("SELECT COUNT(*) AS [Counted], SUM([Status] = %1) AS [Completed] "
                                               "FROM [Report_Jobs] WHERE [Batch ID] = %2 AND NOT [Status] = %3")
                                    .arg(JOB_COMPLETED)
                                    .arg(Quoted(batch.strBatchID))
                                    .arg(JOB_ABORTED));
    batch.nCounted = int(counts.GetFieldValue(QStringLiteral("Counted")).ToLong());
    batch.nCompleted = int(counts.GetFieldValue(QStringLiteral("Completed")).ToLong());
}

void CPrintManager::CountCompletedJob(int row)
{
    if (row < 0 || row >= int(m_batches.size()))
        return;
    BatchItem &batch = m_batches[size_t(row)].item;
    batch.nCompleted = std::min(batch.nCompleted + 1, batch.nCounted);
    ShowDone(row);
}

void CPrintManager::ShowDone(int row)
{
    const BatchItem &batch = m_batches[size_t(row)].item;
    m_batches[size_t(row)].columns[BC_DONE] =
        batch.nCounted > 0 ? QStringLiteral("%1%").arg(batch.nCompleted * 100 / batch.nCounted) : QString();
    emit batchListChanged();
}

void CPrintManager::ShowBatchStatus(int row, int status)
{
    CListRow<BatchItem> &batch = m_batches[size_t(row)];
    batch.item.nStatus = status;
    batch.columns[BC_STATUS] = JobStatusText(status);
    emit batchListChanged();
    emit commandsChanged();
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
        default: break;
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

template <class Row> int FindRow(const std::vector<Row> &rows, int status, int after)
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
    if (m_nSelectedBatch >= 0 && m_nSelectedBatch == m_nPreviewedBatch)
        return false;
    switch (command) {
    case CMD_BATCH_PAUSE: return batch == JOB_PRINTING;
    case CMD_BATCH_RESUME: return batch == JOB_PAUSED;
    case CMD_BATCH_START: return batch == JOB_PENDING && FindBatch(JOB_PRINTING, -1) < 0;
    case CMD_BATCH_ABORT: return batch == JOB_PENDING || batch == JOB_PRINTING || batch == JOB_PAUSED;
    // A batch or job that ended in Error is printed again the same way.
    case CMD_BATCH_REPRINT: return batch == JOB_ABORTED || batch == JOB_COMPLETED || batch == JOB_ERROR;
    case CMD_REPORT_ABORT: return report == JOB_PENDING;
    case CMD_REPORT_REPRINT: return report == JOB_ABORTED || report == JOB_COMPLETED || report == JOB_ERROR;
    }
    return false;
}

BOOL CPrintManager::RunCommand(Command command)
{
    if (!IsCommandEnabled(command))
        return FALSE;
    m_bQuitWhenDone = FALSE;
    try {
        RunEnabledCommand(command);
    } catch (const CException &e) {
        LogError(__LINE__, e.GetErrorMessage());
        try {
            FillBatchList();
        } catch (const CException &again) {
            LogError(__LINE__, again.GetErrorMessage());
        }
        return FALSE;
    }
    return TRUE;
}

void CPrintManager::RunEnabledCommand(Command command)
{
    const int batch = m_nSelectedBatch;
    const QString batchID = batch >= 0 ? m_batches[size_t(batch)].item.strBatchID : QString();
    bool jobsChanged = true;
    {
        CStatusTransaction transaction(m_db);
        switch (command) {
        case CMD_BATCH_PAUSE:
            SetBatchStatus(batch, JOB_PAUSED);
            jobsChanged = false;
            break;
        case CMD_BATCH_RESUME:
            SetBatchStatus(batch, JOB_PENDING);
            SetBatchJobsStatus(batchID, {JOB_PAUSED}, JOB_PENDING);
            break;
        case CMD_BATCH_START:
            SetBatchStatus(batch, JOB_PRINTING);
            jobsChanged = false;
            break;
        case CMD_BATCH_ABORT:
            // Written before the printer is asked: an Aborted batch whose jobs are still
            // Printing is an abort a later start finishes.
            SetBatchStatus(batch, JOB_ABORTED);
            // The rest but the completed ones and those with the printer are aborted.
            SetBatchJobsStatus(batchID, {JOB_PENDING, JOB_PAUSED, JOB_ABORTED, JOB_ERROR}, JOB_ABORTED);
            break;
        case CMD_BATCH_REPRINT:
            SetBatchStatus(batch, JOB_PENDING);
            SetBatchJobsStatus(batchID, {JOB_PENDING, JOB_PRINTING, JOB_PAUSED, JOB_ABORTED, JOB_COMPLETED, JOB_ERROR},
                               JOB_PENDING);
            break;
        case CMD_REPORT_ABORT:
            SetReportStatus(m_nSelectedReport, JOB_ABORTED);
            jobsChanged = false;
            break;
        case CMD_REPORT_REPRINT:
            SetReportStatus(m_nSelectedReport, JOB_PENDING);
            jobsChanged = false;
            break;
        }
        transaction.Commit();
    }
    if (command == CMD_BATCH_ABORT)
        for (const auto &[jobID, status] : FinishAbort(batchID))
            ShowJobStatus(jobID, status);
    // The jobs changed all at once: the list shows them once, and the Done column counts them
    // again, from the list that holds them all.
    if (jobsChanged) {
        emit reportListChanged();
        BatchItem &item = m_batches[size_t(batch)].item;
        item.nCounted = int(std::count_if(m_reports.begin(), m_reports.end(),
                                          [](const CListRow<ReportItem> &r) { return r.item.nStatus != JOB_ABORTED; }));
        item.nCompleted = int(std::count_if(m_reports.begin(), m_reports.end(), [](const CListRow<ReportItem> &r) {
            return r.item.nStatus == JOB_COMPLETED;
        }));
    } else {
        RecountDone(batch);
    }
    emit commandsChanged();
}

void CPrintManager::ShowJobStatus(const QString &jobID, long status)
{
    for (CListRow<ReportItem> &row : m_reports) {
        if (row.item.strJobID != jobID)
            continue;
        row.item.nStatus = status;
        row.columns[RC_STATUS] = JobStatusText(status);
        // As a refill would show it: no start for a job aborted or completed.
        if (status != JOB_ERROR)
            row.columns[RC_STARTED].clear();
    }
}

void CPrintManager::SetBatchJobsStatus(const QString &batchID, std::initializer_list<long> from, long status)
{
    // Both leave the start (and the end) of a job empty.
    Q_ASSERT(status == JOB_PENDING || status == JOB_ABORTED);
    QStringList codes;
    for (const long code : from)
        codes << QString::number(code);
    m_db.Execute(QStringLiteral("UPDATE [Report_Jobs] SET [Status] = %1, [Status_Text] = %2, [Start_Printing] = NULL%3 "
                                "WHERE %4 AND [Status] IN (%5)")
                     .arg(status)
                     .arg(Quoted(JobStatusText(status)),
                          status == JOB_PENDING ? QStringLiteral(", [End_Printing] = NULL") : QString(),
                          InBatch(batchID), codes.join(QStringLiteral(", "))));
    // The batch's rows, as a refill would write them, without reading thousands of rows back.
    if (m_nSelectedBatch < 0 || m_batches[size_t(m_nSelectedBatch)].item.strBatchID != batchID)
        return;
    const QString text = JobStatusText(status);
    for (CListRow<ReportItem> &row : m_reports) {
        if (std::find(from.begin(), from.end(), row.item.nStatus) == from.end())
            continue;
        row.item.nStatus = status;
        row.columns[RC_STATUS] = text;
        row.columns[RC_STARTED].clear();
    }
}

std::vector<std::pair<QString, long>> CPrintManager::FinishAbort(const QString &batchID)
{
    const std::vector<std::pair<QString, long>> withdrawn = WithdrawPrintingJobs(batchID);
    {
        CStatusTransaction transaction(m_db);
        for (const auto &[jobID, status] : withdrawn) {
            if (!FindJobs(QStringLiteral("[Job ID] = %1 AND [Status] = %2").arg(Quoted(jobID)).arg(JOB_PRINTING)))
                continue;
            m_rsJobs.Edit();
            SetJobStatus(m_rsJobs, status);
            if (status == JOB_COMPLETED)
                m_rsJobs.m_dtEndPrinting = COleDateTime::GetCurrentTime();
            else if (status == JOB_ABORTED)
                m_rsJobs.m_dtStartPrinting = NullDate();
            m_rsJobs.Update();
        }
        transaction.Commit();
    }
    for (const auto &withdrawnJob : withdrawn)
        m_spool.Forget(withdrawnJob.first);
    return withdrawn;
}

void CPrintManager::FinishAbortsLeft()
{
    QStringList batches;
    {
        CDaoRecordset left(&m_db);
        left.Open(dbOpenSnapshot,
                  QStringLiteral("SELECT DISTINCT [Batch ID] FROM [Report_Jobs] WHERE [Status] = %1 AND [Batch ID] IN "
                                 "(SELECT [Batch ID] FROM [Batch_Jobs] WHERE [Status] = %2)")
                      .arg(JOB_PRINTING)
                      .arg(JOB_ABORTED));
        for (QString batchID; !left.IsEOF(); left.MoveNext())
            if (left.GetFieldText(QStringLiteral("Batch ID"), &batchID))
                batches << batchID;
    }
    for (const QString &batchID : batches)
        FinishAbort(batchID);
}

std::vector<std::pair<QString, long>> CPrintManager::WithdrawPrintingJobs(const QString &batchID)
{
    std::vector<std::pair<QString, long>> statuses;
    std::vector<std::pair<int, QString>> handed; // printer's number, job
    for (bool more = FindJobs(InBatchWithStatus(batchID, JOB_PRINTING)); more;
         more = (m_rsJobs.MoveNext(), !m_rsJobs.IsEOF())) {
        const CSpoolRecord::Entry entry = m_spool.Find(m_rsJobs.m_strJobID);
        switch (entry.stage) {
        case CSpoolRecord::Stage::None: statuses.emplace_back(m_rsJobs.m_strJobID, JOB_ABORTED); break;
        case CSpoolRecord::Stage::Handing:
            // Its number was never learnt: it cannot be withdrawn, and may print.
            LogError(__LINE__, QStringLiteral("The job %1 of the aborted batch may still print; it is marked Error.")
                                   .arg(m_rsJobs.m_strJobID));
            statuses.emplace_back(m_rsJobs.m_strJobID, JOB_ERROR);
            break;
        case CSpoolRecord::Stage::Handed: handed.emplace_back(entry.spoolJob, m_rsJobs.m_strJobID); break;
        }
    }
    if (handed.empty())
        return statuses;
    // The last handed over first: the printer, done with one of them, must not start the next
    // meanwhile.
    std::sort(handed.begin(), handed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    const QString name = FindBatchRecord(batchID) ? m_rsBatches.m_strPrinter : QString();
    std::unique_ptr<CPrinterDevice> opened;
    CPrinterDevice *printer = m_printer.get();
    QString reason;
    if (!m_printer || m_strPrinter != name) {
        opened = m_service.Open(name, &reason);
        printer = opened.get();
    }
    for (const auto &[spoolJob, jobID] : handed) {
        long status = JOB_ERROR;
        if (printer && printer->Cancel(spoolJob)) {
            status = JOB_ABORTED;
        } else if (printer) {
            // Refused: done already, or beyond reach.
            const std::optional<std::vector<int>> queued = printer->ActiveJobs();
            const bool still = !queued || std::find(queued->begin(), queued->end(), spoolJob) != queued->end();
            // Gone unprinted: withdrawn by the run the abort began in, or ended by the
            // printer; either way a job of an aborted batch that did not print.
            if (!still)
                status = printer->JobFailed(spoolJob) ? JOB_ABORTED : JOB_COMPLETED;
        }
        if (status == JOB_ERROR)
            LogError(__LINE__, QStringLiteral("The job %1 of the aborted batch could not be withdrawn from the printer "
                                              "%2; it is marked Error. %3")
                                   .arg(jobID, name, reason));
        statuses.emplace_back(jobID, status);
    }
    return statuses;
}

void CPrintManager::PauseForClose()
{
    const int row = PrintingBatch();
    if (row >= 0)
        SetBatchStatus(row, JOB_PAUSED);
}

void CPrintManager::ShowJobIfSelected(int batchRow, const QString &jobID)
{
    if (batchRow != m_nSelectedBatch || batchRow < 0)
        return;
    const auto row = std::find_if(m_reports.begin(), m_reports.end(),
                                  [&](const CListRow<ReportItem> &r) { return r.item.strJobID == jobID; });
    if (row == m_reports.end()) {
        RefillReportsIfSelected(batchRow);
        return;
    }
    CRSReportJobs job(&m_db);
    job.m_strFilter = QStringLiteral("[Job ID] = %1").arg(Quoted(jobID));
    job.Open(dbOpenSnapshot);
    if (job.IsEOF()) {
        RefillReportsIfSelected(batchRow);
        return;
    }
    // The row as a refill would write it.
    row->columns[RC_STATUS] = job.m_strStatusText;
    row->columns[RC_STARTED] = job.m_lStatus != JOB_COMPLETED ? FormatDate(job.m_dtStartPrinting) : QString();
    row->item.nStatus = job.m_lStatus;
    emit reportRowChanged(int(row - m_reports.begin()));
    emit commandsChanged();
}

void CPrintManager::RefillReportsIfSelected(int batchRow)
{
    if (batchRow == m_nSelectedBatch && batchRow >= 0)
        FillReportList(int(m_batches[size_t(batchRow)].item.nBatchNo));
}

void CPrintManager::OnTimer()
{
    if (m_bBusy || m_bStopped || !m_rsJobs.IsOpen())
        return;
    try {
        Tick();
    } catch (const CException &e) {
        m_bBusy = FALSE;
        // A lock another program holds a while is waited out; any other refusal stays.
        const auto *dao = dynamic_cast<const CDaoException *>(&e);
        if (dao && dao->GetErrorCode() == DaoError::DatabaseLocked)
            LogError(__LINE__, e.GetErrorMessage());
        else
            StopOnRefusal(e.GetErrorMessage());
    }
}

BOOL CPrintManager::Begin()
{
    m_strTickBatch.clear();
    try {
        if (!Init())
            return FALSE;
        Start();
    } catch (const CException &e) {
        StopOnRefusal(e.GetErrorMessage());
    }
    return TRUE;
}

void CPrintManager::Reopen()
{
    m_strTickBatch.clear();
    try {
        Init();
        Start();
    } catch (const CException &e) {
        StopOnRefusal(e.GetErrorMessage());
    }
}

void CPrintManager::OnHandOver()
{
    m_strTickBatch.clear();
    try {
        if (AssignPrinters())
            Start();
    } catch (const CException &e) {
        StopOnRefusal(e.GetErrorMessage());
    }
}

void CPrintManager::StopOnRefusal(const QString &reason)
{
    m_timer.stop();
    m_pollTimer.stop();
    m_bStopped = TRUE;
    m_bQuitWhenDone = FALSE;
    LogError(__LINE__, QStringLiteral("Printing stopped: the reports database refused a write.\r\n") + reason);
    const auto row = std::find_if(m_batches.begin(), m_batches.end(), [this](const CListRow<BatchItem> &batch) {
        return !m_strTickBatch.isEmpty() && batch.item.strBatchID == m_strTickBatch;
    });
    long kept = -1;
    if (row != m_batches.end()) {
        ShowBatchStatus(int(row - m_batches.begin()), JOB_ERROR);
        try {
            if (FindBatchRecord(m_strTickBatch)) {
                kept = m_rsBatches.m_lStatus;
                m_rsBatches.Edit();
                SetJobStatus(m_rsBatches, JOB_ERROR);
                m_rsBatches.Update();
                kept = JOB_ERROR;
            }
        } catch (const CException &) {
            // Refused as well: the box says what the file still holds, and a later start
            // settles its jobs.
        }
    }
    emit writeRefused(m_db.GetName(), kept);
}

void CPrintManager::Tick()
{
    m_strTickBatch.clear();
    const int a = FindBatch(JOB_PRINTING, -1);
    if (a < 0) {
        // Nothing starts, nor ends the program, while the user chooses a printer.
        if (m_bChoosingPrinter)
            return;
        const int b = FindBatch(JOB_PENDING, -1);
        if (b < 0) {
            if (m_bQuitWhenDone)
                emit quitRequested();
            return;
        }
        m_strTickBatch = m_batches[size_t(b)].item.strBatchID;
        m_bBusy = TRUE;
        // Paused while the user looks at the preview, but only on the screen: a program cut
        // off meanwhile leaves the batch pending, to be previewed again at the next start.
        ShowBatchStatus(b, JOB_PAUSED);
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
    m_strTickBatch = batchID;
    const QString batchPrinter = FindBatchRecord(batchID) ? m_rsBatches.m_strPrinter : QString();
    // The queue looked at is the batch's own: another batch may have printed elsewhere since.
    if (m_printer && m_strPrinter != batchPrinter)
        ClosePrinter();
    if (!m_printer) {
        if (!OpenPrinter(batchPrinter)) {
            MarkError(batchID, QString());
            return;
        }
    }

    const int atPrinter = CheckSpool(a, batchID);
    if (atPrinter < 0)
        return;
    // The printer has enough to go on with: the next goes once one of them has left it.
    if (atPrinter >= kJobsAtPrinter) {
        PollSoon(false);
        return;
    }
    if (!FindJobs(InBatchWithStatus(batchID, JOB_PENDING))) {
        // The batch is done once its last jobs have left the queue too; one whose job failed
        // says so.
        if (atPrinter == 0)
            SetBatchStatus(a, FindJobs(InBatchWithStatus(batchID, JOB_ERROR)) ? JOB_ERROR : JOB_COMPLETED);
        else
            PollSoon(false);
        return;
    }
    m_rsJobs.Edit();
    SetJobStatus(m_rsJobs, JOB_PRINTING);
    m_rsJobs.m_dtStartPrinting = COleDateTime::GetCurrentTime();
    m_rsJobs.Update();
    const QString reportID = m_rsJobs.m_strReportID;
    const QString jobID = m_rsJobs.m_strJobID;
    ShowJobIfSelected(a, jobID);
    if (!PrintJob(reportID, batchPrinter, jobID)) {
        MarkError(batchID, jobID);
        return;
    }
    // The next job goes as soon as the printer has taken this one, not a tick later.
    PollSoon(true);
}

void CPrintManager::PollSoon(bool handedOver)
{
    // A few looks a second at most: a queue is asked cheaply, and a printer's job ends at its
    // own pace.
    constexpr int kLongestPollMs = 200;
    m_nPollDelay = handedOver ? 0 : std::clamp(2 * m_nPollDelay, 10, kLongestPollMs);
    m_pollTimer.start(m_nPollDelay);
}

CPrintManager::JobFate CPrintManager::FateOf(const QString &jobID, CPrinterDevice *printer,
                                             const std::optional<std::vector<int>> &queued)
{
    const CSpoolRecord::Entry handed = m_spool.Find(jobID);
    switch (handed.stage) {
    case CSpoolRecord::Stage::None: return JobFate::NotHanded;
    case CSpoolRecord::Stage::Handing: return JobFate::Unknown;
    case CSpoolRecord::Stage::Handed: break;
    }
    // Handed over: done once the printer's queue no longer holds it; a queue that cannot be
    // read holds nothing.
    if (!printer)
        return JobFate::Queued;
    if (queued && std::find(queued->begin(), queued->end(), handed.spoolJob) != queued->end())
        return JobFate::Queued;
    // A job the spooler cancelled or gave up on did not print.
    return printer->JobFailed(handed.spoolJob) ? JobFate::Failed : JobFate::Printed;
}

void CPrintManager::SettleJob(const QString &jobID, JobFate fate)
{
    if (fate == JobFate::Queued)
        return;
    if (fate == JobFate::Unknown)
        LogError(__LINE__,
                 QStringLiteral("The print manager ended while the job %1 was handed to the printer; it is marked "
                                "Error, to be reprinted if it did not print.")
                     .arg(jobID));
    if (FindJobs(QStringLiteral("[Job ID] = %1 AND [Status] = %2").arg(Quoted(jobID)).arg(JOB_PRINTING))) {
        m_rsJobs.Edit();
        switch (fate) {
        case JobFate::NotHanded:
            // Never reached a printer (the program ended first): it is printed again.
            SetJobStatus(m_rsJobs, JOB_PENDING);
            m_rsJobs.m_dtStartPrinting = NullDate();
            break;
        case JobFate::Printed:
            SetJobStatus(m_rsJobs, JOB_COMPLETED);
            m_rsJobs.m_dtEndPrinting = COleDateTime::GetCurrentTime();
            break;
        default:
            // Whether it printed cannot be known, or it did not: never printed twice.
            SetJobStatus(m_rsJobs, JOB_ERROR);
            break;
        }
        m_rsJobs.Update();
    }
    m_spool.Forget(jobID);
}

void CPrintManager::SettleJobsLeftPrinting()
{
    struct Left
    {
        QString jobID;
        QString batchID;
    };
    std::vector<Left> left;
    for (bool more = FindJobs(QStringLiteral("[Status] = %1").arg(JOB_PRINTING)); more;
         more = (m_rsJobs.MoveNext(), !m_rsJobs.IsEOF()))
        left.push_back({m_rsJobs.m_strJobID, m_rsJobs.m_strBatchID});
    // The printers of the batches whose jobs were handed over, each opened once to look at its
    // queue once; one that cannot be opened now leaves its jobs to the print loop.
    struct Printer
    {
        std::unique_ptr<CPrinterDevice> device;
        std::optional<std::vector<int>> queued;
    };
    std::map<QString, Printer> printers;
    const Printer none;
    for (const Left &job : left) {
        const Printer *printer = &none;
        if (m_spool.Find(job.jobID).stage == CSpoolRecord::Stage::Handed) {
            const QString name = FindBatchRecord(job.batchID) ? m_rsBatches.m_strPrinter : QString();
            const auto [it, opened] = printers.try_emplace(name);
            if (opened) {
                QString reason;
                it->second.device = m_service.Open(name, &reason);
                if (it->second.device)
                    it->second.queued = it->second.device->ActiveJobs();
            }
            printer = &it->second;
        }
        SettleJob(job.jobID, FateOf(job.jobID, printer->device.get(), printer->queued));
    }
}

int CPrintManager::CheckSpool(int row, const QString &batchID)
{
    std::vector<QString> printing;
    for (bool more = FindJobs(InBatchWithStatus(batchID, JOB_PRINTING)); more;
         more = (m_rsJobs.MoveNext(), !m_rsJobs.IsEOF()))
        printing.push_back(m_rsJobs.m_strJobID);
    if (printing.empty())
        return 0;
    const std::optional<std::vector<int>> queued = m_printer->ActiveJobs();
    int atPrinter = 0;
    bool failed = false;
    for (const QString &jobID : printing) {
        const JobFate fate = FateOf(jobID, m_printer.get(), queued);
        switch (fate) {
        case JobFate::Queued: ++atPrinter; continue;
        case JobFate::Unknown:
        case JobFate::Failed:
            SettleJob(jobID, fate);
            failed = true;
            continue;
        case JobFate::NotHanded:
        case JobFate::Printed: break;
        }
        SettleJob(jobID, fate);
        ShowJobIfSelected(row, jobID);
        if (fate == JobFate::Printed)
            CountCompletedJob(row);
    }
    // Last: an error reads the batch list again, and the row may be another then. The failed
    // jobs are in Error already; the user is told once for all of them.
    if (failed)
        ShowPrintError();
    return failed ? -1 : atPrinter;
}

BOOL CPrintManager::PreviewBatch(int row)
{
    const QString &batchID = m_batches[size_t(row)].item.strBatchID;
    if (!FindJobs(QStringLiteral("[Batch ID] = %1 AND [Report ID] = %2")
                      .arg(Quoted(batchID), Quoted(StudentSheetReportID()))))
        return TRUE;
    const QString database = m_db.GetName();
    const QStringList arguments = {QStringLiteral("/d"), database, QStringLiteral("/j"), m_rsJobs.m_strJobID};
    QDir folder = QFileInfo(database).absoluteDir();
    folder.cdUp();
    if (!m_prompts.StartPreview(m_strPreviewProgram, arguments, folder.path())) {
        m_prompts.PreviewLaunchFailed();
        return TRUE;
    }
    // Until the user has answered, the batch takes no command: one shown as Paused meanwhile
    // could otherwise be resumed or aborted, and then printed all the same on Yes.
    m_nPreviewedBatch = row;
    emit commandsChanged();
    const auto answered = qScopeGuard([this] {
        m_nPreviewedBatch = -1;
        emit commandsChanged();
    });
    // The question is about what the preview shows: it comes once the preview is there.
    m_prompts.WaitForPreview();
    return m_prompts.AskPrintRest();
}

BOOL CPrintManager::PrintJob(const QString &reportID, const QString &printer, const QString &jobID)
{
    CRCtrlReport report;
    long loaded = RC_OK;
    {
        // One read of the database for the whole page, not a lock taken and let go for each
        // of its many small reads.
        CStatusTransaction reading(m_db);
        loaded = report.Load(&m_db, reportID, jobID);
        reading.Commit();
    }
    // A job whose report was deleted, or replaced by one of the same name, has no page.
    if (loaded == RC_NOT_FOUND) {
        LogError(__LINE__, QStringLiteral("Could not load the report of this job:\r\nThe report is no longer in the "
                                          "database: it was deleted, or replaced by a report of the same name."));
        return FALSE;
    }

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
        writer.setPageLayout(report.PageLayoutOn(m_printer->PageSize()));
        writer.setTitle(DocumentName(report));
        writer.setCreator(QStringLiteral("JOVPrintMan"));
        CDC dc(writer);
        if (!m_spoolDir.isValid() || !dc.Painter() || !dc.Painter()->isActive()) {
            LogError(__LINE__, QStringLiteral("Could not create printer DC."));
            return FALSE;
        }
        report.Print(&dc);
    }

    // Noted before and after the handing over, so that a later run knows how far it went.
    if (!m_spool.MarkHanding(jobID)) {
        QFile::remove(pdf);
        LogError(__LINE__, QStringLiteral("Could not start print job."));
        return FALSE;
    }
    QString reason;
    m_nSpoolJob = m_printer->Submit(pdf, DocumentName(report), &reason);
    QFile::remove(pdf);
    if (m_nSpoolJob <= 0) {
        m_spool.Forget(jobID);
        LogError(__LINE__, QStringLiteral("Could not start print job."));
        return FALSE;
    }
    // Should this note fail, the job is left "handing": an error at the next check, never a
    // second copy.
    m_spool.MarkHanded(jobID, m_nSpoolJob);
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
    if (!jobID.isEmpty()) {
        if (FindJobs(QStringLiteral("[Batch ID] = %1 AND [Job ID] = %2").arg(Quoted(batchID), Quoted(jobID)))) {
            m_rsJobs.Edit();
            SetJobStatus(m_rsJobs, JOB_ERROR);
            m_rsJobs.Update();
        }
    } else {
        CStatusTransaction transaction(m_db);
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
        transaction.Commit();
    }
    ShowPrintError();
}

void CPrintManager::ShowPrintError()
{
    m_bQuitWhenDone = FALSE;
    FillBatchList();
    emit printError();
}

void CPrintManager::LogError(int line, const QString &text)
{
    PrintManLog::LogError(m_strLogFile, QStringLiteral("JOVPrintManDlg"), line, text);
}
