/*
 * Forwards the document's archive and report commands to the inherited collection, which holds the
 * reports and does the work. Calls that come with a report pointer act only if the collection
 * holds that report, and a report taken out here is destroyed.
 */
#include "app/reports/ReportArchivePart.h"

CReportArchivePart::CReportArchivePart(CJOVDoc *pDoc)
{
    SetDocument(pDoc);
}

void CReportArchivePart::Serialize(CArchive &ar)
{
    CReportCollection::Serialize(ar);
}

void CReportArchivePart::RemoveAll()
{
    DeleteAll();
    RemoveAllFolders();
}

BOOL CReportArchivePart::OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label)
{
    // The qualified name is needed: unqualified, this override would call itself without end.
    return CReportCollection::OnCategoryRecoded(column, oldValue, newValue, label);
}

BOOL CReportArchivePart::DeleteReport(const CReport *pReport)
{
    // The collection hands the report back; dropping it here destroys it.
    return RemoveReport(pReport) ? TRUE : FALSE;
}

std::vector<CReport *> CReportArchivePart::ReportsUsingVariable(int column)
{
    std::vector<CReport *> found;
    for (int i = 0; i < GetCount(); ++i) {
        if (CReport *report = GetAt(i); report && report->UsesVariable(column))
            found.push_back(report);
    }
    return found;
}

void CReportArchivePart::SetReportOutdated(CReport *pReport)
{
    // Contains compares addresses only, so a pointer to a report already deleted is not
    // dereferenced here.
    if (pReport && Contains(pReport))
        pReport->SetComputed(FALSE);
}

void CReportArchivePart::SetReportDataAvailable(CReport *pReport, BOOL available)
{
    if (pReport && Contains(pReport))
        pReport->SetDataAvailable(available);
}

BOOL CReportArchivePart::ConfirmSubtypeChange(int column, int subtype)
{
    return CheckSubtypeChange(column, subtype);
}
