#pragma once

// What SQLite does for the statements a connection is stepping now: the query plan lines of
// each, one a line, to see for instance whether a walk sorts its rows ("USE TEMP B-TREE FOR
// ORDER BY").

#include <QString>
#include <QStringList>

#include <sqlite3.h>

inline QString BusyStatementPlans(sqlite3 *db)
{
    QStringList busy;
    for (sqlite3_stmt *stmt = sqlite3_next_stmt(db, nullptr); stmt; stmt = sqlite3_next_stmt(db, stmt))
        if (sqlite3_stmt_busy(stmt))
            busy << QString::fromUtf8(sqlite3_sql(stmt));
    QString plans;
    for (const QString &sql : busy) {
        sqlite3_stmt *plan = nullptr;
        const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), -1, &plan, nullptr) != SQLITE_OK)
            plans += QStringLiteral("(no plan: %1)\n").arg(QString::fromUtf8(sqlite3_errmsg(db)));
        while (plan && sqlite3_step(plan) == SQLITE_ROW)
            plans +=
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3))) + QLatin1Char('\n');
        sqlite3_finalize(plan);
    }
    return plans;
}
