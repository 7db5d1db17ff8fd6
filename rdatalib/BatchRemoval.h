#pragma once

#include "rdatalib/RDataLib.h"

#include <vector>

class CDaoDatabase;

// Taking print batches out of the report database. A job owns its instance rows: the rows of
// every "_DATA_" table whose [Instance ID] is its [Job ID]. Removing a job without them would
// leave them in the file for good. Both functions throw the DAO exception of a failed delete;
// the caller holds the transaction around them, so a failure leaves everything as it was.

// Deletes the jobs of the batch with their instance rows; the batch's own row stays.
JOVRDATALIB_EXPORT void RemoveBatchJobs(CDaoDatabase &db, const QString &batchID);

// Deletes the batches whose [Status] is one of statuses with their jobs and the jobs'
// instance rows, and every job that belongs to no batch (left by an older program, which
// emptied only [Batch_Jobs]): nothing prints it any more.
JOVRDATALIB_EXPORT void RemoveBatches(CDaoDatabase &db, const std::vector<long> &statuses);
