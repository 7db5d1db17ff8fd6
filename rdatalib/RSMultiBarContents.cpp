/*
 * Binds the rows of [_CTRL_MultiBar Contents], one per bar, to the members.
 */
#include "rdatalib/RSMultiBarContents.h"

CRSMultiBarContents::CRSMultiBarContents(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Set outright to the five columns below, since CDaoRecordset contributes none of its own.
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CRSMultiBarContents::~CRSMultiBarContents() = default;

QString CRSMultiBarContents::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSMultiBarContents::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_MultiBar Contents]");
}

void CRSMultiBarContents::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    // Ties the bar to its control, so it repeats across the rows of one multi-bar.
    DFX_Text(pFX, QStringLiteral("[MultiBar ID]"), m_strMultiBarID);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_strName);
    DFX_Long(pFX, QStringLiteral("[Value]"), m_lValue);
    DFX_Long(pFX, QStringLiteral("[Color]"), m_lColor);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
