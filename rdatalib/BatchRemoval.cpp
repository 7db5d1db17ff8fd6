#include "rdatalib/BatchRemoval.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"

#include <QRegularExpression>
#include <QStringList>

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

} // namespace

void RemoveBatchJobs(CDaoDatabase &db, const QString &batchID)
{
    RemoveJobs(db, QStringLiteral("[Batch ID] = %1").arg(QuoteSqlText(batchID)));
}

void RemoveBatches(CDaoDatabase &db, const std::vector<long> &statuses)
{
    if (statuses.empty())
        return;
    QStringList codes;
    for (long status : statuses)
        codes << QString::number(status);
    const QString removed = QStringLiteral("[Status] IN (%1)").arg(codes.join(QLatin1Char(',')));
    // A job stays only while a batch that is not removed claims it.
    RemoveJobs(db, QStringLiteral("NOT EXISTS (SELECT 1 FROM [Batch_Jobs] AS B WHERE B.[Batch ID] = "
                                  "[Report_Jobs].[Batch ID] AND (B.[Status] IS NULL OR B.[Status] NOT IN (%1)))")
                       .arg(codes.join(QLatin1Char(','))));
    db.Execute(QStringLiteral("DELETE FROM [Batch_Jobs] WHERE %1").arg(removed), dbFailOnError);
}
