#pragma once

#include "platform/base/Types.h"

#include <QDateTime>
#include <QString>

// One entry of the report libraries' log, "\r\n" line ends: 61 hyphens,
// "%m/%d/%Y  %H:%M:%S", "source (line)", an empty line, the message, an empty line.
QString FormatLogEntry(const QDateTime &time, const QString &sourceFile, int line, const QString &message);

// One entry of the main program's and the print manager's log, "\r\n" line ends: 26 hyphens,
// "<%d %B %Y  %H:%M:%S>\t<source> (<line>)", the message, 26 hyphens, an empty line.
QString FormatErrorLogEntry(const QDateTime &time, const QString &sourceFile, int line, const QString &message);

// Appends the text to the file, created when missing; what it held stays. TRUE only when the
// text reached the file whole: its write, flush and close succeeded. FALSE when the file cannot
// be opened or written (a full disk); what part of the text got in is taken out again where the
// file allows. Never throws: a log is written while handling an error already.
BOOL AppendToFile(const QString &path, const QString &text) noexcept;

// The log used when a log beside the data cannot be written: "errors.txt" in the program's
// per-user data folder (created when missing). Empty when there is no such folder.
QString FallbackErrorLogPath();

// Appends the entry (UTF-8) to the file at path, creating it when missing; when that fails,
// to the fallback log. TRUE when the entry was written. Never throws.
BOOL AppendToErrorLog(const QString &path, const QString &entry) noexcept;
