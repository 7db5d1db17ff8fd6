/*
 * Exchanges a box's colour, border and title settings with [_CTRL_Layout], once CRSCtrl has
 * exchanged the shared control columns.
 */
#include "rdatalib/RSLayout.h"

CRSLayout::CRSLayout(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Counts the seven columns below on top of the base count; if CRSCtrl counted n, the recordset
    // has n + 7.
    m_nFields += 7;
}

CRSLayout::~CRSLayout() = default;

QString CRSLayout::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSLayout::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_Layout]");
}

void CRSLayout::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Comes first so that the base columns keep the leading positions.
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Long(pFX, QStringLiteral("[BkColor]"), m_lBkColor);
    DFX_Byte(pFX, QStringLiteral("[BorderWidth]"), m_byBorderWidth);
    DFX_Byte(pFX, QStringLiteral("[CornerStyle]"), m_byCornerStyle);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Byte(pFX, QStringLiteral("[TitlePos]"), m_byTitlePos);
    DFX_Byte(pFX, QStringLiteral("[TitleSize]"), m_byTitleSize);
    DFX_Bool(pFX, QStringLiteral("[TitleVertical]"), m_bTitleVertical);
}
