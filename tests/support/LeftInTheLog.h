#pragma once

// A database as a program that was stopped while it used the write-ahead log leaves it: the
// commit is only in the log ("-wal"), beside the log's shared-memory file ("-shm").

#include "support/KillableChild.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

// Commits the statement in the log in a child of its own, which is then killed. The parent
// must not have the file open.
inline ChildEnd CommitInTheLogAndStop(const QString &path, const QString &sql)
{
    return RunKillableChild(
        [] {},
        [&] {
            sqlite3 *db = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
                    SQLITE_OK ||
                sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
                sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                _exit(3);
            KillSelf();
        });
}
