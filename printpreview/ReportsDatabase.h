#pragma once

#include <QString>

class CDaoDatabase;

// The report database as the preview reaches it: opened shared and writable with the
// installation's database password, and the jobs looked up in it.
namespace ReportsDatabase {

// Opens path into database; false on any failure of the database layer, nothing shown, with
// the layer's reason in cause when one is given.
bool Open(CDaoDatabase &database, const QString &path, QString *cause = nullptr);

// The [Report ID] of the job whose [Job ID] is exactly jobID; empty when there is none or the
// table cannot be read.
QString FindJobReport(CDaoDatabase *database, const QString &jobID);

} // namespace ReportsDatabase
