/*
 * Connects 56 outcome columns with the struct's members for whichever recordset calls it. Control
 * comes from the recordset's own field exchange, passes once down the list and returns; the values
 * travel between the current row and the members in the direction the exchange object asks for.
 * Columns are found by name, and the member's type decides which DFX function is used.
 */
#include "app/database/AnnualOutcomeFields.h"

#include "platform/dao/DaoRecordset.h"

// The 56 lines are 4 fixed scores, 20 outcomes, 2 texts, 5 decimal scores and 25 scores. Each call
// must name a different column and a different member: with a member bound twice, the later load
// would overwrite the earlier and both columns would be stored from one value. A recordset's field
// count, where it keeps one, must cover all 56.
void CAnnualOutcomeFields::ExchangeFields(CDaoFieldExchange *pFX)
{
    // These four have names of their own instead of a number. The column name keeps its spaces
    // inside the brackets while the member name drops them, so [NRT Language Arts] goes with
    // m_lNRTLanguageArts. Field caching lets DAO notice a changed member by comparing it with the
    // loaded copy, so callers can simply assign between Edit and Update.
    DFX_Long(pFX, QStringLiteral("[NRT Language Arts]"), m_lNRTLanguageArts, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[NRT Math]"), m_lNRTMath, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[PBA Language Arts]"), m_lPBALanguageArts, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[PBA Math]"), m_lPBAMath, AFX_DAO_ENABLE_FIELD_CACHE);
    // Start of the numbered columns. The number alone does not identify a column: 1 occurs in
    // [Optional Outcome 1], [Optional Outcome String 1], [Optional Decimal Score 1] and [Optional
    // Score 1], each with its own member.
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 1]"), m_lOptionalOutcome1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 2]"), m_lOptionalOutcome2, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 3]"), m_lOptionalOutcome3, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 4]"), m_lOptionalOutcome4, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 5]"), m_lOptionalOutcome5, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 6]"), m_lOptionalOutcome6, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 7]"), m_lOptionalOutcome7, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 8]"), m_lOptionalOutcome8, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 9]"), m_lOptionalOutcome9, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 10]"), m_lOptionalOutcome10, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 11]"), m_lOptionalOutcome11, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 12]"), m_lOptionalOutcome12, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 13]"), m_lOptionalOutcome13, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 14]"), m_lOptionalOutcome14, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 15]"), m_lOptionalOutcome15, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 16]"), m_lOptionalOutcome16, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 17]"), m_lOptionalOutcome17, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 18]"), m_lOptionalOutcome18, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 19]"), m_lOptionalOutcome19, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Outcome 20]"), m_lOptionalOutcome20, AFX_DAO_ENABLE_FIELD_CACHE);
    // The two texts sit between the numeric groups, so an edit that treats the list as all long
    // would break here. Their length limit of 255 is given to the exchange and is not checked by
    // the struct.
    DFX_Text(pFX, QStringLiteral("[Optional Outcome String 1]"), m_strOptionalOutcomeString1, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Outcome String 2]"), m_strOptionalOutcomeString2, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    // Despite the name, the decimal scores are exchanged as long, like the others. The member
    // therefore cannot hold a fraction as such, and code that shows or computes with the value
    // must not take it for a floating-point number.
    DFX_Long(pFX, QStringLiteral("[Optional Decimal Score 1]"), m_lOptionalDecimalScore1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Decimal Score 2]"), m_lOptionalDecimalScore2, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Decimal Score 3]"), m_lOptionalDecimalScore3, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Decimal Score 4]"), m_lOptionalDecimalScore4, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Decimal Score 5]"), m_lOptionalDecimalScore5, AFX_DAO_ENABLE_FIELD_CACHE);
    // The plain scores run to 25, further than the 20 outcomes, so a loop or table built for one
    // group does not fit the other.
    DFX_Long(pFX, QStringLiteral("[Optional Score 1]"), m_lOptionalScore1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 2]"), m_lOptionalScore2, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 3]"), m_lOptionalScore3, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 4]"), m_lOptionalScore4, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 5]"), m_lOptionalScore5, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 6]"), m_lOptionalScore6, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 7]"), m_lOptionalScore7, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 8]"), m_lOptionalScore8, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 9]"), m_lOptionalScore9, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 10]"), m_lOptionalScore10, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 11]"), m_lOptionalScore11, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 12]"), m_lOptionalScore12, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 13]"), m_lOptionalScore13, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 14]"), m_lOptionalScore14, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 15]"), m_lOptionalScore15, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 16]"), m_lOptionalScore16, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 17]"), m_lOptionalScore17, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 18]"), m_lOptionalScore18, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 19]"), m_lOptionalScore19, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 20]"), m_lOptionalScore20, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 21]"), m_lOptionalScore21, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 22]"), m_lOptionalScore22, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 23]"), m_lOptionalScore23, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Score 24]"), m_lOptionalScore24, AFX_DAO_ENABLE_FIELD_CACHE);
    // End of the list. Adding or removing a column means changing this list and the struct
    // together, and the queries behind the recordsets must supply the same set of names.
    DFX_Long(pFX, QStringLiteral("[Optional Score 25]"), m_lOptionalScore25, AFX_DAO_ENABLE_FIELD_CACHE);
}
