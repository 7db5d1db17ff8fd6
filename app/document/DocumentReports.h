#pragma once

#include "platform/base/Types.h"

#include <QString>

#include <vector>

class CReport;

// What the document's commands need of the report collection, which lives in a library
// above the document: the collection's archive part implements it too, and the document
// reaches it through its m_reports member.
class CDocumentReports
{
public:
    virtual ~CDocumentReports() = default;

    // A category value of the column changed from oldValue to newValue.
    virtual BOOL OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label) = 0;
    // Takes the report out of the collection and destroys it; FALSE when it is not there.
    virtual BOOL DeleteReport(const CReport *pReport) = 0;

    // ---- Variable editing

    // The reports that use the column, in collection order.
    virtual std::vector<CReport *> ReportsUsingVariable(int column)
    {
        (void)column;
        return {};
    }
    // The report's results are out of date: it recomputes before it is next drawn.
    virtual void SetReportOutdated(CReport *pReport) { (void)pReport; }
    // A report whose data is gone says so when it is next computed.
    virtual void SetReportDataAvailable(CReport *pReport, BOOL available)
    {
        (void)pReport;
        (void)available;
    }
    // Asked before a Number or Decimal column takes another subtype: the reports that depend
    // on the old one are listed and removed on OK. FALSE: the subtype must not change.
    virtual BOOL ConfirmSubtypeChange(int column, int subtype)
    {
        (void)column;
        (void)subtype;
        return TRUE;
    }
};
