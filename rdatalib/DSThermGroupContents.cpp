/*
 * Exchanges rows of [_DATA_ThermGroup Contents] with members, each placing one thermometer in a
 * subgroup of a group for one instance.
 */
#include "rdatalib/DSThermGroupContents.h"

CDSThermGroupContents::CDSThermGroupContents(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = 6;
    m_nDefaultType = dbOpenDynaset;
}

CDSThermGroupContents::~CDSThermGroupContents() = default;

QString CDSThermGroupContents::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSThermGroupContents::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_ThermGroup Contents]");
}

void CDSThermGroupContents::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[ThermGroup ID]"), m_strThermGroupID);
    // The subgroup's name and sort position are stored in the thermometer's own row, so rows of
    // the same subgroup repeat both.
    DFX_Text(pFX, QStringLiteral("[SubGroup]"), m_strSubGroup);
    DFX_Byte(pFX, QStringLiteral("[SubGroup Sort]"), m_bySubGroupSort);
    DFX_Text(pFX, QStringLiteral("[Therm ID]"), m_strThermID);
    DFX_Byte(pFX, QStringLiteral("[Therm Sort]"), m_byThermSort);
}
