#pragma once

#include "platform/base/Types.h"

#include <QString>

class CDaoDatabase;

// Opening the working reports database and checking that it is one.
namespace PrintManDatabase {

// Opens path shared and writable with the installation's database password; throws the
// database layer's exception when it cannot.
void Open(CDaoDatabase &db, const QString &path);

// TRUE when [Batch_Jobs], [Report_Jobs] and [Reports] all open: the lists name each job's
// report, and the print loop loads it.
BOOL CheckJobTables(CDaoDatabase &db);

} // namespace PrintManDatabase
