/*
 * Binds the floating-bar chart definition to its table, layering its own settings over the control
 * key and shared chart columns.
 */
#include "rdatalib/RSFloatBarChart.h"

CRSFloatBarChart::CRSFloatBarChart(CDaoDatabase *pDatabase) : CRSChart(pDatabase)
{
    // Totals 10 fields: 1 from the control, 5 from the chart and 4 here.
    m_nFields += 4;
}

CRSFloatBarChart::~CRSFloatBarChart() = default;

QString CRSFloatBarChart::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSFloatBarChart::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_FloatBarChart]");
}

void CRSFloatBarChart::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSChart::DoFieldExchange(pFX);
    DFX_Bool(pFX, QStringLiteral("[AutoFitSections]"), m_bAutoFitSections);
    DFX_Bool(pFX, QStringLiteral("[ShowSubLabels]"), m_bShowSubLabels);
    DFX_Single(pFX, QStringLiteral("[BSRatio]"), m_fBSRatio);
    DFX_Byte(pFX, QStringLiteral("[SectionCount]"), m_bySectionCount);
}
