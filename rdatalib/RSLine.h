/*
 * Adds three members to the CRSCtrl row; the slant is a flag, so it tells apart just two
 * directions.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a line control.
class JOVRDATALIB_EXPORT CRSLine : public CRSCtrl
{
public:
    explicit CRSLine(CDaoDatabase *pDatabase = nullptr);
    ~CRSLine() override;

    BOOL m_bSlantUp = FALSE;
    long m_lColor = 0;
    long m_lThickness = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
