/*
 * Holds the column lists of three student tables, each written once and used by two recordsets:
 * the table's own and the joined CRecJoinStudent. A recordset's DoFieldExchange sets the field
 * type, binds its keys and then calls a list, which pairs column names with the members of its
 * class. The lists keep no state and choose nothing; the exchange object decides which way the
 * values move. Because the join runs the three lists one after another, a column name may occur in
 * just one of them.
 */
#include "app/database/StudentTableFields.h"

#include "platform/dao/DaoRecordset.h"

// Binds 22 fields. CRecStudentBackground calls it after its one key, so they take places 1 to 22
// there, counted from 0; CRecJoinStudent calls it after nine fields of its own, so they take
// places 9 to 30. [Student ID] is left out because each caller binds it, and the join would
// otherwise have it twice. A field added here raises both kFieldCount values, 23 to 24 and 144 to
// 145.
void CStudentBackgroundFields::ExchangeFields(CDaoFieldExchange *pFX)
{
    // The brackets are part of the name passed on, since most of these column names contain
    // spaces. A misspelt name still compiles and shows up when the recordset is used.
    DFX_Long(pFX, QStringLiteral("[Cohort]"), m_lCohort, AFX_DAO_ENABLE_FIELD_CACHE);
    // 255 is the longest text the exchange takes for the member, and also the most a Text column
    // of an .mdb file can hold.
    DFX_Text(pFX, QStringLiteral("[First Name]"), m_strFirstName, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Middle Name]"), m_strMiddleName, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Last Name]"), m_strLastName, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    // Bound as a whole number, so what a value means has to be looked up elsewhere. The same goes
    // for the Long fields below whose names sound like yes or no, such as [Migratory] and
    // [Gifted]: they are not Booleans and can hold more than two values.
    DFX_Long(pFX, QStringLiteral("[Gender]"), m_lGender, AFX_DAO_ENABLE_FIELD_CACHE);
    // The date is passed on as stored, with no test against kFirstDateDay here. Code that reads
    // the member has to treat a day below 25569, the 0 of a cleared date included, as no date.
    DFX_DateTime(pFX, QStringLiteral("[Date of Birth]"), m_dtDateOfBirth, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Ethnicity]"), m_lEthnicity, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Primary Language]"), m_lPrimaryLanguage, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Disability Status]"), m_lDisabilityStatus, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Lunch]"), m_lLunch, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Migratory]"), m_lMigratory, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Special ED]"), m_lSpecialED, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Gifted]"), m_lGifted, AFX_DAO_ENABLE_FIELD_CACHE);
    // A number keeps no leading zeros: ZIP code 02139 is held as 2139, so code that shows it has
    // to pad it to five digits.
    DFX_Long(pFX, QStringLiteral("[Home ZIP]"), m_lHomeZIP, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Home City]"), m_strHomeCity, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    // [Optional Perennial Background N] is field 15 + N of this list, so the three are its fields
    // 16 to 18. They differ from [Optional Background N] of the yearly table by one word, and the
    // join holds both.
    DFX_Long(pFX, QStringLiteral("[Optional Perennial Background 1]"), m_lOptionalPerennialBackground1,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Perennial Background 2]"), m_lOptionalPerennialBackground2,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Perennial Background 3]"), m_lOptionalPerennialBackground3,
             AFX_DAO_ENABLE_FIELD_CACHE);
    // This column name has no word Background, unlike its neighbours, and the member name follows
    // it. The name must stay as it is in the database, even where the pattern suggests another.
    DFX_DateTime(pFX, QStringLiteral("[Optional Perennial Date 1]"), m_dtOptionalPerennialDate1,
                 AFX_DAO_ENABLE_FIELD_CACHE);
    // The three strings close the list as its fields 20 to 22.
    DFX_Text(pFX, QStringLiteral("[Optional Perennial Background String 1]"), m_strOptionalPerennialBackgroundString1,
             255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Perennial Background String 2]"), m_strOptionalPerennialBackgroundString2,
             255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Perennial Background String 3]"), m_strOptionalPerennialBackgroundString3,
             255, AFX_DAO_ENABLE_FIELD_CACHE);
}

// Binds 56 fields. CRecAnnualOutcome calls it after its two keys, which puts them in places 2 to
// 57, counted from 0; in CRecJoinStudent they follow the student's background and take places 31
// to 86. The keys stay with the callers, as the join needs [Student ID] and [Year] once for the
// whole row. One more field here means 59 in place of 58 for the table and 145 in place of 144 for
// the join.
void CAnnualOutcomeFields::ExchangeFields(CDaoFieldExchange *pFX)
{
    // Four named scores come first, so an optional field's place in this list is its number plus a
    // fixed offset, given at each group below.
    DFX_Long(pFX, QStringLiteral("[NRT Language Arts]"), m_lNRTLanguageArts, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[NRT Math]"), m_lNRTMath, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[PBA Language Arts]"), m_lPBALanguageArts, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[PBA Math]"), m_lPBAMath, AFX_DAO_ENABLE_FIELD_CACHE);
    // [Optional Outcome N] is field 4 + N: number 1 is the 5th field and number 20 the 24th.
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
    // The two text outcomes are fields 25 and 26. They sit between groups of numbers, so code that
    // walks the fields by place cannot take the whole list as numeric.
    DFX_Text(pFX, QStringLiteral("[Optional Outcome String 1]"), m_strOptionalOutcomeString1, 255,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Outcome String 2]"), m_strOptionalOutcomeString2, 255,
             AFX_DAO_ENABLE_FIELD_CACHE);
    // Bound with DFX_Long in spite of the name, so the member holds a whole number and no
    // fraction. No scaling is done in this step; code that shows or computes with the value has to
    // apply it. These are fields 27 to 31.
    DFX_Long(pFX, QStringLiteral("[Optional Decimal Score 1]"), m_lOptionalDecimalScore1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Decimal Score 2]"), m_lOptionalDecimalScore2, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Decimal Score 3]"), m_lOptionalDecimalScore3, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Decimal Score 4]"), m_lOptionalDecimalScore4, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Decimal Score 5]"), m_lOptionalDecimalScore5, AFX_DAO_ENABLE_FIELD_CACHE);
    // A third numbered group, apart from [Optional Outcome N] and [Optional Decimal Score N]:
    // number 1 exists in all three and names a different column each time. [Optional Score N] is
    // field 31 + N, so number 25 is the 56th and last.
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
    DFX_Long(pFX, QStringLiteral("[Optional Score 25]"), m_lOptionalScore25, AFX_DAO_ENABLE_FIELD_CACHE);
}

// Binds 57 fields: 20 numbers, 5 strings, 2 dates and 30 categories. CRecAnnualOptionalBackground
// calls it after its two keys, so they take places 2 to 58, counted from 0. CRecJoinStudent calls
// it last, so they take places 87 to 143 and complete its 144 fields. A change in the length of
// either list before it shifts these places in the join, but not in the table's own recordset.
void CAnnualOptionalBackgroundFields::ExchangeFields(CDaoFieldExchange *pFX)
{
    // [Optional Background N] is simply field N of this list, as no named field comes before the
    // group.
    DFX_Long(pFX, QStringLiteral("[Optional Background 1]"), m_lOptionalBackground1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 2]"), m_lOptionalBackground2, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 3]"), m_lOptionalBackground3, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 4]"), m_lOptionalBackground4, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 5]"), m_lOptionalBackground5, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 6]"), m_lOptionalBackground6, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 7]"), m_lOptionalBackground7, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 8]"), m_lOptionalBackground8, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 9]"), m_lOptionalBackground9, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 10]"), m_lOptionalBackground10, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 11]"), m_lOptionalBackground11, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 12]"), m_lOptionalBackground12, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 13]"), m_lOptionalBackground13, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 14]"), m_lOptionalBackground14, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 15]"), m_lOptionalBackground15, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 16]"), m_lOptionalBackground16, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 17]"), m_lOptionalBackground17, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 18]"), m_lOptionalBackground18, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 19]"), m_lOptionalBackground19, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 20]"), m_lOptionalBackground20, AFX_DAO_ENABLE_FIELD_CACHE);
    // The strings are fields 21 to 25, each with the same 255-character limit as the other text
    // columns.
    DFX_Text(pFX, QStringLiteral("[Optional Background String 1]"), m_strOptionalBackgroundString1, 255,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Background String 2]"), m_strOptionalBackgroundString2, 255,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Background String 3]"), m_strOptionalBackgroundString3, 255,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Background String 4]"), m_strOptionalBackgroundString4, 255,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Background String 5]"), m_strOptionalBackgroundString5, 255,
             AFX_DAO_ENABLE_FIELD_CACHE);
    // The two dates are fields 26 and 27. They go through DFX_DateTime because their members are
    // dates; like the date of birth they arrive unchecked, so a cleared one still has to be
    // recognised by its day number.
    DFX_DateTime(pFX, QStringLiteral("[Optional Background Date 1]"), m_dtOptionalBackgroundDate1,
                 AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_DateTime(pFX, QStringLiteral("[Optional Background Date 2]"), m_dtOptionalBackgroundDate2,
                 AFX_DAO_ENABLE_FIELD_CACHE);
    // [Optional Background Category N] and [Optional Background N] are separate columns: for N
    // from 1 to 20 both exist, and dropping the word Category would bind the wrong one without an
    // error. A category is field 27 + N of this list, so number 1 is the 28th.
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 1]"), m_lOptionalBackgroundCategory1,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 2]"), m_lOptionalBackgroundCategory2,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 3]"), m_lOptionalBackgroundCategory3,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 4]"), m_lOptionalBackgroundCategory4,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 5]"), m_lOptionalBackgroundCategory5,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 6]"), m_lOptionalBackgroundCategory6,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 7]"), m_lOptionalBackgroundCategory7,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 8]"), m_lOptionalBackgroundCategory8,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 9]"), m_lOptionalBackgroundCategory9,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 10]"), m_lOptionalBackgroundCategory10,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 11]"), m_lOptionalBackgroundCategory11,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 12]"), m_lOptionalBackgroundCategory12,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 13]"), m_lOptionalBackgroundCategory13,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 14]"), m_lOptionalBackgroundCategory14,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 15]"), m_lOptionalBackgroundCategory15,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 16]"), m_lOptionalBackgroundCategory16,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 17]"), m_lOptionalBackgroundCategory17,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 18]"), m_lOptionalBackgroundCategory18,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 19]"), m_lOptionalBackgroundCategory19,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 20]"), m_lOptionalBackgroundCategory20,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 21]"), m_lOptionalBackgroundCategory21,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 22]"), m_lOptionalBackgroundCategory22,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 23]"), m_lOptionalBackgroundCategory23,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 24]"), m_lOptionalBackgroundCategory24,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 25]"), m_lOptionalBackgroundCategory25,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 26]"), m_lOptionalBackgroundCategory26,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 27]"), m_lOptionalBackgroundCategory27,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 28]"), m_lOptionalBackgroundCategory28,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 29]"), m_lOptionalBackgroundCategory29,
             AFX_DAO_ENABLE_FIELD_CACHE);
    // Field 57, the last of this list and, with place 143, the last of the joined row as well.
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 30]"), m_lOptionalBackgroundCategory30,
             AFX_DAO_ENABLE_FIELD_CACHE);
}
