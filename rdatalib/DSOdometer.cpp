/*
 * Binds an odometer row of the reports database to members. The constructor and DoFieldExchange
 * both extend what CDSCtrl sets up, so the base's columns are exchanged first and the odometer's
 * own values and flags follow.
 */
#include "rdatalib/DSOdometer.h"

CDSOdometer::CDSOdometer(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // Added to the count the CDSCtrl constructor has already set, hence += and not =; 6 values and
    // 6 flags make 12.
    m_nFields += 12;
}

CDSOdometer::~CDSOdometer() = default;

QString CDSOdometer::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSOdometer::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_Odometer]");
}

void CDSOdometer::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Byte(pFX, QStringLiteral("[Color]"), m_byColor);
    DFX_Byte(pFX, QStringLiteral("[DigitCount]"), m_byDigitCount);
    DFX_Text(pFX, QStringLiteral("[PreLabel]"), m_strPreLabel);
    DFX_Text(pFX, QStringLiteral("[PostLabel]"), m_strPostLabel);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Long(pFX, QStringLiteral("[Value]"), m_lValue);
    DFX_Bool(pFX, QStringLiteral("[Use_Color]"), m_bUseColor);
    DFX_Bool(pFX, QStringLiteral("[Use_DigitCount]"), m_bUseDigitCount);
    DFX_Bool(pFX, QStringLiteral("[Use_PreLabel]"), m_bUsePreLabel);
    DFX_Bool(pFX, QStringLiteral("[Use_PostLabel]"), m_bUsePostLabel);
    DFX_Bool(pFX, QStringLiteral("[Use_Title]"), m_bUseTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_Value]"), m_bUseValue);
}
