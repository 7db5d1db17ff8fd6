#pragma once

#include "platform/base/Types.h"

class CCrossTab;
class CFrequencyTable;
class CQuestionsTable;
class CRealCrossTab;
class CReportDialogs;
class CSurrealCrosstab;
class CTable;

// The settings dialogs of the table reports. Each edit function fills its dialog from the
// report, runs it and, on OK only, writes the settings back; Cancel leaves the report as it
// was. TRUE on OK.
void RegisterTableDialogs(CReportDialogs &dialogs);

// Also FALSE, after "You must choose at least one measure.", when OK leaves no measure.
BOOL EditTable(CTable &table);
BOOL EditAdvancedTable(CCrossTab &table);
BOOL EditRealCrossTab(CRealCrossTab &crosstab);
// A kind shown for one year opens with the latest year of the data (all years shown) or the
// selected year when it has none yet.
BOOL EditCrosstab(CSurrealCrosstab &crosstab);
BOOL EditFrequencyTable(CFrequencyTable &table);
BOOL EditQuestionsTable(CQuestionsTable &table);
