#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a label control in one instance; each Use_ flag says whether its value replaces the
// definition's.
class JOVRDATALIB_EXPORT CDSLabel : public CDSCtrl
{
public:
    explicit CDSLabel(CDaoDatabase *pDatabase = nullptr);
    ~CDSLabel() override;

    QString m_strFontFace;
    long m_lFontWeight = 0;
    BOOL m_bFontItalic = FALSE;
    BOOL m_bFontUnderline = FALSE;
    long m_lFontHeight = 0;
    unsigned char m_byHAlign = 0;
    QString m_strText;
    unsigned char m_byVAlign = 0;
    BOOL m_bUseFont = FALSE;
    BOOL m_bUseHAlign = FALSE;
    BOOL m_bUseText = FALSE;
    BOOL m_bUseVAlign = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
