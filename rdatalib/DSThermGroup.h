#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a thermometer group control in one instance; each Use_ flag says whether its value
// replaces the definition's.
class JOVRDATALIB_EXPORT CDSThermGroup : public CDSCtrl
{
public:
    explicit CDSThermGroup(CDaoDatabase *pDatabase = nullptr);
    ~CDSThermGroup() override;

    QString m_strAvgDesc;
    BOOL m_bHorizontal = FALSE;
    BOOL m_bShowAvg = FALSE;
    BOOL m_bShowDesc = FALSE;
    QString m_strTitle;
    QString m_strTitleDesc;
    QString m_strValueDesc;
    BOOL m_bUseAvgDesc = FALSE;
    BOOL m_bUseHorizontal = FALSE;
    BOOL m_bUseShowAvg = FALSE;
    BOOL m_bUseShowDesc = FALSE;
    BOOL m_bUseTitle = FALSE;
    BOOL m_bUseTitleDesc = FALSE;
    BOOL m_bUseValueDesc = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
