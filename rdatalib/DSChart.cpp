/*
 * Binds the ten columns that the chart records share, between the keys of CDSCtrl and the columns
 * of the concrete chart. It names no table itself: CDSBarChart and CDSFloatBarChart do that in
 * GetDefaultSQL, so both tables must have all these columns.
 */
#include "rdatalib/DSChart.h"

CDSChart::CDSChart(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // Five values and five flags; with the 2 keys a derived chart starts counting from 12.
    m_nFields += 10;
}

CDSChart::~CDSChart() = default;

void CDSChart::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[Legend ID]"), m_strLegendID);
    DFX_Text(pFX, QStringLiteral("[Palette ID]"), m_strPaletteID);
    DFX_Text(pFX, QStringLiteral("[Scale ID]"), m_strScaleID);
    DFX_Text(pFX, QStringLiteral("[GroupName]"), m_strGroupName);
    DFX_Text(pFX, QStringLiteral("[VariableName]"), m_strVariableName);
    DFX_Bool(pFX, QStringLiteral("[Use_Legend]"), m_bUseLegend);
    DFX_Bool(pFX, QStringLiteral("[Use_Palette]"), m_bUsePalette);
    DFX_Bool(pFX, QStringLiteral("[Use_Scale]"), m_bUseScale);
    DFX_Bool(pFX, QStringLiteral("[Use_GroupName]"), m_bUseGroupName);
    DFX_Bool(pFX, QStringLiteral("[Use_VariableName]"), m_bUseVariableName);
}
