/*
 * Declares the record of one yes/no control: a BOOL value with its title and color byte, beside
 * the CRSCtrl members.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a yes/no indicator control.
class JOVRDATALIB_EXPORT CRSYN : public CRSCtrl
{
public:
    explicit CRSYN(CDaoDatabase *pDatabase = nullptr);
    ~CRSYN() override;

    unsigned char m_byColor = 0;
    QString m_strTitle;
    BOOL m_bValue = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
