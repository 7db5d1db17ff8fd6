#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a multi-bar control in one instance; each Use_ flag says whether its value replaces
// the definition's.
class JOVRDATALIB_EXPORT CDSMultiBar : public CDSCtrl
{
public:
    explicit CDSMultiBar(CDaoDatabase *pDatabase = nullptr);
    ~CDSMultiBar() override;

    long m_lTickInterval = 0;
    QString m_strScaleTitle;
    QString m_strTitle;
    long m_lCmpColor = 0;
    long m_lPriColor = 0;
    BOOL m_bBiColor = FALSE;
    long m_lMin = 0;
    long m_lMax = 0;
    float m_fBSRatio = 0.0f;
    BOOL m_bUseTickInterval = FALSE;
    BOOL m_bUseScaleTitle = FALSE;
    BOOL m_bUseTitle = FALSE;
    BOOL m_bUseBiColor = FALSE;
    BOOL m_bUseMin = FALSE;
    BOOL m_bUseMax = FALSE;
    BOOL m_bUseBSRatio = FALSE;
    // How many decimals the values carry (ValueDecimals.h); 0 in a database without the column.
    unsigned char m_byDecimals = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
