/*
 * Supplies the control key exchange on which the definition records build.
 */
#include "rdatalib/RSCtrl.h"

CRSCtrl::CRSCtrl(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Derived constructors add their own columns to this 1.
    m_nFields = 1;
    m_nDefaultType = dbOpenDynaset;
}

CRSCtrl::~CRSCtrl() = default;

void CRSCtrl::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Control ID]"), m_strControlID);
}
