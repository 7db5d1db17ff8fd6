/*
 * Extends the CRSCtrl row with what applies to the chart as a whole; values and names of single
 * bars are in CRSMultiBarContents.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a multi-bar control.
class JOVRDATALIB_EXPORT CRSMultiBar : public CRSCtrl
{
public:
    explicit CRSMultiBar(CDaoDatabase *pDatabase = nullptr);
    ~CRSMultiBar() override;

    BOOL m_bBiColor = FALSE;
    float m_fBSRatio = 0.0f;
    long m_lCmpColor = 0;
    // Limits are longs, as is the value of a bar.
    long m_lMax = 0;
    long m_lMin = 0;
    long m_lPriColor = 0;
    QString m_strScaleTitle;
    long m_lTickInterval = 0;
    QString m_strTitle;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
