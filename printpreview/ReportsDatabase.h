#pragma once

#include <QString>

#include <memory>

class CDaoDatabase;
class CProjectLock;

// The report database as the preview reaches it: opened shared and writable with the
// installation's database password, and the jobs looked up in it.
namespace ReportsDatabase {

// Opens path into database, read-only when readOnly is set; false on any failure of the
// database layer, nothing shown, with the layer's reason in cause when one is given.
bool Open(CDaoDatabase &database, const QString &path, QString *cause = nullptr, bool readOnly = false);

enum class Refusal {
    kNone,
    kBeingUpdated, // the database updater holds the folder
    kNotLockable, // the folder's lock cannot be taken (no lock file, and none can be made)
    kNotOpened, // the database layer refused the file
};

// Opens path as Open does, under the print managers' shared lock of its folder, taken into lock
// before the file is opened: while the lock is held the updater leaves the project alone, and
// a file the updater holds is not opened under it. A path that names no file takes no lock.
// In a folder this user cannot write, the lock is held for reading (lock->IsReadOnly()) and
// the database opens read-only. kNotLockable gives the lock's cause in cause.
Refusal OpenLocked(CDaoDatabase &database, std::unique_ptr<CProjectLock> &lock, const QString &path,
                   QString *cause = nullptr);

// The [Report ID] of the job whose [Job ID] is exactly jobID; empty when there is none or the
// table cannot be read.
QString FindJobReport(CDaoDatabase *database, const QString &jobID);

} // namespace ReportsDatabase
