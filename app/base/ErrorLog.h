#pragma once

#include "platform/base/LogFile.h"
#include "platform/base/Types.h"

#include <QString>

// The log used when the project's own log cannot be written: "errors.txt" in the per-user
// data folder (created when missing). Empty when there is no such folder.
QString FallbackErrorLogPath();

// Appends the entry (UTF-8) to the file at path, creating it when missing; when that fails,
// to the fallback log. TRUE when the entry was written. Never throws.
BOOL AppendToErrorLog(const QString &path, const QString &entry) noexcept;
