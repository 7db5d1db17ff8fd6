/*
 * Turns a status code into its display word and writes code and word to a batch or job record
 * together, with both public setters sharing one template.
 */
#include "rdatalib/JobStatus.h"

#include "rdatalib/RSBatchJobs.h"
#include "rdatalib/RSReportJobs.h"

QString JobStatusText(long status)
{
    switch (status) {
    case JOB_PENDING: return QStringLiteral("Pending");
    case JOB_PRINTING: return QStringLiteral("Printing");
    case JOB_PAUSED: return QStringLiteral("Paused");
    case JOB_ABORTED: return QStringLiteral("Aborted");
    case JOB_COMPLETED: return QStringLiteral("Completed");
    case JOB_ERROR: return QStringLiteral("Error");
    // The empty text doubles as the unknown-code signal that SetStatus tests.
    default: return {};
    }
}

namespace {
template <class Record> BOOL SetStatus(Record &record, long status)
{
    // The word is looked up before any member is touched: 3 stores 3 and "Aborted", while 6 leaves
    // the record unchanged.
    const QString text = JobStatusText(status);
    if (text.isEmpty())
        return FALSE;
    record.m_lStatus = status;
    record.m_strStatusText = text;
    return TRUE;
}
} // namespace

BOOL SetJobStatus(CRSBatchJobs &batch, long status)
{
    return SetStatus(batch, status);
}

BOOL SetJobStatus(CRSReportJobs &job, long status)
{
    return SetStatus(job, status);
}
