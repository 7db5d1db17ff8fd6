#pragma once

#include "rdatalib/RDataLib.h"

class CDaoDatabase;

// Taking print batches out of the report database. A job owns its instance rows: the rows of
// every "_DATA_" table whose [Instance ID] is its [Job ID]. Removing a job without them would
// leave them in the file for good. The functions throw the DAO exception of a failed delete;
// the caller holds the transaction around them, so a failure leaves everything as it was.

// Deletes the jobs of the batch with their instance rows; the batch's own row stays.
JOVRDATALIB_EXPORT void RemoveBatchJobs(CDaoDatabase &db, const QString &batchID);

// Which batches RemoveBatches takes.
enum class RemovedBatches {
    // Closing the project: the aborted and completed ones, and those in error with no sheet
    // left to print again. A batch in error keeps its unprinted sheets for Reprint.
    Finished,
    // The user's clearing: also the pending ones and every one in error.
    NotInProgress,
    // A copy of the project: the pending, printing and paused ones, whatever their jobs. The
    // original prints them; a print manager started on the copy must not print them again.
    Unfinished,
};

// Deletes those batches with their jobs and the jobs' instance rows, and every job that
// belongs to no batch (left by an older program, which emptied only [Batch_Jobs]): nothing
// prints it any more. But for Unfinished, a batch with a job Printing always stays: the printer
// holds that sheet, and only a print manager can withdraw it or see it done. Then gives the
// freed pages back to the disk where the file allows it (FreeUnusedPages).
JOVRDATALIB_EXPORT void RemoveBatches(CDaoDatabase &db, RemovedBatches which);

// The rows of [Batch_Jobs] that no clearing takes, as a WHERE text: the batches printing or
// paused, and those with a job at the printer.
JOVRDATALIB_EXPORT QString BatchAtPrinterCondition();

// Gives the file's free pages back to the disk when it keeps them apart for that (the
// templates' files do). Inside a transaction they go at its commit.
JOVRDATALIB_EXPORT void FreeUnusedPages(CDaoDatabase &db);

// Makes a file that keeps its free pages with its data (every file of an older template) keep
// them apart from now on, so that FreeUnusedPages can give them back; a file without free
// pages stays as it is, untouched, until a removal leaves it some. The file is rebuilt,
// which renumbers the rows of its tables: only while no other connection and no recordset
// has it open, and outside a transaction.
JOVRDATALIB_EXPORT void UseIncrementalVacuum(CDaoDatabase &db);

// The file beside a reports database in which a print manager records what it handed to a
// printer: "<database>.spool".
JOVRDATALIB_EXPORT QString SpoolRecordPath(const QString &databasePath);
