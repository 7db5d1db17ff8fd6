#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a speed gauge control in one instance; each Use_ flag says whether its value replaces
// the definition's.
class JOVRDATALIB_EXPORT CDSSpeedPct : public CDSCtrl
{
public:
    explicit CDSSpeedPct(CDaoDatabase *pDatabase = nullptr);
    ~CDSSpeedPct() override;

    unsigned char m_byAvg = 0;
    unsigned char m_byAvgSpan = 0;
    BOOL m_bShowRG = FALSE;
    QString m_strTitle;
    unsigned char m_byValue = 0;
    BOOL m_bUseAvg = FALSE;
    BOOL m_bUseAvgSpan = FALSE;
    BOOL m_bUseShowRG = FALSE;
    BOOL m_bUseTitle = FALSE;
    BOOL m_bUseValue = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
