#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a percent-bar group control in one instance; each Use_ flag says whether its value
// replaces the definition's.
class JOVRDATALIB_EXPORT CDSPctBarGroup : public CDSCtrl
{
public:
    explicit CDSPctBarGroup(CDaoDatabase *pDatabase = nullptr);
    ~CDSPctBarGroup() override;

    long m_lBarColor = 0;
    BOOL m_bUseBarColor = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
