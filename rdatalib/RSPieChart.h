/*
 * Extends the CRSCtrl row with chart-wide settings; labels, sizes and colours of the pieces are in
 * CRSPieChartPieces.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a pie chart control.
class JOVRDATALIB_EXPORT CRSPieChart : public CRSCtrl
{
public:
    explicit CRSPieChart(CDaoDatabase *pDatabase = nullptr);
    ~CRSPieChart() override;

    QString m_strTitle;
    BOOL m_bDisplaySizes = FALSE;
    long m_lLegendPos = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
