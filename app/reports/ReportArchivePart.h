#pragma once

#include "app/document/DocumentReports.h"
#include "app/document/ProjectArchivePart.h"
#include "app/reports/ReportCollection.h"

class CJOVDoc;

// The document's report collection as one of the project's archive parts: the document
// reads and writes the ".rpt" file through it and empties it when the project closes. Code
// that needs the reports reaches them as a CReportCollection (CJOVDoc::GetReportCollection);
// the document's own commands reach them as its CDocumentReports.
class CReportArchivePart : public CReportCollection, public CProjectArchivePart, public CDocumentReports
{
public:
    explicit CReportArchivePart(CJOVDoc *pDoc);

    void Serialize(CArchive &ar) override;
    void RemoveAll() override;

    BOOL OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label) override;
    BOOL DeleteReport(const CReport *pReport) override;
    std::vector<CReport *> ReportsUsingVariable(int column) override;
    void SetReportOutdated(CReport *pReport) override;
    void SetReportDataAvailable(CReport *pReport, BOOL available) override;
    BOOL ConfirmSubtypeChange(int column, int subtype) override;
};
