/*
 * Declares the record of one thermometer control: whole-number value and maximum, title, color
 * byte and direction flag, added to what CRSCtrl holds.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a thermometer control.
class JOVRDATALIB_EXPORT CRSTherm : public CRSCtrl
{
public:
    explicit CRSTherm(CDaoDatabase *pDatabase = nullptr);
    ~CRSTherm() override;

    unsigned char m_byColor = 0;
    BOOL m_bHorizontal = FALSE;
    long m_lMax = 0;
    QString m_strTitle;
    long m_lValue = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
