/*
 * Plain value structs that carry the non-key columns of student records between database rows and
 * the rest of the program. They hold no keys, so an object cannot tell by itself which row it came
 * from; the recordset around it has to know that. The three structs have separate ExchangeFields
 * functions, so a recordset can bind one group alone or several together. Numbers and dates are
 * initialized in place and strings construct empty, which gives a new object defined contents
 * before any row is read.
 */
#pragma once

#include "platform/base/OleDate.h"

#include <QString>

// Declaring the name is enough here because the structs take the exchange object by pointer; code
// that defines ExchangeFields needs the full type.
class CDaoFieldExchange;

// The field lists of the student tables past their keys, each the members of the table's own
// recordset and of the join of the student tables. ExchangeFields binds them in the table's order.

struct CStudentBackgroundFields
{
    // As in MFC's DAO field exchange, pFX carries the operation under way, so one function can
    // serve both reading and writing a row. The type of a member has to suit the column it is tied
    // to.
    void ExchangeFields(CDaoFieldExchange *pFX);

    // Without the initializer a long in a default-made object would hold an indeterminate value
    // until a row is read.
    long m_lCohort = 0;
    QString m_strFirstName;
    QString m_strMiddleName;
    QString m_strLastName;
    long m_lGender = 0;
    // OLE dates count days from midnight of 30 December 1899, so 0.0 is that day. Code that shows
    // or compares dates has to treat it as the unfilled state.
    COleDateTime m_dtDateOfBirth = 0.0;
    long m_lEthnicity = 0;
    long m_lPrimaryLanguage = 0;
    long m_lDisabilityStatus = 0;
    long m_lLunch = 0;
    long m_lMigratory = 0;
    long m_lSpecialED = 0;
    long m_lGifted = 0;
    // A number keeps no leading zeros: ZIP 02139 is held as 2139, so text made from it must be
    // padded back to five digits.
    long m_lHomeZIP = 0;
    QString m_strHomeCity;
    // The numbered fields are separate members, not an array, so they cannot be reached by index.
    // A new one needs a place in ExchangeFields as well as here.
    long m_lOptionalPerennialBackground1 = 0;
    long m_lOptionalPerennialBackground2 = 0;
    long m_lOptionalPerennialBackground3 = 0;
    COleDateTime m_dtOptionalPerennialDate1 = 0.0;
    QString m_strOptionalPerennialBackgroundString1;
    QString m_strOptionalPerennialBackgroundString2;
    QString m_strOptionalPerennialBackgroundString3;
};

struct CAnnualOutcomeFields
{
    void ExchangeFields(CDaoFieldExchange *pFX);

    long m_lNRTLanguageArts = 0;
    long m_lNRTMath = 0;
    long m_lPBALanguageArts = 0;
    long m_lPBAMath = 0;
    long m_lOptionalOutcome1 = 0;
    long m_lOptionalOutcome2 = 0;
    long m_lOptionalOutcome3 = 0;
    long m_lOptionalOutcome4 = 0;
    long m_lOptionalOutcome5 = 0;
    long m_lOptionalOutcome6 = 0;
    long m_lOptionalOutcome7 = 0;
    long m_lOptionalOutcome8 = 0;
    long m_lOptionalOutcome9 = 0;
    long m_lOptionalOutcome10 = 0;
    long m_lOptionalOutcome11 = 0;
    long m_lOptionalOutcome12 = 0;
    long m_lOptionalOutcome13 = 0;
    long m_lOptionalOutcome14 = 0;
    long m_lOptionalOutcome15 = 0;
    long m_lOptionalOutcome16 = 0;
    long m_lOptionalOutcome17 = 0;
    long m_lOptionalOutcome18 = 0;
    long m_lOptionalOutcome19 = 0;
    long m_lOptionalOutcome20 = 0;
    QString m_strOptionalOutcomeString1;
    QString m_strOptionalOutcomeString2;
    // Decimal scores are held as long too, so a fraction has to be expressed by scaling the stored
    // number; read them with the column's scale, not as plain scores.
    long m_lOptionalDecimalScore1 = 0;
    long m_lOptionalDecimalScore2 = 0;
    long m_lOptionalDecimalScore3 = 0;
    long m_lOptionalDecimalScore4 = 0;
    long m_lOptionalDecimalScore5 = 0;
    long m_lOptionalScore1 = 0;
    long m_lOptionalScore2 = 0;
    long m_lOptionalScore3 = 0;
    long m_lOptionalScore4 = 0;
    long m_lOptionalScore5 = 0;
    long m_lOptionalScore6 = 0;
    long m_lOptionalScore7 = 0;
    long m_lOptionalScore8 = 0;
    long m_lOptionalScore9 = 0;
    long m_lOptionalScore10 = 0;
    long m_lOptionalScore11 = 0;
    long m_lOptionalScore12 = 0;
    long m_lOptionalScore13 = 0;
    long m_lOptionalScore14 = 0;
    long m_lOptionalScore15 = 0;
    long m_lOptionalScore16 = 0;
    long m_lOptionalScore17 = 0;
    long m_lOptionalScore18 = 0;
    long m_lOptionalScore19 = 0;
    long m_lOptionalScore20 = 0;
    long m_lOptionalScore21 = 0;
    long m_lOptionalScore22 = 0;
    long m_lOptionalScore23 = 0;
    long m_lOptionalScore24 = 0;
    long m_lOptionalScore25 = 0;
};

// Kept apart from CAnnualOutcomeFields with its own exchange function: code that wants both groups
// of a student's annual data has to call both.
struct CAnnualOptionalBackgroundFields
{
    void ExchangeFields(CDaoFieldExchange *pFX);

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
    QString m_strOptionalBackgroundString1;
    QString m_strOptionalBackgroundString2;
    QString m_strOptionalBackgroundString3;
    QString m_strOptionalBackgroundString4;
    QString m_strOptionalBackgroundString5;
    COleDateTime m_dtOptionalBackgroundDate1 = 0.0;
    COleDateTime m_dtOptionalBackgroundDate2 = 0.0;
    // This run has its own numbering: m_lOptionalBackgroundCategory1 and m_lOptionalBackground1
    // are different fields, and a value set in one does not show in the other.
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
