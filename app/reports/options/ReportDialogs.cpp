/*
 * Keeps one edit function per report type code and runs the one that matches a report.
 */
#include "app/reports/options/ReportDialogs.h"

#include "app/reports/Report.h"

// An empty function removes the entry, so EditReport never finds one it cannot call.
void CReportDialogs::Register(int typeCode, EditFunction edit)
{
    if (edit)
        m_dialogs[typeCode] = std::move(edit);
    else
        m_dialogs.erase(typeCode);
}

BOOL CReportDialogs::HasDialog(int typeCode) const
{
    return m_dialogs.count(typeCode) != 0;
}

BOOL CReportDialogs::EditReport(CReport &report)
{
    const auto found = m_dialogs.find(report.GetTypeCode());
    return found != m_dialogs.end() && found->second(report) ? TRUE : FALSE;
}
