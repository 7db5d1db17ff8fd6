/*
 * Binds the single row that a multi-bar control has per instance in [_DATA_MultiBar]: scale,
 * titles, colours and bar ratio, with flags for most of them. The keys come from CDSCtrl, and the
 * decimals go through DFX_ValueDecimals.
 */
#include "rdatalib/DSMultiBar.h"

#include "rdatalib/ValueDecimals.h"

CDSMultiBar::CDSMultiBar(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // Nine values, seven flags and the decimals column; with the 2 keys that makes 19.
    m_nFields += 17;
}

CDSMultiBar::~CDSMultiBar() = default;

QString CDSMultiBar::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSMultiBar::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_MultiBar]");
}

void CDSMultiBar::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Long(pFX, QStringLiteral("[TickInterval]"), m_lTickInterval);
    DFX_Text(pFX, QStringLiteral("[ScaleTitle]"), m_strScaleTitle);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    // [CmpColor] and [PriColor] have no Use_ flag of their own, unlike the other seven values.
    DFX_Long(pFX, QStringLiteral("[CmpColor]"), m_lCmpColor);
    DFX_Long(pFX, QStringLiteral("[PriColor]"), m_lPriColor);
    DFX_Bool(pFX, QStringLiteral("[BiColor]"), m_bBiColor);
    DFX_Long(pFX, QStringLiteral("[Min]"), m_lMin);
    DFX_Long(pFX, QStringLiteral("[Max]"), m_lMax);
    DFX_Single(pFX, QStringLiteral("[BSRatio]"), m_fBSRatio);
    DFX_Bool(pFX, QStringLiteral("[Use_TickInterval]"), m_bUseTickInterval);
    DFX_Bool(pFX, QStringLiteral("[Use_ScaleTitle]"), m_bUseScaleTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_Title]"), m_bUseTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_BiColor]"), m_bUseBiColor);
    DFX_Bool(pFX, QStringLiteral("[Use_Min]"), m_bUseMin);
    DFX_Bool(pFX, QStringLiteral("[Use_Max]"), m_bUseMax);
    DFX_Bool(pFX, QStringLiteral("[Use_BSRatio]"), m_bUseBSRatio);
    // Counted in m_nFields like the rest, even though a database may lack this column.
    DFX_ValueDecimals(pFX, *this, m_byDecimals);
}
