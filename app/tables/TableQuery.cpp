/*
 * Builds the SQL for one statistic of a field and runs it as a read-only snapshot. RowSource makes
 * the text that Compute puts after FROM. The database works out averages, totals and counts in a
 * single row, while for a median the sorted values are read here and passed to MiddleValue. A
 * database exception is logged and comes back as a Result whose ok is false.
 */
#include "app/tables/TableQuery.h"

#include "app/base/JOVApp.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"

#include <vector>

namespace TableQuery {

namespace {

const QString kSource = QStringLiteral("TableQuery");

// AVG and SUM over no values give NULL, which becomes 0 here.
double ReadNumber(const COleVariant &value)
{
    if (value.IsEmptyOrNull())
        return 0.0;
    return value.ToDouble();
}

} // namespace

QString RowSource(const QString &field, bool perennial, const QString &condition)
{
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    if (!perennial)
        return QStringLiteral("[StudentJoinQuery]") + where;
    // DISTINCT folds a student's yearly rows into one: three years with the same value count once.
    return QStringLiteral("(SELECT DISTINCT [Student ID], %1 FROM [StudentJoinQuery]%2)").arg(field, where);
}

double MiddleValue(const double *sorted, int count)
{
    // Also keeps the indexes below from reaching into an empty array.
    if (count <= 0)
        return 0.0;
    if (count % 2 == 1)
        return sorted[count / 2];
    // For 2, 4, 6, 10 the indexes 1 and 2 give (4 + 6) / 2 = 5.
    return (sorted[count / 2 - 1] + sorted[count / 2]) / 2.0;
}

Result Compute(CDaoDatabase *pDatabase, Statistic statistic, const QString &field, const QString &source)
{
    Result result;
    if (!pDatabase)
        return result;
    QString sql;
    switch (statistic) {
    // COUNT of a field skips NULLs, so it gives the number of values, not of rows.
    case Average: sql = QStringLiteral("SELECT AVG(%1), COUNT(%1) FROM %2").arg(field, source); break;
    case Total: sql = QStringLiteral("SELECT SUM(%1), COUNT(%1) FROM %2").arg(field, source); break;
    case Count: sql = QStringLiteral("SELECT COUNT(%1), COUNT(%1) FROM %2").arg(field, source); break;
    case Median:
        sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(field, source);
        break;
    }
    CDaoQueryDef queryDef(pDatabase);
    CDaoRecordset rs(pDatabase);
    try {
        queryDef.Create(QString(), sql);
        rs.Open(&queryDef, dbOpenSnapshot, dbReadOnly);
        if (statistic == Median) {
            std::vector<double> values;
            for (; !rs.IsEOF(); rs.MoveNext()) {
                const COleVariant value = rs.GetFieldValue(0);
                // NULLs are left out, as the aggregates do, so that they shift neither the middle
                // nor the count.
                if (!value.IsEmptyOrNull())
                    values.push_back(value.ToDouble());
            }
            result.count = static_cast<int>(values.size());
            result.value = MiddleValue(values.data(), result.count);
        } else if (!rs.IsEOF()) {
            result.value = ReadNumber(rs.GetFieldValue(0));
            result.count = static_cast<int>(ReadNumber(rs.GetFieldValue(1)));
        }
        result.ok = true;
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        // Drops whatever was read before the failure.
        result = Result{};
    }
    // Closing can throw too; the result already stands, so that exception is swallowed.
    try {
        if (rs.IsOpen())
            rs.Close();
    } catch (const CException &) {
    }
    queryDef.Close();
    return result;
}

} // namespace TableQuery
