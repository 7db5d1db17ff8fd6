/*
 * Ties rows that place a thermometer in a subgroup of a group control to their table, with a sort
 * byte for each level.
 */
#include "rdatalib/RSThermGroupContents.h"

CRSThermGroupContents::CRSThermGroupContents(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Assigned, not added to, because this class derives straight from CDaoRecordset and binds
    // every column itself.
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CRSThermGroupContents::~CRSThermGroupContents() = default;

QString CRSThermGroupContents::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSThermGroupContents::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_ThermGroup Contents]");
}

void CRSThermGroupContents::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Has to precede the DFX calls, which act on the current field type.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[ThermGroup ID]"), m_strThermGroupID);
    DFX_Text(pFX, QStringLiteral("[SubGroup]"), m_strSubGroup);
    DFX_Byte(pFX, QStringLiteral("[SubGroup Sort]"), m_bySubGroupSort);
    DFX_Text(pFX, QStringLiteral("[Therm ID]"), m_strThermID);
    DFX_Byte(pFX, QStringLiteral("[Therm Sort]"), m_byThermSort);
}
