#pragma once

// Plain SQL for the benchmarks' checks and alternatives, by the C API: one value, or every
// row of a statement.

#include "platform/dao/DaoDatabase.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include "BenchStudents.h"

#include <memory>
#include <stdexcept>

namespace BenchSql {

// The first column of the first row, or -1 without a row.
inline int Scalar(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return value;
}

// The same on the connection the code under test uses.
inline int Scalar(CDaoDatabase &db, const QString &sql)
{
    return Scalar(db.Handle(), sql.toUtf8());
}

// Runs the statement on db and calls row(stmt) for each of its rows.
template <class Row> void Each(sqlite3 *db, const QByteArray &sql, Row row)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    while (sqlite3_step(stmt) == SQLITE_ROW)
        row(stmt);
    sqlite3_finalize(stmt);
}

// The same on a read-only connection of its own to the bench database at path.
template <class Row> void Each(const QString &path, const QByteArray &sql, Row row)
{
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db(BenchStudents::OpenReadOnly(path), sqlite3_close);
    Each(db.get(), sql, row);
}

} // namespace BenchSql
