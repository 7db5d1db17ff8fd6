#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a floating bar control in one instance; each Use_ flag says whether its value replaces
// the definition's.
class JOVRDATALIB_EXPORT CDSFloatBar : public CDSCtrl
{
public:
    explicit CDSFloatBar(CDaoDatabase *pDatabase = nullptr);
    ~CDSFloatBar() override;

    BOOL m_bShowPriInd = FALSE;
    QString m_strPriIndLabel;
    long m_lPriIndValue = 0;
    long m_lTickInterval = 0;
    QString m_strScaleTitle;
    QString m_strTitle;
    long m_lMin = 0;
    long m_lMax = 0;
    BOOL m_bUseShowPriInd = FALSE;
    BOOL m_bUsePriIndLabel = FALSE;
    BOOL m_bUsePriIndValue = FALSE;
    BOOL m_bUseTickInterval = FALSE;
    BOOL m_bUseScaleTitle = FALSE;
    BOOL m_bUseTitle = FALSE;
    BOOL m_bUseMin = FALSE;
    BOOL m_bUseMax = FALSE;
    // How many decimals the values carry (ValueDecimals.h); 0 in a database without the column.
    unsigned char m_byDecimals = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
