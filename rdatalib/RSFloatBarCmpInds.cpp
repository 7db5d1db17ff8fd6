/*
 * Binds the comparison indicators of floating bars to their own table, so one bar can have several
 * beside the primary one in its definition.
 */
#include "rdatalib/RSFloatBarCmpInds.h"

CRSFloatBarCmpInds::CRSFloatBarCmpInds(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Has to match the four DFX calls below.
    m_nFields = 4;
    m_nDefaultType = dbOpenDynaset;
}

CRSFloatBarCmpInds::~CRSFloatBarCmpInds() = default;

QString CRSFloatBarCmpInds::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSFloatBarCmpInds::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_FloatBar CmpInds]");
}

void CRSFloatBarCmpInds::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[FloatBar ID]"), m_strFloatBarID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Long(pFX, QStringLiteral("[Value]"), m_lValue);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
