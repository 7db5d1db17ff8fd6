/*
 * Binds the compare list definition, holding the two value captions, to its table; the list's rows
 * live in a separate table.
 */
#include "rdatalib/RSCompareList.h"

CRSCompareList::CRSCompareList(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // With the inherited control key the total is 3 fields.
    m_nFields += 2;
}

CRSCompareList::~CRSCompareList() = default;

QString CRSCompareList::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSCompareList::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_CompareList]");
}

void CRSCompareList::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[PriValLabel]"), m_strPriValLabel);
    DFX_Text(pFX, QStringLiteral("[CmpValLabel]"), m_strCmpValLabel);
}
