/*
 * Exchanges a speed gauge's row in [_DATA_SpeedPct] with members, after the columns that CDSCtrl
 * handles.
 */
#include "rdatalib/DSSpeedPct.h"

CDSSpeedPct::CDSSpeedPct(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // Five values and five flags; a column added to DoFieldExchange needs this number raised with
    // it.
    m_nFields += 10;
}

CDSSpeedPct::~CDSSpeedPct() = default;

QString CDSSpeedPct::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSSpeedPct::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_SpeedPct]");
}

void CDSSpeedPct::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    // A byte column, as are [AvgSpan] and [Value], so these numbers stay within 0 to 255.
    DFX_Byte(pFX, QStringLiteral("[Avg]"), m_byAvg);
    DFX_Byte(pFX, QStringLiteral("[AvgSpan]"), m_byAvgSpan);
    DFX_Bool(pFX, QStringLiteral("[ShowRG]"), m_bShowRG);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Byte(pFX, QStringLiteral("[Value]"), m_byValue);
    DFX_Bool(pFX, QStringLiteral("[Use_Avg]"), m_bUseAvg);
    DFX_Bool(pFX, QStringLiteral("[Use_AvgSpan]"), m_bUseAvgSpan);
    DFX_Bool(pFX, QStringLiteral("[Use_ShowRG]"), m_bUseShowRG);
    DFX_Bool(pFX, QStringLiteral("[Use_Title]"), m_bUseTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_Value]"), m_bUseValue);
}
