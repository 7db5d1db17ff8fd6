#pragma once

#include "platform/base/Variant.h"

#include <QString>

#include <vector>

// One aggregate of a single pass over the joined student data: COUNT, SUM or AVG of a
// column (column 0, the student key, counts rows) over the rows that meet the condition
// (empty: every row of the pass).
struct CQueryAggregate
{
    enum Kind { Count, Sum, Average };
    Kind kind = Count;
    int column = 0;
    QString condition;
};

// The answers of such a pass, in the order asked; read as the single-answer queries read
// theirs, so that a value is the same whichever way it was asked.
class CAggregateValues
{
public:
    bool IsEmpty() const { return m_values.empty(); }
    size_t GetSize() const { return m_values.size(); }
    // As ExecuteScalar reads a field: floating values cut toward zero, null gives 0.
    int GetInteger(size_t k) const;
    // As GetAverage reads a field: null gives 0.
    double GetFloat(size_t k) const;
    // The value itself (null gives 0), for statistics converted further.
    double GetDouble(size_t k) const { return k < m_values.size() ? m_values[k].ToDouble() : 0.0; }

    std::vector<COleVariant> m_values;
};
