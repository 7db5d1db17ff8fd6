/*
 * Adds font, text and alignment to the CRSCtrl row; the public members hold zero or empty values
 * until a field exchange or the caller fills them.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a label control.
class JOVRDATALIB_EXPORT CRSLabel : public CRSCtrl
{
public:
    explicit CRSLabel(CDaoDatabase *pDatabase = nullptr);
    ~CRSLabel() override;

    QString m_strFontFace;
    long m_lFontWeight = 0;
    BOOL m_bFontItalic = FALSE;
    BOOL m_bFontUnderline = FALSE;
    long m_lFontHeight = 0;
    unsigned char m_byHAlign = 0;
    QString m_strText;
    unsigned char m_byVAlign = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
