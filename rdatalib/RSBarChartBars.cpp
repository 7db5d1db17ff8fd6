/*
 * Binds the bars of bar charts to their own table, one row per bar, linked to the chart by its
 * identifier.
 */
#include "rdatalib/RSBarChartBars.h"

CRSBarChartBars::CRSBarChartBars(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Assigned rather than added, because CDaoRecordset is the direct base; a new column needs
    // both a DFX call and a higher count.
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CRSBarChartBars::~CRSBarChartBars() = default;

QString CRSBarChartBars::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSBarChartBars::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_BarChart Bars]");
}

void CRSBarChartBars::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[BarChart ID]"), m_strBarChartID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Text(pFX, QStringLiteral("[SubLabel]"), m_strSubLabel);
    DFX_Short(pFX, QStringLiteral("[Value]"), m_nValue);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
