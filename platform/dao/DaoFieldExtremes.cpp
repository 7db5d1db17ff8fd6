/*
 * Finds the lowest and highest number in each of several fields by reading a table's rows through
 * SQLite. Scan reads them all in one call, while CDaoExtremesScan reads them in slices and keeps
 * the rows of one key out of its result. Both build their query with SelectSql and fold each row
 * in with AddRow. With the sliced form, call Step until it returns false, then check Succeeded
 * before relying on OtherRows or KeyRows.
 */
#include "platform/dao/DaoFieldExtremes.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/Statement.h"

#include <sqlite3.h>

namespace {

// Field and table names are bracketed here, but leading and condition go in as they stand, so the
// caller must supply them as valid SQL. The leading columns come first, which sets the first
// column AddRow is given: 0 without any, 1 after a key.
QByteArray SelectSql(const QStringList &leading, const QStringList &fields, const QString &table,
                     const QString &condition)
{
    QStringList columns = leading;
    for (const QString &field : fields)
        columns << BracketName(field);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), BracketName(table));
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql.toUtf8();
}

// Counts the row's columns from first on, one per extremes entry.
void AddRow(sqlite3_stmt *stmt, int first, std::vector<CDaoFieldExtremes> &result, double floor, double ceiling)
{
    const int count = static_cast<int>(result.size());
    for (int i = 0; i < count; ++i) {
        CDaoFieldExtremes &extremes = result[static_cast<size_t>(i)];
        sqlite3_value *field = sqlite3_column_value(stmt, first + i);
        const int type = sqlite3_value_type(field);
        if (type == SQLITE_NULL)
            continue;
        // Text or a blob marks the field as mixed; numbers in other rows are still counted.
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
            extremes.mixed = true;
            continue;
        }
        // Values are compared as doubles, so integers beyond 2^53 may be rounded: 9007199254740993
        // becomes 9007199254740992.
        extremes.Add(type == SQLITE_INTEGER ? static_cast<double>(sqlite3_value_int64(field))
                                            : sqlite3_value_double(field),
                     floor, ceiling);
    }
}

} // namespace

// A side without a value doesn't count: merging 3 to 9 with 1 to 5 gives 1 to 9, and merging with
// an empty one changes neither end.
void CDaoFieldExtremes::Merge(const CDaoFieldExtremes &other)
{
    if (other.lowest && (!lowest || *other.lowest < *lowest))
        lowest = other.lowest;
    if (other.highest && (!highest || *other.highest > *highest))
        highest = other.highest;
    mixed = mixed || other.mixed;
}

std::vector<CDaoFieldExtremes> CDaoFieldExtremes::Scan(CDaoDatabase &db, const QString &table,
                                                       const QStringList &fields, double floor, double ceiling,
                                                       const QString &condition)
{
    std::vector<CDaoFieldExtremes> result(static_cast<size_t>(fields.size()));
    // Tested before the database is, so an empty list gives an empty result even when the database
    // is closed.
    if (fields.isEmpty())
        return result;
    if (!db.IsOpen())
        ThrowDaoException(DaoError::Generic, QStringLiteral("The database is not open."));
    const QByteArray sql = SelectSql({}, fields, table, condition);
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), sql.constData(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        ThrowDaoException(DaoError::Generic, QString::fromUtf8(sqlite3_errmsg(db.Handle())));
    }
    const OwnedStatement stmt(raw);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        AddRow(raw, 0, result, floor, ceiling);
    // Any code but SQLITE_DONE means the rows were not all read, so the partial extremes are
    // dropped.
    if (rc != SQLITE_DONE)
        ThrowDaoException(DaoError::Generic, QString::fromUtf8(sqlite3_errmsg(db.Handle())));
    return result;
}

CDaoExtremesScan::CDaoExtremesScan(CDaoDatabase &db, const QString &table, const QStringList &fields,
                                   const QString &keyField, qint64 keyValue, double floor, double ceiling)
    : m_keyValue(keyValue), m_floor(floor), m_ceiling(ceiling), m_others(static_cast<size_t>(fields.size()))
{
    // Nothing throws here or on a failed prepare: m_stmt stays empty and the first Step returns
    // false.
    if (!db.IsOpen() || fields.isEmpty())
        return;
    const QByteArray sql = SelectSql({BracketName(keyField)}, fields, table, QString());
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), sql.constData(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return;
    }
    m_stmt = std::make_unique<OwnedStatement>(raw);
}

CDaoExtremesScan::~CDaoExtremesScan() = default;

bool CDaoExtremesScan::Step(int rows)
{
    if (!m_stmt)
        return false;
    sqlite3_stmt *stmt = m_stmt->get();
    int rc = SQLITE_ROW;
    // The count is tested before stepping, so a full slice doesn't fetch a row and then lose it.
    for (int n = 0; n < rows && (rc = sqlite3_step(stmt)) == SQLITE_ROW; ++n) {
        // A key that is not an integer may still equal the value as the table compares it.
        if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER || sqlite3_column_int64(stmt, 0) == m_keyValue) {
            ++m_nKeyRows;
            // Text in any row leaves the whole field to the engine.
            std::vector<CDaoFieldExtremes> ignored(m_others.size());
            // The scratch entries take this row's numbers and are thrown away; only their mixed
            // flags are carried over.
            AddRow(stmt, 1, ignored, m_floor, m_ceiling);
            for (size_t i = 0; i < m_others.size(); ++i)
                m_others[i].mixed = m_others[i].mixed || ignored[i].mixed;
            continue;
        }
        AddRow(stmt, 1, m_others, m_floor, m_ceiling);
    }
    // True means the slice was filled, not that rows remain: with 10 rows and slices of 10, the
    // second call finds the end.
    if (rc == SQLITE_ROW)
        return true;
    // The statement goes at once, so that it holds no read on the tables.
    m_bSucceeded = rc == SQLITE_DONE;
    // Later calls stop at the first test and leave the outcome as it is.
    m_stmt.reset();
    return false;
}

bool CDaoExtremesScan::Succeeded() const
{
    return m_bSucceeded;
}

const std::vector<CDaoFieldExtremes> &CDaoExtremesScan::OtherRows() const
{
    return m_others;
}

long long CDaoExtremesScan::KeyRows() const
{
    return m_nKeyRows;
}
