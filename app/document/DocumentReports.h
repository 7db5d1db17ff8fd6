#pragma once

#include "platform/base/Types.h"

#include <QString>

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
};
