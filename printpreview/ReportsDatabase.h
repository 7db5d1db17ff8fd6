#pragma once

#include <QString>

class CDaoDatabase;

// The report database as the preview reaches it: opened shared and writable with the
// installation's database password, and the jobs looked up in it.
namespace ReportsDatabase {

// The installation's database password, the setting every program of the system reads;
// empty when the installation has none yet.
QString Password();

// Opens path into database; false on any failure of the database layer, nothing shown.
bool Open(CDaoDatabase &database, const QString &path);

// The [Report ID] of the job whose [Job ID] is exactly jobID; empty when there is none or the
// table cannot be read.
QString FindJobReport(CDaoDatabase *database, const QString &jobID);

} // namespace ReportsDatabase
