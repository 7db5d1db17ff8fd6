#pragma once

#include "platform/base/Types.h"
#include "rdatalib/RDataLib.h"

class CRSBatchJobs;
class CRSReportJobs;

// Status of a print batch or job: [Status] holds the code, [Status_Text] its word.
enum JobStatusCode : long {
    JOB_PENDING = 0,
    JOB_PRINTING = 1,
    JOB_PAUSED = 2,
    JOB_ABORTED = 3,
    JOB_COMPLETED = 4,
    JOB_ERROR = 5,
};

// "Pending", "Printing", "Paused", "Aborted", "Completed" or "Error"; empty for any other code.
JOVRDATALIB_EXPORT QString JobStatusText(long status);

// Sets [Status] and [Status_Text] of the current row's members together, so the two never
// disagree. An unknown code changes nothing and gives FALSE. The caller edits and updates.
JOVRDATALIB_EXPORT BOOL SetJobStatus(CRSBatchJobs &batch, long status);
JOVRDATALIB_EXPORT BOOL SetJobStatus(CRSReportJobs &job, long status);
