/*
 * Binds [AnnualOptionalBackground] for editing through a field list it shares with
 * CRecJoinStudent, so that it adds just the two keys itself.
 */
#include "app/database/RecAnnualOptionalBackground.h"

#include "app/database/StudentDatabasePath.h"

CRecAnnualOptionalBackground::CRecAnnualOptionalBackground(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // 2 keys and the 57 fields of ExchangeFields make 59.
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
}

CRecAnnualOptionalBackground::~CRecAnnualOptionalBackground() = default;

QString CRecAnnualOptionalBackground::GetDefaultDBName()
{
    return StudentDatabasePath();
}

QString CRecAnnualOptionalBackground::GetDefaultSQL()
{
    return QStringLiteral("[AnnualOptionalBackground]");
}

void CRecAnnualOptionalBackground::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Student ID]"), m_strStudentID, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Short(pFX, QStringLiteral("[Year]"), m_nYear, AFX_DAO_ENABLE_FIELD_CACHE);
    // Follows the keys, so the shared fields take places 2 to 58, counted from 0.
    ExchangeFields(pFX);
}
