/*
 * Declares the settings that apply to a thermometer group as a whole: title and description texts,
 * direction, and flags for the average and the descriptions, beside the CRSCtrl members.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a thermometer group control.
class JOVRDATALIB_EXPORT CRSThermGroup : public CRSCtrl
{
public:
    explicit CRSThermGroup(CDaoDatabase *pDatabase = nullptr);
    ~CRSThermGroup() override;

    QString m_strAvgDesc;
    BOOL m_bHorizontal = FALSE;
    BOOL m_bShowAvg = FALSE;
    BOOL m_bShowDesc = FALSE;
    QString m_strTitle;
    QString m_strTitleDesc;
    QString m_strValueDesc;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
