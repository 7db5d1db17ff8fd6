/*
 * Binds the rows of compare lists to their own table, each row carrying a label and the pair of
 * values to compare, linked to its list by identifier.
 */
#include "rdatalib/RSCompareListContents.h"

CRSCompareListContents::CRSCompareListContents(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Must equal the number of DFX calls in DoFieldExchange, here five including the sort column.
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CRSCompareListContents::~CRSCompareListContents() = default;

QString CRSCompareListContents::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSCompareListContents::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_CompareList Contents]");
}

void CRSCompareListContents::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[CompareList ID]"), m_strCompareListID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Long(pFX, QStringLiteral("[PriVal]"), m_lPriVal);
    DFX_Long(pFX, QStringLiteral("[CmpVal]"), m_lCmpVal);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
