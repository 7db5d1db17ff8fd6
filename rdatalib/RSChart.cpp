/*
 * Adds the columns shared by the charts to the control key; it names no table, leaving that to the
 * derived chart records.
 */
#include "rdatalib/RSChart.h"

CRSChart::CRSChart(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Brings the count to 6, on which derived charts build.
    m_nFields += 5;
}

CRSChart::~CRSChart() = default;

void CRSChart::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[Legend ID]"), m_strLegendID);
    DFX_Text(pFX, QStringLiteral("[Palette ID]"), m_strPaletteID);
    DFX_Text(pFX, QStringLiteral("[Scale ID]"), m_strScaleID);
    DFX_Text(pFX, QStringLiteral("[GroupName]"), m_strGroupName);
    DFX_Text(pFX, QStringLiteral("[VariableName]"), m_strVariableName);
}
