/*
 * Copies an open database into a new file through SQLite's backup calls. Any failure after the two
 * opening checks is collected as text, so that the target is closed and the partial file removed
 * before one exception reports it.
 */
#include "platform/dao/DatabaseBackup.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace {

struct ConnectionCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

} // namespace

void BackupDatabase(const CDaoDatabase &source, const QString &targetPath)
{
    if (!source.IsOpen())
        ThrowDaoException(3420);
    if (QFileInfo::exists(targetPath))
        ThrowDaoException(3204);

    QString failure;
    {
        sqlite3 *raw = nullptr;
        const int opened = sqlite3_open_v2(QFile::encodeName(targetPath).constData(), &raw,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Owned before the result is checked, since SQLite can hand back a handle even when
        // opening fails, and that handle must be closed too.
        Connection target(raw);
        if (opened != SQLITE_OK) {
            failure = QStringLiteral("Could not create '%1'.").arg(targetPath);
        } else if (sqlite3_backup *backup = sqlite3_backup_init(target.get(), "main", source.Handle(), "main")) {
            // Every page in one step: the source cannot change half-way through the copy.
            const int stepped = sqlite3_backup_step(backup, -1);
            // Must come before the target closes at the end of the block, as the backup still uses
            // that connection.
            sqlite3_backup_finish(backup);
            if (stepped != SQLITE_DONE)
                failure = QString::fromUtf8(sqlite3_errstr(stepped));
        } else {
            failure = QString::fromUtf8(sqlite3_errmsg(target.get()));
        }
    }
    if (failure.isEmpty())
        return;
    // The target was absent at the start and its connection is closed by now.
    QFile::remove(targetPath);
    throw CDaoException(
        DaoError::Generic,
        QStringLiteral("Unable to copy the database %1 to %2: %3").arg(source.GetName(), targetPath, failure));
}
