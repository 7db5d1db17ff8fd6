/*
 * Binds the rows of [Legends] to the members; the entries of each legend are in [Legend Items].
 */
#include "rdatalib/RSLegends.h"

CRSLegends::CRSLegends(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = 3;
    // A dynaset is an updatable set of rows, so edits can go back through the same DFX calls.
    m_nDefaultType = dbOpenDynaset;
}

CRSLegends::~CRSLegends() = default;

QString CRSLegends::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSLegends::GetDefaultSQL()
{
    return QStringLiteral("[Legends]");
}

void CRSLegends::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Legend ID]"), m_strLegendID);
    DFX_Text(pFX, QStringLiteral("[Description]"), m_strDescription);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
}
