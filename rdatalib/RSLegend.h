/*
 * Extends the CRSCtrl row with a title and a colour, the latter a single byte, not a long as in
 * CRSLine.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a legend box control.
class JOVRDATALIB_EXPORT CRSLegend : public CRSCtrl
{
public:
    explicit CRSLegend(CDaoDatabase *pDatabase = nullptr);
    ~CRSLegend() override;

    unsigned char m_byColor = 0;
    QString m_strTitle;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
