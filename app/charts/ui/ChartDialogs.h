#pragma once

#include "platform/base/Types.h"

class CLineGraph;
class CReportDialogs;
class CScatterPlot;

// The settings dialogs of the line graph and the scatter plot. Each edit function fills its
// dialog from the report, runs it and, on OK only, writes the settings back. TRUE on OK.
void RegisterChartDialogs(CReportDialogs &dialogs);

BOOL EditLineGraph(CLineGraph &graph);
BOOL EditScatterPlot(CScatterPlot &plot);
