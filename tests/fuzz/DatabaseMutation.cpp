/*
 * Interprets a byte string as a series of edits to an open SQLite database. Each step takes four
 * bytes for the operation, table, row and column, reduces them by remainder to what the database
 * holds at that moment, and may draw further bytes for the value. Names and row ids are looked up
 * again in each step, so earlier damage shifts later choices. The read position is shared between
 * Step and outside callers of Next, and the same program on the same database makes the same
 * choices.
 */
#include "DatabaseMutation.h"

#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Gives the first column of each result row. A non-null bound fills parameter 1. SQL that cannot
// be prepared gives an empty list, which Step treats as nothing to change.
QStringList Texts(sqlite3 *db, const char *sql, const QString &bound = QString())
{
    QStringList texts;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return texts;
    const QByteArray utf8 = bound.toUtf8();
    if (!bound.isNull())
        sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        texts << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return texts;
}

// Identifiers cannot be bound as parameters, so they are quoted into the SQL with inner quotes
// doubled: a"b becomes "a""b".
QString Quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The result is dropped on purpose: a statement the database refuses changes nothing and the
// program goes on.
void Exec(sqlite3 *db, const QString &sql)
{
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

// Sets one value; bind puts the value into parameter 1.
template <typename Bind>
void SetValue(sqlite3 *db, const QString &table, const QString &column, qint64 rowid, Bind bind)
{
    // Both names go in through one arg call, so a "%2" inside a table name is not replaced in
    // turn. The numbered parameters leave 1 to bind and 2 to the row id.
    const QByteArray sql =
        QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2").arg(Quoted(table), Quoted(column)).toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return;
    bind(stmt);
    sqlite3_bind_int64(stmt, 2, rowid);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
}

} // namespace

unsigned char DatabaseMutation::Next()
{
    // The cast keeps the result in 0 to 255 even where char is signed, so the remainders taken
    // from it are never negative.
    return m_at < m_program.size() ? static_cast<unsigned char>(m_program[m_at++]) : 0;
}

bool DatabaseMutation::Step(sqlite3 *db)
{
    // Fewer than four bytes cannot form a step, so a short tail is left unread. Each step that
    // goes ahead uses at least four, which is why Run ends.
    if (m_program.size() - m_at < 4)
        return false;
    // All four choices are drawn before anything is looked up, so they are used up even when the
    // step does nothing. With three tables, the bytes 6, 5, 0, 0 give operation 6 and table 5 % 3
    // = 2, dropping the third table by name.
    const int op = Next() % 9;
    const int tableChoice = Next();
    const int rowChoice = Next();
    const int columnChoice = Next();
    const QStringList tables =
        Texts(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
    if (tables.isEmpty())
        return !AtEnd();
    const QString table = tables[tableChoice % tables.size()];
    // Dropping and emptying need no row or column, so they come before the lookups and also work
    // on a table without rows.
    if (op == 6) {
        Exec(db, QStringLiteral("DROP TABLE ") + Quoted(table));
        return true;
    }
    if (op == 8) {
        Exec(db, QStringLiteral("DELETE FROM ") + Quoted(table));
        return true;
    }
    // The fixed order makes a position mean the same row on each replay.
    const QStringList rows =
        Texts(db, QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(Quoted(table)).toUtf8().constData());
    const QStringList columns = Texts(db, "SELECT name FROM pragma_table_info(?1)", table);
    if (rows.isEmpty() || columns.isEmpty())
        return true;
    const qint64 rowid = rows[rowChoice % rows.size()].toLongLong();
    const QString column = columns[columnChoice % columns.size()];
    switch (op) {
    case 0: SetValue(db, table, column, rowid, [](sqlite3_stmt *s) { sqlite3_bind_null(s, 1); }); break;
    case 1: {
        // Mostly values at or just past the ends of the signed 16-, 32- and 64-bit ranges, where
        // narrowing conversions go wrong.
        static const qint64 wide[] = {2147483647LL,
                                      2147483648LL,
                                      -2147483649LL,
                                      std::numeric_limits<qint64>::max(),
                                      std::numeric_limits<qint64>::min(),
                                      4294967296LL,
                                      65536,
                                      -1,
                                      32768,
                                      -32769};
        const qint64 v = wide[Next() % std::size(wide)];
        SetValue(db, table, column, rowid, [v](sqlite3_stmt *s) { sqlite3_bind_int64(s, 1, v); });
        break;
    }
    case 2: {
        static const double reals[] = {1e300,
                                       -1e300,
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       1e-300,
                                       0.5,
                                       -0.0,
                                       2.5e9,
                                       9.3e18,
                                       -7.5};
        const double v = reals[Next() % std::size(reals)];
        SetValue(db, table, column, rowid, [v](sqlite3_stmt *s) { sqlite3_bind_double(s, 1, v); });
        break;
    }
    case 3: {
        // Lengths run from 1000 to 64000 in thousands: a byte of 5 gives 6000, and 64 wraps round
        // to 1000.
        const QByteArray text((Next() % 64 + 1) * 1000, 'W');
        SetValue(db, table, column, rowid, [&text](sqlite3_stmt *s) {
            sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        });
        break;
    }
    case 4: {
        // Reads the byte as signed, giving -128 to 127: 200 becomes -56.
        const int v = static_cast<signed char>(Next());
        SetValue(db, table, column, rowid, [v](sqlite3_stmt *s) { sqlite3_bind_int(s, 1, v); });
        break;
    }
    case 5: Exec(db, QStringLiteral("DELETE FROM %1 WHERE rowid = %2").arg(Quoted(table)).arg(rowid)); break;
    case 7: {
        QByteArray text;
        // The first byte is the wanted length, 0 to 255; the text is shorter if the program ends
        // first. These bytes are used up and no longer serve as later steps.
        for (int n = Next(); n > 0 && !AtEnd(); --n)
            text.append(static_cast<char>(Next()));
        SetValue(db, table, column, rowid, [&text](sqlite3_stmt *s) {
            sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        });
        break;
    }
    default: break;
    }
    return true;
}
