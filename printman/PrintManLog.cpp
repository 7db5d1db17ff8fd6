#include "printman/PrintManLog.h"

#include "platform/base/TimeFormat.h"

#include <QDateTime>
#include <QFile>

namespace PrintManLog {

QString LogFilePath(const QString &databasePath)
{
    const qsizetype cut = databasePath.lastIndexOf(QLatin1Char('/'));
    return cut < 0 ? QStringLiteral("errors.txt") : databasePath.left(cut + 1) + QStringLiteral("errors.txt");
}

BOOL LogError(const QString &logFile, const QString &sourceFile, int line, const QString &text)
{
    QFile file(logFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return FALSE;
    const QString hyphens(26, QLatin1Char('-'));
    const QString entry = hyphens + QStringLiteral("\r\n") +
                          FormatTime(QDateTime::currentDateTime(), QStringLiteral("%d %B %Y  %H:%M:%S")) +
                          QLatin1Char('\t') + sourceFile + QStringLiteral(" (") + QString::number(line) +
                          QStringLiteral(")\r\n") + text + QStringLiteral("\r\n") + hyphens +
                          QStringLiteral("\r\n\r\n");
    return file.write(entry.toUtf8()) >= 0 ? TRUE : FALSE;
}

} // namespace PrintManLog
