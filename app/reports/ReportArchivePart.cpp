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
    return CReportCollection::OnCategoryRecoded(column, oldValue, newValue, label);
}

BOOL CReportArchivePart::DeleteReport(const CReport *pReport)
{
    // The collection hands the report back; dropping it here destroys it.
    return RemoveReport(pReport) ? TRUE : FALSE;
}
