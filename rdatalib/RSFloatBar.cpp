/*
 * Binds the floating bar definition to its table: range, tick interval, titles and primary
 * indicator, while sections and comparison indicators are kept in separate tables.
 */
#include "rdatalib/RSFloatBar.h"

CRSFloatBar::CRSFloatBar(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // One inherited key plus these 8 gives 9 fields.
    m_nFields += 8;
}

CRSFloatBar::~CRSFloatBar() = default;

QString CRSFloatBar::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSFloatBar::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_FloatBar]");
}

void CRSFloatBar::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Exchanges the control key and sets the field type that the following calls rely on.
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Bool(pFX, QStringLiteral("[ShowPriInd]"), m_bShowPriInd);
    DFX_Text(pFX, QStringLiteral("[PriIndLabel]"), m_strPriIndLabel);
    DFX_Long(pFX, QStringLiteral("[PriIndValue]"), m_lPriIndValue);
    DFX_Long(pFX, QStringLiteral("[TickInterval]"), m_lTickInterval);
    DFX_Text(pFX, QStringLiteral("[ScaleTitle]"), m_strScaleTitle);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Long(pFX, QStringLiteral("[Min]"), m_lMin);
    DFX_Long(pFX, QStringLiteral("[Max]"), m_lMax);
}
