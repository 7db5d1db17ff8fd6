/*
 * Exchanges the bar color and its flag with [_DATA_PctBarGroup], after the columns that CDSCtrl
 * handles.
 */
#include "rdatalib/DSPctBarGroup.h"

CDSPctBarGroup::CDSPctBarGroup(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // One value and one flag, counted on top of the base's fields.
    m_nFields += 2;
}

CDSPctBarGroup::~CDSPctBarGroup() = default;

QString CDSPctBarGroup::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSPctBarGroup::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_PctBarGroup]");
}

void CDSPctBarGroup::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Long(pFX, QStringLiteral("[BarColor]"), m_lBarColor);
    DFX_Bool(pFX, QStringLiteral("[Use_BarColor]"), m_bUseBarColor);
}
