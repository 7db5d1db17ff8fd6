#include "app/base/ErrorLog.h"

#include "platform/base/TimeFormat.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

const QString kRule = QStringLiteral("--------------------------");
const QString kLineEnd = QStringLiteral("\r\n");

bool AppendTo(const QString &path, const QByteArray &bytes)
{
    if (path.trimmed().isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A failed write loses the entry; the caller is often handling an error already.
    file.write(bytes);
    file.close();
    return true;
}

} // namespace

QString FormatErrorLogEntry(const QDateTime &time, const QString &sourceFile, int line,
                            const QString &message)
{
    return kRule + kLineEnd
         + FormatTime(time, QStringLiteral("%d %B %Y  %H:%M:%S")) + QLatin1Char('\t') + sourceFile
         + QStringLiteral(" (") + QString::number(line) + QLatin1Char(')') + kLineEnd
         + message + kLineEnd
         + kRule + kLineEnd
         + kLineEnd;
}

QString FallbackErrorLogPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return QDir(folder).filePath(QStringLiteral("errors.txt"));
}

BOOL AppendToErrorLog(const QString &path, const QString &entry) noexcept
{
    try {
        const QByteArray bytes = entry.toUtf8();
        if (AppendTo(path, bytes))
            return TRUE;
        return AppendTo(FallbackErrorLogPath(), bytes) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}
