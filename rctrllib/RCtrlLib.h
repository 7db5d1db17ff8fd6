#pragma once

#include "platform/base/Types.h"

#include <QString>

class CDaoDatabase;

// JOVRCtrlLib: the tree of drawable report controls, loaded from and saved to the report
// database through JOVRDataLib, drawn on any CDC in hundredths of an inch.

#if defined(JOVRCTRLLIB_STATIC)
#define JOVRCTRLLIB_EXPORT
#else
#define JOVRCTRLLIB_EXPORT __attribute__((visibility("default")))
#endif

// Status of every load and save: 0 or above success (the larger the more serious), below 0
// failure.
inline constexpr long RC_OK = 0;
inline constexpr long RC_ROW_MISSING = 0x40008200; // defaults or definition values stand
inline constexpr long RC_VALUE_REPLACED = 0x40008201; // a malformed stored list value
inline constexpr long RC_RESOURCE_LOAD = 0x40008202; // a chart's legend, palette or scale
inline constexpr long RC_RESOURCE_SAVE = 0x40008203;
inline constexpr long RC_OPEN_FAILED = static_cast<int>(0xC0000200);
inline constexpr long RC_NOT_FOUND = static_cast<int>(0xC0000201);
inline constexpr long RC_CHILD_LOAD_FAILED = static_cast<int>(0xC0000202);
inline constexpr long RC_CHILD_SAVE_FAILED = static_cast<int>(0xC0000203);
inline constexpr long E_FAIL = static_cast<int>(0x80004005);

// Colour codes of the status colours (CRCtrl's shared brushes).
inline constexpr unsigned CLR_RED = 0;
inline constexpr unsigned CLR_YELLOW = 1;
inline constexpr unsigned CLR_GREEN = 2;
inline constexpr unsigned CLR_GREY = 3;

// The library's log: "errors.txt" in the folder of the report database being worked on, so
// that the entries land beside the data, whatever the process's current folder is. Without a
// named database the per-user data folder takes its place.
JOVRCTRLLIB_EXPORT QString ErrorLogPath(const CDaoDatabase *pDatabase);

// The status as the log writes it: "0x%.8X" of its 32 bits.
inline unsigned StatusBits(long status)
{
    return static_cast<unsigned>(status);
}
