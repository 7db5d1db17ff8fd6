#include "platform/dao/RowOrder.h"

#include "platform/dao/Dao.h"
#include "platform/dao/DaoException.h"

#include <sqlite3.h>

#include <utility>

namespace {

QString KeyColumn(int k)
{
    return QStringLiteral("[k%1]").arg(k);
}

} // namespace

CRowOrder::CRowOrder(sqlite3 *db, QStringList keys)
    : m_db(db), m_keys(std::move(keys)),
      // Named after the object: several orders may share a connection.
      m_table(QStringLiteral("temp.[jov_row_order_%1]").arg(reinterpret_cast<quintptr>(this), 0, 16))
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

void CRowOrder::Execute(const QString &sql) const
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw CDaoException(DaoError::Generic, QString::fromUtf8(sqlite3_errmsg(m_db)) + QLatin1String(" in: ") + sql);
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
    Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (%4) ORDER BY %5")
                .arg(m_table, columnList, m_keys.join(QStringLiteral(", ")), rows, order));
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
