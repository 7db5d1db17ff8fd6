/*
 * Holds one row's worth of optional background values as plain public members, with a single
 * method that hands them to the DAO field exchange. Keys are left out, so the recordset using the
 * struct must bind those itself. The members start from fixed values and change when an exchange
 * loads a row or code assigns them.
 */
#pragma once

#include "platform/base/OleDate.h"

#include <QString>

// A forward declaration is enough because only a pointer is passed, which spares users of this
// header the DAO one. The date header is included in full since its type is held by value.
class CDaoFieldExchange;

// The fields of [AnnualOptionalBackground] past its keys, as the members of every recordset that
// reads them: the table's own and the join of the student tables.
struct CAnnualOptionalBackgroundFields
{
    // Binds the members, in the table's order.
    void ExchangeFields(CDaoFieldExchange *pFX);

    // Zero before the first load, so a 0 alone does not tell an unread member from a stored zero.
    long m_lOptionalBackground1 = 0;
    long m_lOptionalBackground2 = 0;
    long m_lOptionalBackground3 = 0;
    long m_lOptionalBackground4 = 0;
    long m_lOptionalBackground5 = 0;
    long m_lOptionalBackground6 = 0;
    long m_lOptionalBackground7 = 0;
    long m_lOptionalBackground8 = 0;
    long m_lOptionalBackground9 = 0;
    long m_lOptionalBackground10 = 0;
    long m_lOptionalBackground11 = 0;
    long m_lOptionalBackground12 = 0;
    long m_lOptionalBackground13 = 0;
    long m_lOptionalBackground14 = 0;
    long m_lOptionalBackground15 = 0;
    long m_lOptionalBackground16 = 0;
    long m_lOptionalBackground17 = 0;
    long m_lOptionalBackground18 = 0;
    long m_lOptionalBackground19 = 0;
    long m_lOptionalBackground20 = 0;
    // No initialiser is needed: a QString starts out null, which also counts as empty.
    QString m_strOptionalBackgroundString1;
    QString m_strOptionalBackgroundString2;
    QString m_strOptionalBackgroundString3;
    QString m_strOptionalBackgroundString4;
    QString m_strOptionalBackgroundString5;
    // The 0.0 is a real date value, midnight on 30 December 1899, not a mark for a missing date.
    COleDateTime m_dtOptionalBackgroundDate1 = 0.0;
    COleDateTime m_dtOptionalBackgroundDate2 = 0.0;
    // A separate series from the 20 numbers above, though both are long and share the numbers 1 to
    // 20.
    long m_lOptionalBackgroundCategory1 = 0;
    long m_lOptionalBackgroundCategory2 = 0;
    long m_lOptionalBackgroundCategory3 = 0;
    long m_lOptionalBackgroundCategory4 = 0;
    long m_lOptionalBackgroundCategory5 = 0;
    long m_lOptionalBackgroundCategory6 = 0;
    long m_lOptionalBackgroundCategory7 = 0;
    long m_lOptionalBackgroundCategory8 = 0;
    long m_lOptionalBackgroundCategory9 = 0;
    long m_lOptionalBackgroundCategory10 = 0;
    long m_lOptionalBackgroundCategory11 = 0;
    long m_lOptionalBackgroundCategory12 = 0;
    long m_lOptionalBackgroundCategory13 = 0;
    long m_lOptionalBackgroundCategory14 = 0;
    long m_lOptionalBackgroundCategory15 = 0;
    long m_lOptionalBackgroundCategory16 = 0;
    long m_lOptionalBackgroundCategory17 = 0;
    long m_lOptionalBackgroundCategory18 = 0;
    long m_lOptionalBackgroundCategory19 = 0;
    long m_lOptionalBackgroundCategory20 = 0;
    long m_lOptionalBackgroundCategory21 = 0;
    long m_lOptionalBackgroundCategory22 = 0;
    long m_lOptionalBackgroundCategory23 = 0;
    long m_lOptionalBackgroundCategory24 = 0;
    long m_lOptionalBackgroundCategory25 = 0;
    long m_lOptionalBackgroundCategory26 = 0;
    long m_lOptionalBackgroundCategory27 = 0;
    long m_lOptionalBackgroundCategory28 = 0;
    long m_lOptionalBackgroundCategory29 = 0;
    long m_lOptionalBackgroundCategory30 = 0;
};
