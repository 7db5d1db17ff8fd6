#include "printpreview/ReportsDatabase.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"
#include "rdatalib/RSReportJobs.h"

#include <QSettings>

namespace ReportsDatabase {

QString Password()
{
    // The main program keeps the password of the installation here and makes it on first use.
    const QSettings settings(QStringLiteral("Ozmark"), QStringLiteral("JOV"));
    return settings.value(QStringLiteral("Settings/Database Password")).toString();
}

bool Open(CDaoDatabase &database, const QString &path)
{
    try {
        database.Open(path, FALSE, FALSE, QStringLiteral(";PWD=") + Password());
        return true;
    } catch (const CException &) {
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
