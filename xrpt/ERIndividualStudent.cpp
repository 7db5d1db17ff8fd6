/*
 * Prints one student's sheet by writing a job row and then the rows of each report object, all in
 * one transaction. Objects pairs each member with the control it fills, and both SetControlIDs and
 * Print walk that list. A failure at any step returns 0 before Commit is reached.
 */
#include "xrpt/ERIndividualStudent.h"

#include "xrpt/WriteTransaction.h"
#include "xrpt/XRptLog.h"

#include "platform/dao/DaoDatabase.h"
#include "rdatalib/RSReportJobs.h"

CERIndividualStudent::CERIndividualStudent() : CERIndividualStudent(QString()) {}

CERIndividualStudent::CERIndividualStudent(const QString &batchID)
    : CExternalReport(batchID, QString::fromLatin1(kIndividualStudentReportID))
{}

std::vector<CERIndividualStudent::Slot> CERIndividualStudent::Objects()
{
    // The pointers lead into this object, so the list must not be used after the object is gone.
    return {
        {&m_Label1, "{E367799B-5DA8-49CD-B2FC-FE85359E2F06}"},
        {&m_Label2, "{7D4F82A4-AE21-4C4B-AFBF-F838F83F0736}"},
        {&m_Label3, "{5103023B-CD5E-4D20-BA56-F582130AEE6E}"},
        {&m_TextField1, "{3BD823C4-0676-428D-BAB6-2EF2D8D7703B}"},
        {&m_TextField2, "{A3F0D7DE-450B-4917-B1BF-0EE8F34BAC40}"},
        {&m_TextField3, "{B5F16A4F-7C3E-4F85-B5B0-FBCF38D5F809}"},
        {&m_TextField4, "{67EB58F7-B8B0-4B89-8DA4-9C19AA5A9E5C}"},
        {&m_TextField5, "{CA6BADA5-B237-40B2-94E3-D415B8E52166}"},
        {&m_TextField6, "{579111A3-893C-4EBF-B272-7E5B1AA3437A}"},
        {&m_Label4, "{8907C3EB-F085-4B06-9ECC-832B7DC968FD}"},
        {&m_Label5, "{C087D229-30FD-4263-87AE-AF5E4185C5CC}"},
        {&m_TextField7, "{C1244501-5EF0-4D14-B9DA-64C9C54B6023}"},
        {&m_CompareList1, "{10E95F5D-127F-4E35-8FFC-E0204213DDD8}"},
        {&m_MultiBar, "{229CB33A-30EF-4EEB-9FE1-3A59D6631D11}"},
        {&m_Label6, "{FC998ABB-EE44-44ED-ACF2-0D277D6C3145}"},
        {&m_Label7, "{2D81022F-EA59-415C-B575-6083D265D4E0}"},
        {&m_TextField8, "{3E684C31-38DC-4F63-8AF5-982AFBA02DAB}"},
        {&m_CompareList2, "{8559D038-CE02-4FAF-A04D-C59E285B007E}"},
        {&m_FloatingBar, "{655EB2F0-1A9D-41BC-B80A-800D245A4958}"},
    };
}

void CERIndividualStudent::SetControlIDs()
{
    const QString job = m_JobID.GetIDString();
    const QString report = m_ReportID.GetIDString();
    // The objects get the same job identifier as the job row, which ties their rows to it.
    for (const Slot &slot : Objects())
        slot.object->SetIDs(job, QString::fromLatin1(slot.controlID), report);
}

int CERIndividualStudent::Print()
{
    CDaoDatabase *db = GetDatabase();
    if (!db || !db->IsOpen()) {
        XRptLogError(QStringLiteral("When going to print, the Database is not open."), QStringLiteral(__FILE__),
                     __LINE__);
        return 0;
    }
    CWriteTransaction transaction(db);
    if (!transaction.Begun())
        return 0;
    CRSReportJobs job(db);
    const bool written = XRPT_GUARD(db, [&] {
        // Append-only, since the job row is added and no existing one is read.
        job.Open(AFX_DAO_USE_DEFAULT_TYPE, QString(), dbAppendOnly);
        job.AddNew();
        job.m_strBatchID = m_BatchID.GetIDString();
        job.m_strJobID = m_JobID.GetIDString();
        job.m_strReportID = m_ReportID.GetIDString();
        job.Update();
        job.Close();
    });
    // The guarded block may have stopped before its own Close. A second failure here is ignored,
    // because the result is 0 already.
    if (!written) {
        try {
            job.Close();
        } catch (...) {
        }
        return 0;
    }
    // Must come before the loop, as the objects write these identifiers into their rows.
    SetControlIDs();
    for (const Slot &slot : Objects()) {
        // Returning without Commit also gives up the job row and the objects already written.
        if (!slot.object->Write(db))
            return 0;
    }
    return transaction.Commit() ? 1 : 0;
}
