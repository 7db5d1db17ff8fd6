/*
 * Exchanges the group's single own column with [_CTRL_PctBarGroup], after the CRSCtrl columns.
 */
#include "rdatalib/RSPctBarGroup.h"

CRSPctBarGroup::CRSPctBarGroup(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // One column beyond the base ones: the bar colour.
    m_nFields += 1;
}

CRSPctBarGroup::~CRSPctBarGroup() = default;

QString CRSPctBarGroup::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSPctBarGroup::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_PctBarGroup]");
}

void CRSPctBarGroup::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Long(pFX, QStringLiteral("[BarColor]"), m_lBarColor);
}
