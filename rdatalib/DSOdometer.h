#pragma once

#include "rdatalib/DSCtrl.h"

// Values of an odometer control in one instance; each Use_ flag says whether its value replaces
// the definition's.
class JOVRDATALIB_EXPORT CDSOdometer : public CDSCtrl
{
public:
    explicit CDSOdometer(CDaoDatabase *pDatabase = nullptr);
    ~CDSOdometer() override;

    unsigned char m_byColor = 0;
    unsigned char m_byDigitCount = 0;
    QString m_strPreLabel;
    QString m_strPostLabel;
    QString m_strTitle;
    long m_lValue = 0;
    BOOL m_bUseColor = FALSE;
    BOOL m_bUseDigitCount = FALSE;
    BOOL m_bUsePreLabel = FALSE;
    BOOL m_bUsePostLabel = FALSE;
    BOOL m_bUseTitle = FALSE;
    BOOL m_bUseValue = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
