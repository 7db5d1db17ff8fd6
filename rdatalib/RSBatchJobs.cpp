/*
 * Binds print batches to the queue table, and unlike the definition records it names no default
 * database, so the caller has to supply one.
 */
#include "rdatalib/RSBatchJobs.h"

CRSBatchJobs::CRSBatchJobs(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Equals the nine DFX calls below; keep the two in step.
    m_nFields = 9;
    m_nDefaultType = dbOpenDynaset;
}

CRSBatchJobs::~CRSBatchJobs() = default;

QString CRSBatchJobs::GetDefaultDBName()
{
    // The print queue is always reached through the caller's open database.
    return QString();
}

QString CRSBatchJobs::GetDefaultSQL()
{
    return QStringLiteral("[Batch_Jobs]");
}

void CRSBatchJobs::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, QStringLiteral("[Batch No]"), m_lBatchNo);
    DFX_Text(pFX, QStringLiteral("[Batch ID]"), m_strBatchID);
    DFX_DateTime(pFX, QStringLiteral("[Issued]"), m_dtIssued);
    DFX_Text(pFX, QStringLiteral("[Owner]"), m_strOwner);
    // Code and word are separate columns exchanged independently; SetJobStatus is what keeps them
    // matching before an update.
    DFX_Long(pFX, QStringLiteral("[Status]"), m_lStatus);
    DFX_Text(pFX, QStringLiteral("[Status_Text]"), m_strStatusText);
    DFX_Text(pFX, QStringLiteral("[Printer]"), m_strPrinter);
    DFX_DateTime(pFX, QStringLiteral("[Start_Printing]"), m_dtStartPrinting);
    DFX_DateTime(pFX, QStringLiteral("[End_Printing]"), m_dtEndPrinting);
}
