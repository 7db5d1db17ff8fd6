/*
 * Adds the floating-bar chart's own four values and four flags to what CDSChart and CDSCtrl bind,
 * from one row of [_DATA_FloatBarChart]. The bars themselves are rows of another table, read by
 * CDSFloatBarChartBars.
 */
#include "rdatalib/DSFloatBarChart.h"

CDSFloatBarChart::CDSFloatBarChart(CDaoDatabase *pDatabase) : CDSChart(pDatabase)
{
    // 2 keys, 10 chart columns and these 8 make 20; a new column needs both a DFX call below and a
    // higher number here.
    m_nFields += 8;
}

CDSFloatBarChart::~CDSFloatBarChart() = default;

QString CDSFloatBarChart::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSFloatBarChart::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_FloatBarChart]");
}

void CDSFloatBarChart::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSChart::DoFieldExchange(pFX);
    DFX_Bool(pFX, QStringLiteral("[AutoFitSections]"), m_bAutoFitSections);
    DFX_Bool(pFX, QStringLiteral("[ShowSubLabels]"), m_bShowSubLabels);
    DFX_Single(pFX, QStringLiteral("[BSRatio]"), m_fBSRatio);
    DFX_Byte(pFX, QStringLiteral("[SectionCount]"), m_bySectionCount);
    DFX_Bool(pFX, QStringLiteral("[Use_AutoFitSections]"), m_bUseAutoFitSections);
    DFX_Bool(pFX, QStringLiteral("[Use_ShowSubLabels]"), m_bUseShowSubLabels);
    DFX_Bool(pFX, QStringLiteral("[Use_BSRatio]"), m_bUseBSRatio);
    DFX_Bool(pFX, QStringLiteral("[Use_SectionCount]"), m_bUseSectionCount);
}
