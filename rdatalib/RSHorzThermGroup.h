/*
 * Row buffer for the group as a whole, extending the CRSCtrl columns; the single thermometers are
 * separate rows, held by CRSHorzThermGroupContents.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a horizontal thermometer group control.
class JOVRDATALIB_EXPORT CRSHorzThermGroup : public CRSCtrl
{
public:
    explicit CRSHorzThermGroup(CDaoDatabase *pDatabase = nullptr);
    ~CRSHorzThermGroup() override;

    BOOL m_bShowAvg = FALSE;
    BOOL m_bShowMinMax = FALSE;
    QString m_strTitle;
    // Exchanged by DFX_Short, so limited to -32768 to 32767.
    short m_nMax = 0;
    short m_nMin = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
