/*
 * Declares the compare list definition record, which adds the captions of the two compared values
 * to the inherited control key.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a compare list control.
class JOVRDATALIB_EXPORT CRSCompareList : public CRSCtrl
{
public:
    explicit CRSCompareList(CDaoDatabase *pDatabase = nullptr);
    ~CRSCompareList() override;

    QString m_strPriValLabel;
    QString m_strCmpValLabel;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
