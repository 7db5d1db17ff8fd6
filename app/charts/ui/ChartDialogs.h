#pragma once

#include "platform/base/Types.h"

#include <functional>

class QDialog;
class QWidget;

class CLineGraph;
class CReportDialogs;
class CRptFloatingBar;
class CRptSliceBar;
class CScatterPlot;

// The settings dialogs of the line graph and the scatter plot. Each edit function fills its
// dialog from the report, runs it and, on OK only, writes the settings back. TRUE on OK.
void RegisterChartDialogs(CReportDialogs &dialogs);

BOOL EditLineGraph(CLineGraph &graph);
BOOL EditScatterPlot(CScatterPlot &plot);

// Runs a cut-point dialog for the sliced charts' set-up; empty: modally.
using CutPointRunner = std::function<BOOL(QWidget *parent, QDialog &dialog)>;
BOOL EditFloatingBar(CRptFloatingBar &chart, const CutPointRunner &runCutPoints = {});
BOOL EditSliceBar(CRptSliceBar &chart, const CutPointRunner &runCutPoints = {});
