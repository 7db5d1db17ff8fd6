#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a pie chart control in one instance; each Use_ flag says whether its value replaces
// the definition's.
class JOVRDATALIB_EXPORT CDSPieChart : public CDSCtrl
{
public:
    explicit CDSPieChart(CDaoDatabase *pDatabase = nullptr);
    ~CDSPieChart() override;

    BOOL m_bDisplaySizes = FALSE;
    long m_lLegendPos = 0;
    QString m_strTitle;
    BOOL m_bUseDisplaySizes = FALSE;
    BOOL m_bUseLegendPos = FALSE;
    BOOL m_bUseTitle = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
