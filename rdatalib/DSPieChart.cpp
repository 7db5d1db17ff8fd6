/*
 * Exchanges the chart-wide settings of a pie chart with [_DATA_PieChart]; the pieces are rows of a
 * separate recordset.
 */
#include "rdatalib/DSPieChart.h"

CDSPieChart::CDSPieChart(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    m_nFields += 6;
}

CDSPieChart::~CDSPieChart() = default;

QString CDSPieChart::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSPieChart::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_PieChart]");
}

void CDSPieChart::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // The base goes first, and no field type is set here, so the one in force in pFX after this
    // call applies to the columns below.
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Bool(pFX, QStringLiteral("[DisplaySizes]"), m_bDisplaySizes);
    DFX_Long(pFX, QStringLiteral("[LegendPos]"), m_lLegendPos);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_DisplaySizes]"), m_bUseDisplaySizes);
    DFX_Bool(pFX, QStringLiteral("[Use_LegendPos]"), m_bUseLegendPos);
    DFX_Bool(pFX, QStringLiteral("[Use_Title]"), m_bUseTitle);
}
