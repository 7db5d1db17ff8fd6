#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a split bar control in one instance; each Use_ flag says whether its value replaces
// the definition's.
class JOVRDATALIB_EXPORT CDS5050Bar : public CDSCtrl
{
public:
    explicit CDS5050Bar(CDaoDatabase *pDatabase = nullptr);
    ~CDS5050Bar() override;

    unsigned char m_bySplit = 0;
    QString m_strTitle;
    QString m_strLabel1;
    QString m_strLabel2;
    long m_lColor1 = 0;
    long m_lColor2 = 0;
    BOOL m_bUseSplit = FALSE;
    BOOL m_bUseTitle = FALSE;
    BOOL m_bUseLabel1 = FALSE;
    BOOL m_bUseLabel2 = FALSE;
    BOOL m_bUseColor1 = FALSE;
    BOOL m_bUseColor2 = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
