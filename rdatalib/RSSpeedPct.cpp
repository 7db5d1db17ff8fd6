/*
 * Exchanges a gauge's value, average and title with [_CTRL_SpeedPct], after the CRSCtrl columns.
 */
#include "rdatalib/RSSpeedPct.h"

CRSSpeedPct::CRSSpeedPct(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Five columns beyond the base ones; a DFX call added or removed below changes this number as
    // well.
    m_nFields += 5;
}

CRSSpeedPct::~CRSSpeedPct() = default;

QString CRSSpeedPct::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSSpeedPct::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_SpeedPct]");
}

void CRSSpeedPct::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Byte(pFX, QStringLiteral("[Avg]"), m_byAvg);
    DFX_Byte(pFX, QStringLiteral("[AvgSpan]"), m_byAvgSpan);
    DFX_Bool(pFX, QStringLiteral("[ShowRG]"), m_bShowRG);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Byte(pFX, QStringLiteral("[Value]"), m_byValue);
}
