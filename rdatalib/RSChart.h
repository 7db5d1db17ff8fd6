#pragma once

#include "rdatalib/RSCtrl.h"

// Common view of the chart definitions: the shared resources and captions of a chart.
class JOVRDATALIB_EXPORT CRSChart : public CRSCtrl
{
public:
    explicit CRSChart(CDaoDatabase *pDatabase = nullptr);
    ~CRSChart() override;

    QString m_strLegendID;
    QString m_strPaletteID;
    QString m_strScaleID;
    QString m_strGroupName;
    QString m_strVariableName;

    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
