#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a thermometer control in one instance; each Use_ flag says whether its value replaces
// the definition's.
class JOVRDATALIB_EXPORT CDSTherm : public CDSCtrl
{
public:
    explicit CDSTherm(CDaoDatabase *pDatabase = nullptr);
    ~CDSTherm() override;

    unsigned char m_byColor = 0;
    BOOL m_bHorizontal = FALSE;
    long m_lMax = 0;
    QString m_strTitle;
    long m_lValue = 0;
    BOOL m_bUseColor = FALSE;
    BOOL m_bUseHorizontal = FALSE;
    BOOL m_bUseMax = FALSE;
    BOOL m_bUseTitle = FALSE;
    BOOL m_bUseValue = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
