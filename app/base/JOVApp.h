#pragma once

#include <QString>

#include <cstdint>

class CException;

// The logic part of the main program's application object: the project settings and the
// services every part of the program may call (current time, error log). One instance per
// process; the constructor makes it the current one and the destructor clears that again.
class CJOVApp
{
public:
    CJOVApp();
    virtual ~CJOVApp();
    CJOVApp(const CJOVApp &) = delete;
    CJOVApp &operator=(const CJOVApp &) = delete;

    // The application object of the process, or null before it exists.
    static CJOVApp *Current() { return s_pCurrent; }

    // Seconds since 1 January 1970.
    static int64_t GetTime();

    // Append one entry to the error log of the open project (or the per-user fallback log).
    // They never throw and never show anything; an entry that cannot be written is lost.
    static void LogError(const QString &message, const QString &sourceFile, int line) noexcept;
    // A null exception logs nothing. The exception stays the caller's.
    static void LogException(const CException *exception, const QString &sourceFile, int line) noexcept;

    // The log file of the open project: the current project folder joined with "errors.txt";
    // empty when no project folder is set.
    QString GetErrorLogPath() const;

    // Project settings, named after their registry values "Base Directory", "Bin Path",
    // "Short Project", "Current Project" and "Database Name".
    QString m_strBaseDirectory;
    QString m_strBinPath;
    QString m_strShortProject;
    QString m_strCurrentProject;
    QString m_strDatabaseName;

private:
    static CJOVApp *s_pCurrent;
};
