/*
 * Keeps a queue of print batches and their jobs in step with the database and shows it as two
 * lists. Init opens the recordsets, settles what an earlier run left, sees that batches have a
 * printer and fills the lists; Start then lets the timers drive OnTimer. The members m_rsBatches
 * and m_rsJobs are shared cursors: each search replaces their filter, so a position holds only
 * until the next search. The lists are copies of the file, filled through separate recordsets, and
 * status changes are written to the file before the row shows them. Selections are row indexes,
 * carried over a refill by ID.
 */
#include "printman/PrintManager.h"

#include "printman/PrintManLog.h"
#include "printman/PrintManagerPrivate.h"

#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/print/PrintService.h"
#include "rdatalib/JobStatus.h"
#include "rdatalib/RSReports.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

#include <algorithm>
#include <map>

using namespace printman_detail;

namespace {

// The Done column: the share of the batch's jobs not aborted that are completed. An aborted
// batch shows none: its count would leave out the very sheets the abort stopped.
QString DoneText(const BatchItem &batch)
{
    // The count is 0 when a batch has no jobs or all were aborted, and the division below must not
    // see that.
    if (batch.nStatus == JOB_ABORTED || batch.nCounted <= 0)
        return {};
    // Whole-number division rounds down: 2 of 3 gives 66%, and 100% appears only when every
    // counted job is completed.
    return QStringLiteral("%1%").arg(batch.nCompleted * 100 / batch.nCounted);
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
    // Both timers end in OnTimer: m_timer repeats every kTickMs, while this one fires once each
    // time it is started.
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &CPrintManager::OnTimer);
}

CPrintManager::~CPrintManager()
{
    Shutdown();
}

BOOL CPrintManager::Init()
{
    // Opens without rows, since FindJobs sets the filter it needs. The sort stays in force for
    // those searches, so the first match has the lowest job number.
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
    // FALSE means that the user chose no printer; the batches that lack one are paused by then.
    if (!AssignPrinters())
        return FALSE;

    // Stays TRUE only when at least one batch is pending at this moment. The file is asked, and
    // the filter is cleared afterwards so that the cursor covers all batches again.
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
    // The first look comes as soon as the event loop runs, not a whole interval later, and not
    // inside the caller.
    QTimer::singleShot(0, this, &CPrintManager::OnTimer);
}

// FALSE comes back only when no printer was chosen. A CException goes to StopOnRefusal and the
// answer is still TRUE.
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

// Takes the steps of Begin, but does not look at Init's answer: the timer starts also when no
// printer was chosen.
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

// New batches may lack a printer, so that is settled before the timer is started. When the user
// chooses none, a timer already running is left as it is.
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

// One question serves all batches without a printer: three of them get the same choice. An empty
// choice pauses them all and gives FALSE.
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
            // The guard clears the flag even when the prompt throws; left set, it would make each
            // later call return TRUE without asking.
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

// May run twice, as the destructor calls it again: a recordset is closed only while open. The
// timers stop first, so that neither fires once the recordsets are closed.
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

// Reads through a recordset of its own, so m_rsBatches keeps its place. Completed batches are left
// out; aborted, paused and failed ones stay in the list.
void CPrintManager::FillBatchList()
{
    // Read first: a commit another program makes meanwhile is seen at the next look.
    m_nListVersion = DataVersion();
    CRSBatchJobs rs(&m_db);
    rs.m_strSort = QStringLiteral("[Batch No]");
    rs.m_strFilter = QStringLiteral("NOT [Status] = %1").arg(JOB_COMPLETED);
    rs.Open();
    // Read whole before it replaces the list: a read the file refuses halfway leaves the list
    // as it was.
    std::vector<CListRow<BatchItem>> batches;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CListRow<BatchItem> row;
        row.columns.resize(BC_COUNT);
        const QString issued = rs.m_dtIssued.GetStatus() == COleDateTime::valid
                                   ? rs.m_dtIssued.Format(QStringLiteral("%Y%m%d"))
                                   : QString();
        // Batch 12 without a valid issue date shows as "12-".
        row.columns[BC_BATCH] = QStringLiteral("%1-%2").arg(rs.m_lBatchNo).arg(issued);
        row.columns[BC_ISSUED] = FormatDate(rs.m_dtIssued);
        row.columns[BC_PRINTER] = rs.m_strPrinter;
        row.columns[BC_OWNER] = rs.m_strOwner;
        row.columns[BC_STATUS] = rs.m_strStatusText;
        row.columns[BC_STARTED] = FormatDate(rs.m_dtStartPrinting);
        row.item = {rs.m_lBatchNo, rs.m_lStatus, rs.m_strBatchID};
        batches.push_back(std::move(row));
    }
    rs.Close();
    // Each row takes a query of its own, run after the list's recordset is closed but before the
    // new rows replace the old, so a failure here also keeps the old list.
    for (CListRow<BatchItem> &row : batches) {
        CountDone(row.item);
        row.columns[BC_DONE] = DoneText(row.item);
    }
    // The selection follows its batch, not its place: a batch removed above it moves it up.
    const QString selectedID = m_nSelectedBatch >= 0 && m_nSelectedBatch < int(m_batches.size())
                                   ? m_batches[size_t(m_nSelectedBatch)].item.strBatchID
                                   : QString();
    // The selected ID had to be copied before this line, because the old index means nothing among
    // the new rows.
    m_batches = std::move(batches);
    const auto selected = std::find_if(m_batches.begin(), m_batches.end(), [&](const CListRow<BatchItem> &row) {
        return !selectedID.isEmpty() && row.item.strBatchID == selectedID;
    });
    // No row counts as selected while the signal is handled, so that a listener does not apply the
    // old index to the new rows. A handler must not change m_batches, as "selected" still points
    // into it.
    m_nSelectedBatch = -1;
    emit batchListChanged();
    if (selected != m_batches.end()) {
        m_nSelectedBatch = int(selected - m_batches.begin());
        FillReportList(int(selected->item.nBatchNo));
    } else if (!m_reports.empty()) {
        // The selected batch has left the list, for instance because it was completed, so its jobs
        // go too.
        m_reports.clear();
        m_nSelectedReport = -1;
        emit reportListChanged();
    }
    emit commandsChanged();
}

// SQLite changes this number when another connection commits, not for commits made on this one.
// Methods here that write must therefore update their rows themselves. Empty when the query fails.
std::optional<long long> CPrintManager::DataVersion() const
{
    sqlite3_stmt *statement = nullptr;
    std::optional<long long> version;
    if (m_db.IsOpen() &&
        sqlite3_prepare_v2(m_db.Handle(), "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    // Reached on every path: finalizing a null statement does nothing, and a prepared one must be
    // released.
    sqlite3_finalize(statement);
    return version;
}

void CPrintManager::FollowFile()
{
    const std::optional<long long> version = DataVersion();
    // An unknown version leaves the list alone. FillBatchList stores the new number, so one
    // foreign commit causes one refill.
    if (version && version != m_nListVersion)
        FillBatchList();
}

// Jobs are tied to the batch ID, so the batch is looked up by number first. A number not found
// gives an empty list, which is still announced.
void CPrintManager::FillReportList(int batchNumber)
{
    // The selection follows its job.
    const QString selectedID = m_nSelectedReport >= 0 && m_nSelectedReport < int(m_reports.size())
                                   ? m_reports[size_t(m_nSelectedReport)].item.strJobID
                                   : QString();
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
                // A report that is not found is remembered with an empty name, so it is not
                // searched again; its job 3 shows as "3 - ".
                name = names.emplace(jobs.m_strReportID, reports.IsEOF() ? QString() : reports.m_strName).first;
            }
            CListRow<ReportItem> row;
            row.columns.resize(RC_COUNT);
            row.columns[RC_REPORT] = QStringLiteral("%1 - %2").arg(jobs.m_lJobNo).arg(name->second);
            row.columns[RC_STATUS] = jobs.m_strStatusText;
            // A completed job shows no start. ShowJobIfSelected follows the same rule and must
            // change together with this one.
            if (jobs.m_lStatus != JOB_COMPLETED)
                row.columns[RC_STARTED] = FormatDate(jobs.m_dtStartPrinting);
            row.item = {jobs.m_lJobNo, jobs.m_lStatus, jobs.m_strJobID, jobs.m_strReportID};
            m_reports.push_back(std::move(row));
        }
    }
    const auto selected = std::find_if(m_reports.begin(), m_reports.end(), [&](const CListRow<ReportItem> &row) {
        return !selectedID.isEmpty() && row.item.strJobID == selectedID;
    });
    if (selected != m_reports.end())
        m_nSelectedReport = int(selected - m_reports.begin());
    emit reportListChanged();
}

// A row outside the list, such as -1, clears the selection and the job list with it.
void CPrintManager::SelectBatch(int row)
{
    if (row < 0 || row >= int(m_batches.size())) {
        m_nSelectedBatch = -1;
        m_reports.clear();
        m_nSelectedReport = -1;
        emit reportListChanged();
    } else {
        // Another batch has other jobs, so the job selection is dropped. Selecting the same batch
        // again keeps it, and FillReportList finds the job by its ID.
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

// Leaves m_rsJobs on the first match, ready for Edit. Nothing that searches through the same
// cursor may come between the two.
bool CPrintManager::FindJobs(const QString &filter)
{
    m_rsJobs.m_strFilter = filter;
    m_rsJobs.Requery();
    return !m_rsJobs.IsEOF();
}

// Works as FindJobs does, on m_rsBatches. The filter remains set, so code that needs all batches
// must clear it and requery, as Init does.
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

// Changes only the counts and sends no signal; the column keeps its old text until ShowDone runs.
void CPrintManager::RecountDone(int row)
{
    if (row < 0 || row >= int(m_batches.size()))
        return;
    CountDone(m_batches[size_t(row)].item);
}

void CPrintManager::CountDone(BatchItem &batch)
{
    CDaoRecordset counts(&m_db);
    // The comparison yields 1 or 0, so its sum is the number of completed jobs. Of ten jobs with
    // two aborted and four completed, Counted is 8 and Completed 4, shown as 50%.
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
    // Counts one more without asking the file. The limit keeps the share within 100%: at 8 of 8, a
    // further call leaves 8.
    batch.nCompleted = std::min(batch.nCompleted + 1, batch.nCounted);
    ShowDone(row);
}

// Does not check the row; callers must pass one that is in the list.
void CPrintManager::ShowDone(int row)
{
    m_batches[size_t(row)].columns[BC_DONE] = DoneText(m_batches[size_t(row)].item);
    emit batchListChanged();
}

// Changes the row alone and writes nothing to the file, unlike SetBatchStatus. The row must be
// valid here too.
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
    // Only values from JOB_PENDING to JOB_ERROR are accepted, so a new status must have a number
    // between them.
    if (status < JOB_PENDING || status > JOB_ERROR || row < 0 || row >= int(m_batches.size()))
        return FALSE;
    // This reference must stay valid to the end of the method, so nothing on the way may refill
    // m_batches.
    CListRow<BatchItem> &batch = m_batches[size_t(row)];
    // The row says what the file holds: it changes only once the file has the change.
    if (!FindBatchRecord(batch.item.strBatchID))
        return FALSE;
    m_rsBatches.Edit();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Pending clears both times, as if the batch had never begun. Aborting removes only the start,
    // completing sets only the end, and a status not named here leaves both.
    switch (status) {
    case JOB_PENDING:
        m_rsBatches.m_dtStartPrinting = NullDate();
        m_rsBatches.m_dtEndPrinting = NullDate();
        break;
    case JOB_PRINTING:
        // A batch that began before a pause keeps its start.
        if (m_rsBatches.m_dtStartPrinting.GetStatus() != COleDateTime::valid)
            m_rsBatches.m_dtStartPrinting = now;
        break;
    case JOB_ABORTED: m_rsBatches.m_dtStartPrinting = NullDate(); break;
    case JOB_COMPLETED: m_rsBatches.m_dtEndPrinting = now; break;
    default: break;
    }
    SetJobStatus(m_rsBatches, status);
    // Copied before Update, so that the list shows the start that was written and does not depend
    // on the cursor afterwards.
    const COleDateTime started = m_rsBatches.m_dtStartPrinting;
    m_rsBatches.Update();

    batch.item.nStatus = status;
    batch.columns[BC_STATUS] = JobStatusText(status);
    // The columns need not match the file: a completed batch keeps its start there but shows none
    // here. Its row remains until the next FillBatchList leaves it out.
    switch (status) {
    case JOB_PENDING: batch.columns[BC_DONE].clear(); break;
    case JOB_PRINTING: batch.columns[BC_STARTED] = FormatDate(started); break;
    case JOB_ABORTED:
        batch.columns[BC_STARTED].clear();
        batch.columns[BC_DONE].clear();
        break;
    case JOB_COMPLETED: batch.columns[BC_STARTED].clear(); break;
    default: break;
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
    if (!FindJobs(QStringLiteral("[Job ID] = %1").arg(Quoted(report.item.strJobID))))
        return FALSE;
    m_rsJobs.Edit();
    // Only these two statuses touch the job's times; for printing or completed, nothing is stamped
    // here.
    if (status == JOB_PENDING) {
        m_rsJobs.m_dtStartPrinting = NullDate();
        m_rsJobs.m_dtEndPrinting = NullDate();
    } else if (status == JOB_ABORTED) {
        m_rsJobs.m_dtStartPrinting = NullDate();
    }
    SetJobStatus(m_rsJobs, status);
    m_rsJobs.Update();
    report.item.nStatus = status;
    report.columns[RC_STATUS] = JobStatusText(status);
    // The refill empties m_reports, so the reference "report" must not be used after it.
    if (m_nSelectedBatch >= 0)
        FillReportList(int(m_batches[size_t(m_nSelectedBatch)].item.nBatchNo));
    emit commandsChanged();
    return TRUE;
}

namespace {

// Searches behind "after", so passing the last hit walks through all of them. With hits in rows 1
// and 4, -1 gives 1, 1 gives 4, and 4 gives -1.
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

// Looks at the list, not the file. Since a fill leaves out completed batches, JOB_COMPLETED
// matches only rows that took that status after it.
int CPrintManager::FindBatch(int status, int after) const
{
    return FindRow(m_batches, status, after);
}

// Covers only the jobs of the batch shown, as m_reports holds no others.
int CPrintManager::FindReport(int status, int after) const
{
    return FindRow(m_reports, status, after);
}

// Rereads one job instead of the whole batch. When the row is not listed or the job is no longer
// in the file, the list is out of step and is refilled.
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
    // A separate snapshot leaves m_rsJobs on whatever row its user has found.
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
    // The second test matters when nothing is selected: -1 would equal -1 and then be used as an
    // index.
    if (batchRow == m_nSelectedBatch && batchRow >= 0)
        FillReportList(int(m_batches[size_t(batchRow)].item.nBatchNo));
}

void CPrintManager::LogError(int line, const QString &text)
{
    // The source name is fixed, so the line number alone tells the place. The result is dropped: a
    // log that cannot be written does not stop the caller.
    PrintManLog::LogError(m_strLogFile, QStringLiteral("JOVPrintManDlg"), line, text);
}
