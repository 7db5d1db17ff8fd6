/*
 * Places the error log beside the database and stamps each entry with the current time.
 */
#include "printman/PrintManLog.h"

#include "platform/base/LogFile.h"

#include <QDateTime>

namespace PrintManLog {

QString LogFilePath(const QString &databasePath)
{
    // The slash is kept: "/data/jobs.db" gives "/data/errors.txt".
    const qsizetype cut = databasePath.lastIndexOf(QLatin1Char('/'));
    return cut < 0 ? QStringLiteral("errors.txt") : databasePath.left(cut + 1) + QStringLiteral("errors.txt");
}

BOOL LogError(const QString &logFile, const QString &sourceFile, int line, const QString &text)
{
    return AppendToErrorLog(logFile, FormatErrorLogEntry(QDateTime::currentDateTime(), sourceFile, line, text));
}

} // namespace PrintManLog
