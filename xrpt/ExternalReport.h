#pragma once

#include "xrpt/UniqueID.h"

#include <memory>
#include <vector>

class CDaoDatabase;
class CDaoRecordset;

// One print job: a report definition of the report database filled with this job's values.
// Printing writes rows; the print manager prints them later.
class JOVXRPT_EXPORT CExternalReport : public CObject
{
public:
    CExternalReport();
    CExternalReport(const QString &batchID, const QString &reportID);

    virtual void Preview() {}
    // A null database keeps the stored one.
    virtual void Preview(CDaoDatabase *pDatabase);
    // 1 when the whole job was written, 0 otherwise; the base writes nothing.
    virtual int Print() { return 0; }
    virtual int Print(CDaoDatabase *pDatabase);

    void SetDatabase(CDaoDatabase *pDatabase) { m_pDatabase = pDatabase; }
    CDaoDatabase *GetDatabase() const { return m_pDatabase; }

    CUIDGUID m_ReportID;
    CUIDGUID m_JobID;
    CUIDGUID m_BatchID;

protected:
    CDaoDatabase *m_pDatabase = nullptr; // not owned
};

// One print batch: its [Batch_Jobs] row and the reports printed with it. The batch row is
// written after every report of the batch is whole, so a Pending batch never lacks a sheet.
class JOVXRPT_EXPORT CExternalReportBatch : public CObject
{
public:
    CExternalReportBatch() = default;

    // Writes the reports and then the batch row in one transaction: 1 when all of it was
    // written, else 0 and nothing of the batch stays in the database.
    int Print(CDaoDatabase *pDatabase);
    // Removes the jobs of this batch that are already in the database, with their instance
    // rows: for a caller that printed its reports one by one and then met a failure. 1 or 0.
    int RemoveJobs(CDaoDatabase *pDatabase);

    QString m_strOwner;
    std::vector<CExternalReport *> m_aReports; // not owned
    CUIDGUID m_BatchID;

protected:
    int PrintBatchRecord(CDaoDatabase *pDatabase);
    int PrintReports(CDaoDatabase *pDatabase);
};

// One control instance of a job: the rows that fill one control of the report definition.
class JOVXRPT_EXPORT CExternalReportObject : public CObject
{
public:
    CExternalReportObject() = default;
    CExternalReportObject(const QString &instanceID, const QString &controlID, const QString &reportID);

    // An empty text leaves that identifier as it was.
    void SetIDs(const QString &instanceID, const QString &controlID, const QString &reportID);

    int SetText(const QString &text);
    QString GetText() const { return m_strText; }
    void ClearText();
    int UsesText() const { return m_bUseText; }

    virtual QString GetTableName() const { return m_strTableName; }
    // Writes the object's rows in one transaction: 1 when they were all stored, else 0 and
    // none of them stays.
    virtual int Write(CDaoDatabase *pDatabase);

    CUIDGUID m_InstanceID;
    CUIDGUID m_ControlID;
    // In list entries: the owning list control's GUID.
    CUIDGUID m_ReportID;

protected:
    virtual std::unique_ptr<CDaoRecordset> OpenTable(CDaoDatabase *pDatabase);
    // Fills the new row that Write added; 1 when the row should be stored.
    virtual int WriteRecord(CDaoRecordset *) { return 0; }

    QString m_strTableName;
    QString m_strText;
    BOOL m_bUseText = FALSE;
};
