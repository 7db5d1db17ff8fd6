// Run-time classes of the report kinds the framework's tests define.

#include "ReportTestKind.h"

JOV_IMPLEMENT_SERIAL(CReportTestKind, CReport, 0)
