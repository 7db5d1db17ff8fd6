#include "printman/PrintManager.h"

#include "printman/PrintManagerPrivate.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/print/PrintService.h"
#include "rdatalib/JobStatus.h"

#include <algorithm>

using namespace printman_detail;

std::vector<std::pair<QString, long>> CPrintManager::FinishAbort(const QString &batchID)
{
    const std::vector<std::pair<QString, long>> withdrawn = WithdrawPrintingJobs(batchID);
    {
        CStatusTransaction transaction(m_db);
        ClaimWriteLock(m_db);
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
    QString reason;
    CPrinterDevice *printer = PrinterFor(name, opened, &reason);
    for (const auto &[spoolJob, jobID] : handed) {
        long status = JOB_ERROR;
        if (printer && printer->Cancel(spoolJob)) {
            status = JOB_ABORTED;
        } else if (printer) {
            // Refused: begun or done already, or beyond reach.
            const std::optional<std::vector<int>> queued = printer->ActiveJobs();
            const bool still = !queued || std::find(queued->begin(), queued->end(), spoolJob) != queued->end();
            // Gone unprinted: withdrawn by the run the abort began in, or ended by the
            // printer; either way a job of an aborted batch that did not print.
            if (!still)
                status = printer->JobFailed(spoolJob) ? JOB_ABORTED : JOB_COMPLETED;
            // Still there because the printer is printing it: the abort came too late, and
            // the sheet comes out.
            else if (queued && printer->JobStarted(spoolJob))
                status = JOB_COMPLETED;
        }
        if (status == JOB_ERROR)
            LogError(__LINE__, QStringLiteral("The job %1 of the aborted batch could not be withdrawn from the printer "
                                              "%2; it is marked Error. %3")
                                   .arg(jobID, name, reason));
        statuses.emplace_back(jobID, status);
    }
    return statuses;
}
