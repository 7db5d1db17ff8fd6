/*
 * Carries the write protocol that report objects and batches share: begin a transaction, write,
 * and commit only when all went well. A return before Commit leaves the CWriteTransaction to its
 * destructor, which rolls back. CExternalReportObject::Write opens one recordset and lets the
 * derived WriteRecord fill the pending row; CExternalReportBatch::Print runs its reports in order
 * and adds the batch row last. Results are 1 for success and 0 for failure.
 */
#include "xrpt/ExternalReport.h"

#include "xrpt/DBUtil.h"
#include "xrpt/WriteTransaction.h"
#include "xrpt/XRptLog.h"

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/BatchRemoval.h"
#include "rdatalib/RSBatchJobs.h"

// ---------------------------------------------------------------- CExternalReport

CExternalReport::CExternalReport() = default;

// Unlike SetIDs, this takes an empty or malformed text as given, and that identifier becomes the
// nil GUID; m_JobID keeps its random value.
CExternalReport::CExternalReport(const QString &batchID, const QString &reportID)
{
    m_BatchID.SetID(batchID);
    m_ReportID.SetID(reportID);
}

void CExternalReport::Preview(CDaoDatabase *pDatabase)
{
    // The database stays stored for later calls, so it must outlive them.
    if (pDatabase)
        m_pDatabase = pDatabase;
    Preview();
}

int CExternalReport::Print(CDaoDatabase *pDatabase)
{
    if (pDatabase)
        m_pDatabase = pDatabase;
    return Print();
}

// ---------------------------------------------------------------- CExternalReportBatch

int CExternalReportBatch::Print(CDaoDatabase *pDatabase)
{
    if (!pDatabase || !pDatabase->IsOpen()) {
        XRptLogError(QStringLiteral("When going to print, the Database is not open."), QStringLiteral(__FILE__),
                     __LINE__);
        return 0;
    }
    CWriteTransaction transaction(pDatabase);
    // The order of the tests matters: a failed report stops the chain before the batch row is
    // written.
    if (!transaction.Begun() || !PrintReports(pDatabase) || !PrintBatchRecord(pDatabase))
        return 0;
    return transaction.Commit() ? 1 : 0;
}

int CExternalReportBatch::PrintBatchRecord(CDaoDatabase *pDatabase)
{
    CRSBatchJobs batch(pDatabase);
    const bool ok = XRPT_GUARD(pDatabase, [&] {
        batch.Open(AFX_DAO_USE_DEFAULT_TYPE, QString(), dbAppendOnly);
        batch.AddNew();
        batch.m_strBatchID = m_BatchID.GetIDString();
        batch.m_strOwner = m_strOwner;
        batch.Update();
        batch.Close();
    });
    if (!ok) {
        // Open itself may have failed, so Close can throw too; the result is already 0.
        try {
            batch.Close();
        } catch (...) {
        }
    }
    return ok ? 1 : 0;
}

int CExternalReportBatch::PrintReports(CDaoDatabase *pDatabase)
{
    for (CExternalReport *report : m_aReports) {
        if (!report)
            continue;
        // Overwrites the report's own batch identifier before Print, so that rows it writes can
        // point to this batch.
        report->m_BatchID.SetID(m_BatchID);
        if (!report->Print(pDatabase))
            return 0;
    }
    return 1;
}

int CExternalReportBatch::RemoveJobs(CDaoDatabase *pDatabase)
{
    if (!pDatabase || !pDatabase->IsOpen())
        return 0;
    CWriteTransaction transaction(pDatabase);
    if (!transaction.Begun())
        return 0;
    const bool ok = XRPT_GUARD(pDatabase, [&] { RemoveBatchJobs(*pDatabase, m_BatchID.GetIDString()); });
    return ok && transaction.Commit() ? 1 : 0;
}

// ---------------------------------------------------------------- CExternalReportObject

CExternalReportObject::CExternalReportObject(const QString &instanceID, const QString &controlID,
                                             const QString &reportID)
{
    SetIDs(instanceID, controlID, reportID);
}

void CExternalReportObject::SetIDs(const QString &instanceID, const QString &controlID, const QString &reportID)
{
    if (!instanceID.isEmpty())
        m_InstanceID.SetID(instanceID);
    if (!controlID.isEmpty())
        m_ControlID.SetID(controlID);
    if (!reportID.isEmpty())
        m_ReportID.SetID(reportID);
}

int CExternalReportObject::SetText(const QString &text)
{
    m_bUseText = TRUE;
    m_strText = text;
    return m_bUseText;
}

void CExternalReportObject::ClearText()
{
    m_strText.clear();
    m_bUseText = FALSE;
}

std::unique_ptr<CDaoRecordset> CExternalReportObject::OpenTable(CDaoDatabase *pDatabase)
{
    return CDBUtil().GetTable(pDatabase, m_strTableName, FALSE, QString());
}

int CExternalReportObject::Write(CDaoDatabase *pDatabase)
{
    if (!pDatabase || !pDatabase->IsOpen()) {
        XRptLogError(QStringLiteral("When going to print, the Database is not open."), QStringLiteral(__FILE__),
                     __LINE__);
        return 0;
    }
    CWriteTransaction transaction(pDatabase);
    if (!transaction.Begun())
        return 0;
    // Declared after the transaction, so on an early return the recordset is destroyed before the
    // rollback runs.
    std::unique_ptr<CDaoRecordset> rs;
    // OpenTable can fail by throwing or by returning null, hence the two checks.
    if (!XRPT_GUARD(pDatabase, [&] { rs = OpenTable(pDatabase); }))
        return 0;
    if (!rs || !rs->IsOpen())
        return 0;
    if (!XRPT_GUARD(pDatabase, [&] { rs->AddNew(); })) {
        XRPT_GUARD(pDatabase, [&] { rs->Close(); });
        return 0;
    }
    // Called outside the guard, so an override must catch its own database errors and report them
    // as 0. List rows are added in here, before the main row's Update.
    const int keep = WriteRecord(rs.get());
    // A row its object could not fill counts as not written, and takes its list rows with it.
    if (!XRPT_GUARD(pDatabase, [&] {
            if (keep)
                rs->Update();
            else
                rs->CancelUpdate();
            rs->Close();
        }))
        return 0;
    if (!keep)
        return 0;
    return transaction.Commit() ? 1 : 0;
}
