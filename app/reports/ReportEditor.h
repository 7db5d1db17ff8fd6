#pragma once

#include "platform/base/Types.h"

class CReport;

// Opens a report's settings dialog. The report kinds live in a library without widgets, so
// the dialogs reach them through this: the program lends one editor to the report
// collection, and CReport::Edit asks it. TRUE when the user pressed OK and the report took
// the new settings; FALSE on Cancel or when no dialog exists for the kind.
class CReportEditor
{
public:
    virtual ~CReportEditor() = default;
    virtual BOOL EditReport(CReport &report) = 0;
};
