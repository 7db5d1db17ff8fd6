/*
 * Extends the CRSCtrl row with the gauge settings; value, average and span are bytes, so none can
 * be negative or exceed 255.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a speed gauge control.
class JOVRDATALIB_EXPORT CRSSpeedPct : public CRSCtrl
{
public:
    explicit CRSSpeedPct(CDaoDatabase *pDatabase = nullptr);
    ~CRSSpeedPct() override;

    unsigned char m_byAvg = 0;
    unsigned char m_byAvgSpan = 0;
    BOOL m_bShowRG = FALSE;
    QString m_strTitle;
    unsigned char m_byValue = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
