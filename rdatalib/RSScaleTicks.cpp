/*
 * Binds the rows of [Scale Ticks] to the members, one tick value per row.
 */
#include "rdatalib/RSScaleTicks.h"

CRSScaleTicks::CRSScaleTicks(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // The scale's ID and the value; there is no sort column, so rows carry no order but their
    // values.
    m_nFields = 2;
    m_nDefaultType = dbOpenDynaset;
}

CRSScaleTicks::~CRSScaleTicks() = default;

QString CRSScaleTicks::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSScaleTicks::GetDefaultSQL()
{
    return QStringLiteral("[Scale Ticks]");
}

void CRSScaleTicks::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Scale ID]"), m_strScaleID);
    DFX_Short(pFX, QStringLiteral("[Value]"), m_nValue);
}
