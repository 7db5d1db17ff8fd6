/*
 * Carries the outcome values of one row as public members and offers one method to exchange them
 * with a DAO recordset. The row's keys are not here, so the struct alone cannot say whose values
 * it holds. Loading a row replaces the members; until then they keep their starting values.
 */
#pragma once

#include <QString>

// Declared only, as the method takes a pointer; the DAO header is needed just where the exchange
// is carried out.
class CDaoFieldExchange;

// The fields of [AnnualOutcome] past its keys, as the members of every recordset that reads them:
// the table's own and the join of the student tables.
struct CAnnualOutcomeFields
{
    // Binds the members, in the table's order.
    void ExchangeFields(CDaoFieldExchange *pFX);

    // All numeric members start at 0, so code must not read a 0 as proof that a row was loaded.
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
    // Whole numbers in spite of the name: assigning 3.7 would store 3, as the conversion to long
    // drops the fraction.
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
