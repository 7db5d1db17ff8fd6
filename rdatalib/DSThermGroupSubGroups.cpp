/*
 * Exchanges the rows of [_DATA_ThermGroup SubGroups] with members, each naming one subgroup and
 * its position within the group.
 */
#include "rdatalib/DSThermGroupSubGroups.h"

CDSThermGroupSubGroups::CDSThermGroupSubGroups(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Three text columns and one byte column; the count has to match the DFX_ calls in
    // DoFieldExchange.
    m_nFields = 4;
    m_nDefaultType = dbOpenDynaset;
}

CDSThermGroupSubGroups::~CDSThermGroupSubGroups() = default;

QString CDSThermGroupSubGroups::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSThermGroupSubGroups::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_ThermGroup SubGroups]");
}

void CDSThermGroupSubGroups::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[ThermGroup ID]"), m_strThermGroupID);
    DFX_Text(pFX, QStringLiteral("[SubGroup]"), m_strSubGroup);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
