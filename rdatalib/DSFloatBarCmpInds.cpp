/*
 * Binds the rows of [_DATA_FloatBar CmpInds], the list that goes with a CDSFloatBar record:
 * [FloatBar ID] here matches its [Control ID].
 */
#include "rdatalib/DSFloatBarCmpInds.h"

CDSFloatBarCmpInds::CDSFloatBarCmpInds(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Must equal the number of DFX calls below, as nothing is inherited from CDSCtrl.
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CDSFloatBarCmpInds::~CDSFloatBarCmpInds() = default;

QString CDSFloatBarCmpInds::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSFloatBarCmpInds::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_FloatBar CmpInds]");
}

void CDSFloatBarCmpInds::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Has to come before the DFX calls, which bind according to the current field type.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[FloatBar ID]"), m_strFloatBarID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Long(pFX, QStringLiteral("[Value]"), m_lValue);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
