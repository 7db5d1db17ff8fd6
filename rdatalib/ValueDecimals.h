#pragma once

#include "rdatalib/RDataLib.h"

class CDaoDatabase;
class CDaoFieldExchange;
class CDaoRecordset;

// The decimals of an instance row's values: the stored integers are the shown values times ten
// to the power of [Decimals] (a grade average of 2.50 is stored 250 with 2). The column came
// with version 7 of the reports database; older databases, and every definition, hold whole
// values.
inline constexpr int kMaxValueDecimals = 4;

// Whether every instance table whose values carry decimals has the column; false for an older
// database or one that cannot be read.
JOVRDATALIB_EXPORT bool DatabaseKeepsValueDecimals(CDaoDatabase *pDatabase);
// Whether the open record has the [Decimals] column.
JOVRDATALIB_EXPORT bool HasValueDecimals(const CDaoRecordset &row);
// Binds [Decimals] to member where the record's table has it; elsewhere member stays 0.
JOVRDATALIB_EXPORT void DFX_ValueDecimals(CDaoFieldExchange *pFX, const CDaoRecordset &row, unsigned char &member);
// The byte to store for decimals (held to 0..kMaxValueDecimals). A record without the column
// keeps only 0: any other count throws, so that no value is written in the wrong unit.
JOVRDATALIB_EXPORT unsigned char ValueDecimalsToStore(const CDaoRecordset &row, int decimals);
