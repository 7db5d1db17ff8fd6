/*
 * Ties a thermometer control's record to its table in the reports database, exchanging the CRSCtrl
 * columns before its own.
 */
#include "rdatalib/RSTherm.h"

CRSTherm::CRSTherm(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Added to the base's count, and must match the five DFX calls below.
    m_nFields += 5;
}

CRSTherm::~CRSTherm() = default;

QString CRSTherm::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSTherm::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_Therm]");
}

void CRSTherm::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Byte(pFX, QStringLiteral("[Color]"), m_byColor);
    DFX_Bool(pFX, QStringLiteral("[Horizontal]"), m_bHorizontal);
    DFX_Long(pFX, QStringLiteral("[Max]"), m_lMax);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Long(pFX, QStringLiteral("[Value]"), m_lValue);
}
