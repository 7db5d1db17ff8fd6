/*
 * Extends the CRSCtrl row with the look of a box; border, corner and title settings are single
 * bytes, so each holds 0 to 255, while the colour is a long.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a layout box control.
class JOVRDATALIB_EXPORT CRSLayout : public CRSCtrl
{
public:
    explicit CRSLayout(CDaoDatabase *pDatabase = nullptr);
    ~CRSLayout() override;

    long m_lBkColor = 0;
    unsigned char m_byBorderWidth = 0;
    unsigned char m_byCornerStyle = 0;
    QString m_strTitle;
    unsigned char m_byTitlePos = 0;
    unsigned char m_byTitleSize = 0;
    BOOL m_bTitleVertical = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
