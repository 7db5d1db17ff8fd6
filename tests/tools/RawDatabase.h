/*
 * Opens a database file directly with SQLite and answers small questions about its content and
 * schema, so that tests can check a file without going through the DAO layer. The reading methods
 * that take or build SQL pass through one private template, which prepares a statement and hands
 * each row to a callback; the collation lookup and the execution of changes call SQLite
 * themselves. Failures to open, prepare or execute are added to the running test and do not stop
 * it, so a caller still gets a value back: an empty list, or -1 for a number.
 */
#pragma once

// A database file seen through the plain SQLite connection, as the sqlite3 shell sees it.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <utility>
#include <vector>

inline QString BinFile(const QString &name)
{
    return QDir(QStringLiteral(JOV_BIN_DIR)).filePath(name);
}

class RawDatabase
{
public:
    explicit RawDatabase(const QString &path, bool readOnly = true)
    {
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        // Neither set of flags includes SQLITE_OPEN_CREATE, so a wrong path is an error and does
        // not produce a new empty database. The constructor uses a nonfatal failure because
        // gtest's fatal ones return from the function, which a constructor does not allow.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << sqlite3_errmsg(m_db);
    }
    // SQLite accepts a null handle here as well as the handle left by a failed open.
    ~RawDatabase() { sqlite3_close_v2(m_db); }
    // The object owns its connection; a copy would close the same handle a second time.
    RawDatabase(const RawDatabase &) = delete;
    RawDatabase &operator=(const RawDatabase &) = delete;

    // The first column of every row.
    QStringList Texts(const QString &sql) const
    {
        QStringList result;
        Query(sql, [&](sqlite3_stmt *stmt) { result << Text(stmt, 0); });
        return result;
    }

    long long Scalar(const QString &sql) const
    {
        // Stays -1 when no row comes, which keeps "nothing found" apart from a count of 0. With
        // several rows the last one wins, and a NULL reads as 0, so a test for NULL has to ask for
        // it in the SQL.
        long long value = -1;
        Query(sql, [&](sqlite3_stmt *stmt) { value = sqlite3_column_int64(stmt, 0); });
        return value;
    }

    void Exec(const QString &sql) const
    {
        // SQLite allocates the message and the caller has to release it with sqlite3_free.
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << (error ? error : "");
            sqlite3_free(error);
        }
    }

    QStringList Tables() const
    {
        return Texts(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    }

    // Field names of a table or view, in their order.
    QStringList Fields(const QString &table) const
    {
        return Texts(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table));
    }

    // (name, declared type) of each field, in order.
    std::vector<std::pair<QString, QString>> DeclaredTypes(const QString &table) const
    {
        std::vector<std::pair<QString, QString>> result;
        Query(QStringLiteral("SELECT name, type FROM pragma_table_info('%1') ORDER BY cid").arg(table),
              [&](sqlite3_stmt *stmt) { result.emplace_back(Text(stmt, 0), Text(stmt, 1)); });
        return result;
    }

    QStringList PrimaryKey(const QString &table) const
    {
        return Texts(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk > 0 ORDER BY pk").arg(table));
    }

    QString Collation(const QString &table, const QString &field) const
    {
        const char *collation = nullptr;
        // This call works on tables, not on views. The name it returns belongs to SQLite, so it is
        // copied into the QString; when there is none the result is empty.
        sqlite3_table_column_metadata(m_db, nullptr, table.toUtf8().constData(), field.toUtf8().constData(), nullptr,
                                      &collation, nullptr, nullptr, nullptr);
        return collation ? QString::fromUtf8(collation) : QString();
    }

private:
    // Calls row once for each result row and releases the statement afterwards. Only the first
    // statement in sql is prepared, so a list of statements belongs in Exec.
    template <typename RowFn> void Query(const QString &sql, RowFn row) const
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(m_db);
            return;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW)
            row(stmt);
        sqlite3_finalize(stmt);
    }

    static QString Text(sqlite3_stmt *stmt, int column)
    {
        // The text belongs to the statement and is valid only until the next step, so it is copied
        // here. A NULL column gives a null QString.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)));
    }

    sqlite3 *m_db = nullptr;
};
