/*
 * Exchanges the settings of a whole multi-bar with [_CTRL_MultiBar], after the CRSCtrl columns;
 * the bars themselves are in another table.
 */
#include "rdatalib/RSMultiBar.h"

CRSMultiBar::CRSMultiBar(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Nine DFX calls follow the base call; adding a tenth column means making this 10.
    m_nFields += 9;
}

CRSMultiBar::~CRSMultiBar() = default;

QString CRSMultiBar::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSMultiBar::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_MultiBar]");
}

void CRSMultiBar::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Bool(pFX, QStringLiteral("[BiColor]"), m_bBiColor);
    // The one floating-point column here; DFX_Single goes with the float member, while the limits
    // and colours are longs.
    DFX_Single(pFX, QStringLiteral("[BSRatio]"), m_fBSRatio);
    DFX_Long(pFX, QStringLiteral("[CmpColor]"), m_lCmpColor);
    DFX_Long(pFX, QStringLiteral("[Max]"), m_lMax);
    DFX_Long(pFX, QStringLiteral("[Min]"), m_lMin);
    DFX_Long(pFX, QStringLiteral("[PriColor]"), m_lPriColor);
    DFX_Text(pFX, QStringLiteral("[ScaleTitle]"), m_strScaleTitle);
    DFX_Long(pFX, QStringLiteral("[TickInterval]"), m_lTickInterval);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
}
