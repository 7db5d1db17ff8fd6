#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a horizontal thermometer group control in one instance; each Use_ flag says whether
// its value replaces the definition's.
class JOVRDATALIB_EXPORT CDSHorzThermGroup : public CDSCtrl
{
public:
    explicit CDSHorzThermGroup(CDaoDatabase *pDatabase = nullptr);
    ~CDSHorzThermGroup() override;

    short m_nMax = 0;
    short m_nMin = 0;
    BOOL m_bShowAvg = FALSE;
    BOOL m_bShowMinMax = FALSE;
    QString m_strTitle;
    BOOL m_bUseMax = FALSE;
    BOOL m_bUseMin = FALSE;
    BOOL m_bUseShowAvg = FALSE;
    BOOL m_bUseShowMinMax = FALSE;
    BOOL m_bUseTitle = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
