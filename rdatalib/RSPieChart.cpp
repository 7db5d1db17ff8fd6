/*
 * Exchanges a pie chart's title and display settings with [_CTRL_PieChart], after the CRSCtrl
 * columns.
 */
#include "rdatalib/RSPieChart.h"

CRSPieChart::CRSPieChart(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Three columns of its own, added to the base count; the pieces are a separate recordset.
    m_nFields += 3;
}

CRSPieChart::~CRSPieChart() = default;

QString CRSPieChart::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSPieChart::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_PieChart]");
}

void CRSPieChart::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Bool(pFX, QStringLiteral("[DisplaySizes]"), m_bDisplaySizes);
    DFX_Long(pFX, QStringLiteral("[LegendPos]"), m_lLegendPos);
}
