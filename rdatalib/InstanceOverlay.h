#pragma once

#include "rdatalib/RDataLib.h"

class CRSChart;
class CDSChart;
class CRS5050Bar;
class CDS5050Bar;
class CRSBarChart;
class CDSBarChart;
class CRSCompareList;
class CDSCompareList;
class CRSFloatBar;
class CDSFloatBar;
class CRSFloatBarChart;
class CDSFloatBarChart;
class CRSHorzThermGroup;
class CDSHorzThermGroup;
class CRSLabel;
class CDSLabel;
class CRSMultiBar;
class CDSMultiBar;
class CRSOdometer;
class CDSOdometer;
class CRSPctBarGroup;
class CDSPctBarGroup;
class CRSPieChart;
class CDSPieChart;
class CRSSpeedPct;
class CDSSpeedPct;
class CRSTextField;
class CDSTextField;
class CRSTherm;
class CDSTherm;
class CRSThermGroup;
class CDSThermGroup;
class CRSYN;
class CDSYN;

// Applying an instance to a definition: every value of the instance record whose Use_ flag
// is set replaces the definition record's value; values whose flag is clear are ignored.
// Only the members change; nothing is written to the database. A chart applies its shared
// chart columns as well.
JOVRDATALIB_EXPORT void ApplyInstance(CRSChart &definition, const CDSChart &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRS5050Bar &definition, const CDS5050Bar &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSBarChart &definition, const CDSBarChart &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSCompareList &definition, const CDSCompareList &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSFloatBar &definition, const CDSFloatBar &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSFloatBarChart &definition, const CDSFloatBarChart &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSHorzThermGroup &definition, const CDSHorzThermGroup &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSLabel &definition, const CDSLabel &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSMultiBar &definition, const CDSMultiBar &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSOdometer &definition, const CDSOdometer &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSPctBarGroup &definition, const CDSPctBarGroup &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSPieChart &definition, const CDSPieChart &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSSpeedPct &definition, const CDSSpeedPct &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSTextField &definition, const CDSTextField &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSTherm &definition, const CDSTherm &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSThermGroup &definition, const CDSThermGroup &instance);
JOVRDATALIB_EXPORT void ApplyInstance(CRSYN &definition, const CDSYN &instance);
