#pragma once

#include "rctrllib/ErrorLog.h"

// The library's message table, numbers 101 to 116: printf-style texts that the loads and saves
// fill in and write to the log.
enum : unsigned {
    IDS_OPEN_INSTANCE_LOAD = 101,
    IDS_OPEN_LOAD = 102,
    IDS_OPEN_SAVE = 103,
    IDS_NOT_FOUND = 104,
    IDS_INSTANCE_NOT_FOUND = 105,
    IDS_BAD_VALUE = 106,
    IDS_BAD_COUNT = 107,
    IDS_RESOURCE_LOAD = 108,
    IDS_RESOURCE_SAVE = 109,
    IDS_CONTENTS_LOAD = 110,
    IDS_CONTENTS_SAVE = 111,
    IDS_OPEN_REPORT_LOAD = 112,
    IDS_SAVE_CONTROL = 113,
    IDS_EXECUTE = 114,
    IDS_OPEN_REPORT_SAVE = 115,
    IDS_SAVE_REPORT = 116,
};

// The text of message n; empty when there is none.
JOVRCTRLLIB_EXPORT QString LoadResString(unsigned n);

template <typename... Args> QString FormatResString(unsigned n, const Args &...args)
{
    const QString format = LoadResString(n);
    return format.isEmpty() ? QString() : FormatString(format, args...);
}
