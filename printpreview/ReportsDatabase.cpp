/*
 * Opens the report database, alone or under its folder's shared lock, and looks up a job's report
 * in it. Database exceptions are caught here and turned into a false result, a Refusal or an empty
 * id, so callers test return values.
 */
#include "printpreview/ReportsDatabase.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DatabasePassword.h"
#include "platform/base/Exception.h"
#include "platform/base/ProjectLock.h"
#include "platform/dao/SqlText.h"
#include "rdatalib/RSReportJobs.h"

#include <QFileInfo>

namespace ReportsDatabase {

bool Open(CDaoDatabase &database, const QString &path, QString *cause, bool readOnly)
{
    try {
        database.Open(path, FALSE, readOnly ? TRUE : FALSE, CDatabasePassword::ConnectString(CDatabasePassword::Get()));
        return true;
    } catch (const CException &e) {
        if (cause)
            *cause = e.GetErrorMessage();
        return false;
    }
}

Refusal OpenLocked(CDaoDatabase &database, std::unique_ptr<CProjectLock> &lock, const QString &path, QString *cause)
{
    // Whatever lock the caller still holds is released first, so after a refusal lock is empty.
    lock.reset();
    std::unique_ptr<CProjectLock> folderLock;
    // A missing file is the database layer's to refuse, and makes no lock file where it is not.
    if (const QFileInfo file(path); file.isFile()) {
        folderLock =
            std::make_unique<CProjectLock>(file.path(), CProjectLock::kPrintManFileName, CProjectLock::Mode::kShared,
                                           CProjectLock::Access::kReadWhereUnwritable);
        if (folderLock->IsHeldElsewhere())
            return Refusal::kBeingUpdated;
        if (!folderLock->IsHeld()) {
            if (cause)
                *cause = folderLock->GetCause();
            return Refusal::kNotLockable;
        }
    }
    // Without a folder lock, because path names no file, the open is attempted as writable and its
    // failure supplies the cause.
    if (!Open(database, path, cause, folderLock && folderLock->IsReadOnly()))
        return Refusal::kNotOpened;
    // Ownership passes to the caller only after a successful open; on the earlier returns the
    // local lock is destroyed.
    lock = std::move(folderLock);
    return Refusal::kNone;
}

QString FindJobReport(CDaoDatabase *database, const QString &jobID)
{
    QString reportID;
    try {
        CRSReportJobs jobs(database);
        // The id comes from the command line: a value, never SQL.
        jobs.m_strFilter = QStringLiteral("[Job ID] = ") + QuoteSqlText(jobID);
        jobs.Open();
        if (!jobs.IsEOF())
            reportID = jobs.m_strReportID;
        jobs.Close();
    } catch (const CException &) {
        // The id may already be read when Close throws, so it is emptied here.
        reportID.clear();
    }
    return reportID;
}

} // namespace ReportsDatabase
