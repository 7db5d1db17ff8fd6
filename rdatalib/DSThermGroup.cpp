/*
 * Exchanges the group-wide captions and display switches of a thermometer group with
 * [_DATA_ThermGroup], after the columns that CDSCtrl handles. The subgroups and thermometers in
 * the group are rows of other recordsets.
 */
#include "rdatalib/DSThermGroup.h"

CDSThermGroup::CDSThermGroup(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // Seven values and seven flags on top of the base's count.
    m_nFields += 14;
}

CDSThermGroup::~CDSThermGroup() = default;

QString CDSThermGroup::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSThermGroup::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_ThermGroup]");
}

void CDSThermGroup::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[AvgDesc]"), m_strAvgDesc);
    DFX_Bool(pFX, QStringLiteral("[Horizontal]"), m_bHorizontal);
    // A switch that has a flag of its own: [Use_ShowAvg] says whether this setting counts, and
    // only then does FALSE here turn the average off.
    DFX_Bool(pFX, QStringLiteral("[ShowAvg]"), m_bShowAvg);
    DFX_Bool(pFX, QStringLiteral("[ShowDesc]"), m_bShowDesc);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Text(pFX, QStringLiteral("[TitleDesc]"), m_strTitleDesc);
    DFX_Text(pFX, QStringLiteral("[ValueDesc]"), m_strValueDesc);
    DFX_Bool(pFX, QStringLiteral("[Use_AvgDesc]"), m_bUseAvgDesc);
    DFX_Bool(pFX, QStringLiteral("[Use_Horizontal]"), m_bUseHorizontal);
    DFX_Bool(pFX, QStringLiteral("[Use_ShowAvg]"), m_bUseShowAvg);
    DFX_Bool(pFX, QStringLiteral("[Use_ShowDesc]"), m_bUseShowDesc);
    DFX_Bool(pFX, QStringLiteral("[Use_Title]"), m_bUseTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_TitleDesc]"), m_bUseTitleDesc);
    DFX_Bool(pFX, QStringLiteral("[Use_ValueDesc]"), m_bUseValueDesc);
}
