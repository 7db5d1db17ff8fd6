/*
 * Exchanges the bar rows of [_DATA_PctBarGroup Contents] with members. It derives straight from
 * CDaoRecordset, so it sets its own field count and type instead of adding to a base's.
 */
#include "rdatalib/DSPctBarGroupContents.h"

CDSPctBarGroupContents::CDSPctBarGroupContents(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CDSPctBarGroupContents::~CDSPctBarGroupContents() = default;

QString CDSPctBarGroupContents::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSPctBarGroupContents::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_PctBarGroup Contents]");
}

void CDSPctBarGroupContents::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Marks the columns that follow as output columns, so it has to come before the first DFX_
    // call.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[PctBarGroup ID]"), m_strPctBarGroupID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Byte(pFX, QStringLiteral("[Value]"), m_byValue);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
