#pragma once

#include "app/studentreports/StudentSheet.h"

#include <memory>

class CExternalReportBatch;

// The sheet writer over the external report library: one CExternalReportBatch per run, one
// CERIndividualStudent per sheet, printed into the reports database and deleted.
class CXRptSheetWriter : public CStudentSheetWriter
{
public:
    CXRptSheetWriter();
    ~CXRptSheetWriter() override;

    QString BeginBatch() override;
    int PrintSheet(const CStudentSheet &sheet, CDaoDatabase *pDatabase) override;
    int PrintBatch(const QString &owner, CDaoDatabase *pDatabase) override;

private:
    std::unique_ptr<CExternalReportBatch> m_pBatch;
    // Whether the batch's database keeps decimals, asked once per database of a batch.
    CDaoDatabase *m_pCheckedDatabase = nullptr;
    bool m_bKeepsDecimals = false;
};
