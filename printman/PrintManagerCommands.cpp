#include "printman/PrintManager.h"

#include "printman/PrintManagerPrivate.h"

#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "rdatalib/JobStatus.h"

#include <algorithm>

using namespace printman_detail;

bool CPrintManager::IsCommandEnabled(Command command) const
{
    const long batch = m_nSelectedBatch >= 0 && m_nSelectedBatch < int(m_batches.size())
                           ? m_batches[size_t(m_nSelectedBatch)].item.nStatus
                           : -1;
    const long report = m_nSelectedReport >= 0 && m_nSelectedReport < int(m_reports.size())
                            ? m_reports[size_t(m_nSelectedReport)].item.nStatus
                            : -1;
    if (m_nSelectedBatch >= 0 && m_nSelectedBatch < int(m_batches.size()) && !m_strPreviewedBatch.isEmpty() &&
        m_batches[size_t(m_nSelectedBatch)].item.strBatchID == m_strPreviewedBatch)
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
    const QString batchID = m_nSelectedBatch >= 0 ? m_batches[size_t(m_nSelectedBatch)].item.strBatchID : QString();
    // Also when given while a tick of the print loop asks the user something.
    const CLockWait wait(*this, kLockWaitMs);
    try {
        if (!RunEnabledCommand(command)) {
            // Another program removed it since the list was read: it leaves the list.
            FillBatchList();
            emit commandTargetGone(command, m_db.GetName());
            return FALSE;
        }
    } catch (const CException &e) {
        LogError(__LINE__, e.GetErrorMessage());
        try {
            FillBatchList();
        } catch (const CException &again) {
            LogError(__LINE__, again.GetErrorMessage());
        }
        const auto *dao = dynamic_cast<const CDaoException *>(&e);
        const bool locked = dao && dao->GetErrorCode() == DaoError::DatabaseLocked;
        // An abort is written in two steps: a batch listed Aborted now was refused the second.
        const bool partly = command == CMD_BATCH_ABORT &&
                            std::any_of(m_batches.begin(), m_batches.end(), [&](const CListRow<BatchItem> &row) {
                                return row.item.strBatchID == batchID && row.item.nStatus == JOB_ABORTED;
                            });
        emit commandRefused(command, m_db.GetName(), locked ? QString() : e.GetErrorMessage(), partly);
        return FALSE;
    }
    return TRUE;
}

bool CPrintManager::RunEnabledCommand(Command command)
{
    const int batch = m_nSelectedBatch;
    const QString batchID = batch >= 0 ? m_batches[size_t(batch)].item.strBatchID : QString();
    const bool onReport = command == CMD_REPORT_ABORT || command == CMD_REPORT_REPRINT;
    bool jobsChanged = true;
    {
        CStatusTransaction transaction(m_db);
        ClaimWriteLock(m_db);
        if (!FindBatchRecord(batchID) ||
            (onReport &&
             !FindJobs(
                 QStringLiteral("[Job ID] = %1").arg(Quoted(m_reports[size_t(m_nSelectedReport)].item.strJobID)))))
            return false;
        switch (command) {
        case CMD_BATCH_PAUSE:
            SetBatchStatus(batch, JOB_PAUSED);
            jobsChanged = false;
            break;
        case CMD_BATCH_RESUME:
            ResumeBatch(batch);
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
    return true;
}

void CPrintManager::ResumeBatch(int row)
{
    if (FindBatchRecord(m_batches[size_t(row)].item.strBatchID)) {
        m_rsBatches.Edit();
        SetJobStatus(m_rsBatches, JOB_PENDING);
        m_rsBatches.Update();
    }
    ShowBatchStatus(row, JOB_PENDING);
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

void CPrintManager::PauseForClose()
{
    const int row = PrintingBatch();
    if (row < 0)
        return;
    // As long as a command waits. A refusal must not stop the close: the batch then stays
    // Printing in the file, and the next run goes on with it all the same.
    const CLockWait wait(*this, kLockWaitMs);
    try {
        SetBatchStatus(row, JOB_PAUSED);
    } catch (const CException &e) {
        LogError(__LINE__, e.GetErrorMessage());
    }
}
