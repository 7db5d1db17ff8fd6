/*
 * Binds the rows of [_DATA_BarChart Bars], one per bar, directly on CDaoRecordset, since the chart
 * is named by [BarChart ID] and not by the [Control ID] that CDSCtrl binds.
 */
#include "rdatalib/DSBarChartBars.h"

CDSBarChartBars::CDSBarChartBars(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = 6;
    m_nDefaultType = dbOpenDynaset;
}

CDSBarChartBars::~CDSBarChartBars() = default;

QString CDSBarChartBars::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSBarChartBars::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_BarChart Bars]");
}

void CDSBarChartBars::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // No base exchange sets the field type here, so this must precede the first DFX call.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[BarChart ID]"), m_strBarChartID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Text(pFX, QStringLiteral("[SubLabel]"), m_strSubLabel);
    // A short holds -32768 to 32767.
    DFX_Short(pFX, QStringLiteral("[Value]"), m_nValue);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
