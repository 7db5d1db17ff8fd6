#pragma once

#include "app/database/ColumnSchema.h"

#include <QString>

class CDatabaseDesc;

// What the student-data queries need to know of a column.
struct QueryColumn
{
    int column = -1;
    QString fieldName; // the database field name, without brackets; empty: no column
    int type = CT_NONE;
    int upperBound = kMissingNumber; // effective bounds (own or of the subtype)
    int lowerBound = -kMissingNumber;
};

// The column as the dictionary describes it.
QueryColumn DescribeQueryColumn(const CDatabaseDesc &dictionary, int column);

// The condition that keeps a column's missing and out-of-range values out of a statistic,
// as the valid-values group of the column gives it: for Number and Decimal columns the value
// is not the missing code and lies within the bounds; for Category columns it is neither
// "Missing" (-1) nor "Not Applicable" (0); other types, and columns without a student table,
// give an empty text.
QString ValidValueCondition(const QueryColumn &column);
