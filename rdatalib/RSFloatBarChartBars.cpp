/*
 * Binds the bars of floating-bar charts to their own table, one row per bar, with the section
 * heights of a bar held together in a single text column.
 */
#include "rdatalib/RSFloatBarChartBars.h"

CRSFloatBarChartBars::CRSFloatBarChartBars(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Equals the six DFX calls below.
    m_nFields = 6;
    m_nDefaultType = dbOpenDynaset;
}

CRSFloatBarChartBars::~CRSFloatBarChartBars() = default;

QString CRSFloatBarChartBars::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSFloatBarChartBars::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_FloatBarChart Bars]");
}

void CRSFloatBarChartBars::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[FloatBarChart ID]"), m_strFloatBarChartID);
    DFX_Short(pFX, QStringLiteral("[Min]"), m_nMin);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Text(pFX, QStringLiteral("[SubLabel]"), m_strSubLabel);
    // Exchanged as plain text; nothing here splits or checks it.
    DFX_Text(pFX, QStringLiteral("[SectionHeights]"), m_strSectionHeights);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
