/*
 * Binds the rows of [_DATA_FloatBarChart Bars], one per bar, directly on CDaoRecordset; the owning
 * chart is found by [FloatBarChart ID].
 */
#include "rdatalib/DSFloatBarChartBars.h"

CDSFloatBarChartBars::CDSFloatBarChartBars(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = 7;
    m_nDefaultType = dbOpenDynaset;
}

CDSFloatBarChartBars::~CDSFloatBarChartBars() = default;

QString CDSFloatBarChartBars::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

// The brackets are required because the table name contains a space.
QString CDSFloatBarChartBars::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_FloatBarChart Bars]");
}

void CDSFloatBarChartBars::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[FloatBarChart ID]"), m_strFloatBarChartID);
    DFX_Short(pFX, QStringLiteral("[Min]"), m_nMin);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Text(pFX, QStringLiteral("[SubLabel]"), m_strSubLabel);
    // The heights of all the bar's sections share this one text column, so the exchange hands them
    // over unparsed.
    DFX_Text(pFX, QStringLiteral("[SectionHeights]"), m_strSectionHeights);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
