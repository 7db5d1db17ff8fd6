/*
 * Declares the bar chart definition record, which inherits the control key and the shared chart
 * columns and adds two display settings.
 */
#pragma once

#include "rdatalib/RSChart.h"

// Definition of a bar chart control.
class JOVRDATALIB_EXPORT CRSBarChart : public CRSChart
{
public:
    explicit CRSBarChart(CDaoDatabase *pDatabase = nullptr);
    ~CRSBarChart() override;

    BOOL m_bShowSubLabels = FALSE;
    float m_fBSRatio = 0.0f;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
