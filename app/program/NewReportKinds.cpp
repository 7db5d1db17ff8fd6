/*
 * Pairs each report class with the frame command for making a new one, through one RegisterKind
 * call per class. The class is given as a template argument, so the pairing goes by type and not
 * by a name or number. The commands come from the FrameCommands namespace.
 */
#include "app/program/NewReportKinds.h"

#include "app/charts/LineGraph.h"
#include "app/charts/RptFloatingBar.h"
#include "app/charts/RptSliceBar.h"
#include "app/charts/ScatterPlot.h"
#include "app/document/ui/FrameCommands.h"
#include "app/reports/BarChart.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/NewReportCommands.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/studentreports/RptIndividualStudent.h"
#include "app/studentreports/RptSchoolPerformance.h"
#include "app/studentreports/SchoolPerformanceDialogs.h"
#include "app/tables/CrossTab.h"
#include "app/tables/FrequencyTable.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/Table.h"

using namespace FrameCommands;

// The school performance kind at the end also passes a test. It is a callback because registration
// happens in the CJOVProgram constructor, before Assemble lends the dialogs it asks about.
void RegisterNewReportKinds(CNewReportCommands &commands)
{
    commands.RegisterKind<CBarChart>(NewBar);
    commands.RegisterKind<CPercentileBarChart>(NewPercentileBar);
    commands.RegisterKind<CHistogram>(NewHistogram);
    commands.RegisterKind<CPie>(NewPie);
    commands.RegisterKind<CGauge>(NewGauge);
    commands.RegisterKind<CLineGraph>(NewLineGraph);
    commands.RegisterKind<CScatterPlot>(NewScatter);
    commands.RegisterKind<CTable>(NewTable);
    // The names do not line up here: CCrossTab belongs to the advanced table command, and
    // CSurrealCrosstab below to the crosstab command.
    commands.RegisterKind<CCrossTab>(NewAdvancedTable);
    commands.RegisterKind<CRptFloatingBar>(NewFloatingBar);
    commands.RegisterKind<CRptSliceBar>(NewSliceBar);
    commands.RegisterKind<CSurrealCrosstab>(NewCrosstab);
    commands.RegisterKind<CFrequencyTable>(NewFrequencyTable);
    commands.RegisterKind<CQuestionsTable>(NewQuestionsTable);
    commands.RegisterKind<CRptIndividualStudent>(NewIndividualStudent);
    // The school performance report is set up only through the dialogs lent to it.
    commands.RegisterKind<CRptSchoolPerformance>(NewSchoolPerformance,
                                                 [] { return bool(SchoolPerformanceDialogs().runSetup); });
}
