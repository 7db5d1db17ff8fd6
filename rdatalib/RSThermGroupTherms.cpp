/*
 * Ties thermometer rows of a group control to the Therms table, with the same five columns as
 * CRSThermGroupContents but bound in another order.
 */
#include "rdatalib/RSThermGroupTherms.h"

CRSThermGroupTherms::CRSThermGroupTherms(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Must stay equal to the number of DFX calls in DoFieldExchange.
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CRSThermGroupTherms::~CRSThermGroupTherms() = default;

QString CRSThermGroupTherms::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSThermGroupTherms::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_ThermGroup Therms]");
}

void CRSThermGroupTherms::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Set before the first DFX call so that the members are bound as result columns.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Byte(pFX, QStringLiteral("[SubGroup Sort]"), m_bySubGroupSort);
    DFX_Text(pFX, QStringLiteral("[SubGroup]"), m_strSubGroup);
    DFX_Text(pFX, QStringLiteral("[Therm ID]"), m_strThermID);
    DFX_Byte(pFX, QStringLiteral("[Therm Sort]"), m_byThermSort);
    DFX_Text(pFX, QStringLiteral("[ThermGroup ID]"), m_strThermGroupID);
}
