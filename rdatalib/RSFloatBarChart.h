/*
 * Declares the floating-bar chart definition record, which extends the shared chart columns with
 * section and label settings.
 */
#pragma once

#include "rdatalib/RSChart.h"

// Definition of a floating-bar chart control.
class JOVRDATALIB_EXPORT CRSFloatBarChart : public CRSChart
{
public:
    explicit CRSFloatBarChart(CDaoDatabase *pDatabase = nullptr);
    ~CRSFloatBarChart() override;

    BOOL m_bAutoFitSections = FALSE;
    BOOL m_bShowSubLabels = FALSE;
    float m_fBSRatio = 0.0f;
    // Stored as a byte, so it holds at most 255.
    unsigned char m_bySectionCount = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
