/*
 * Ties the record of a whole thermometer group to its table, holding the group's texts and display
 * flags but not its thermometers.
 */
#include "rdatalib/RSThermGroup.h"

CRSThermGroup::CRSThermGroup(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // One for each DFX call this class adds; a new column needs both changed together.
    m_nFields += 7;
}

CRSThermGroup::~CRSThermGroup() = default;

QString CRSThermGroup::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSThermGroup::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_ThermGroup]");
}

void CRSThermGroup::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // The base call comes first and handles the columns shared through CRSCtrl.
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[AvgDesc]"), m_strAvgDesc);
    DFX_Bool(pFX, QStringLiteral("[Horizontal]"), m_bHorizontal);
    DFX_Bool(pFX, QStringLiteral("[ShowAvg]"), m_bShowAvg);
    DFX_Bool(pFX, QStringLiteral("[ShowDesc]"), m_bShowDesc);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Text(pFX, QStringLiteral("[TitleDesc]"), m_strTitleDesc);
    DFX_Text(pFX, QStringLiteral("[ValueDesc]"), m_strValueDesc);
}
