#pragma once

#include "rdatalib/DSChart.h"

// Values of a bar chart control in one instance; each Use_ flag says whether its value replaces
// the definition's.
class JOVRDATALIB_EXPORT CDSBarChart : public CDSChart
{
public:
    explicit CDSBarChart(CDaoDatabase *pDatabase = nullptr);
    ~CDSBarChart() override;

    BOOL m_bShowSubLabels = FALSE;
    float m_fBSRatio = 0.0f;
    BOOL m_bUseShowSubLabels = FALSE;
    BOOL m_bUseBSRatio = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
