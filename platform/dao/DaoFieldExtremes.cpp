#include "platform/dao/DaoFieldExtremes.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/Statement.h"

#include <sqlite3.h>

std::vector<CDaoFieldExtremes> CDaoFieldExtremes::Scan(CDaoDatabase &db, const QString &table,
                                                       const QStringList &fields, double floor, double ceiling)
{
    std::vector<CDaoFieldExtremes> result(static_cast<size_t>(fields.size()));
    if (fields.isEmpty())
        return result;
    if (!db.IsOpen())
        ThrowDaoException(DaoError::Generic, QStringLiteral("The database is not open."));
    QStringList columns;
    for (const QString &field : fields)
        columns << BracketName(field);
    const QByteArray sql =
        QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), BracketName(table)).toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), sql.constData(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        ThrowDaoException(DaoError::Generic, QString::fromUtf8(sqlite3_errmsg(db.Handle())));
    }
    const OwnedStatement stmt(raw);
    const int count = static_cast<int>(fields.size());
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) {
            CDaoFieldExtremes &extremes = result[static_cast<size_t>(i)];
            sqlite3_value *field = sqlite3_column_value(raw, i);
            const int type = sqlite3_value_type(field);
            if (type == SQLITE_NULL)
                continue;
            if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
                extremes.mixed = true;
                continue;
            }
            const double value =
                type == SQLITE_INTEGER ? static_cast<double>(sqlite3_value_int64(field)) : sqlite3_value_double(field);
            if (value > floor && (!extremes.lowest || value < *extremes.lowest))
                extremes.lowest = value;
            if (value < ceiling && (!extremes.highest || value > *extremes.highest))
                extremes.highest = value;
        }
    }
    if (rc != SQLITE_DONE)
        ThrowDaoException(DaoError::Generic, QString::fromUtf8(sqlite3_errmsg(db.Handle())));
    return result;
}
