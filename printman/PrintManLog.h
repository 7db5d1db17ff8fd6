#pragma once

#include "platform/base/Types.h"

#include <QString>

// The print manager's error log: "errors.txt" beside the working database.
namespace PrintManLog {

// The log of a database path: its folder part and "errors.txt"; "errors.txt" alone (the
// current folder) for a path without a folder.
QString LogFilePath(const QString &databasePath);

// Appends one entry between lines of 26 hyphens, with the time, the source and line, and the
// text. FALSE, silently, when the file cannot be opened.
BOOL LogError(const QString &logFile, const QString &sourceFile, int line, const QString &text);

} // namespace PrintManLog
