#include "printman/PrintManager.h"

#include "printman/PrintManagerPrivate.h"

#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/print/PrintService.h"
#include "rdatalib/JobStatus.h"

#include <algorithm>

using namespace printman_detail;

void CPrintManager::OnTimer()
{
    if (m_bBusy || m_bStopped || !m_rsJobs.IsOpen())
        return;
    try {
        // The window waits while a tick waits: while another program writes, the tick gives
        // way at once and looks again soon.
        const CLockWait wait(*this, kTickLockWaitMs);
        Tick();
    } catch (const CException &e) {
        m_bBusy = FALSE;
        // A lock another program holds is waited out, a tick at a time; any other refusal stays.
        const auto *dao = dynamic_cast<const CDaoException *>(&e);
        if (dao && dao->GetErrorCode() == DaoError::DatabaseLocked)
            PollSoon(false);
        else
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
    FollowFile();
    FollowPausedBatches();
    m_strTickBatch.clear();
    const int a = FindBatch(JOB_PRINTING, -1);
    if (a < 0) {
        // Nothing starts, nor ends the program, while the user chooses a printer.
        if (m_bChoosingPrinter)
            return;
        // The main program may have removed a batch since the list was read (Clear ISR Print
        // Jobs): only a batch the file still holds as pending starts, after the list is read again.
        const auto held = [this](int row) {
            return row < 0 ||
                   (FindBatchRecord(m_batches[size_t(row)].item.strBatchID) && m_rsBatches.m_lStatus == JOB_PENDING);
        };
        int b = FindBatch(JOB_PENDING, -1);
        if (!held(b)) {
            FillBatchList();
            b = FindBatch(JOB_PENDING, -1);
            if (!held(b))
                return;
        }
        if (b < 0) {
            if (m_bQuitWhenDone)
                emit quitRequested();
            return;
        }
        m_strTickBatch = m_batches[size_t(b)].item.strBatchID;
        // A batch resumed after a pause goes on where it stopped: its first sheet was seen.
        if (m_rsBatches.m_dtStartPrinting.GetStatus() == COleDateTime::valid) {
            if (SetBatchStatus(b, JOB_PRINTING))
                QTimer::singleShot(0, this, &CPrintManager::OnTimer);
            else
                FillBatchList();
            return;
        }
        m_bBusy = TRUE;
        // The user's answer is written as a command is, waiting for the file: the window's
        // commands, given while the question is open, wait so too.
        const CLockWait answer(*this, kLockWaitMs);
        // Paused while the user looks at the preview, but only on the screen: a program cut
        // off meanwhile leaves the batch pending, to be previewed again at the next start.
        ShowBatchStatus(b, JOB_PAUSED);
        const QString previewed = m_strTickBatch;
        const bool print = PreviewBatch(b);
        m_bBusy = FALSE;
        // The list may have been read again meanwhile: the batch is found by its ID.
        const auto row = std::find_if(m_batches.begin(), m_batches.end(), [&](const CListRow<BatchItem> &batch) {
            return batch.item.strBatchID == previewed;
        });
        if (row == m_batches.end() ||
            !SetBatchStatus(int(row - m_batches.begin()), print ? JOB_PRINTING : JOB_ABORTED)) {
            // Removed by the main program while the user looked at it: it leaves the list.
            FillBatchList();
            return;
        }
        // Printing begins at once, not a tick later.
        if (print)
            QTimer::singleShot(0, this, &CPrintManager::OnTimer);
        return;
    }

    const QString batchID = m_batches[size_t(a)].item.strBatchID;
    m_strTickBatch = batchID;
    if (!FindBatchRecord(batchID)) {
        // Removed by the main program meanwhile: it leaves the list, and nothing of it prints.
        FillBatchList();
        return;
    }
    const QString batchPrinter = m_rsBatches.m_strPrinter;
    // The queue looked at is the batch's own: another batch may have printed elsewhere since.
    if (m_printer && m_strPrinter != batchPrinter)
        ClosePrinter();
    if (!m_printer) {
        if (!OpenPrinter(batchPrinter)) {
            MarkError(batchID, QString());
            return;
        }
    }

    const int atPrinter = CheckSpool(a, batchID, *m_printer);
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
        if (atPrinter > 0)
            PollSoon(false);
        else if (!SetBatchStatus(a, FindJobs(InBatchWithStatus(batchID, JOB_ERROR)) ? JOB_ERROR : JOB_COMPLETED))
            FillBatchList();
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
