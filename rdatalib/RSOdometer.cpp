/*
 * Exchanges an odometer's value, digit count and texts with [_CTRL_Odometer], after the CRSCtrl
 * columns.
 */
#include "rdatalib/RSOdometer.h"

CRSOdometer::CRSOdometer(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Six columns on top of the base count, to be kept equal to the DFX calls after the base call.
    m_nFields += 6;
}

CRSOdometer::~CRSOdometer() = default;

QString CRSOdometer::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSOdometer::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_Odometer]");
}

void CRSOdometer::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Byte(pFX, QStringLiteral("[Color]"), m_byColor);
    DFX_Byte(pFX, QStringLiteral("[DigitCount]"), m_byDigitCount);
    DFX_Text(pFX, QStringLiteral("[PreLabel]"), m_strPreLabel);
    DFX_Text(pFX, QStringLiteral("[PostLabel]"), m_strPostLabel);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Long(pFX, QStringLiteral("[Value]"), m_lValue);
}
