#include "platform/dao/RowOrder.h"

#include "platform/base/TextCollation.h"
#include "platform/dao/Dao.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Statement.h"
#include "platform/dao/TextOrder.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

QString KeyColumn(int k)
{
    return QStringLiteral("[k%1]").arg(k);
}

constexpr char kPlacesType[] = "jov_text_places";

// jov_text_place(text, places): the place of a text, by its number, in the collation's order
// (places bound as a pointer); no text, no place.
void TextPlace(sqlite3_context *context, int, sqlite3_value **argv)
{
    const auto *places = static_cast<const std::vector<quint32> *>(sqlite3_value_pointer(argv[1], kPlacesType));
    if (!places) {
        sqlite3_result_error(context, "jov_text_place takes the places of a row order", -1);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const sqlite3_int64 text = sqlite3_value_int64(argv[0]);
    if (text < 0 || size_t(text) >= places->size()) {
        sqlite3_result_error(context, "a text the row order has not placed", -1);
        return;
    }
    sqlite3_result_int64(context, (*places)[size_t(text)]);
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
          QStringLiteral("temp.[jov_row_order_%1_%2]").arg(reinterpret_cast<quintptr>(this), 0, 16).arg(m_keys.size())),
      m_places(
          QStringLiteral("temp.[jov_row_places_%1_%2]").arg(reinterpret_cast<quintptr>(this), 0, 16).arg(m_keys.size()))
{}

void CRowOrder::Register(sqlite3 *db)
{
    sqlite3_create_function_v2(db, "jov_text_place", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, TextPlace, nullptr,
                               nullptr, nullptr);
}

CRowOrder::~CRowOrder()
{
    // A connection busy reading elsewhere refuses to drop a table: the rows go at least, the
    // empty table when the connection closes.
    for (const QString &table : {m_table, m_places}) {
        const QByteArray drop = QStringLiteral("DROP TABLE IF EXISTS %1").arg(table).toUtf8();
        if (sqlite3_exec(m_db, drop.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QByteArray clear = QStringLiteral("DELETE FROM %1").arg(table).toUtf8();
            sqlite3_exec(m_db, clear.constData(), nullptr, nullptr, nullptr);
        }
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
    Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2, [t])").arg(m_table, columnList));
    Execute(QStringLiteral("DELETE FROM %1").arg(m_table));
    m_byPlaces = false;
    QString name;
    bool descending = false;
    if (IsTextOrderTerm(order, &name, &descending) && FillByText(rows, name, descending, columnList))
        return;
    Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (%4) ORDER BY %5")
                .arg(m_table, columnList, m_keys.join(QStringLiteral(", ")), rows, order));
}

bool CRowOrder::FillByText(const QString &rows, const QString &name, bool descending, const QString &columns)
{
    // One pass over the rows: their keys go into the table as they come, each with the number
    // of its text among the column's different texts (rows share a few hundred thousand names
    // at most); only those texts are kept here.
    const QString scanSql =
        QStringLiteral("SELECT %1, %2 FROM (%3)").arg(name, m_keys.join(QStringLiteral(", ")), rows);
    const int keyCount = int(m_keys.size());
    const int perRow = keyCount + 1;
    // Many rows a statement, well within the parameters SQLite takes: the statement's own cost
    // then weighs little beside the rows'.
    const int rowsAStatement = std::max(1, 256 / perRow);
    auto insertSql = [&](int rowCount) {
        QStringList values;
        for (int r = 0; r < rowCount; ++r) {
            QStringList parameters;
            for (int c = 0; c < perRow; ++c)
                parameters << QStringLiteral("?%1").arg(r * perRow + c + 1);
            values << QLatin1Char('(') + parameters.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        return QStringLiteral("INSERT INTO %1 (%2, [t]) VALUES %3")
            .arg(m_table, columns, values.join(QStringLiteral(", ")));
    };
    std::vector<QByteArray> texts;
    QHash<QByteArray, quint32> indexOf;
    Savepoint savepoint(m_db);
    {
        const QString fullSql = insertSql(rowsAStatement);
        OwnedStatement scanOwner, insertOwner;
        sqlite3_stmt *scan = Prepare(scanSql, scanOwner);
        sqlite3_stmt *insert = Prepare(fullSql, insertOwner);
        int bound = 0; // rows bound to the insert and not yet written
        qint64 total = 0;
        auto write = [&] {
            if (sqlite3_step(insert) != SQLITE_DONE)
                Fail(fullSql);
            sqlite3_reset(insert);
            bound = 0;
        };
        int rc;
        while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
            const int first = bound * perRow + 1;
            const int type = sqlite3_column_type(scan, 0);
            if (type == SQLITE_TEXT) {
                const QByteArray text = QByteArray::fromRawData(
                    reinterpret_cast<const char *>(sqlite3_column_text(scan, 0)), sqlite3_column_bytes(scan, 0));
                auto it = indexOf.constFind(text);
                if (it == indexOf.constEnd()) {
                    texts.emplace_back(text.constData(), text.size());
                    it = indexOf.insert(texts.back(), quint32(texts.size() - 1));
                }
                sqlite3_bind_int64(insert, first + keyCount, it.value());
            } else if (type == SQLITE_NULL) {
                sqlite3_bind_null(insert, first + keyCount);
            } else {
                // Numbers and blobs among the texts: SQL puts those in their places.
                return false;
            }
            for (int k = 0; k < keyCount; ++k)
                sqlite3_bind_value(insert, first + k, sqlite3_column_value(scan, 1 + k));
            ++total;
            if (++bound == rowsAStatement)
                write();
        }
        if (rc != SQLITE_DONE)
            Fail(scanSql);
        if (bound > 0) {
            // The last rows go with empty ones to fill the statement, which go again at once:
            // the rows are numbered 1, 2, ... as they were written.
            for (int p = bound * perRow + 1; p <= rowsAStatement * perRow; ++p)
                sqlite3_bind_null(insert, p);
            write();
            Execute(QStringLiteral("DELETE FROM %1 WHERE rowid > %2").arg(m_table).arg(total));
        }
    }
    indexOf.clear();

    // The texts' places by the collation itself, which ties only the same text.
    std::vector<quint32> order(texts.size());
    std::iota(order.begin(), order.end(), quint32(0));
    {
        std::vector<QString> decoded;
        decoded.reserve(texts.size());
        for (const QByteArray &text : texts)
            decoded.push_back(QString::fromUtf8(text));
        texts.clear();
        const CTextCollation collation;
        std::sort(order.begin(), order.end(),
                  [&](quint32 a, quint32 b) { return collation.Compare(decoded[a], decoded[b]) < 0; });
    }
    std::vector<quint32> places(order.size());
    for (size_t p = 0; p < order.size(); ++p)
        places[order[p]] = quint32(p);

    // The rows by their texts' places, rows of the same text as they came; SQLite sorts the
    // places and keys alone.
    Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2)").arg(m_places, columns));
    Execute(QStringLiteral("DELETE FROM %1").arg(m_places));
    const QString placeSql =
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY jov_text_place([t], ?1)%4, rowid")
            .arg(m_places, columns, m_table, descending ? QStringLiteral(" DESC") : QString());
    OwnedStatement owner;
    sqlite3_stmt *place = Prepare(placeSql, owner);
    sqlite3_bind_pointer(place, 1, &places, kPlacesType, nullptr);
    if (sqlite3_step(place) != SQLITE_DONE)
        Fail(placeSql);
    savepoint.Keep();
    m_byPlaces = true;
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
        .arg(m_byPlaces ? m_places : m_table, source, on.join(QStringLiteral(" AND ")));
}
