#pragma once

#include "platform/base/Variant.h"
#include "platform/dao/DaoDatabase.h"

#include <QHash>
#include <QString>

#include <sqlite3.h>

// Internal to the layer: prepared statements of one connection, and the value conversions
// between SQLite and the variant kinds of a field type.

struct CDaoDatabase::StatementCache
{
    explicit StatementCache(sqlite3 *db) : m_db(db) {}
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // A cached statement, reset with its bindings cleared; null with the error left on the connection.
    sqlite3_stmt *Get(const QString &sql);

    sqlite3 *m_db;
    QHash<QString, sqlite3_stmt *> m_statements;
};

// Resets a statement when the scope that stepped it ends.
class StatementReset
{
public:
    explicit StatementReset(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    ~StatementReset()
    {
        if (m_stmt) {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    StatementReset(const StatementReset &) = delete;
    StatementReset &operator=(const StatementReset &) = delete;

private:
    sqlite3_stmt *m_stmt;
};

// A statement owned by one user (finalized when it goes).
class OwnedStatement
{
public:
    OwnedStatement() = default;
    explicit OwnedStatement(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    ~OwnedStatement() { sqlite3_finalize(m_stmt); }
    OwnedStatement(OwnedStatement &&other) noexcept : m_stmt(other.m_stmt) { other.m_stmt = nullptr; }
    OwnedStatement &operator=(OwnedStatement &&other) noexcept
    {
        if (this != &other) {
            sqlite3_finalize(m_stmt);
            m_stmt = other.m_stmt;
            other.m_stmt = nullptr;
        }
        return *this;
    }
    sqlite3_stmt *get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Reads column i of the current row as the variant kind of the field type (0: by storage class).
COleVariant ReadColumn(sqlite3_stmt *stmt, int i, short daoType);
// Binds a value converted to the field type, as the engine converts on write; throws the
// engine's conversion, overflow and size errors.
void BindValue(sqlite3_stmt *stmt, int index, const COleVariant &value, short daoType, long size,
               const QString &fieldName);
// Binds a value as it is (for criteria and keys).
void BindPlain(sqlite3_stmt *stmt, int index, const COleVariant &value);
QString Utf8Text(const unsigned char *text, int bytes);

// Bytes of a query's rows a recordset keeps before it keeps only a window of the latest
// ones; gives the previous budget (tests lower it to see the window at work).
qint64 SetQueryRowBudget(qint64 bytes);
