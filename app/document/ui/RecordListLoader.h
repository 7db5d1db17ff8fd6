#pragma once

#include "platform/base/Types.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

class CFilter;
class CJOVDoc;
class CRecordListModel;

// Fills the student grid's rows from the document's joined-data cursor under the current
// group and year, a slice at a time, and counts the records and students the grid shows.
// The end of the list is the end of the cursor: a record whose first shown value is empty
// is listed like any other.
class CRecordListLoader
{
public:
    static constexpr int kEnd = -1;

    explicit CRecordListLoader(CRecordListModel *pModel, CJOVDoc *pDocument = nullptr)
        : m_pModel(pModel), m_pDocument(pDocument)
    {}

    void SetDocument(CJOVDoc *pDocument) { m_pDocument = pDocument; }

    // The condition of the current group without the word WHERE (empty: every student).
    QString GroupWhere() const;
    // The filter text the grid's cursor has under the current group and year.
    QString GridFilter() const;

    // Empties the rows, puts the cursor on the first matching record and lists it. FALSE,
    // with the grid empty, when no record matches or the cursor cannot be narrowed.
    BOOL RestartLoading();
    // Empties the rows and stops listing: there is no project to list.
    void Clear();
    // Lists up to maxRows further records, fewer once the deadline has passed; the row
    // count afterwards, or kEnd when the cursor has no further record (the rows found on
    // the way are listed all the same).
    int AppendNextRecords(int maxRows, QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    int AppendNextRecord() { return AppendNextRecords(1); }
    bool IsDone() const { return m_bDone; }

    // Reads the students' records again and puts their values into their rows in place;
    // a row the group no longer takes leaves the grid. FALSE, with nothing changed, when
    // that cannot be done in place (the list is still being filled, the students have a
    // record the grid does not show yet, or the records cannot be read): the caller lists
    // everything again. *pRemoved, when given, tells whether a row left.
    BOOL RereadStudents(const QStringList &studentIDs, bool *pRemoved = nullptr);

    // Records and distinct students under the current group and year; 0 on failure.
    int CountRecords();
    int CountUniqueStudents();

private:
    CFilter *CurrentGroup() const;
    QString CountWhere() const;
    bool MoveToNext();
    void ListCurrentRecord();

    CRecordListModel *m_pModel;
    CJOVDoc *m_pDocument;
    bool m_bDone = true;
    QStringList m_rowTexts; // kept from row to row so that its storage is made once
};
