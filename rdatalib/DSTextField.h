/*
 * Declares the recordset for text field values, where a flag covers either one value or a whole
 * font. Members start as zero, FALSE or empty, so an object that has read no row overrides
 * nothing.
 */
#pragma once

#include "rdatalib/DSCtrl.h"

// Values of a text field control in one instance; each Use_ flag says whether its value replaces
// the definition's.
class JOVRDATALIB_EXPORT CDSTextField : public CDSCtrl
{
public:
    explicit CDSTextField(CDaoDatabase *pDatabase = nullptr);
    ~CDSTextField() override;

    QString m_strTitle;
    long m_lTitleColor = 0;
    QString m_strText;
    long m_lTextColor = 0;
    long m_lFieldColor = 0;
    // First of the five title font members; they are valid as a set, under m_bUseTitleFont.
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
    BOOL m_bExpandToFit = FALSE;
    BOOL m_bUseTitle = FALSE;
    BOOL m_bUseTitleColor = FALSE;
    BOOL m_bUseText = FALSE;
    BOOL m_bUseTextColor = FALSE;
    BOOL m_bUseFieldColor = FALSE;
    // Covers face, weight, italic, underline and height together.
    BOOL m_bUseTitleFont = FALSE;
    BOOL m_bUseFieldFont = FALSE;
    BOOL m_bUseExpandToFit = FALSE;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
