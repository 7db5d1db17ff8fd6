#include "app/base/JOVApp.h"

#include "platform/base/LogFile.h"
#include "platform/base/Exception.h"

#include <QDateTime>
#include <QDir>

CJOVApp *CJOVApp::s_pCurrent = nullptr;

CJOVApp::CJOVApp()
{
    s_pCurrent = this;
}

CJOVApp::~CJOVApp()
{
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

int64_t CJOVApp::GetTime()
{
    return QDateTime::currentSecsSinceEpoch();
}

QString CJOVApp::GetErrorLogPath() const
{
    // A blank folder (no project chosen yet) has no log of its own.
    if (m_strCurrentProject.trimmed().isEmpty())
        return {};
    return QDir(m_strCurrentProject).filePath(QStringLiteral("errors.txt"));
}

void CJOVApp::LogError(const QString &message, const QString &sourceFile, int line) noexcept
{
    try {
        const QString path = s_pCurrent ? s_pCurrent->GetErrorLogPath() : QString();
        AppendToErrorLog(path, FormatErrorLogEntry(QDateTime::currentDateTime(), sourceFile, line, message));
    } catch (...) {
        // Logging must never disturb the code that logs.
    }
}

void CJOVApp::LogException(const CException *exception, const QString &sourceFile, int line) noexcept
{
    if (!exception)
        return;
    try {
        // The message is the exception's text as a 1024-byte buffer would hold it.
        LogError(exception->GetErrorMessage().left(1023), sourceFile, line);
    } catch (...) {
    }
}
