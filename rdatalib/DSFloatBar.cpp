/*
 * Binds the single row that a floating bar has per instance in [_DATA_FloatBar]: its primary
 * indicator, scale and titles, with a flag for each. The bar's sections and comparison indicators
 * are lists, so they live in tables of their own, read by CDSFloatBarSections and
 * CDSFloatBarCmpInds.
 */
#include "rdatalib/DSFloatBar.h"

#include "rdatalib/ValueDecimals.h"

CDSFloatBar::CDSFloatBar(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // Eight values, eight flags and the decimals column; with the 2 keys of CDSCtrl the record has
    // 19.
    m_nFields += 17;
}

CDSFloatBar::~CDSFloatBar() = default;

QString CDSFloatBar::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSFloatBar::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_FloatBar]");
}

void CDSFloatBar::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Bool(pFX, QStringLiteral("[ShowPriInd]"), m_bShowPriInd);
    DFX_Text(pFX, QStringLiteral("[PriIndLabel]"), m_strPriIndLabel);
    DFX_Long(pFX, QStringLiteral("[PriIndValue]"), m_lPriIndValue);
    DFX_Long(pFX, QStringLiteral("[TickInterval]"), m_lTickInterval);
    DFX_Text(pFX, QStringLiteral("[ScaleTitle]"), m_strScaleTitle);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Long(pFX, QStringLiteral("[Min]"), m_lMin);
    DFX_Long(pFX, QStringLiteral("[Max]"), m_lMax);
    DFX_Bool(pFX, QStringLiteral("[Use_ShowPriInd]"), m_bUseShowPriInd);
    DFX_Bool(pFX, QStringLiteral("[Use_PriIndLabel]"), m_bUsePriIndLabel);
    DFX_Bool(pFX, QStringLiteral("[Use_PriIndValue]"), m_bUsePriIndValue);
    DFX_Bool(pFX, QStringLiteral("[Use_TickInterval]"), m_bUseTickInterval);
    DFX_Bool(pFX, QStringLiteral("[Use_ScaleTitle]"), m_bUseScaleTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_Title]"), m_bUseTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_Min]"), m_bUseMin);
    DFX_Bool(pFX, QStringLiteral("[Use_Max]"), m_bUseMax);
    // The decimals have no Use_ flag, and they come last, after the plain columns that the table
    // must have.
    DFX_ValueDecimals(pFX, *this, m_byDecimals);
}
