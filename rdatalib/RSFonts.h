/*
 * Declares the shared font record, whose members mostly mirror the attributes of a logical font.
 */
#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// A shared font in logical-font terms.
class JOVRDATALIB_EXPORT CRSFonts : public CDaoRecordset
{
public:
    explicit CRSFonts(CDaoDatabase *pDatabase = nullptr);
    ~CRSFonts() override;

    QString m_strFontID;
    QString m_strDescription;
    BOOL m_bPointFont = FALSE;
    long m_lHeight = 0;
    long m_lWidth = 0;
    long m_lOrientation = 0;
    // Zero in a logical font means default weight; 400 is normal and 700 is bold.
    long m_lWeight = 0;
    BOOL m_bItalic = FALSE;
    BOOL m_bUnderline = FALSE;
    BOOL m_bStrikeOut = FALSE;
    QString m_strFaceName;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
