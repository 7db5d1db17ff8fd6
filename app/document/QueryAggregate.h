#pragma once

#include <QString>

#include <vector>

// One aggregate of a single pass over the joined student data: COUNT, SUM or AVG of a
// column over the rows that meet the condition (empty: every row of the pass). Column 0,
// the student key, counts rows; any other column takes its valid values (present, not the
// missing code, within its bounds), as every report does.
struct CQueryAggregate
{
    enum Kind { Count, Sum, Average };
    Kind kind = Count;
    int column = 0;
    QString condition;
};

// The answers of such a pass, in the order asked (0 for no value).
class CAggregateValues
{
public:
    bool IsEmpty() const { return m_values.empty(); }
    size_t GetSize() const { return m_values.size(); }
    // Cut toward zero, kept inside the integer range.
    int GetInteger(size_t k) const;
    double GetFloat(size_t k) const { return GetDouble(k); }
    double GetDouble(size_t k) const { return k < m_values.size() ? m_values[k] : 0.0; }

    std::vector<double> m_values;
};
