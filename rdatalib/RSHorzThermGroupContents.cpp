/*
 * Binds the rows of [_CTRL_HorzThermGroup Contents] to the members, as a plain recordset without
 * the CRSCtrl columns.
 */
#include "rdatalib/RSHorzThermGroupContents.h"

CRSHorzThermGroupContents::CRSHorzThermGroupContents(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Assigned, not added to, since no CRSCtrl part counts columns here; equals the five DFX
    // calls.
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CRSHorzThermGroupContents::~CRSHorzThermGroupContents() = default;

QString CRSHorzThermGroupContents::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSHorzThermGroupContents::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_HorzThermGroup Contents]");
}

void CRSHorzThermGroupContents::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Has to precede the DFX calls, which are then treated as result columns, not query
    // parameters.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[HorzThermGroup ID]"), m_strHorzThermGroupID);
    DFX_Long(pFX, QStringLiteral("[Color]"), m_lColor);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Short(pFX, QStringLiteral("[Value]"), m_nValue);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
