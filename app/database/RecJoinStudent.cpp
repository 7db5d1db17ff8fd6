/*
 * Binds the joined student-and-year query to one wide recordset and answers whether a student, or
 * a student's year, occurs in it. The wide row is put together from nine fields bound here and the
 * three field lists that the single-table recordsets also use. The two existence tests build a
 * condition and hand it to a helper with a recordset of its own.
 */
#include "app/database/RecJoinStudent.h"

#include "app/database/StudentDatabasePath.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"

CRecJoinStudent::CRecJoinStudent(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // 9 fields bound here and the lists of 22, 56 and 57 make 144.
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenSnapshot;
    // A row is one student's year: a sort carries those two, not the row's 144 fields.
    SetSortByKeys({QStringLiteral("[Student ID]"), QStringLiteral("[Year]")});
}

CRecJoinStudent::~CRecJoinStudent() = default;

QString CRecJoinStudent::GetDefaultDBName()
{
    return StudentDatabasePath();
}

QString CRecJoinStudent::GetDefaultSQL()
{
    return QStringLiteral("[StudentJoinQuery]");
}

void CRecJoinStudent::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[AFDC Recipient]"), m_lAFDCRecipient, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Short(pFX, QStringLiteral("[Year]"), m_nYear, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Attendance]"), m_lAttendance, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Bussed]"), m_lBussed, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Grade Level]"), m_lGradeLevel, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Language Proficiency]"), m_lLanguageProficiency, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[School ID]"), m_lSchoolID, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Student ID]"), m_strStudentID, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Years at Current School]"), m_lYearsAtCurrentSchool, AFX_DAO_ENABLE_FIELD_CACHE);
    // The three base classes each have an ExchangeFields, so the calls must name their class; an
    // unqualified call would be ambiguous.
    CStudentBackgroundFields::ExchangeFields(pFX);
    CAnnualOutcomeFields::ExchangeFields(pFX);
    CAnnualOptionalBackgroundFields::ExchangeFields(pFX);
}

namespace {

BOOL HasRows(CDaoDatabase *pDatabase, const QString &filter)
{
    CRecJoinStudent rs(pDatabase);
    // Set before Open, which reads it to build the query.
    rs.m_strFilter = filter;
    try {
        rs.Open(dbOpenSnapshot);
        // A freshly opened recordset stands on its first row, so it is at BOF just when it has no
        // rows.
        const BOOL found = !rs.IsBOF();
        rs.Close();
        return found;
    } catch (const CException &) {
        return FALSE;
    }
}

QString StudentFilter(const QString &studentID)
{
    // The ID is text and goes in as a quoted literal, while the year below is a bare number, as in
    // [Year] = 1999.
    return QStringLiteral("[Student ID] = ") + QuoteSqlText(studentID);
}

} // namespace

BOOL CRecJoinStudent::StudentExists(const QString &studentID)
{
    return HasRows(m_pDatabase, StudentFilter(studentID));
}

BOOL CRecJoinStudent::StudentYearExists(const QString &studentID, int year)
{
    return HasRows(m_pDatabase, JoinConditions({StudentFilter(studentID), QStringLiteral("[Year] = %1").arg(year)}));
}
