#include "rctrllib/ErrorLog.h"

#include "platform/dao/DaoDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");
}

QString ErrorLogPath(const CDaoDatabase *pDatabase)
{
    const QString name = QStringLiteral("errors.txt");
    if (pDatabase && !pDatabase->GetName().isEmpty())
        return QFileInfo(pDatabase->GetName()).absoluteDir().filePath(name);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return QDir(folder).filePath(name);
}

QString FormatLogEntry(const QDateTime &time, const QString &sourceFile, int line, const QString &message)
{
    return QString(61, QLatin1Char('-')) + kLineEnd
         + time.toString(QStringLiteral("MM/dd/yyyy  HH:mm:ss")) + kLineEnd
         + sourceFile + QStringLiteral(" (") + QString::number(line) + QLatin1Char(')') + kLineEnd
         + kLineEnd
         + message + kLineEnd
         + kLineEnd;
}

BOOL AppendToFile(const QString &path, const QString &text) noexcept
{
    try {
        if (path.isEmpty())
            return FALSE;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return FALSE;
        const QByteArray bytes = text.toUtf8();
        return file.write(bytes) == bytes.size() ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}

BOOL LogError(const QString &logFile, const QString &sourceFile, int line, const QString &message) noexcept
{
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
