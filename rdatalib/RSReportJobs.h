/*
 * Holds one queue row: the IDs of job, batch and report, the state as number and text, and the
 * printing times.
 */
#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One print job: a filled-in report of a batch.
class JOVRDATALIB_EXPORT CRSReportJobs : public CDaoRecordset
{
public:
    explicit CRSReportJobs(CDaoDatabase *pDatabase = nullptr);
    ~CRSReportJobs() override;

    QString m_strJobID;
    QString m_strBatchID;
    QString m_strReportID;
    // Kept beside the text; nothing here keeps the two in step.
    long m_lStatus = 0;
    QString m_strStatusText;
    COleDateTime m_dtStartPrinting;
    COleDateTime m_dtEndPrinting;
    long m_lJobNo = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
