#include "printman/PrintManager.h"

#include "printman/PrintManagerPrivate.h"

#include "platform/print/PrintService.h"
#include "rdatalib/JobStatus.h"

#include <algorithm>
#include <map>

using namespace printman_detail;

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

int CPrintManager::CheckSpool(int row, const QString &batchID, CPrinterDevice &printer)
{
    std::vector<QString> printing;
    for (bool more = FindJobs(InBatchWithStatus(batchID, JOB_PRINTING)); more;
         more = (m_rsJobs.MoveNext(), !m_rsJobs.IsEOF()))
        printing.push_back(m_rsJobs.m_strJobID);
    if (printing.empty())
        return 0;
    const std::optional<std::vector<int>> queued = printer.ActiveJobs();
    int atPrinter = 0;
    bool failed = false;
    for (const QString &jobID : printing) {
        const JobFate fate = FateOf(jobID, &printer, queued);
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
        // Counted before the row is read back: a tick that gives way there has counted it.
        if (fate == JobFate::Printed)
            CountCompletedJob(row);
        ShowJobIfSelected(row, jobID);
    }
    // Last: an error reads the batch list again, and the row may be another then. The failed
    // jobs are in Error already; the user is told once for all of them.
    if (failed)
        ShowPrintError();
    return failed ? -1 : atPrinter;
}

void CPrintManager::FollowPausedBatches()
{
    QStringList paused;
    for (const CListRow<BatchItem> &row : m_batches)
        if (row.item.nStatus == JOB_PAUSED)
            paused << row.item.strBatchID;
    bool atPrinter = false;
    for (const QString &batchID : paused) {
        if (!FindJobs(InBatchWithStatus(batchID, JOB_PRINTING)) || !FindBatchRecord(batchID))
            continue;
        // Found again each time: an error reads the list again.
        const auto row = std::find_if(m_batches.begin(), m_batches.end(),
                                      [&](const CListRow<BatchItem> &r) { return r.item.strBatchID == batchID; });
        std::unique_ptr<CPrinterDevice> opened;
        QString reason;
        CPrinterDevice *printer = PrinterFor(m_rsBatches.m_strPrinter, opened, &reason);
        // A printer that cannot be opened now is looked at again at the next tick.
        if (row == m_batches.end() || !printer)
            continue;
        m_strTickBatch = batchID;
        atPrinter = CheckSpool(int(row - m_batches.begin()), batchID, *printer) > 0 || atPrinter;
    }
    m_strTickBatch.clear();
    if (atPrinter)
        PollSoon(false);
}
