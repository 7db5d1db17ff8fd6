/*
 * Binds [StudentBackground] for editing: one text key and no year, since these fields belong to
 * the student and not to a year.
 */
#include "app/database/RecStudentBackground.h"

#include "app/database/StudentDatabasePath.h"

CRecStudentBackground::CRecStudentBackground(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // The key and the 22 fields of ExchangeFields make 23.
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
}

CRecStudentBackground::~CRecStudentBackground() = default;

QString CRecStudentBackground::GetDefaultDBName()
{
    return StudentDatabasePath();
}

QString CRecStudentBackground::GetDefaultSQL()
{
    return QStringLiteral("[StudentBackground]");
}

void CRecStudentBackground::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Student ID]"), m_strStudentID, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    ExchangeFields(pFX);
}
