/*
 * Opens the reports database with the stored password and tests whether its job tables can be
 * used.
 */
#include "printman/PrintManDatabase.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DatabasePassword.h"
#include "platform/dao/DaoException.h"
#include "rdatalib/RSBatchJobs.h"
#include "rdatalib/RSReportJobs.h"
#include "rdatalib/RSReports.h"

namespace PrintManDatabase {

void Open(CDaoDatabase &db, const QString &path)
{
    db.Open(path, FALSE, FALSE, CDatabasePassword::ConnectString(CDatabasePassword::Get()));
}

BOOL CheckJobTables(CDaoDatabase &db)
{
    // Opening is the test: the first table that throws a CDaoException ends it, while other
    // exceptions pass on to the caller.
    try {
        CRSBatchJobs batches(&db);
        batches.Open();
        CRSReportJobs jobs(&db);
        jobs.Open();
        CRSReports reports(&db);
        reports.Open();
        return TRUE;
    } catch (const CDaoException &) {
        return FALSE;
    }
}

} // namespace PrintManDatabase
