/*
 * Writes an error entry to the given file or, when that fails, to one in a per-user data folder,
 * and turns any exception into a FALSE result.
 */
#include "app/base/ErrorLog.h"

#include "platform/base/LogFile.h"

#include <QDir>
#include <QStandardPaths>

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
        return AppendToFile(path, entry) || AppendToFile(FallbackErrorLogPath(), entry) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}
