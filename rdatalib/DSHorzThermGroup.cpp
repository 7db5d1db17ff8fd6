/*
 * Binds the settings that a horizontal thermometer group has once per instance, from
 * [_DATA_HorzThermGroup]; its thermometers are rows read by CDSHorzThermGroupContents.
 */
#include "rdatalib/DSHorzThermGroup.h"

CDSHorzThermGroup::CDSHorzThermGroup(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // Five values and five flags on top of the 2 keys, 12 in all.
    m_nFields += 10;
}

CDSHorzThermGroup::~CDSHorzThermGroup() = default;

QString CDSHorzThermGroup::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSHorzThermGroup::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_HorzThermGroup]");
}

void CDSHorzThermGroup::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    // The limits are shorts, as is the [Value] of each thermometer, so both share the range -32768
    // to 32767.
    DFX_Short(pFX, QStringLiteral("[Max]"), m_nMax);
    DFX_Short(pFX, QStringLiteral("[Min]"), m_nMin);
    DFX_Bool(pFX, QStringLiteral("[ShowAvg]"), m_bShowAvg);
    DFX_Bool(pFX, QStringLiteral("[ShowMinMax]"), m_bShowMinMax);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_Max]"), m_bUseMax);
    DFX_Bool(pFX, QStringLiteral("[Use_Min]"), m_bUseMin);
    DFX_Bool(pFX, QStringLiteral("[Use_ShowAvg]"), m_bUseShowAvg);
    DFX_Bool(pFX, QStringLiteral("[Use_ShowMinMax]"), m_bUseShowMinMax);
    DFX_Bool(pFX, QStringLiteral("[Use_Title]"), m_bUseTitle);
}
