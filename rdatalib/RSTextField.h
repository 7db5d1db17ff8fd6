/*
 * Declares the record of one text field control, in which the title and the text each have their
 * own face, weight, height, italic and underline settings and color, beside what CRSCtrl holds.
 */
#pragma once

#include "rdatalib/RSCtrl.h"

// Definition of a text field control.
class JOVRDATALIB_EXPORT CRSTextField : public CRSCtrl
{
public:
    explicit CRSTextField(CDaoDatabase *pDatabase = nullptr);
    ~CRSTextField() override;

    QString m_strTitle;
    QString m_strText;
    // Starts at zero like the other plain members, which would otherwise be indeterminate.
    long m_lFieldColor = 0;
    QString m_strTitleFace;
    long m_lTitleWeight = 0;
    BOOL m_bTitleItalic = FALSE;
    BOOL m_bTitleUnderline = FALSE;
    long m_lTitleHeight = 0;
    QString m_strFieldFace;
    long m_lFieldWeight = 0;
    BOOL m_bFieldItalic = FALSE;
    BOOL m_bFieldUnderline = FALSE;
    long m_lFieldHeight = 0;
    long m_lTextColor = 0;
    long m_lTitleColor = 0;
    BOOL m_bExpandToFit = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
