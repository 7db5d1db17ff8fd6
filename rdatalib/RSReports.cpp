/*
 * Binds the rows of [Reports] to the members, one row for each report layout.
 */
#include "rdatalib/RSReports.h"

CRSReports::CRSReports(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Five columns, in step with the DFX calls.
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CRSReports::~CRSReports() = default;

QString CRSReports::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSReports::GetDefaultSQL()
{
    return QStringLiteral("[Reports]");
}

void CRSReports::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_strName);
    DFX_Text(pFX, QStringLiteral("[Description]"), m_strDescription);
    DFX_Bool(pFX, QStringLiteral("[Landscape]"), m_bLandscape);
    // The report's ID is exchanged fourth, not first as in most of the lookup tables; the column
    // name ties it to its member.
    DFX_Text(pFX, QStringLiteral("[Report ID]"), m_strReportID);
    DFX_Text(pFX, QStringLiteral("[BaseLayout ID]"), m_strBaseLayoutID);
}
