#include "platform/dao/WriteCheck.h"

#include "platform/dao/DaoDatabase.h"

#include <sqlite3.h>

namespace WriteCheck {

namespace {

Result Refused(sqlite3 *db)
{
    // The journal beside the file could not be made.
    if (sqlite3_extended_errcode(db) == SQLITE_READONLY_DIRECTORY)
        return {Refusal::ReadOnlyFolder, {}};
    switch (sqlite3_errcode(db)) {
    case SQLITE_READONLY: return {Refusal::ReadOnlyFile, {}};
    case SQLITE_CANTOPEN: return {Refusal::ReadOnlyFolder, {}};
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return {};
    default: return {Refusal::Other, QString::fromUtf8(sqlite3_errmsg(db))};
    }
}

} // namespace

Result Probe(CDaoDatabase &db)
{
    sqlite3 *handle = db.IsOpen() ? db.Handle() : nullptr;
    if (!handle)
        return {Refusal::Other, QStringLiteral("The database is not open.")};
    if (sqlite3_db_readonly(handle, "main") == 1)
        return {Refusal::ReadOnlyFile, {}};
    // Inside a transaction of the caller, nothing is tried: its writes went through already.
    if (!sqlite3_get_autocommit(handle))
        return {};
    if (sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Refused(handle);
    // Rewriting the header's own value dirties the first page: the journal must be opened.
    int version = 0;
    sqlite3_stmt *read = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW)
        version = sqlite3_column_int(read, 0);
    sqlite3_finalize(read);
    const QByteArray write = "PRAGMA user_version = " + QByteArray::number(version);
    Result result;
    if (sqlite3_exec(handle, write.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        result = Refused(handle);
    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
}

} // namespace WriteCheck
