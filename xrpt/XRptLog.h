#pragma once

#include "xrpt/XRpt.h"

#include <QString>

#include <functional>

class CDaoDatabase;
class CException;

// The library's log "errors.txt": beside the report database when one is given, else in the
// process's current folder. Entries: 61 hyphens, "%m/%d/%Y  %H:%M:%S", "source (line)", an
// empty line, the message, an empty line; "\r\n" line ends. Never throws.
JOVXRPT_EXPORT void XRptLogError(const QString &message, const QString &sourceFile, int line,
                                 const CDaoDatabase *pDatabase = nullptr) noexcept;
// A null exception writes nothing.
JOVXRPT_EXPORT void XRptLogException(const CException *e, const QString &sourceFile, int line,
                                     const CDaoDatabase *pDatabase = nullptr) noexcept;
JOVXRPT_EXPORT QString XRptLogPath(const CDaoDatabase *pDatabase);

// Runs one database step; anything it throws is logged and turns the result into false.
bool XRptGuard(const QString &sourceFile, int line, const CDaoDatabase *pDatabase,
               const std::function<void()> &step) noexcept;

#define XRPT_GUARD(db, ...) XRptGuard(QStringLiteral(__FILE__), __LINE__, (db), __VA_ARGS__)
