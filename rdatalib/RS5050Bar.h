/*
 * Declares the record for one split bar definition, whose members are filled from or written to
 * the row through DoFieldExchange.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a split bar control.
class JOVRDATALIB_EXPORT CRS5050Bar : public CRSCtrl
{
public:
    explicit CRS5050Bar(CDaoDatabase *pDatabase = nullptr);
    ~CRS5050Bar() override;

    // Starting values hold only until a row is read.
    unsigned char m_bySplit = 0;
    QString m_strTitle;
    QString m_strLabel1;
    QString m_strLabel2;
    long m_lColor1 = 0;
    long m_lColor2 = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
