/*
 * Adds the bar chart's own two values and their flags to the columns bound by CDSChart and
 * CDSCtrl, all from one row of [_DATA_BarChart].
 */
#include "rdatalib/DSBarChart.h"

CDSBarChart::CDSBarChart(CDaoDatabase *pDatabase) : CDSChart(pDatabase)
{
    // 2 keys, 10 chart columns and these 4 make 16, one for each DFX call along the chain of
    // DoFieldExchange.
    m_nFields += 4;
}

CDSBarChart::~CDSBarChart() = default;

QString CDSBarChart::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSBarChart::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_BarChart]");
}

void CDSBarChart::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSChart::DoFieldExchange(pFX);
    DFX_Bool(pFX, QStringLiteral("[ShowSubLabels]"), m_bShowSubLabels);
    DFX_Single(pFX, QStringLiteral("[BSRatio]"), m_fBSRatio);
    DFX_Bool(pFX, QStringLiteral("[Use_ShowSubLabels]"), m_bUseShowSubLabels);
    DFX_Bool(pFX, QStringLiteral("[Use_BSRatio]"), m_bUseBSRatio);
}
