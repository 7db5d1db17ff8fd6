// The computation frame every report kind computes through: the data check, the begin step
// that narrows the document's cursor to the global group, the end step that puts it back,
// the longitudinal cohort, the SQL clause builders and the computation messages.

#include "app/reports/Report.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/document/JOVDoc.h"
#include "app/groups/StatisticPlanner.h"
#include "app/reports/LongitudinalColumn.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString kSource = QStringLiteral("Report");

constexpr int kColumnCategory = 3;

void ShowMessage(const QString &text, int line)
{
    ShowUserMessage(text, kSource, line);
}

// The first field of every row of sql, read forward into ids; false when the statement failed
// (logged).
bool ReadStudentIds(CDaoDatabase &db, const QString &sql, QStringList &ids)
{
    CDaoRecordset rs(&db);
    rs.SetForwardReading({});
    bool read = true;
    try {
        rs.Open(dbOpenSnapshot, sql, dbReadOnly);
        QString id;
        for (; !rs.IsEOF(); rs.MoveNext())
            ids << (rs.GetFieldText(0, &id) ? id : rs.GetFieldValue(0).ToString());
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        read = false;
    }
    try {
        if (rs.IsOpen())
            rs.Close();
    } catch (const CException &) {
    }
    return read;
}

QString KeptCohortTable(int column)
{
    return QStringLiteral("temp.[jov_cohort_%1]").arg(column);
}

// Keeps the students of the cohort query in a table of the connection's own, filled by one
// statement that runs the query, and gives the query that reads them back; empty when they
// could not be kept (a connection that writes nothing, or a student the table refuses: twice,
// or without an identifier). The computation's statements find them there; only the
// operators' record check reads them into memory.
QString KeepCohort(CDaoDatabase &db, int column, const QString &query)
{
    const QString table = KeptCohortTable(column);
    try {
        // Made once per connection and emptied, not dropped: a DROP fails while any statement of
        // the connection is open, such as the document's cursor, so a table made with its rows
        // (CREATE ... AS) could not be made again by the next computation. Its key is the index
        // the computation's "IN" terms look students up in.
        db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 ([Student ID] TEXT COLLATE NOCASE PRIMARY KEY) "
                                  "WITHOUT ROWID")
                       .arg(table));
        db.Execute(QStringLiteral("DELETE FROM ") + table);
        db.Execute(QStringLiteral("INSERT INTO %1 ([Student ID]) %2").arg(table, query));
    } catch (const CException &) {
        return {};
    }
    return QStringLiteral("SELECT [Student ID] FROM ") + table;
}

// Empties the tables that kept the cohorts of a computation; their queries are not run again.
void ReleaseKeptCohorts(CDaoDatabase *pDatabase, const std::vector<std::unique_ptr<CLongitudinalColumn>> &columns)
{
    for (size_t k = 0; k < columns.size(); ++k) {
        CLongitudinalColumn &column = *columns[k];
        if (column.m_strKeptQuery.isEmpty())
            continue;
        column.m_strKeptQuery.clear();
        try {
            if (pDatabase)
                pDatabase->Execute(QStringLiteral("DELETE FROM ") + KeptCohortTable(static_cast<int>(k)));
        } catch (const CException &) {
            // The rows go with the next cohort or the connection.
        }
    }
}

} // namespace

BOOL CReport::CheckDataAvailable()
{
    if (m_bDataAvailable)
        return TRUE;
    ShowMessage(QStringLiteral("The data for this report:\n") + GetTitle() + QStringLiteral("\nis no longer available"),
                __LINE__);
    m_bComputed = TRUE;
    return FALSE;
}

BOOL CReport::BeginCompute()
{
    CJoinImage *pCursor = GetJoinImage();
    if (!m_pDoc || !pCursor)
        return FALSE;

    CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    m_strGlobalWhere = pGroup ? pGroup->GetWhereClause(GetDictionary()) : QString();
    m_bComputing = TRUE;

    // A narrowing and its restoring are two requeries of the whole cursor: not for a kind
    // that never reads it.
    m_bCursorKept = !ReadsCursor();
    if (m_bCursorKept) {
        m_bNarrowed = false;
        return BeginComputeSteps();
    }

    CRecJoinStudent *pRecordset = pCursor->GetRecordset();
    m_nSavedPosition = pCursor->GetPosition();
    m_strSavedFilter = pRecordset ? pRecordset->m_strFilter : QString();

    // A narrowing the database refuses would leave every student in the computation, which
    // is not what the report asks for: the computation stops instead.
    m_bNarrowed = pCursor->SetTemporaryFilter(m_strGlobalWhere, TRUE) != FALSE;
    if (!m_bNarrowed)
        return FALSE;
    return BeginComputeSteps();
}

BOOL CReport::BeginComputeSteps()
{
    if (m_bLongitudinal && !BuildLongitudinalCohort())
        return FALSE;

    m_pProgress = CreateReportProgress();
    m_bComputeFinished = FALSE;
    m_nProgressSteps = GetProgressStepCount();
    if (m_pProgress)
        m_pProgress->SetStepCount(m_nProgressSteps, GetTitle());
    return TRUE;
}

BOOL CReport::EndCompute()
{
    m_bComputing = FALSE;
    if (m_pDoc)
        ReleaseKeptCohorts(m_pDoc->GetDatabase(), m_aLongitudinalColumns);
    CJoinImage *pCursor = GetJoinImage();
    if (!m_pDoc || !pCursor)
        return FALSE;
    if (std::exchange(m_bCursorKept, false)) {
        m_pProgress.reset();
        m_bComputeFinished = TRUE;
        return TRUE;
    }

    // The filter text goes back with one requery. When the begin step could not narrow the
    // cursor, the cursor kept nothing to put back: the report's own copy is used.
    if (m_bNarrowed)
        pCursor->RestoreFilter();
    m_bNarrowed = false;
    if (!pCursor->IsCurrentFilter(m_strSavedFilter))
        pCursor->SetTemporaryFilter(m_strSavedFilter, FALSE);

    m_pProgress.reset();
    m_bComputeFinished = TRUE;
    RestoreCursorPosition(pCursor);
    return TRUE;
}

void CReport::RestoreCursorPosition(CJoinImage *pCursor)
{
    CRecJoinStudent *pRecordset = pCursor->GetRecordset();
    if (!pRecordset || !pRecordset->IsOpen())
        return;
    try {
        if (pRecordset->IsEOF() && pRecordset->IsBOF())
            return;
        pRecordset->MoveFirst();
        if (m_nSavedPosition >= 0 && pCursor->SetPosition(m_nSavedPosition))
            return;
        // There was no current row: the cursor ends after its last row.
        pRecordset->MoveLast();
        pRecordset->MoveNext();
    } catch (const CException &) {
        // Standing past the end is all that was asked.
    }
}

BOOL CReport::BuildLongitudinalCohort()
{
    if (!m_bLongitudinal || !m_pDoc)
        return FALSE;
    const int count = GetLongitudinalColumnCount();
    if (count == 0)
        return FALSE;
    m_aLongitudinalColumns.clear();

    for (int i = 0; i < count; ++i) {
        const int year = GetLongitudinalColumnYear(i);
        // COUNT(*), not COUNT([Student ID]): the same number, the key never being empty, but
        // counted in the year index rather than by reading every row of the year.
        const int yearCount = m_pDoc->ExecuteScalar(
            QStringLiteral("SELECT COUNT(*) as myCount from [AnnualBackground] where [Year] = %1").arg(year),
            QStringLiteral("myCount"));
        // No students, or no database (-1): the share of retained students has no base.
        if (yearCount <= 0) {
            CJOVApp::LogError(QStringLiteral("While getting the initial student count for %1 (in Column %2) in the "
                                             "Longitudinal report, '%3', there were no students in that year!")
                                  .arg(year)
                                  .arg(i)
                                  .arg(GetTitle()),
                              kSource, __LINE__);
            continue;
        }
        const QString where = GetLongitudinalColumnWhere(QStringLiteral("sb"), i);
        if (where.isEmpty()) {
            CJOVApp::LogError(QStringLiteral("While preparing the LONGITUDINAL report, '%1', one of the analysis "
                                             "columns (%2) had no longitudinal information.")
                                  .arg(GetTitle())
                                  .arg(i),
                              kSource, __LINE__);
            return FALSE;
        }
        // One GROUP BY of the column's rows rather than one correlated lookup per year.
        const std::vector<int> years = GetLongitudinalColumnYears(i);
        const QString query = BuildCohortQuery(
            years.empty() ? where : BuildCohortClause(GetLongitudinalColumnKey(i), years, QStringLiteral("sb")),
            QStringLiteral("sb"));

        auto pColumn = std::make_unique<CLongitudinalColumn>();
        pColumn->m_nKey = GetLongitudinalColumnKey(i);
        pColumn->m_nYearCount = yearCount;
        pColumn->m_strQuery = query;
        CLongitudinalColumn &column = *pColumn;
        m_aLongitudinalColumns.push_back(std::move(pColumn));

        // The cohort's students from one run of its query, kept for the computation's
        // statements, which would otherwise find them again each; their number from what was
        // kept (or, when nothing could be kept, from the query).
        if (CDaoDatabase *pDatabase = m_pDoc->GetDatabase()) {
            column.m_strKeptQuery = KeepCohort(*pDatabase, static_cast<int>(m_aLongitudinalColumns.size()) - 1, query);
            column.m_nRetained = std::max(
                0, m_pDoc->ExecuteScalar(QStringLiteral("SELECT COUNT(*) AS myCount FROM (%1)")
                                             .arg(column.m_strKeptQuery.isEmpty() ? query : column.m_strKeptQuery),
                                         QStringLiteral("myCount"), pDatabase));
        }
        column.m_nRetainedPercent = column.m_nRetained * 100 / yearCount;
    }

    if (m_aLongitudinalColumns.empty()) {
        ShowMessage(QStringLiteral(
                        "Although you selected a longitudinal analysis for this report, Longitudinal analysis was not "
                        "possible.  Possibly because:\n\t1) only 1 year was selected for analysis\n\t2) There was a "
                        "year's worth of data missing from your year range, so that there were no students in the "
                        "final longitudinal analysis.\n\nPlease examine the report settings after the report "
                        "displays, and try again."),
                    __LINE__);
        m_bLongitudinal = FALSE;
    }
    return TRUE;
}

QString CReport::BuildCohortQuery(const QString &where, const QString &alias) const
{
    QString query = QStringLiteral("SELECT [Student ID] from StudentBackground %1 WHERE (%2) ").arg(alias, where);
    if (!m_strGlobalWhere.isEmpty())
        query += QStringLiteral(" AND [Student ID] IN (SELECT [Student ID] FROM [StudentJoinQuery] WHERE (") +
                 m_strGlobalWhere + QStringLiteral(") )");
    return query;
}

QString CReport::BuildExistsClause(int column, int year, const QString &outerAlias) const
{
    const QString table = CDatabaseDesc::GetTableName(CDatabaseDesc::GetColumnTableMask(column), FALSE);
    const CDatabaseDesc *pDictionary = GetDictionary();
    const QString field = pDictionary ? pDictionary->GetOriginalName(column) : QString();
    const QString alias = QStringLiteral("a%1%2").arg(column).arg(year % 100);
    return QStringLiteral(" Exists( SELECT 1 FROM [%1] %2 WHERE %3.[Student ID] = %4.[Student ID] AND [%5] BETWEEN 1 "
                          "and 1999999999 AND [Year] = %6)")
        .arg(table, alias, alias, outerAlias, field)
        .arg(year);
}

QString CReport::BuildCohortClause(int column, std::vector<int> years, const QString &outerAlias) const
{
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    const QString table = CDatabaseDesc::GetTableName(CDatabaseDesc::GetColumnTableMask(column), FALSE);
    const CDatabaseDesc *pDictionary = GetDictionary();
    const QString field = pDictionary ? pDictionary->GetOriginalName(column) : QString();
    return QStringLiteral(" %1.[Student ID] IN (SELECT [Student ID] FROM [%2] WHERE [%3] BETWEEN 1 and 1999999999 AND "
                          "%4 GROUP BY [Student ID] HAVING COUNT(DISTINCT [Year]) = %5)")
        .arg(outerAlias, table, field, YearSetCondition(years))
        .arg(years.size());
}

BOOL CReport::IsInLongitudinalCohort(int key, const QString &studentId) const
{
    if (!m_bLongitudinal)
        return TRUE;
    for (const auto &pColumn : m_aLongitudinalColumns) {
        if (pColumn->m_nKey != key)
            continue;
        // Only a walk over the rows asks: its students are read from the database once.
        CLongitudinalColumn &column = *pColumn;
        if (!std::exchange(column.m_bStudentIdsRead, true))
            if (CDaoDatabase *pDatabase = m_pDoc ? m_pDoc->GetDatabase() : nullptr)
                ReadStudentIds(*pDatabase, column.m_strKeptQuery.isEmpty() ? column.m_strQuery : column.m_strKeptQuery,
                               column.m_aStudentIds);
        return column.m_aStudentIds.contains(studentId, Qt::CaseSensitive) ? TRUE : FALSE;
    }
    return TRUE;
}

QString CReport::GetGlobalWhereClause()
{
    CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    const QString where = pGroup ? pGroup->GetWhereClause(GetDictionary()) : QString();
    if (!m_bSingleYear || m_nYear < 1970)
        return where;
    // Each piece in parentheses, so that a group's OR does not swallow the year.
    return JoinConditions({where, BuildYearClause(m_nYear)});
}

QString CReport::BuildYearClause(int year)
{
    if (year < 1970 || year > 2100)
        return {};
    return QStringLiteral("[Year] = %1").arg(year);
}

QString CReport::BuildSliceClause(int column, int low, int high, const QString &label) const
{
    const CDatabaseDesc *pDictionary = GetDictionary();
    CColumnDesc desc;
    if (pDictionary)
        pDictionary->GetColumnDesc(column, desc);
    const QString field = desc.GetOriginalName();
    if (desc.GetType() == kColumnCategory)
        return QStringLiteral(" [%1] = %2 ").arg(field).arg(desc.GetDBValueForName(label));
    if (low == high)
        return QStringLiteral(" [%1] = %2 ").arg(field).arg(low);
    return QStringLiteral(" [%1] > %2 AND [%1] <= %3 ").arg(field).arg(low).arg(high);
}

std::vector<bool> CReport::FindRows(const QStringList &conditions) const
{
    std::vector<bool> found;
    CDaoDatabase *pDatabase = m_pDoc ? m_pDoc->GetDatabase() : nullptr;
    if (!pDatabase || conditions.isEmpty())
        return found;
    QStringList items;
    for (const QString &condition : conditions)
        items << (condition.trimmed().isEmpty() ? QStringLiteral("EXISTS (SELECT 1 FROM [StudentJoinQuery])")
                                                : QStringLiteral("EXISTS (SELECT 1 FROM [StudentJoinQuery] WHERE %1)")
                                                      .arg(JoinConditions({condition})));
    CDaoRecordset rs(pDatabase);
    try {
        rs.Open(dbOpenSnapshot, QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")), dbReadOnly);
        for (int k = 0; k < items.size() && !rs.IsEOF(); ++k) {
            long value = 0;
            found.push_back(rs.GetFieldInteger(k, &value) && value != 0);
        }
        rs.Close();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        found.clear();
    }
    if (found.size() != static_cast<size_t>(items.size()))
        found.clear();
    return found;
}

void CReport::ShowNoValidDataError()
{
    m_bComputed = FALSE;
    m_bShown = FALSE;
    ShowMessage(QStringLiteral("There is no valid data to compute. Please re-select variable(s) and or group(s)."),
                __LINE__);
}

void CReport::ShowTooManyCategoriesError()
{
    m_bShown = FALSE;
    m_bComputed = FALSE;
    ShowMessage(QStringLiteral("The categorical data you have selected contains too many categories. Calculations "
                               "can not be made. Please re-select the variable(s)."),
                __LINE__);
}

void CReport::WarnMinimumSampleSize()
{
    if (m_bSampleWarningShown)
        return;
    ShowMessage(QStringLiteral("One or more variables/groups did not pass the minimum sample size requirement."),
                __LINE__);
    m_bSampleWarningShown = TRUE;
}

BOOL CReport::CheckSampleSize(int count)
{
    if (count >= GetMinimumSampleSize())
        return TRUE;
    WarnMinimumSampleSize();
    return FALSE;
}
