/*
 * Extends the CRSCtrl row with a value and the texts that go with it.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of an odometer control.
class JOVRDATALIB_EXPORT CRSOdometer : public CRSCtrl
{
public:
    explicit CRSOdometer(CDaoDatabase *pDatabase = nullptr);
    ~CRSOdometer() override;

    unsigned char m_byColor = 0;
    // Stored apart from the value; nothing here checks that the value fits in it, for example
    // 12345 with a count of 4.
    unsigned char m_byDigitCount = 0;
    QString m_strPreLabel;
    QString m_strPostLabel;
    QString m_strTitle;
    long m_lValue = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
