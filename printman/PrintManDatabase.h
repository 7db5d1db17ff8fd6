#pragma once

#include "platform/base/Types.h"

#include <QString>

class CDaoDatabase;

// Opening the working reports database and checking that it is one.
namespace PrintManDatabase {

// Opens path shared and writable with the installation's database password; throws the
// database layer's exception when it cannot.
void Open(CDaoDatabase &db, const QString &path);

// TRUE when [Batch_Jobs] and [Report_Jobs] both open.
BOOL CheckJobTables(CDaoDatabase &db);

} // namespace PrintManDatabase
