/*
 * Declares the floating bar definition record, covering the scale and one primary indicator.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a floating bar control.
class JOVRDATALIB_EXPORT CRSFloatBar : public CRSCtrl
{
public:
    explicit CRSFloatBar(CDaoDatabase *pDatabase = nullptr);
    ~CRSFloatBar() override;

    // The indicator's label and value are separate columns, exchanged whether or not this flag is
    // set.
    BOOL m_bShowPriInd = FALSE;
    QString m_strPriIndLabel;
    long m_lPriIndValue = 0;
    long m_lTickInterval = 0;
    QString m_strScaleTitle;
    QString m_strTitle;
    long m_lMin = 0;
    long m_lMax = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
