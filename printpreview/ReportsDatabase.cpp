#include "printpreview/ReportsDatabase.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DatabasePassword.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"
#include "rdatalib/RSReportJobs.h"

namespace ReportsDatabase {

bool Open(CDaoDatabase &database, const QString &path, QString *cause)
{
    try {
        database.Open(path, FALSE, FALSE, CDatabasePassword::ConnectString(CDatabasePassword::Get()));
        return true;
    } catch (const CException &e) {
        if (cause)
            *cause = e.GetErrorMessage();
        return false;
    }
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
        reportID.clear();
    }
    return reportID;
}

} // namespace ReportsDatabase
