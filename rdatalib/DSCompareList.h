#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a compare list control in one instance; each Use_ flag says whether its value replaces
// the definition's.
class JOVRDATALIB_EXPORT CDSCompareList : public CDSCtrl
{
public:
    explicit CDSCompareList(CDaoDatabase *pDatabase = nullptr);
    ~CDSCompareList() override;

    QString m_strPriValLabel;
    QString m_strCmpValLabel;
    BOOL m_bUsePriValLabel = FALSE;
    BOOL m_bUseCmpValLabel = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
