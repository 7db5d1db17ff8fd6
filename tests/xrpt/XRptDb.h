/*
 * Gives the writer tests short calls to read back what was stored: rows as text, a row count, and
 * the log.
 */
#pragma once

#include "rctrllib/SqlRows.h"
#include "rdatalib/ReportsDb.h"

#include <QFile>

// A fresh report database with the writer's log beside it.
class XRptDb : public ReportsDbTest
{
protected:
    bool KeepShippedReports() const override { return true; }
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
    int Count(const QString &table, const QString &where = QStringLiteral("1"))
    {
        // The brackets are needed because some table names contain a space.
        return Sql(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(table, where)).toInt();
    }
    QString Log()
    {
        // The file is missing until something is logged, so that reads as empty text.
        QFile file(m_dir.filePath(QStringLiteral("errors.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};
