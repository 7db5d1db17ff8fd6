#pragma once

#include "rdatalib/DSCtrl.h"

// Common view of the chart instances: the overridable chart resources and captions.
class JOVRDATALIB_EXPORT CDSChart : public CDSCtrl
{
public:
    explicit CDSChart(CDaoDatabase *pDatabase = nullptr);
    ~CDSChart() override;

    QString m_strLegendID;
    QString m_strPaletteID;
    QString m_strScaleID;
    QString m_strGroupName;
    QString m_strVariableName;
    BOOL m_bUseLegend = FALSE;
    BOOL m_bUsePalette = FALSE;
    BOOL m_bUseScale = FALSE;
    BOOL m_bUseGroupName = FALSE;
    BOOL m_bUseVariableName = FALSE;

    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
