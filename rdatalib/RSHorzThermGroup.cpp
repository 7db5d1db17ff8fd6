/*
 * Binds one row of [_CTRL_HorzThermGroup] in the reports database to the members, adding its own
 * five columns after those CRSCtrl exchanges.
 */
#include "rdatalib/RSHorzThermGroup.h"

CRSHorzThermGroup::CRSHorzThermGroup(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Added to the count CRSCtrl has already set, so a new DFX call in DoFieldExchange needs this
    // raised too.
    m_nFields += 5;
}

CRSHorzThermGroup::~CRSHorzThermGroup() = default;

QString CRSHorzThermGroup::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSHorzThermGroup::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_HorzThermGroup]");
}

void CRSHorzThermGroup::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Bool(pFX, QStringLiteral("[ShowAvg]"), m_bShowAvg);
    DFX_Bool(pFX, QStringLiteral("[ShowMinMax]"), m_bShowMinMax);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Short(pFX, QStringLiteral("[Max]"), m_nMax);
    DFX_Short(pFX, QStringLiteral("[Min]"), m_nMin);
}
