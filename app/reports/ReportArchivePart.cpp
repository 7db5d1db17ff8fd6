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
