/*
 * Chooses where the error log lives, appends entries to it and shapes exception texts. The log
 * sits beside the database when one is named, else in the application's local data folder. Logging
 * reports failure by its result, so it can run inside error handling.
 */
#include "rctrllib/ErrorLog.h"

#include "platform/dao/DaoDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>

QString ErrorLogPath(const CDaoDatabase *pDatabase)
{
    const QString name = QStringLiteral("errors.txt");
    if (pDatabase && !pDatabase->GetName().isEmpty())
        return QFileInfo(pDatabase->GetName()).absoluteDir().filePath(name);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // An empty path tells the caller that no folder could be had.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return QDir(folder).filePath(name);
}

BOOL LogError(const QString &logFile, const QString &sourceFile, int line, const QString &message) noexcept
{
    // An exception leaving a noexcept function would end the program.
    try {
        return AppendToFile(logFile, FormatLogEntry(QDateTime::currentDateTime(), sourceFile, line, message));
    } catch (...) {
        return FALSE;
    }
}

QString GetExceptionText(const CException &e)
{
    return e.GetErrorMessage().left(254);
}

BOOL CCustomException::GetErrorMessage(char *buffer, unsigned size, unsigned *) const
{
    // A size of 0 would make size - 1 wrap round below.
    if (!buffer || size == 0)
        return FALSE;
    const QByteArray bytes = m_strMessage.toUtf8();
    const std::size_t n = std::min<std::size_t>(bytes.size(), size - 1);
    std::memcpy(buffer, bytes.constData(), n);
    buffer[n] = '\0';
    return m_strMessage.isEmpty() ? FALSE : TRUE;
}

CCustomException MakeSetterException(const QString &className, const QString &setter, const QString &sentence)
{
    return CCustomException(className + QStringLiteral("::") + setter + QLatin1Char('\n') + sentence);
}
