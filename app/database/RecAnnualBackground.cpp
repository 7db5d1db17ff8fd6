/*
 * Binds the [AnnualBackground] table to the members of a recordset. The constructor states how
 * many fields there are and how the table is opened, the two defaults name the database file and
 * the table, and DoFieldExchange pairs each column with its member for whichever way the base
 * class is moving data.
 */
#include "app/database/RecAnnualBackground.h"

#include "app/database/StudentDatabasePath.h"

CRecAnnualBackground::CRecAnnualBackground(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Must equal the number of DFX calls in DoFieldExchange: two keys and fourteen Long fields
    // make 16.
    m_nFields = kFieldCount;
    // A dynaset can be edited, unlike the snapshot that CRecJoinStudent opens by default.
    m_nDefaultType = dbOpenDynaset;
}

CRecAnnualBackground::~CRecAnnualBackground() = default;

QString CRecAnnualBackground::GetDefaultDBName()
{
    // Worked out at each call, so it follows the project the settings name at that moment.
    return StudentDatabasePath();
}

QString CRecAnnualBackground::GetDefaultSQL()
{
    return QStringLiteral("[AnnualBackground]");
}

void CRecAnnualBackground::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Has to come before the DFX calls: it marks the fields that follow as columns and not as
    // parameters.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Student ID]"), m_strStudentID, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Short(pFX, QStringLiteral("[Year]"), m_nYear, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[School ID]"), m_lSchoolID, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Years at Current School]"), m_lYearsAtCurrentSchool, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Grade Level]"), m_lGradeLevel, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Teacher ID 1]"), m_lTeacherID1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Teacher ID 2]"), m_lTeacherID2, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Teacher ID 3]"), m_lTeacherID3, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Teacher ID 4]"), m_lTeacherID4, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Teacher ID 5]"), m_lTeacherID5, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Teacher ID 6]"), m_lTeacherID6, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Teacher ID 7]"), m_lTeacherID7, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Language Proficiency]"), m_lLanguageProficiency, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[AFDC Recipient]"), m_lAFDCRecipient, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Bussed]"), m_lBussed, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Attendance]"), m_lAttendance, AFX_DAO_ENABLE_FIELD_CACHE);
}
