// The student-data query functions of the document.

#include "app/document/JOVDoc.h"
#include "platform/base/Numeric.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/RowFilter.h"
#include "app/document/QueryAggregate.h"
#include "app/document/QueryColumn.h"
#include "app/groups/StatisticPlanner.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <cmath>
#include <limits>

namespace {

// Turns column numbers, row filters and years into Jet SQL and reads back counts, averages,
// medians and extremes of the student data. A column number is first resolved to a field name; the
// field goes into the SELECT text, and a condition, if there is one, is appended as the WHERE
// clause. Integer results are read through ExecuteScalar, while floating averages and medians walk
// a snapshot from OpenSQLRecordset. Both take their database from QueryDatabase, which falls back
// to the document's own one. GetAggregates takes another path and hands a whole batch of requests
// to the statistics planner. DAO exceptions from running a query are logged here and turned into a
// fallback value, with an optional flag to mark the failure.
const QString kSource = QStringLiteral("JOVDoc");

void LogError(const QString &message, int line)
{
    CJOVApp::LogError(message, kSource, line);
}

void LogException(const CException &e, int line)
{
    CJOVApp::LogException(&e, kSource, line);
}

// Used for cleanup once the result is read or the failure is logged, so an error while closing is
// dropped rather than allowed to replace that outcome. The IsOpen test covers a recordset whose
// Open threw.
void CloseQuietly(CDaoRecordset &rs)
{
    try {
        if (rs.IsOpen())
            rs.Close();
    } catch (const CException &) {
    }
}

// A floating value cut toward zero, kept inside the integer range; anything else as its
// 32-bit integer (null gives 0).
int ToInteger(const COleVariant &value)
{
    // Floating results take the clamping path because an average or total can carry a fraction or
    // exceed the integer range; 71.8 becomes 71.
    if (value.vt == VT_R4 || value.vt == VT_R8)
        return ClampToInt(value.dblVal());
    return value.ToLong();
}

// A read-only snapshot of a temporary query of the SQL text (Jet dialect).
void OpenSnapshot(CDaoQueryDef &queryDef, CDaoRecordset &rs, const QString &sql)
{
    queryDef.Create(QString(), sql);
    rs.Open(&queryDef, dbOpenSnapshot, dbReadOnly);
}

// Kept in double precision: a Decimal total or average past 167772.16 is wrong in its
// second decimal in single precision.
double ToFloat(const COleVariant &value)
{
    if (value.vt == VT_R4 || value.vt == VT_R8)
        return value.dblVal();
    return static_cast<double>(value.ToLong());
}

QString Field(const QueryColumn &column)
{
    return BracketName(column.fieldName);
}

QString WithWhere(const QString &sql, const QString &where)
{
    return where.isEmpty() ? sql : sql + QStringLiteral(" WHERE ") + where;
}

// The table that answers for a column's extremes: its own table; "Year" is answered by
// [AnnualBackground], where every student year has its row, and teacher columns by
// [Teachers].
QString ExtremeTable(int column)
{
    const int mask = CDatabaseDesc::GetTableMask(column);
    if (mask == TM_ANNUAL_KEYS)
        return QStringLiteral("AnnualBackground");
    // TM_NONE alone does not identify a teacher column, so the column number must also lie in the
    // teacher range. Other columns take the table name that belongs to their mask.
    if (mask == TM_NONE && column >= kFirstTeacherColumn && column < kColumnCount)
        return QStringLiteral("Teachers");
    return CDatabaseDesc::GetTableName(mask, FALSE);
}

} // namespace

// Narrows the stored double by clamping, so a total too large for an int stops at the limit
// instead of overflowing.
int CAggregateValues::GetInteger(size_t k) const
{
    return ClampToInt(GetDouble(k));
}

// A thin user of the statistics planner: every aggregate is one of its cells.
CAggregateValues CJOVDoc::GetAggregates(const std::vector<CQueryAggregate> &aggregates, const QString &where,
                                        CDaoDatabase *pDatabase)
{
    CAggregateValues result;
    // Tested before the database is looked up, so an empty request shows no "not open" message.
    if (aggregates.empty())
        return result;
    CDaoDatabase *db = QueryDatabase(pDatabase, __LINE__);
    if (!db)
        return result;
    CStatisticPlanner planner(db);
    planner.SetScope(where);
    CStatVariable students;
    students.field = QStringLiteral("Student ID");
    // One shared variable on the student key serves every plain row count in the batch.
    const int rows = planner.AddVariable(students);
    std::vector<int> cells;
    cells.reserve(aggregates.size());
    for (const CQueryAggregate &a : aggregates) {
        const int group = planner.AddGroup(a.condition);
        // Column 0 with Count asks for the number of rows, not for the values of a field. A Sum or
        // Average on column 0 still goes through the variable code below.
        if (a.column == 0 && a.kind == CQueryAggregate::Count) {
            cells.push_back(planner.AddCell({EStatistic::Count, rows, group}));
            continue;
        }
        // A dictionary not loaded yet still reads the field; only the missing number stays out.
        CColumnDesc desc;
        CStatVariable values;
        if (m_dictionary.GetColumnDesc(a.column, desc) && !desc.GetOriginalName().isEmpty())
            values = CStatVariable::FromColumn(desc, a.column, 0, true);
        else
            values.field = DescribeQueryColumn(m_dictionary, a.column).fieldName;
        // Any kind other than Sum or Average counts the values of the column, as opposed to the
        // row count above.
        const EStatistic statistic = a.kind == CQueryAggregate::Sum       ? EStatistic::Total
                                     : a.kind == CQueryAggregate::Average ? EStatistic::Average
                                                                          : EStatistic::ValueCount;
        cells.push_back(planner.AddCell({statistic, planner.AddVariable(values), group}));
    }
    // Cells have results only after Compute, so all of them must be added before this point.
    if (!planner.Compute())
        return result;
    result.m_values.reserve(cells.size());
    for (const int cell : cells)
        result.m_values.push_back(planner.GetResult(cell).stored);
    return result;
}

// A database passed in wins over the document's own. If neither exists, the error is logged under
// the caller's line number and shown to the user, and null is returned, so callers need only pick
// their fallback value.
CDaoDatabase *CJOVDoc::QueryDatabase(CDaoDatabase *pDatabase, int line)
{
    CDaoDatabase *db = pDatabase ? pDatabase : m_pDatabase.get();
    if (!db) {
        LogError(QStringLiteral("Unable to run SQL because Database is not open."), line);
        ShowUserMessage(QStringLiteral("Database not yet open - error!"), kSource, line);
    }
    return db;
}

// Returns the named field of the first row as an integer, or the number of rows when field is
// empty. The result is -1 without a database and 0 for an empty result or a failed query; pFailed
// tells a real 0 from a failure.
int CJOVDoc::ExecuteScalar(const QString &sql, const QString &field, CDaoDatabase *pDatabase, bool *pFailed)
{
    if (pFailed)
        *pFailed = false;
    CDaoDatabase *db = QueryDatabase(pDatabase, __LINE__);
    if (!db) {
        if (pFailed)
            *pFailed = true;
        return -1;
    }
    int result = 0;
    CDaoQueryDef queryDef(db);
    CDaoRecordset rs(db);
    try {
        OpenSnapshot(queryDef, rs, sql);
        if (!rs.IsEOF()) {
            if (field.isEmpty()) {
                // DAO counts only the rows visited so far in a snapshot, so the cursor must reach
                // the last row before GetRecordCount gives the full number.
                rs.MoveLast();
                rs.MoveFirst();
                result = static_cast<int>(rs.GetRecordCount());
            } else {
                result = ToInteger(rs.GetFieldValue(field));
            }
        }
    } catch (const CException &e) {
        LogException(e, __LINE__);
        result = 0;
        if (pFailed)
            *pFailed = true;
    }
    CloseQuietly(rs);
    queryDef.Close();
    return result;
}

// Returns an open snapshot placed on its first row, owned by the caller, or null. Null covers a
// missing database, a failed query and an empty result; only the first two set pFailed.
std::unique_ptr<CDaoRecordset> CJOVDoc::OpenSQLRecordset(const QString &sql, CDaoDatabase *pDatabase, bool *pFailed)
{
    if (pFailed)
        *pFailed = false;
    CDaoDatabase *db = QueryDatabase(pDatabase, __LINE__);
    if (!db) {
        if (pFailed)
            *pFailed = true;
        return nullptr;
    }
    auto rs = std::make_unique<CDaoRecordset>(db);
    bool hasRows = false;
    CDaoQueryDef queryDef(db);
    try {
        OpenSnapshot(queryDef, *rs, sql);
        // An empty result is no failure, so it leaves no log entry.
        if (!rs->IsEOF()) {
            // Visiting the last row makes GetRecordCount complete for the caller, and going back
            // leaves the cursor on the first row.
            rs->MoveLast();
            rs->MoveFirst();
            hasRows = true;
        }
    } catch (const CException &e) {
        LogException(e, __LINE__);
        hasRows = false;
        if (pFailed)
            *pFailed = true;
    }
    queryDef.Close();
    if (!hasRows) {
        CloseQuietly(*rs);
        return nullptr;
    }
    return rs;
}

// Gathers up to three conditions: the group's filter, the year and the valid-value test of the
// column. A year of -1 means all years; a part that is not wanted stays an empty string.
QString CJOVDoc::BuildWhereClause(int column, const CRowFilter *pGroup, int year, BOOL validOnly)
{
    QString groupWhere;
    if (pGroup)
        pGroup->GetWhereClause(groupWhere, &m_dictionary);
    const QString yearCondition = year != -1 ? QStringLiteral("[Year] = %1").arg(year) : QString();
    const QString validCondition =
        validOnly ? ValidValueCondition(DescribeQueryColumn(m_dictionary, column)) : QString();
    return JoinConditions({groupWhere, yearCondition, validCondition});
}

// SQL COUNT on a field skips Null, so 10 matching rows of which 3 have no value give 7.
int CJOVDoc::GetCount(CDaoDatabase *pDatabase, int column, const QString &where)
{
    const QueryColumn info = DescribeQueryColumn(m_dictionary, column);
    // The text ends in a blank, so a condition follows after two.
    const QString sql = QStringLiteral("SELECT COUNT(%1) as THE_COUNT from [StudentJoinQuery] ").arg(Field(info));
    return ExecuteScalar(WithWhere(sql, where), QStringLiteral("THE_COUNT"), pDatabase);
}

int CJOVDoc::GetCountForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year, BOOL validOnly)
{
    return GetCount(pDatabase, column, BuildWhereClause(column, pGroup, year, validOnly));
}

// An empty field name reads the first column, which suits a query that selects a single field
// without an alias.
double CJOVDoc::ReadFloat(CDaoRecordset &rs, const QString &field)
{
    return ToFloat(field.isEmpty() ? rs.GetFieldValue(0) : rs.GetFieldValue(field));
}

// AVG over no rows still yields one row holding Null, which reads as 0.0 without setting pFailed.
// A failed query also gives 0.0, but sets the flag.
double CJOVDoc::GetAverage(CDaoDatabase *pDatabase, int column, const QString &where, bool *pFailed)
{
    const QueryColumn info = DescribeQueryColumn(m_dictionary, column);
    const QString sql = QStringLiteral("SELECT AVG(%1) as THE_AVG FROM [StudentJoinQuery]").arg(Field(info));
    std::unique_ptr<CDaoRecordset> rs = OpenSQLRecordset(WithWhere(sql, where), pDatabase, pFailed);
    if (!rs)
        return 0.0;
    double average = 0.0;
    try {
        average = ReadFloat(*rs, QStringLiteral("THE_AVG"));
    } catch (const CException &e) {
        LogException(e, __LINE__);
        average = 0.0;
        if (pFailed)
            *pFailed = true;
    }
    // The average is already read, so an error on closing is logged but changes neither the value
    // nor pFailed.
    try {
        rs->Close();
    } catch (const CException &e) {
        LogException(e, __LINE__);
    }
    return average;
}

double CJOVDoc::GetAverageForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year,
                                    BOOL validOnly)
{
    return GetAverage(pDatabase, column, BuildWhereClause(column, pGroup, year, validOnly));
}

int CJOVDoc::GetAverageValue(CDaoDatabase *pDatabase, int column, const QString &where)
{
    const QueryColumn info = DescribeQueryColumn(m_dictionary, column);
    const QString sql = QStringLiteral("SELECT AVG(%1) as THE_AVG FROM [StudentJoinQuery]").arg(Field(info));
    return ExecuteScalar(WithWhere(sql, where), QStringLiteral("THE_AVG"), pDatabase);
}

int CJOVDoc::GetAverageValueForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year,
                                      BOOL validOnly)
{
    return GetAverageValue(pDatabase, column, BuildWhereClause(column, pGroup, year, validOnly));
}

// Lets the database sort the values and then steps to the middle of the snapshot. An even number
// of rows gives the mean of the two middle values: 2, 4, 7, 9 gives 5.5.
double CJOVDoc::GetMedian(CDaoDatabase *pDatabase, int column, const QString &where, bool *pFailed)
{
    const QueryColumn info = DescribeQueryColumn(m_dictionary, column);
    const QString field = Field(info);
    // Rows without a value would sort first and read as 0; COUNT and AVG leave them out too.
    const QString condition = JoinConditions({field + QStringLiteral(" IS NOT NULL"), where});
    // Both markers are filled in a single arg call, so a "%1" inside the condition text is not
    // itself replaced.
    const QString sql = QStringLiteral("SELECT %1 FROM [StudentJoinQuery] WHERE %2 ORDER BY %1").arg(field, condition);
    std::unique_ptr<CDaoRecordset> rs = OpenSQLRecordset(sql, pDatabase, pFailed);
    if (!rs)
        return 0.0;
    double median = 0.0;
    try {
        rs->MoveLast();
        rs->MoveFirst();
        const long n = rs->GetRecordCount();
        // There is at least one row here, since an empty result came back as null. Move counts
        // from the first row: with n = 5, Move(2) lands on the third row; with n = 4, Move(1)
        // lands on the second and MoveNext on the third.
        if (n % 2 == 1) {
            rs->Move(n / 2);
            median = ReadFloat(*rs, QString());
        } else {
            rs->Move(n / 2 - 1);
            const double a = ReadFloat(*rs, QString());
            rs->MoveNext();
            const double b = ReadFloat(*rs, QString());
            median = (a + b) / 2.0;
        }
    } catch (const CException &e) {
        LogException(e, __LINE__);
        median = 0.0;
        if (pFailed)
            *pFailed = true;
    }
    CloseQuietly(*rs);
    return median;
}

double CJOVDoc::GetMedianForFilter(CDaoDatabase *pDatabase, int column, const CRowFilter *pGroup, int year,
                                   BOOL validOnly)
{
    return GetMedian(pDatabase, column, BuildWhereClause(column, pGroup, year, validOnly));
}

// Shared by GetColumnMax and GetColumnMin. The strict comparison keeps the missing-number marker,
// positive for the maximum and negative for the minimum, from being returned as the extreme. If no
// row passes it, the query yields Null, which reads as 0.
int CJOVDoc::ColumnExtreme(int column, bool maximum, bool *pFailed)
{
    if (pFailed)
        *pFailed = false;
    const QueryColumn info = DescribeQueryColumn(m_dictionary, column);
    // Text columns run no query: the call is logged and the marker itself is returned, while
    // pFailed stays false.
    if (info.type == CT_TEXT) {
        LogError(maximum ? QStringLiteral("Unable to get Column Max for a String Column")
                         : QStringLiteral("Unable to get Column Min for a String Column"),
                 __LINE__);
        return maximum ? kMissingNumber : -kMissingNumber;
    }
    const QString field = Field(info);
    const QString table = BracketName(ExtremeTable(column));
    const QString sql =
        maximum
            ? QStringLiteral("SELECT MAX(%1) as the_max from %2 WHERE %1 < %3").arg(field, table).arg(kMissingNumber)
            : QStringLiteral("SELECT MIN(%1) as the_min from %2 WHERE %1 > %3").arg(field, table).arg(-kMissingNumber);
    return ExecuteScalar(sql, maximum ? QStringLiteral("the_max") : QStringLiteral("the_min"), m_pDatabase.get(),
                         pFailed);
}

int CJOVDoc::GetColumnMax(int column, bool *pFailed)
{
    return ColumnExtreme(column, true, pFailed);
}

int CJOVDoc::GetColumnMin(int column, bool *pFailed)
{
    return ColumnExtreme(column, false, pFailed);
}

// Gives 0 when the table has no rows, because MAX is then Null, and -1 when the document has no
// open database.
int CJOVDoc::GetMaxYear()
{
    return ExecuteScalar(QStringLiteral("SELECT MAX([Year]) as MaxYear From [AnnualBackground]"),
                         QStringLiteral("MaxYear"), m_pDatabase.get());
}
