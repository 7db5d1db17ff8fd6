/*
 * Binds the two keys that begin each control record derived from it and sets up the state those
 * classes build on.
 */
#include "rdatalib/DSCtrl.h"

CDSCtrl::CDSCtrl(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Derived constructors add their own columns to this with +=.
    m_nFields = 2;
    m_nDefaultType = dbOpenDynaset;
}

CDSCtrl::~CDSCtrl() = default;

void CDSCtrl::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[Control ID]"), m_strControlID);
}
