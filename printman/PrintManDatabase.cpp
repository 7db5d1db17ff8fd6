#include "printman/PrintManDatabase.h"

#include "printman/PrintManSettings.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "rdatalib/RSBatchJobs.h"
#include "rdatalib/RSReportJobs.h"

namespace PrintManDatabase {

void Open(CDaoDatabase &db, const QString &path)
{
    const QString password = PrintManSettings::DatabasePassword();
    db.Open(path, FALSE, FALSE, password.isEmpty() ? QString() : QStringLiteral(";PWD=") + password);
}

BOOL CheckJobTables(CDaoDatabase &db)
{
    try {
        CRSBatchJobs batches(&db);
        batches.Open();
        CRSReportJobs jobs(&db);
        jobs.Open();
        return TRUE;
    } catch (const CDaoException &) {
        return FALSE;
    }
}

} // namespace PrintManDatabase
