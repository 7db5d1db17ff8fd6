/*
 * Binds [AnnualOutcome] for editing: the two keys are paired here, the scores by the list shared
 * with CRecJoinStudent.
 */
#include "app/database/RecAnnualOutcome.h"

#include "app/database/StudentDatabasePath.h"

CRecAnnualOutcome::CRecAnnualOutcome(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // 2 keys and the 56 fields of ExchangeFields make 58; a field added there changes this count
    // too.
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
}

CRecAnnualOutcome::~CRecAnnualOutcome() = default;

QString CRecAnnualOutcome::GetDefaultDBName()
{
    return StudentDatabasePath();
}

QString CRecAnnualOutcome::GetDefaultSQL()
{
    return QStringLiteral("[AnnualOutcome]");
}

void CRecAnnualOutcome::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Student ID]"), m_strStudentID, 255, AFX_DAO_ENABLE_FIELD_CACHE);
    DFX_Short(pFX, QStringLiteral("[Year]"), m_nYear, AFX_DAO_ENABLE_FIELD_CACHE);
    ExchangeFields(pFX);
}
