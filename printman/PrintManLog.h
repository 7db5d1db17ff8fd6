#pragma once

#include "platform/base/Types.h"

#include <QString>

// The print manager's error log: "errors.txt" beside the working database, else the user's.
namespace PrintManLog {

// The log of a database path: its folder part and "errors.txt"; "errors.txt" alone (the
// current folder) for a path without a folder.
QString LogFilePath(const QString &databasePath);

// Appends one entry between lines of 26 hyphens, with the time, the source and line, and the
// text; where the database's folder cannot take it (a read-only medium or share), to the
// user's own log (FallbackErrorLogPath). FALSE, silently, when neither can be written.
BOOL LogError(const QString &logFile, const QString &sourceFile, int line, const QString &text);

} // namespace PrintManLog
