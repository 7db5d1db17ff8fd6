#pragma once

// Internal to the variable dictionary: its log, shared by the DBDesc*.cpp files.

#include "app/base/JOVApp.h"
#include "platform/base/Exception.h"

#include <QString>

namespace dbdesc_detail {

inline const QString kDictionarySource = QStringLiteral("DBDesc");

inline void LogDictionaryError(const QString &message, int line)
{
    CJOVApp::LogError(message, kDictionarySource, line);
}

inline void LogDictionaryException(const CException &e, int line)
{
    CJOVApp::LogException(&e, kDictionarySource, line);
}

} // namespace dbdesc_detail
