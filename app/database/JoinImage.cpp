/*
 * Filters, sorts and walks a recordset of student years that is handed in and not deleted here. A
 * new filter or order is written into the recordset's own strings and takes effect through a
 * requery; if that throws, the old string is put back and the query runs again. An order can also
 * be left pending, and then the next move, position query or GetRecordset call runs it first. One
 * filter and position can be set aside and restored later. The column and direction of the last
 * sort are static, so all instances share them and constructing one resets them.
 */
#include "app/database/JoinImage.h"

#include "app/base/JOVApp.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/RowFilter.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/TextOrder.h"

namespace {

const QString kSource = QStringLiteral("JoinImage");

void LogException(const CException &e, int line)
{
    CJOVApp::LogException(&e, kSource, line);
}

// Without a group the clause stays empty, so BuildFilter gets no condition from it.
QString WhereOf(CDatabaseDesc *pDictionary, const CRowFilter *pGroup)
{
    QString where;
    if (pGroup)
        pGroup->GetWhereClause(where, pDictionary);
    return where;
}

// The cursor walks forward over every student year: rows are read as they are visited, a
// field when it is read; of the bound members only the keys follow the row.
void ReadForward(CRecJoinStudent *pRecordset)
{
    if (pRecordset)
        pRecordset->SetForwardReading({&pRecordset->m_strStudentID, &pRecordset->m_nYear});
}

} // namespace

// Memory for the toggle in SetColumnOrder; -1 means that no column has been sorted yet.
int CJoinImage::s_nLastSortColumn = -1;
int CJoinImage::s_nSortDirection = 0;

CJoinImage::CJoinImage(CRecJoinStudent *pRecordset) : m_pRecordset(pRecordset)
{
    s_nLastSortColumn = -1;
    s_nSortDirection = 0;
}

CJoinImage::~CJoinImage() = default;

void CJoinImage::SetRecordset(CRecJoinStudent *pRecordset)
{
    m_pRecordset = pRecordset;
    ReadForward(m_pRecordset);
    // The saved filter and row number belong to the previous recordset and would mean nothing in
    // the new one.
    m_strSavedFilter.clear();
    m_nSavedPosition = -1;
}

// Since reading forward keeps just the keys current, the other bound members are loaded here for
// the present row. Code that keeps the pointer and moves the recordset itself has to load them
// again.
CRecJoinStudent *CJoinImage::GetRecordset() const
{
    ApplyPendingRequery();
    if (m_pRecordset)
        m_pRecordset->LoadBoundMembers();
    return m_pRecordset;
}

bool CJoinImage::IsOpen() const
{
    return m_pRecordset && m_pRecordset->IsOpen();
}

BOOL CJoinImage::Open(CDaoDatabase *pDatabase)
{
    if (!m_pRecordset)
        return FALSE;
    try {
        if (m_pRecordset->IsOpen())
            m_pRecordset->Close();
        m_pRecordset->m_pDatabase = pDatabase;
        // Forward reading is set before the recordset opens. A pending order needs no requery of
        // its own any more, because opening runs the query with the sort string as it stands.
        ReadForward(m_pRecordset);
        m_bRequeryPending = false;
        m_pRecordset->Open();
    } catch (const CException &e) {
        LogException(e, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL CJoinImage::Close()
{
    if (IsOpen())
        m_pRecordset->Close();
    return TRUE;
}

// ---------------------------------------------------------------- narrowing

QString CJoinImage::BuildFilter(const QString &groupWhere)
{
    return JoinConditions({groupWhere});
}

QString CJoinImage::BuildFilter(const QString &groupWhere, int year)
{
    return JoinConditions({groupWhere, QStringLiteral("[Year] = %1").arg(year)});
}

// The caller must have checked that there is a recordset. The single requery also carries out a
// pending order, whose text is already in m_strSort, so the flag is cleared first. After a failure
// the second requery brings the cursor back under the old filter, but the row it stood on is lost.
bool CJoinImage::ApplyFilter(const QString &filter)
{
    const QString old = m_pRecordset->m_strFilter;
    m_pRecordset->m_strFilter = filter;
    m_bRequeryPending = false;
    try {
        m_pRecordset->Requery();
        return true;
    } catch (const CException &e) {
        LogException(e, __LINE__);
    }
    m_pRecordset->m_strFilter = old;
    try {
        m_pRecordset->Requery();
    } catch (const CException &e) {
        LogException(e, __LINE__);
    }
    return false;
}

// An unchanged filter costs no requery and just returns to the first row. On a closed recordset
// the filter is stored for a later Open, yet the result is FALSE because MoveFirst needs an open
// one.
BOOL CJoinImage::SetFilter(CDatabaseDesc *pDictionary, const CRowFilter *pGroup)
{
    if (!m_pRecordset)
        return FALSE;
    const QString filter = BuildFilter(WhereOf(pDictionary, pGroup));
    if (filter != m_pRecordset->m_strFilter) {
        if (!IsOpen())
            m_pRecordset->m_strFilter = filter;
        else if (!ApplyFilter(filter))
            return FALSE;
    }
    return MoveFirst();
}

BOOL CJoinImage::SetFilterAndYear(CDatabaseDesc *pDictionary, const CRowFilter *pGroup, int year)
{
    if (!m_pRecordset)
        return FALSE;
    // Works as SetFilter does, with the year as a further condition, such as [Year] = 2005.
    const QString filter = BuildFilter(WhereOf(pDictionary, pGroup), year);
    if (filter != m_pRecordset->m_strFilter) {
        if (!IsOpen())
            m_pRecordset->m_strFilter = filter;
        else if (!ApplyFilter(filter))
            return FALSE;
    }
    return MoveFirst();
}

// ---------------------------------------------------------------- moving

BOOL CJoinImage::MoveFirst()
{
    if (!IsOpen())
        return FALSE;
    // A pending order has to run before the move, or the cursor would land on the first row of the
    // old order.
    ApplyPendingRequery();
    try {
        m_pRecordset->MoveFirst();
    } catch (const CException &) {
        return FALSE;
    }
    return TRUE;
}

// TRUE means that the step itself succeeded, which includes the step from the last row past the
// end. Callers that need a row must test IsEOF as well.
BOOL CJoinImage::MoveNext()
{
    if (!IsOpen())
        return FALSE;
    ApplyPendingRequery();
    try {
        m_pRecordset->MoveNext();
    } catch (const CException &) {
        return FALSE;
    }
    return TRUE;
}

BOOL CJoinImage::SetPosition(int position)
{
    if (!IsOpen())
        return FALSE;
    ApplyPendingRequery();
    try {
        m_pRecordset->SetAbsolutePosition(position);
    } catch (const CException &) {
        return FALSE;
    }
    return TRUE;
}

// A closed recordset gives -1. A cursor that stands on no row is reported as the recordset's own
// row count, one more than the last row number: past the end of 40 rows it is 40. RestorePosition
// understands this value.
int CJoinImage::GetPosition() const
{
    if (!IsOpen())
        return -1;
    ApplyPendingRequery();
    const long position = m_pRecordset->GetAbsolutePosition();
    return static_cast<int>(position == -1 ? m_pRecordset->GetRecordCount() : position);
}

// The search starts behind the current row, which is not tested itself. Each row is matched here
// in code and the recordset's filter stays as it is. When nothing matches, the cursor goes back to
// where it started.
BOOL CJoinImage::FindNext(CDatabaseDesc *pDictionary, const CRowFilter *pGroup)
{
    if (!pGroup)
        return MoveNext();
    int start = GetPosition();
    if (start == -1) {
        MoveFirst();
        start = GetPosition();
    }
    // A step past the end fails the IsEOF test and the loop goes round once more; it relies on the
    // next MoveNext failing there to stop.
    while (MoveNext()) {
        if (!m_pRecordset->IsEOF() && pGroup->Matches(pDictionary, this))
            return TRUE;
    }
    SetPosition(start);
    return FALSE;
}

// The arguments are ignored and no row is tested against a group, so the recordset's filter must
// already hold the wanted narrowing. At the end the cursor returns to the row it came from.
BOOL CJoinImage::MoveNextMatching(CDatabaseDesc *, const CRowFilter *, int)
{
    const int start = GetPosition();
    // Only a row counts: stepping from the last row past the end is the end of the walk.
    if (MoveNext() && !m_pRecordset->IsEOF())
        return TRUE;
    SetPosition(start);
    return FALSE;
}

// A negative position means there is nothing to restore. With 40 rows, position 40 is no row, so
// the cursor is set to row 39 and stepped once.
void CJoinImage::RestorePosition(int position)
{
    if (position < 0 || SetPosition(position))
        return;
    // A cursor that stood past the end goes past the end again.
    if (position > 0 && SetPosition(position - 1))
        MoveNext();
}

int CJoinImage::GetRecordCount()
{
    if (!IsOpen())
        return 0;
    // The database counts the rows under the same filter; walking to the last row would
    // read every row of the join into the recordset.
    QString source = m_pRecordset->GetDefaultSQL().trimmed();
    // The default SQL may be a table name or a whole SELECT; the latter has to stand in
    // parentheses to be used as a source in FROM.
    if (source.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        source = QLatin1Char('(') + source + QLatin1Char(')');
    QString sql = QStringLiteral("SELECT COUNT(*) AS [THE_COUNT] FROM ") + source;
    const QString where = JoinConditions({m_pRecordset->m_strFilter});
    if (!where.isEmpty())
        sql += QLatin1String(" WHERE ") + where;

    long count = 0;
    try {
        CDaoRecordset counter(m_pRecordset->m_pDatabase);
        counter.Open(dbOpenSnapshot, sql, dbReadOnly);
        if (!counter.IsEOF())
            count = static_cast<long>(counter.GetFieldValue(0).ToInt64());
        counter.Close();
    } catch (const CException &e) {
        // A failed count is logged and returned as 0, which the caller cannot tell from an empty
        // result.
        LogException(e, __LINE__);
        return 0;
    }
    // Counting has a side effect: a cursor that stands on no row, even one past the end, is moved
    // to the first row. With an order pending this is left out, since MoveFirst would run the
    // requery that was meant to wait.
    if (count > 0 && !m_bRequeryPending && m_pRecordset->GetAbsolutePosition() == -1)
        MoveFirst();
    return static_cast<int>(count);
}

// ---------------------------------------------------------------- order

bool CJoinImage::ApplySort(const QString &sort) const
{
    // While an order is pending, m_strSort holds a text that has not been run, so the order to
    // fall back on is the one saved before it.
    const QString old = m_bRequeryPending ? m_strSortBeforePending : m_pRecordset->m_strSort;
    m_pRecordset->m_strSort = sort;
    // Cleared before the attempt, so that a failing order is tried once and not again at every
    // move.
    m_bRequeryPending = false;
    try {
        m_pRecordset->Requery();
        return true;
    } catch (const CException &e) {
        LogException(e, __LINE__);
    }
    m_pRecordset->m_strSort = old;
    try {
        m_pRecordset->Requery();
    } catch (const CException &e) {
        LogException(e, __LINE__);
    }
    return false;
}

// Mode 0 sorts ascending, 1 descending, and 2 toggles: column 3 is first ascending, chosen again
// descending, and column 5 after it ascending. Other modes keep the last direction. This only
// writes the sort string; the caller sees to the requery.
void CJoinImage::SetColumnOrder(int column, const QString &fieldName, int mode)
{
    switch (mode) {
    case 0: s_nSortDirection = 1; break;
    case 1: s_nSortDirection = -1; break;
    case 2: s_nSortDirection = column == s_nLastSortColumn ? -s_nSortDirection : 1; break;
    default: break;
    }
    // Has to follow the switch, which compares the new column with the previous one.
    s_nLastSortColumn = column;
    m_pRecordset->m_strSort = TextOrderTerm(BracketName(fieldName));
    if (s_nSortDirection == -1)
        m_pRecordset->m_strSort += QLatin1String(" DESC");
}

BOOL CJoinImage::SortByColumn(CDatabaseDesc *, int column, const QString &fieldName, int mode)
{
    if (!IsOpen())
        return FALSE;
    const int oldColumn = s_nLastSortColumn;
    const int oldDirection = s_nSortDirection;
    const QString oldSort = m_pRecordset->m_strSort;
    SetColumnOrder(column, fieldName, mode);
    const QString sort = m_pRecordset->m_strSort;
    // SetColumnOrder has overwritten the sort string. The old one goes back first because
    // ApplySort reads it as its fallback when no order is pending.
    m_pRecordset->m_strSort = oldSort;
    if (ApplySort(sort))
        return TRUE;
    // The order in force is still the old one; so is the toggle's memory of it.
    s_nLastSortColumn = oldColumn;
    s_nSortDirection = oldDirection;
    return FALSE;
}

// TRUE says that the order was noted, not that it worked: an error in the later requery is logged
// and not returned.
BOOL CJoinImage::SortByColumnLater(CDatabaseDesc *, int column, const QString &fieldName, int mode)
{
    if (!IsOpen())
        return FALSE;
    // Saved for the first of several waiting orders only. If A is in force and B and then C are
    // requested, the fallback must stay A, since B was never run.
    if (!m_bRequeryPending)
        m_strSortBeforePending = m_pRecordset->m_strSort;
    SetColumnOrder(column, fieldName, mode);
    m_bRequeryPending = true;
    return TRUE;
}

void CJoinImage::ApplyPendingRequery() const
{
    // The copy keeps ApplySort's argument from being a reference to the very string it assigns.
    if (m_bRequeryPending && IsOpen())
        ApplySort(QString(m_pRecordset->m_strSort));
}

BOOL CJoinImage::SetSortOrder(const QString &first, BOOL firstDescending, const QString &second, BOOL secondDescending,
                              const QString &third, BOOL thirdDescending)
{
    if (!IsOpen())
        return FALSE;
    auto key = [](const QString &field, BOOL descending) {
        return TextOrderTerm(BracketName(field)) + (descending ? QLatin1String(" DESC") : QLatin1String(" ASC"));
    };
    QString sort = key(first, firstDescending);
    // The keys count in order, so an empty second field ends the list and a third one is ignored.
    if (!second.isEmpty()) {
        sort += QLatin1String(", ") + key(second, secondDescending);
        if (!third.isEmpty())
            sort += QLatin1String(", ") + key(third, thirdDescending);
    }
    return ApplySort(sort) ? TRUE : FALSE;
}

// ---------------------------------------------------------------- temporary narrowing

BOOL CJoinImage::SetTemporaryFilter(const QString &filter, BOOL save)
{
    // With save set, the present filter and row are kept for RestoreFilter. There is one slot, so
    // a second save replaces the first; further calls without save leave it alone, and
    // RestoreFilter still returns to the saved state. While an order is pending, row 0 is taken
    // instead of calling GetPosition, which would cause a requery of its own before the one in
    // ApplyFilter.
    if (!IsOpen())
        return FALSE;
    // A cursor whose order waits for its requery stands on its first row.
    const int position = m_bRequeryPending ? 0 : GetPosition();
    if (IsCurrentFilter(filter)) {
        // Nothing to requery, but the bracket must still know what to put back, or
        // RestoreFilter would restore an older or empty narrowing.
        if (save) {
            m_strSavedFilter = m_pRecordset->m_strFilter;
            m_nSavedPosition = position;
        }
        return TRUE;
    }
    const QString old = m_pRecordset->m_strFilter;
    // Even a refused filter has requeried the recordset, so the row must be found again.
    if (!ApplyFilter(filter)) {
        RestorePosition(position);
        return FALSE;
    }
    // Saved only after success, so a failed call keeps what an earlier one had saved.
    if (save) {
        m_strSavedFilter = old;
        m_nSavedPosition = position;
    }
    return TRUE;
}

BOOL CJoinImage::RestoreFilter()
{
    if (!IsOpen())
        return FALSE;
    // The slot is emptied before anything can fail, so a saved state is used once. A second call
    // finds an empty filter and position -1: it lifts any narrowing and restores no row.
    const QString saved = m_strSavedFilter;
    const int position = m_nSavedPosition;
    m_strSavedFilter.clear();
    m_nSavedPosition = -1;
    if (!IsCurrentFilter(saved) && !ApplyFilter(saved))
        return FALSE;
    // The position is a row number under the saved filter, so it can be applied only once that
    // filter is back in force.
    RestorePosition(position);
    return TRUE;
}

// Without a recordset the answer is TRUE, as there is nothing to change. Case is ignored here,
// while SetFilter compares exactly, so two filters that differ just in case count as the same.
BOOL CJoinImage::IsCurrentFilter(const QString &filter) const
{
    if (!m_pRecordset)
        return TRUE;
    const QString &current = m_pRecordset->m_strFilter;
    if (filter.isEmpty() && current.isEmpty())
        return TRUE;
    return filter.compare(current, Qt::CaseInsensitive) == 0 ? TRUE : FALSE;
}
