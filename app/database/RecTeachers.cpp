/*
 * Binds the [Teachers] table, opened for editing, to one member per column. Its key is a number,
 * so unlike the student recordsets it has neither a text key nor a year. DoFieldExchange lists the
 * columns itself, in place of calling a shared field list.
 */
#include "app/database/RecTeachers.h"

#include "app/database/StudentDatabasePath.h"

CRecTeachers::CRecTeachers(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Key, name, class, ten optional numbers, two strings and one date make 16, one for each DFX
    // call.
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
}

CRecTeachers::~CRecTeachers() = default;

QString CRecTeachers::GetDefaultDBName()
{
    return StudentDatabasePath();
}

QString CRecTeachers::GetDefaultSQL()
{
    return QStringLiteral("[Teachers]");
}

void CRecTeachers::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Comes first, because it tells the exchange what kind of field the calls after it describe.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    // Bound as Long, the same type as the seven teacher fields of CRecAnnualBackground.
    DFX_Long(pFX, QStringLiteral("[Teacher ID]"), m_lTeacherID, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Teacher Name]"), m_strTeacherName, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Class ID]"), m_lClassID, AFX_DAO_ENABLE_FIELD_CACHE);
    // The number in the column name is the number in the member name; a slip between the two would
    // compile and quietly exchange two columns.
    DFX_Long(pFX, QStringLiteral("[Optional Teacher 1]"), m_lOptionalTeacher1, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Teacher 2]"), m_lOptionalTeacher2, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Teacher 3]"), m_lOptionalTeacher3, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Teacher 4]"), m_lOptionalTeacher4, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Teacher 5]"), m_lOptionalTeacher5, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Teacher 6]"), m_lOptionalTeacher6, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Teacher 7]"), m_lOptionalTeacher7, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Teacher 8]"), m_lOptionalTeacher8, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Teacher 9]"), m_lOptionalTeacher9, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Long(pFX, QStringLiteral("[Optional Teacher 10]"), m_lOptionalTeacher10, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Teacher String 1]"), m_strOptionalTeacherString1, 255,
             AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Text(pFX, QStringLiteral("[Optional Teacher String 2]"), m_strOptionalTeacherString2, 255,
             AFX_DAO_ENABLE_FIELD_CACHE);
    // The member starts at 0.0, a day before kFirstDateDay, and so stands for no date until a row
    // is read.
    DFX_DateTime(pFX, QStringLiteral("[Optional Teacher Date 1]"), m_dtOptionalTeacherDate1,
                 AFX_DAO_ENABLE_FIELD_CACHE);
}
