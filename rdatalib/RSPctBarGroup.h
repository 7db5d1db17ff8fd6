/*
 * Extends the CRSCtrl row with one colour for the whole group; CRSPctBarGroupContents rows have
 * none of their own.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a percent-bar group control.
class JOVRDATALIB_EXPORT CRSPctBarGroup : public CRSCtrl
{
public:
    explicit CRSPctBarGroup(CDaoDatabase *pDatabase = nullptr);
    ~CRSPctBarGroup() override;

    long m_lBarColor = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
