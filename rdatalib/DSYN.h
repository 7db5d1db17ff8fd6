#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a yes/no indicator control in one instance; each Use_ flag says whether its value
// replaces the definition's.
class JOVRDATALIB_EXPORT CDSYN : public CDSCtrl
{
public:
    explicit CDSYN(CDaoDatabase *pDatabase = nullptr);
    ~CDSYN() override;

    unsigned char m_byColor = 0;
    QString m_strTitle;
    BOOL m_bValue = FALSE;
    BOOL m_bUseColor = FALSE;
    BOOL m_bUseTitle = FALSE;
    BOOL m_bUseValue = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
