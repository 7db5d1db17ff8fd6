/*
 * Binds the two value captions of a compare list, with their flags, from [_DATA_CompareList]; the
 * list's rows are read separately through CDSCompareListContents.
 */
#include "rdatalib/DSCompareList.h"

CDSCompareList::CDSCompareList(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // Added to the 2 keys of CDSCtrl, which gives 6, the number of DFX calls made by both
    // DoFieldExchange methods together.
    m_nFields += 4;
}

CDSCompareList::~CDSCompareList() = default;

QString CDSCompareList::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSCompareList::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_CompareList]");
}

void CDSCompareList::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[PriValLabel]"), m_strPriValLabel);
    DFX_Text(pFX, QStringLiteral("[CmpValLabel]"), m_strCmpValLabel);
    DFX_Bool(pFX, QStringLiteral("[Use_PriValLabel]"), m_bUsePriValLabel);
    DFX_Bool(pFX, QStringLiteral("[Use_CmpValLabel]"), m_bUseCmpValLabel);
}
