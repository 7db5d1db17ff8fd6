/*
 * Maps each bar row of [_DATA_MultiBar Contents] in the reports database to members through the
 * DAO field exchange.
 */
#include "rdatalib/DSMultiBarContents.h"

CDSMultiBarContents::CDSMultiBarContents(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Must equal the number of DFX_ calls in DoFieldExchange: three text, two long and one byte
    // column make 6. A column added there needs this raised too.
    m_nFields = 6;
    m_nDefaultType = dbOpenDynaset;
}

CDSMultiBarContents::~CDSMultiBarContents() = default;

QString CDSMultiBarContents::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSMultiBarContents::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_MultiBar Contents]");
}

void CDSMultiBarContents::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[MultiBar ID]"), m_strMultiBarID);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_strName);
    DFX_Long(pFX, QStringLiteral("[Value]"), m_lValue);
    DFX_Long(pFX, QStringLiteral("[Color]"), m_lColor);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
