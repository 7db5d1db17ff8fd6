#include "app/database/RecJoinStudent.h"

#include "app/database/StudentDatabasePath.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"

CRecJoinStudent::CRecJoinStudent(CDaoDatabase *pDatabase)
    : CDaoRecordset(pDatabase)
{
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenSnapshot;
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
    DFX_Long(pFX, QStringLiteral("[Cohort]"), m_lCohort, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_DateTime(pFX, QStringLiteral("[Date of Birth]"), m_dtDateOfBirth, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Disability Status]"), m_lDisabilityStatus, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Ethnicity]"), m_lEthnicity, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[First Name]"), m_strFirstName, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Gender]"), m_lGender, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Gifted]"), m_lGifted, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Grade Level]"), m_lGradeLevel, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Home City]"), m_strHomeCity, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Home ZIP]"), m_lHomeZIP, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Language Proficiency]"), m_lLanguageProficiency, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Last Name]"), m_strLastName, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Lunch]"), m_lLunch, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Middle Name]"), m_strMiddleName, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Migratory]"), m_lMigratory, AFX_DAO_ENABLE_FIELD_CACHE);
    CAnnualOutcomeFields::ExchangeFields(pFX);
    CAnnualOptionalBackgroundFields::ExchangeFields(pFX);
    DFX_Long(pFX, QStringLiteral("[Optional Perennial Background 1]"), m_lOptionalPerennialBackground1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Perennial Background 2]"), m_lOptionalPerennialBackground2, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Perennial Background 3]"), m_lOptionalPerennialBackground3, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Perennial Background String 1]"), m_strOptionalPerennialBackgroundString1, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Perennial Background String 2]"), m_strOptionalPerennialBackgroundString2, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Perennial Background String 3]"), m_strOptionalPerennialBackgroundString3, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_DateTime(pFX, QStringLiteral("[Optional Perennial Date 1]"), m_dtOptionalPerennialDate1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Primary Language]"), m_lPrimaryLanguage, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[School ID]"), m_lSchoolID, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Special ED]"), m_lSpecialED, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Student ID]"), m_strStudentID, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Years at Current School]"), m_lYearsAtCurrentSchool, AFX_DAO_ENABLE_FIELD_CACHE);
}

namespace {

BOOL HasRows(CDaoDatabase *pDatabase, const QString &filter)
{
    CRecJoinStudent rs(pDatabase);
    rs.m_strFilter = filter;
    try {
        rs.Open(dbOpenSnapshot);
        const BOOL found = !rs.IsBOF();
        rs.Close();
        return found;
    } catch (const CException &) {
        return FALSE;
    }
}

QString StudentFilter(const QString &studentID)
{
    return QStringLiteral("[Student ID] = ") + QuoteSqlText(studentID);
}

} // namespace

BOOL CRecJoinStudent::StudentExists(const QString &studentID)
{
    return HasRows(m_pDatabase, StudentFilter(studentID));
}

BOOL CRecJoinStudent::StudentYearExists(const QString &studentID, int year)
{
    return HasRows(m_pDatabase, JoinConditions({StudentFilter(studentID),
                                                QStringLiteral("[Year] = %1").arg(year)}));
}
