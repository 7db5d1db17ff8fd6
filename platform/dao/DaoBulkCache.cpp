/*
 * Raises the page cache of an open connection in the constructor and restores the earlier size in
 * the destructor, if it was changed and the database is still open.
 */
#include "platform/dao/DaoBulkCache.h"

#include "platform/dao/DaoDatabase.h"

#include <QByteArray>

#include <sqlite3.h>

namespace {

bool SetCacheSize(sqlite3 *db, long long size)
{
    const QByteArray sql = "PRAGMA cache_size = " + QByteArray::number(size);
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

CDaoBulkCache::CDaoBulkCache(CDaoDatabase &db) : m_db(db)
{
    sqlite3 *handle = db.IsOpen() ? db.Handle() : nullptr;
    if (!handle)
        return;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA cache_size", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        m_nEarlier = sqlite3_column_int64(stmt, 0);
    const bool read = stmt != nullptr;
    sqlite3_finalize(stmt);
    // A negative size counts kibibytes; a larger size in kibibytes already set is kept.
    const long long wanted = -static_cast<long long>(kKibibytes);
    // Here wanted is -65536. An earlier -2000 is greater and gets replaced; -100000 is smaller and
    // stays. A positive size, which counts pages, passes the test too.
    if (read && m_nEarlier > wanted && SetCacheSize(handle, wanted))
        m_bSet = true;
}

CDaoBulkCache::~CDaoBulkCache()
{
    if (m_bSet && m_db.IsOpen())
        SetCacheSize(m_db.Handle(), m_nEarlier);
}
