#pragma once

#include "platform/base/Types.h"

#include <cstdint>

// JovXRpt: external reports (print jobs), their batches and report objects, written into the
// report database as rows that the report controls read when the job is printed.

#if defined(JOVXRPT_STATIC)
#define JOVXRPT_EXPORT
#else
#define JOVXRPT_EXPORT __attribute__((visibility("default")))
#endif

using COLORREF = std::uint32_t;
