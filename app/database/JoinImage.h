#pragma once

#include "platform/base/Types.h"

#include <QString>

class CDaoDatabase;
class CDatabaseDesc;
class CRecJoinStudent;
class CRowFilter;

// The document's cursor over [StudentJoinQuery]: one row per student and year. It narrows
// the rows to a group (and a year) through the recordset's filter text, orders them through
// its sort text, walks and searches them, and lets a computation narrow them for a while and
// put the narrowing and the position back afterwards.
//
// The recordset is the document's; the cursor never owns it. It reads the recordset
// forward: a field is decoded when it is read, and the bound members other than the keys
// are filled only when GetRecordset hands the recordset out. Before Open and after Close
// every operation answers FALSE (GetPosition -1, GetRecordCount 0) and requeries nothing;
// SetFilter and SetFilterAndYear still store their text, which the next Open applies.
//
// A filter or sort text the database rejects is caught: the previous text is put back and
// requeried, the exception goes to the error log and the operation answers FALSE.
class CJoinImage
{
public:
    explicit CJoinImage(CRecJoinStudent *pRecordset = nullptr);
    virtual ~CJoinImage();
    CJoinImage(const CJoinImage &) = delete;
    CJoinImage &operator=(const CJoinImage &) = delete;

    void SetRecordset(CRecJoinStudent *pRecordset);
    // The recordset with every bound member on the current row.
    CRecJoinStudent *GetRecordset() const;
    // The same recordset for reading the current row's fields with GetFieldValue: of its
    // members only m_strStudentID and m_nYear are kept on the row. Walks take this one.
    CRecJoinStudent *GetFieldRecordset() const { return m_pRecordset; }

    // Closes the recordset when it is open and opens it on the database with its default
    // query and the filter and sort texts it holds. A failure is logged and gives FALSE.
    BOOL Open(CDaoDatabase *pDatabase);
    BOOL Close();

    // Narrow to the group (null: every student), over all years or one year, then move to
    // the first row: FALSE when no row matches. The recordset is requeried only when the
    // text changes.
    BOOL SetFilter(CDatabaseDesc *pDictionary, const CRowFilter *pGroup);
    BOOL SetFilterAndYear(CDatabaseDesc *pDictionary, const CRowFilter *pGroup, int year);

    // The filter texts these two set, for callers that compare against them.
    static QString BuildFilter(const QString &groupWhere);
    static QString BuildFilter(const QString &groupWhere, int year);

    BOOL MoveFirst();
    // Moving next from the last row succeeds and leaves the cursor past the end.
    BOOL MoveNext();
    // Forward to the next row the group accepts (the current row is not looked at); when
    // there is none the cursor goes back to the row it started from.
    BOOL FindNext(CDatabaseDesc *pDictionary, const CRowFilter *pGroup);
    // The next row of a cursor already narrowed by SetFilterAndYear; the group and year are
    // not consulted. TRUE only on a row: at the end the cursor stays where it was.
    BOOL MoveNextMatching(CDatabaseDesc *pDictionary, const CRowFilter *pGroup, int year);

    // 0-based position of the current row; the row count when past the end; -1 when closed.
    int GetPosition() const;
    BOOL SetPosition(int position);
    // Rows of the narrowed cursor, counted by the database without reading them; the
    // current row stays current (a cursor without a current row goes to its first row).
    int GetRecordCount();

    // Mode 0 ascending, 1 descending, 2 toggles on the same column (else ascending); any
    // other mode keeps the direction. The last column and direction are shared by every
    // cursor of the program.
    BOOL SortByColumn(CDatabaseDesc *pDictionary, int column, const QString &fieldName, int mode);
    // The same order, its requery left to the cursor's next move, position, count or
    // narrowing: for a computation that reads the rows in that order from a query of its
    // own, so that the join is not read once more only to be put in order.
    BOOL SortByColumnLater(CDatabaseDesc *pDictionary, int column, const QString &fieldName, int mode);
    // Whether an order waits for its requery; the cursor then stands on its first row.
    bool HasPendingRequery() const { return m_bRequeryPending; }
    // Up to three fields; a third field counts only after a second one.
    BOOL SetSortOrder(const QString &first, BOOL firstDescending, const QString &second, BOOL secondDescending,
                      const QString &third, BOOL thirdDescending);

    // A computation's bracket: SetTemporaryFilter with save TRUE keeps the narrowing and the
    // position in force; RestoreFilter puts both back. The cursor is not moved otherwise:
    // after a requery it stands on its first row.
    BOOL SetTemporaryFilter(const QString &filter, BOOL save);
    BOOL RestoreFilter();
    // Whether the text is the recordset's filter text, ignoring case (TRUE without a recordset).
    BOOL IsCurrentFilter(const QString &filter) const;

private:
    bool IsOpen() const;
    // Applies a filter or sort text with a requery; on a rejected text the previous one is
    // put back and requeried, the exception logged, and false returned.
    bool ApplyFilter(const QString &filter);
    bool ApplySort(const QString &sort) const;
    void RestorePosition(int position);
    // The order of SortByColumn in the shared state and the sort text, without a requery.
    void SetColumnOrder(int column, const QString &fieldName, int mode);
    // Runs the requery an order waits for; a rejected order gives way to the one before.
    void ApplyPendingRequery() const;

    CRecJoinStudent *m_pRecordset = nullptr;
    QString m_strSavedFilter;
    int m_nSavedPosition = -1; // the position kept with the saved text; -1 when none is kept
    mutable bool m_bRequeryPending = false;
    QString m_strSortBeforePending;

    static int s_nLastSortColumn;
    static int s_nSortDirection;
};
