#pragma once

#include "platform/base/Types.h"

class CBarChart;
class CGauge;
class CHistogram;
class CPercentileBarChart;
class CPie;
class CReportDialogs;

// The settings dialogs of the five basic charts. Each edit function fills its dialog from
// the report, runs it and, on OK only, writes the settings back and stamps the report's
// date; Cancel leaves the report as it was. TRUE on OK.
void RegisterBasicChartDialogs(CReportDialogs &dialogs);

BOOL EditBarChart(CBarChart &chart);
BOOL EditPercentileBarChart(CPercentileBarChart &chart);
BOOL EditGauge(CGauge &gauge);
// Also FALSE when the chosen width makes no interval (after the histogram's message).
BOOL EditHistogram(CHistogram &histogram);
BOOL EditPie(CPie &pie);
