/*
 * Binds the bar chart definition to its table through three levels of exchange: control key,
 * shared chart columns, then its own two.
 */
#include "rdatalib/RSBarChart.h"

CRSBarChart::CRSBarChart(CDaoDatabase *pDatabase) : CRSChart(pDatabase)
{
    // Control key 1, chart columns 5 and these 2 make 8 fields.
    m_nFields += 2;
}

CRSBarChart::~CRSBarChart() = default;

QString CRSBarChart::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSBarChart::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_BarChart]");
}

void CRSBarChart::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSChart::DoFieldExchange(pFX);
    DFX_Bool(pFX, QStringLiteral("[ShowSubLabels]"), m_bShowSubLabels);
    DFX_Single(pFX, QStringLiteral("[BSRatio]"), m_fBSRatio);
}
