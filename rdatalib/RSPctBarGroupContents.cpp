/*
 * Binds the rows of [_CTRL_PctBarGroup Contents], one per bar, to the members.
 */
#include "rdatalib/RSPctBarGroupContents.h"

CRSPctBarGroupContents::CRSPctBarGroupContents(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Four columns; unlike the other bar and piece tables, this one has no colour.
    m_nFields = 4;
    m_nDefaultType = dbOpenDynaset;
}

CRSPctBarGroupContents::~CRSPctBarGroupContents() = default;

QString CRSPctBarGroupContents::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSPctBarGroupContents::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_PctBarGroup Contents]");
}

void CRSPctBarGroupContents::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[PctBarGroup ID]"), m_strPctBarGroupID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    // Exchanged as a byte, so it holds whole numbers from 0 to 255, with no check against 100.
    DFX_Byte(pFX, QStringLiteral("[Value]"), m_byValue);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
