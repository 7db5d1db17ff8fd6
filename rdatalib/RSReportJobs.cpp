/*
 * Binds the rows of [Report_Jobs], the print queue, to the members. It does not name
 * kReportsDBName as its default, so callers pass an open database to the constructor.
 */
#include "rdatalib/RSReportJobs.h"

CRSReportJobs::CRSReportJobs(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Eight columns, matching the DFX calls.
    m_nFields = 8;
    m_nDefaultType = dbOpenDynaset;
}

CRSReportJobs::~CRSReportJobs() = default;

QString CRSReportJobs::GetDefaultDBName()
{
    // The print queue is always reached through the caller's open database.
    return QString();
}

QString CRSReportJobs::GetDefaultSQL()
{
    return QStringLiteral("[Report_Jobs]");
}

void CRSReportJobs::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Job ID]"), m_strJobID);
    DFX_Text(pFX, QStringLiteral("[Batch ID]"), m_strBatchID);
    DFX_Text(pFX, QStringLiteral("[Report ID]"), m_strReportID);
    DFX_Long(pFX, QStringLiteral("[Status]"), m_lStatus);
    // Column names mix underscores, as here, with spaces, as in [Job No]; each has to match the
    // table exactly.
    DFX_Text(pFX, QStringLiteral("[Status_Text]"), m_strStatusText);
    DFX_DateTime(pFX, QStringLiteral("[Start_Printing]"), m_dtStartPrinting);
    DFX_DateTime(pFX, QStringLiteral("[End_Printing]"), m_dtEndPrinting);
    DFX_Long(pFX, QStringLiteral("[Job No]"), m_lJobNo);
}
