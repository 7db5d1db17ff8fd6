#pragma once

#include "rctrllib/RCtrlLib.h"

#include "platform/base/RuntimeClass.h"
#include "platform/gdi/Font.h"

#include <memory>

class CDC;

// A font definition of the [Fonts] table, turned into a font on demand.
class JOVRCTRLLIB_EXPORT CRFont : public CObject
{
    JOV_DECLARE_DYNCREATE(CRFont)

public:
    CRFont();
    ~CRFont() override;

    // 0, RC_OPEN_FAILED or RC_NOT_FOUND (nothing logged; the caller logs).
    long Load(CDaoDatabase *pDatabase, QString fontID);
    // 0; RC_OPEN_FAILED; E_FAIL when another font has the description or writing fails.
    long Save(CDaoDatabase *pDatabase) const;
    // A new font for the context, or null when it cannot be made.
    std::unique_ptr<CFont> CreateFont(CDC *pDC) const;

    QString m_strFontID;
    QString m_strDescription;
    LOGFONT m_lf;
    BOOL m_bPointFont = FALSE;
};
