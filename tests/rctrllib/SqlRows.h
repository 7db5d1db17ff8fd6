#pragma once

#include <QString>
#include <QStringList>
#include <sqlite3.h>

// The rows of a query straight from SQLite, cells joined by "|", rows by the separator.
inline QString SqlRows(sqlite3 *db, const char *sql, QChar rowSeparator = QLatin1Char('\n'))
{
    QStringList rows;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList cells;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            cells << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
        rows << cells.join(QLatin1Char('|'));
    }
    sqlite3_finalize(st);
    return rows.join(rowSeparator);
}
