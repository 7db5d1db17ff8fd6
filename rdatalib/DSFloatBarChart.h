#pragma once

#include "rdatalib/DSChart.h"

// Values of a floating-bar chart control in one instance; each Use_ flag says whether its value
// replaces the definition's.
class JOVRDATALIB_EXPORT CDSFloatBarChart : public CDSChart
{
public:
    explicit CDSFloatBarChart(CDaoDatabase *pDatabase = nullptr);
    ~CDSFloatBarChart() override;

    BOOL m_bAutoFitSections = FALSE;
    BOOL m_bShowSubLabels = FALSE;
    float m_fBSRatio = 0.0f;
    unsigned char m_bySectionCount = 0;
    BOOL m_bUseAutoFitSections = FALSE;
    BOOL m_bUseShowSubLabels = FALSE;
    BOOL m_bUseBSRatio = FALSE;
    BOOL m_bUseSectionCount = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
