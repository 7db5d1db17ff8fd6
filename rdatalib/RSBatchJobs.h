/*
 * Declares the record of one print batch, with its owner, printer, times and status.
 */
#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One print batch of the print queue.
class JOVRDATALIB_EXPORT CRSBatchJobs : public CDaoRecordset
{
public:
    explicit CRSBatchJobs(CDaoDatabase *pDatabase = nullptr);
    ~CRSBatchJobs() override;

    long m_lBatchNo = 0;
    QString m_strBatchID;
    COleDateTime m_dtIssued;
    QString m_strOwner;
    // Starts at 0, the pending code, while the status text starts empty; SetJobStatus fills both.
    long m_lStatus = 0;
    QString m_strStatusText;
    QString m_strPrinter;
    COleDateTime m_dtStartPrinting;
    COleDateTime m_dtEndPrinting;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
