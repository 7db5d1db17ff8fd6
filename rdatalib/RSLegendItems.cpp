/*
 * Binds the rows of [Legend Items], the entries that belong to a legend through [Legend ID], to
 * the members.
 */
#include "rdatalib/RSLegendItems.h"

CRSLegendItems::CRSLegendItems(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Matches the three DFX calls.
    m_nFields = 3;
    m_nDefaultType = dbOpenDynaset;
}

CRSLegendItems::~CRSLegendItems() = default;

QString CRSLegendItems::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSLegendItems::GetDefaultSQL()
{
    // The brackets are needed because the table name contains a space.
    return QStringLiteral("[Legend Items]");
}

void CRSLegendItems::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Legend ID]"), m_strLegendID);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
    DFX_Text(pFX, QStringLiteral("[Text]"), m_strText);
}
