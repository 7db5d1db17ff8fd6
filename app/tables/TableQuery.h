#pragma once

#include <QString>

class CDaoDatabase;

// One statistic of a column over the rows a condition picks from the joined student data,
// with the number of values behind it. A perennial column holds one value per student, so
// its rows are taken once per student, whatever the number of years a student has.
namespace TableQuery {

enum Statistic { Average, Median, Total, Count };

struct Result
{
    bool ok = false;  // the query ran
    double value = 0; // 0 when there are no values
    int count = 0;
};

// The rows of the condition (empty: every row) as a FROM source holding the field.
QString RowSource(const QString &field, bool perennial, const QString &condition);
// statistic of the bracketed field over the source; Count counts the field's values.
Result Compute(CDaoDatabase *pDatabase, Statistic statistic, const QString &field, const QString &source);
// The middle value of ascending values: the middle one, or the mean of the two middle ones.
double MiddleValue(const double *sorted, int count);

} // namespace TableQuery
