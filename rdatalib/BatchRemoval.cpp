#include "rdatalib/BatchRemoval.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "rdatalib/JobStatus.h"

#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

namespace {

// Deletes the jobs the condition on [Report_Jobs] selects, their instance rows first.
void RemoveJobs(CDaoDatabase &db, const QString &jobCondition)
{
    const QString jobs = QStringLiteral("SELECT [Job ID] FROM [Report_Jobs] WHERE %1").arg(jobCondition);
    const QStringList tables = db.GetTableDefNames().filter(
        QRegularExpression(QStringLiteral("^_DATA_"), QRegularExpression::CaseInsensitiveOption));
    for (QString table : tables) {
        db.Execute(QStringLiteral("DELETE FROM [%1] WHERE [Instance ID] IN (%2)")
                       .arg(table.replace(QLatin1Char(']'), QStringLiteral("]]")), jobs),
                   dbFailOnError);
    }
    db.Execute(QStringLiteral("DELETE FROM [Report_Jobs] WHERE %1").arg(jobCondition), dbFailOnError);
}

// Whether the batch row has a job in one of the statuses.
QString HasJob(const QString &statuses)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM [Report_Jobs] AS J WHERE J.[Batch ID] = [Batch_Jobs].[Batch ID] AND "
                          "J.[Status] IN (%1))")
        .arg(statuses);
}

// The rows of [Batch_Jobs] that the removal takes.
QString RemovedCondition(RemovedBatches which)
{
    switch (which) {
    case RemovedBatches::Finished:
        // A sheet neither printed nor aborted by the user is one Reprint would still print.
        return QStringLiteral("([Status] IN (%1, %2) OR ([Status] = %3 AND NOT %4)) AND NOT (%5)")
            .arg(JOB_ABORTED)
            .arg(JOB_COMPLETED)
            .arg(JOB_ERROR)
            .arg(HasJob(QStringLiteral("%1, %2, %3").arg(JOB_PENDING).arg(JOB_PAUSED).arg(JOB_ERROR)),
                 BatchAtPrinterCondition());
    case RemovedBatches::NotInProgress:
        return QStringLiteral("[Status] IN (%1, %2, %3, %4) AND NOT (%5)")
            .arg(JOB_PENDING)
            .arg(JOB_ABORTED)
            .arg(JOB_COMPLETED)
            .arg(JOB_ERROR)
            .arg(BatchAtPrinterCondition());
    case RemovedBatches::Unfinished:
        return QStringLiteral("[Status] IN (%1, %2, %3)").arg(JOB_PENDING).arg(JOB_PRINTING).arg(JOB_PAUSED);
    }
    return QStringLiteral("0");
}

} // namespace

void RemoveBatchJobs(CDaoDatabase &db, const QString &batchID)
{
    RemoveJobs(db, QStringLiteral("[Batch ID] = %1").arg(QuoteSqlText(batchID)));
}

void RemoveBatches(CDaoDatabase &db, RemovedBatches which)
{
    // The batch rows go first, while their jobs still tell which ones go; then every job that
    // no batch claims any more, theirs and those an older program left.
    db.Execute(QStringLiteral("DELETE FROM [Batch_Jobs] WHERE %1").arg(RemovedCondition(which)), dbFailOnError);
    RemoveJobs(db, QStringLiteral("NOT EXISTS (SELECT 1 FROM [Batch_Jobs] AS B WHERE B.[Batch ID] = "
                                  "[Report_Jobs].[Batch ID])"));
    FreeUnusedPages(db);
}

QString BatchAtPrinterCondition()
{
    return QStringLiteral("[Batch_Jobs].[Status] IN (%1, %2) OR %3")
        .arg(JOB_PRINTING)
        .arg(JOB_PAUSED)
        .arg(HasJob(QString::number(JOB_PRINTING)));
}

void FreeUnusedPages(CDaoDatabase &db)
{
    // Does nothing in a file that does not keep its free pages apart.
    db.Execute(QStringLiteral("PRAGMA incremental_vacuum"));
}

namespace {

// The value of a pragma that answers with a number; -1 when it cannot be read.
int PragmaValue(CDaoDatabase &db, const char *pragma)
{
    sqlite3_stmt *statement = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db.Handle(), pragma, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

} // namespace

void UseIncrementalVacuum(CDaoDatabase &db)
{
    // A file with no free page is left as it is until it has some.
    if (PragmaValue(db, "PRAGMA auto_vacuum") != 0 || PragmaValue(db, "PRAGMA freelist_count") <= 0)
        return;
    // The mode takes effect with the file rebuilt, which also gives its free pages back.
    db.Execute(QStringLiteral("PRAGMA auto_vacuum = INCREMENTAL"));
    db.Execute(QStringLiteral("VACUUM"));
}

QString SpoolRecordPath(const QString &databasePath)
{
    return databasePath + QStringLiteral(".spool");
}
