/*
 * Ties the 57 non-key columns of one table to the plain members of the struct, so that a recordset
 * holding the struct can fill and store them with one call. The recordset passes its field
 * exchange object in, and each DFX line pairs a bracketed column name with the member of the same
 * meaning. The exchange object carries the operation under way, so no line here says whether data
 * is coming in or going out. No state is kept here beyond the members themselves.
 */
#include "app/database/AnnualOptionalBackgroundFields.h"

#include "platform/dao/DaoRecordset.h"

// Works by running straight through the list with no condition, so a recordset that uses this
// struct takes on all 57 columns: 20 numbers, 5 texts, 2 dates and 30 categories. In the DAO
// record exchange the same list serves for binding, loading and storing, which is why it must stay
// free of side effects and of tests on member values. A recordset that keeps a field count has to
// include these 57 besides its own keys.
void CAnnualOptionalBackgroundFields::ExchangeFields(CDaoFieldExchange *pFX)
{
    // The brackets are needed because the column names contain spaces. No table name stands before
    // them, so in a join no other joined table may offer a column of the same name, or the
    // reference becomes ambiguous. The cache flag makes DAO keep a copy of the loaded value and
    // find edits by comparing with it; without the flag, code that assigns a member would have to
    // mark the field dirty itself.
    DFX_Long(pFX, QStringLiteral("[Optional Background 1]"), m_lOptionalBackground1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 2]"), m_lOptionalBackground2, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 3]"), m_lOptionalBackground3, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 4]"), m_lOptionalBackground4, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 5]"), m_lOptionalBackground5, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 6]"), m_lOptionalBackground6, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 7]"), m_lOptionalBackground7, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 8]"), m_lOptionalBackground8, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background 9]"), m_lOptionalBackground9, AFX_DAO_ENABLE_FIELD_CACHE);
    // Numbers in the names are not padded: it is 10 after 9, and 1 rather than 01. The pairing
    // goes by the exact name, so a padded or otherwise tidied name would no longer match its
    // column.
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
    // The string columns count from 1 again and use DFX_Text because their members are QString.
    // The 255 is the longest text the exchange is told to accept, so a wider column needs this
    // argument raised too.
    DFX_Text(pFX, QStringLiteral("[Optional Background String 1]"), m_strOptionalBackgroundString1, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Background String 2]"), m_strOptionalBackgroundString2, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Background String 3]"), m_strOptionalBackgroundString3, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Background String 4]"), m_strOptionalBackgroundString4, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Background String 5]"), m_strOptionalBackgroundString5, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    // Dates go through their own exchange function since the member is a COleDateTime, which
    // counts days from 30 December 1899 with the time as the fraction: 1.5 is noon on 31 December
    // 1899.
    DFX_DateTime(pFX, QStringLiteral("[Optional Background Date 1]"), m_dtOptionalBackgroundDate1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_DateTime(pFX, QStringLiteral("[Optional Background Date 2]"), m_dtOptionalBackgroundDate2, AFX_DAO_ENABLE_FIELD_CACHE);
    // The categories are numbers again and start over at 1. Column 1 here and [Optional Background
    // 1] are both long and differ by one word in name, so a mixed-up pair would compile and
    // silently put one column's value in the other's member.
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 1]"), m_lOptionalBackgroundCategory1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 2]"), m_lOptionalBackgroundCategory2, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 3]"), m_lOptionalBackgroundCategory3, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 4]"), m_lOptionalBackgroundCategory4, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 5]"), m_lOptionalBackgroundCategory5, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 6]"), m_lOptionalBackgroundCategory6, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 7]"), m_lOptionalBackgroundCategory7, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 8]"), m_lOptionalBackgroundCategory8, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 9]"), m_lOptionalBackgroundCategory9, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 10]"), m_lOptionalBackgroundCategory10, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 11]"), m_lOptionalBackgroundCategory11, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 12]"), m_lOptionalBackgroundCategory12, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 13]"), m_lOptionalBackgroundCategory13, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 14]"), m_lOptionalBackgroundCategory14, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 15]"), m_lOptionalBackgroundCategory15, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 16]"), m_lOptionalBackgroundCategory16, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 17]"), m_lOptionalBackgroundCategory17, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 18]"), m_lOptionalBackgroundCategory18, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 19]"), m_lOptionalBackgroundCategory19, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 20]"), m_lOptionalBackgroundCategory20, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 21]"), m_lOptionalBackgroundCategory21, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 22]"), m_lOptionalBackgroundCategory22, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 23]"), m_lOptionalBackgroundCategory23, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 24]"), m_lOptionalBackgroundCategory24, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 25]"), m_lOptionalBackgroundCategory25, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 26]"), m_lOptionalBackgroundCategory26, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 27]"), m_lOptionalBackgroundCategory27, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 28]"), m_lOptionalBackgroundCategory28, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 29]"), m_lOptionalBackgroundCategory29, AFX_DAO_ENABLE_FIELD_CACHE);
    // Last of the 57. A further column needs a line here, an initialised member in the header and
    // a field count one higher in a recordset that keeps one; a line without the matching column
    // breaks the recordsets that share this list.
    DFX_Long(pFX, QStringLiteral("[Optional Background Category 30]"), m_lOptionalBackgroundCategory30, AFX_DAO_ENABLE_FIELD_CACHE);
}
