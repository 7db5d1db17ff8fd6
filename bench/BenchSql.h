#pragma once

// One-value queries for the benchmarks' checks, on the connection the code under test uses.

#include "platform/dao/DaoDatabase.h"

#include <QString>

#include <sqlite3.h>

#include <stdexcept>

namespace BenchSql {

// The first column of the first row, or -1 without a row.
inline int Scalar(CDaoDatabase &db, const QString &sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db.Handle()));
    const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return value;
}

} // namespace BenchSql
