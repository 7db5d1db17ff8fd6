#pragma once

#include "platform/base/Types.h"

#include <QString>

class CDatabaseDesc;
class CJoinImage;

// What the joined-data cursor needs of a group of students: its SQL condition over the
// fields of [StudentJoinQuery], and a test of the cursor's current row. The group model
// implements it; the cursor neither owns nor copies a group.
class CRowFilter
{
public:
    virtual ~CRowFilter() = default;

    // The condition without the word WHERE; empty when the group takes every row.
    virtual void GetWhereClause(QString &where, CDatabaseDesc *pDictionary) const = 0;

    // Whether the cursor's current row belongs to the group.
    virtual BOOL Matches(CDatabaseDesc *pDictionary, CJoinImage *pCursor) const = 0;

    // Whether the SQL condition selects exactly the rows the row test accepts, for any stored
    // value, so that a computation may ask the database instead of testing rows.
    virtual BOOL HasExactCondition(CDatabaseDesc *) const { return FALSE; }

protected:
    CRowFilter() = default;
    CRowFilter(const CRowFilter &) = default;
    CRowFilter &operator=(const CRowFilter &) = default;
};
