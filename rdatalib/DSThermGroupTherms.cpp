/*
 * Exchanges rows of [_DATA_ThermGroup Therms] with members, each placing one thermometer in a
 * subgroup of a group for one instance.
 */
#include "rdatalib/DSThermGroupTherms.h"

CDSThermGroupTherms::CDSThermGroupTherms(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = 6;
    m_nDefaultType = dbOpenDynaset;
}

CDSThermGroupTherms::~CDSThermGroupTherms() = default;

QString CDSThermGroupTherms::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSThermGroupTherms::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_ThermGroup Therms]");
}

void CDSThermGroupTherms::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[ThermGroup ID]"), m_strThermGroupID);
    DFX_Text(pFX, QStringLiteral("[SubGroup]"), m_strSubGroup);
    // Position of the subgroup within the group, while [Therm Sort] orders the thermometers inside
    // it; both are bytes, so 255 is the highest position.
    DFX_Byte(pFX, QStringLiteral("[SubGroup Sort]"), m_bySubGroupSort);
    DFX_Text(pFX, QStringLiteral("[Therm ID]"), m_strThermID);
    DFX_Byte(pFX, QStringLiteral("[Therm Sort]"), m_byThermSort);
}
