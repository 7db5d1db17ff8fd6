/*
 * Formats log entries and appends them to files, reporting failure by return value instead of by
 * exception. AppendToErrorLog tries the given path first and the per-user fallback second, both
 * through AppendToFile, which either adds an entry whole or tries to cut the file back to its
 * former length.
 */
#include "platform/base/LogFile.h"

#include "platform/base/TimeFormat.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString FormatLogEntry(const QDateTime &time, const QString &sourceFile, int line, const QString &message)
{
    const QString end = QStringLiteral("\r\n");
    return QString(61, QLatin1Char('-')) + end + time.toString(QStringLiteral("MM/dd/yyyy  HH:mm:ss")) + end +
           sourceFile + QStringLiteral(" (") + QString::number(line) + QLatin1Char(')') + end + end + message + end +
           end;
}

QString FormatErrorLogEntry(const QDateTime &time, const QString &sourceFile, int line, const QString &message)
{
    const QString end = QStringLiteral("\r\n");
    const QString rule(26, QLatin1Char('-'));
    return rule + end + FormatTime(time, QStringLiteral("%d %B %Y  %H:%M:%S")) + QLatin1Char('\t') + sourceFile +
           QStringLiteral(" (") + QString::number(line) + QLatin1Char(')') + end + message + end + rule + end + end;
}

BOOL AppendToFile(const QString &path, const QString &text) noexcept
{
    try {
        // Also refuses the empty path that FallbackErrorLogPath returns when it has no folder.
        if (path.trimmed().isEmpty())
            return FALSE;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return FALSE;
        // Taken before the write, as this is the length the file is cut back to if the entry does
        // not get in whole.
        const qint64 before = file.size();
        // Encoded first so that the write is checked in bytes: "é" is one character but two bytes.
        const QByteArray bytes = text.toUtf8();
        // A write only fills the buffer: a full disk refuses the entry when it is flushed, or
        // (on a share) when the file is closed.
        const bool written = file.write(bytes) == bytes.size() && file.flush();
        // Closed before the error is looked at, because closing can itself fail and set it.
        file.close();
        if (written && file.error() == QFileDevice::NoError)
            return TRUE;
        // No torn entry is left behind for the next one to follow.
        if (file.open(QIODevice::ReadWrite | QIODevice::Append) && file.size() > before)
            file.resize(before);
        return FALSE;
    } catch (...) {
        return FALSE;
    }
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
        // The right side runs only when the first append failed, so the fallback folder is not
        // created while the main log works. Finding that folder may throw, hence the try around
        // calls that do not.
        return AppendToFile(path, entry) || AppendToFile(FallbackErrorLogPath(), entry) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}
