/*
 * Ties rows that give a group control's subgroups their sort position to their table, as an
 * updatable dynaset by default.
 */
#include "rdatalib/RSThermGroupSubGroups.h"

CRSThermGroupSubGroups::CRSThermGroupSubGroups(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // The full count of columns bound below, as no base record contributes any.
    m_nFields = 3;
    m_nDefaultType = dbOpenDynaset;
}

CRSThermGroupSubGroups::~CRSThermGroupSubGroups() = default;

QString CRSThermGroupSubGroups::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSThermGroupSubGroups::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_ThermGroup SubGroups]");
}

void CRSThermGroupSubGroups::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Marks the calls that follow as output columns rather than parameters.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
    DFX_Text(pFX, QStringLiteral("[SubGroup]"), m_strSubGroup);
    DFX_Text(pFX, QStringLiteral("[ThermGroup ID]"), m_strThermGroupID);
}
