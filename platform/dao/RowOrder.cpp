#include "platform/dao/RowOrder.h"

#include "platform/base/TextCollation.h"
#include "platform/dao/Dao.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Statement.h"
#include "platform/dao/TextOrder.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

QString KeyColumn(int k)
{
    return QStringLiteral("[k%1]").arg(k);
}

// The values of a row's keys, one after another in one buffer: a type byte, then eight bytes
// of a number or a length and the bytes of a text or blob.
void AppendValue(std::string &buffer, sqlite3_stmt *stmt, int column)
{
    const int type = sqlite3_column_type(stmt, column);
    buffer += char(type);
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
        buffer.append(reinterpret_cast<const char *>(&value), sizeof value);
    } else if (type == SQLITE_FLOAT) {
        const double value = sqlite3_column_double(stmt, column);
        buffer.append(reinterpret_cast<const char *>(&value), sizeof value);
    } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
        const void *bytes = type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(stmt, column))
                                                : sqlite3_column_blob(stmt, column);
        const int size = sqlite3_column_bytes(stmt, column);
        buffer.append(reinterpret_cast<const char *>(&size), sizeof size);
        buffer.append(static_cast<const char *>(bytes), size_t(size));
    }
}

// Binds the value at offset to the parameter and returns the offset past it.
size_t BindValue(sqlite3_stmt *stmt, int parameter, const std::string &buffer, size_t offset)
{
    const int type = buffer[offset++];
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        if (type == SQLITE_INTEGER) {
            sqlite3_int64 value;
            std::memcpy(&value, buffer.data() + offset, sizeof value);
            sqlite3_bind_int64(stmt, parameter, value);
        } else {
            double value;
            std::memcpy(&value, buffer.data() + offset, sizeof value);
            sqlite3_bind_double(stmt, parameter, value);
        }
        return offset + 8;
    }
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
        int size;
        std::memcpy(&size, buffer.data() + offset, sizeof size);
        offset += sizeof size;
        if (type == SQLITE_TEXT)
            sqlite3_bind_text(stmt, parameter, buffer.data() + offset, size, SQLITE_STATIC);
        else
            sqlite3_bind_blob(stmt, parameter, buffer.data() + offset, size, SQLITE_STATIC);
        return offset + size_t(size);
    }
    sqlite3_bind_null(stmt, parameter);
    return offset;
}

// Undoes the inserts of a fill that fails half-way; a fill that ends keeps them.
class Savepoint
{
public:
    explicit Savepoint(sqlite3 *db) : m_db(db)
    {
        sqlite3_exec(m_db, "SAVEPOINT jov_row_order", nullptr, nullptr, nullptr);
    }
    ~Savepoint()
    {
        if (!m_released)
            sqlite3_exec(m_db, "ROLLBACK TO jov_row_order", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "RELEASE jov_row_order", nullptr, nullptr, nullptr);
    }
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;
    void Keep() { m_released = true; }

private:
    sqlite3 *m_db;
    bool m_released = false;
};

} // namespace

CRowOrder::CRowOrder(sqlite3 *db, QStringList keys)
    : m_db(db), m_keys(std::move(keys)),
      // Named after the object and its keys: several orders may share a connection, and one
      // that could not drop its table may leave it to a later one at the same place.
      m_table(
          QStringLiteral("temp.[jov_row_order_%1_%2]").arg(reinterpret_cast<quintptr>(this), 0, 16).arg(m_keys.size()))
{}

CRowOrder::~CRowOrder()
{
    // A connection busy reading elsewhere refuses to drop a table: the rows go at least, the
    // empty table when the connection closes.
    const QByteArray drop = QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_table).toUtf8();
    if (sqlite3_exec(m_db, drop.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QByteArray clear = QStringLiteral("DELETE FROM %1").arg(m_table).toUtf8();
        sqlite3_exec(m_db, clear.constData(), nullptr, nullptr, nullptr);
    }
}

void CRowOrder::Fail(const QString &sql) const
{
    throw CDaoException(DaoError::Generic, QString::fromUtf8(sqlite3_errmsg(m_db)) + QLatin1String(" in: ") + sql);
}

sqlite3_stmt *CRowOrder::Prepare(const QString &sql, OwnedStatement &owner) const
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        Fail(sql);
    owner = OwnedStatement(stmt);
    return stmt;
}

void CRowOrder::Execute(const QString &sql) const
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(sql);
}

void CRowOrder::Fill(const QString &rows, const QString &order)
{
    QStringList columns;
    for (int k = 0; k < m_keys.size(); ++k)
        columns << KeyColumn(k);
    const QString columnList = columns.join(QStringLiteral(", "));
    // Emptied rather than dropped and made again: a drop is refused while another statement
    // of the connection reads. The rowids count up from 1 again, in the order inserted.
    Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2)").arg(m_table, columnList));
    Execute(QStringLiteral("DELETE FROM %1").arg(m_table));
    QString name;
    bool descending = false;
    if (IsTextOrderTerm(order, &name, &descending) && FillByText(rows, name, descending, columnList))
        return;
    Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (%4) ORDER BY %5")
                .arg(m_table, columnList, m_keys.join(QStringLiteral(", ")), rows, order));
}

bool CRowOrder::FillByText(const QString &rows, const QString &name, bool descending, const QString &columns)
{
    // One pass over the rows: each row's text, as one of the column's different texts (rows
    // share a few hundred thousand names at most), and its keys.
    const QString sql = QStringLiteral("SELECT %1, %2 FROM (%3)").arg(name, m_keys.join(QStringLiteral(", ")), rows);
    constexpr quint32 kNoText = 0; // NULL, first as SQL has it
    std::vector<quint32> textOfRow; // 1 + the index in texts
    std::vector<quint32> keyOffset; // where the row's keys begin in keys
    std::vector<QByteArray> texts;
    QHash<QByteArray, quint32> indexOf;
    std::string keys;
    {
        OwnedStatement owner;
        sqlite3_stmt *stmt = Prepare(sql, owner);
        const int keyCount = int(m_keys.size());
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const int type = sqlite3_column_type(stmt, 0);
            if (type == SQLITE_TEXT) {
                const QByteArray text = QByteArray::fromRawData(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
                auto it = indexOf.constFind(text);
                if (it == indexOf.constEnd()) {
                    texts.emplace_back(text.constData(), text.size());
                    it = indexOf.insert(texts.back(), quint32(texts.size()));
                }
                textOfRow.push_back(it.value());
            } else if (type == SQLITE_NULL) {
                textOfRow.push_back(kNoText);
            } else {
                // Numbers and blobs among the texts: SQL puts those in their places.
                return false;
            }
            keyOffset.push_back(quint32(keys.size()));
            for (int k = 0; k < keyCount; ++k)
                AppendValue(keys, stmt, 1 + k);
            if (keys.size() > std::numeric_limits<quint32>::max())
                return false; // past what the offsets hold: SQL sorts them
        }
        if (rc != SQLITE_DONE)
            Fail(sql);
    }

    // The texts' places by the collation itself, which ties only the same text; the rows by
    // their texts' places, rows of the same text as they came.
    std::vector<quint32> order(texts.size());
    std::iota(order.begin(), order.end(), quint32(0));
    {
        std::vector<QString> decoded;
        decoded.reserve(texts.size());
        for (const QByteArray &text : texts)
            decoded.push_back(QString::fromUtf8(text));
        const CTextCollation collation;
        std::sort(order.begin(), order.end(),
                  [&](quint32 a, quint32 b) { return collation.Compare(decoded[a], decoded[b]) < 0; });
    }
    std::vector<quint32> place(texts.size() + 1, 0);
    for (size_t p = 0; p < order.size(); ++p)
        place[order[p] + 1] = quint32(p + 1);
    std::vector<quint32> rowsInOrder(textOfRow.size());
    std::iota(rowsInOrder.begin(), rowsInOrder.end(), quint32(0));
    std::stable_sort(rowsInOrder.begin(), rowsInOrder.end(), [&](quint32 a, quint32 b) {
        const quint32 placeA = place[textOfRow[a]], placeB = place[textOfRow[b]];
        return descending ? placeA > placeB : placeA < placeB;
    });
    texts.clear();
    indexOf.clear();

    // Many rows a statement, well within the parameters SQLite takes: the statement's own cost
    // then weighs little beside the rows'.
    const int keyCount = int(m_keys.size());
    const size_t rowsAStatement = size_t(std::max(1, 256 / std::max(keyCount, 1)));
    auto insertSql = [&](size_t rowCount) {
        QStringList values;
        for (size_t r = 0; r < rowCount; ++r) {
            QStringList parameters;
            for (int k = 0; k < keyCount; ++k)
                parameters << QStringLiteral("?%1").arg(int(r) * keyCount + k + 1);
            values << QLatin1Char('(') + parameters.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(m_table, columns, values.join(QStringLiteral(", ")));
    };
    Savepoint savepoint(m_db);
    const QString fullSql = insertSql(rowsAStatement);
    OwnedStatement fullOwner, restOwner;
    sqlite3_stmt *full = Prepare(fullSql, fullOwner);
    for (size_t first = 0; first < rowsInOrder.size(); first += rowsAStatement) {
        const size_t count = std::min(rowsAStatement, rowsInOrder.size() - first);
        QString restSql;
        sqlite3_stmt *insert = full;
        if (count < rowsAStatement) {
            restSql = insertSql(count);
            insert = Prepare(restSql, restOwner);
        }
        for (size_t r = 0; r < count; ++r) {
            size_t offset = keyOffset[rowsInOrder[first + r]];
            for (int k = 0; k < keyCount; ++k)
                offset = BindValue(insert, int(r) * keyCount + k + 1, keys, offset);
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            Fail(insert == full ? fullSql : restSql);
        sqlite3_reset(insert);
    }
    savepoint.Keep();
    return true;
}

QString CRowOrder::RowsInOrder(const QString &source) const
{
    // The keys lead the join, so the rows come as the keys were put in order and the ORDER BY
    // costs no sort; IS, so that a key without a value still finds its row.
    QStringList on;
    for (int k = 0; k < m_keys.size(); ++k)
        on << QStringLiteral("[jov_rows].%1 IS [jov_keys].%2").arg(m_keys[k], KeyColumn(k));
    return QStringLiteral("SELECT [jov_rows].* FROM %1 AS [jov_keys] CROSS JOIN (%2) AS [jov_rows] ON %3 "
                          "ORDER BY [jov_keys].rowid")
        .arg(m_table, source, on.join(QStringLiteral(" AND ")));
}
