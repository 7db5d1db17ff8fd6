#include "app/studentreports/StudentSheet.h"

#include "app/groups/StatisticDisplay.h"
#include "platform/base/Numeric.h"

#include <cmath>

namespace {

// A value in the sheet's units as a whole number, rounded as every shown value is.
int Whole(int value, int decimals)
{
    if (value == kNoSheetValue || decimals <= 0)
        return value;
    return RoundToInt(CStatisticDisplay::Round(value / std::pow(10.0, decimals), 0));
}

} // namespace

void CStudentSheet::ToWholeUnits()
{
    for (CSheetCompareList *pList : {&m_CompareList1, &m_CompareList2})
        for (CSheetCompareEntry &entry : pList->entries) {
            entry.priVal = Whole(entry.priVal, entry.decimals);
            entry.cmpVal = Whole(entry.cmpVal, entry.decimals);
            entry.decimals = 0;
        }

    CSheetMultiBar &bar = m_MultiBar;
    bar.min = Whole(bar.min, bar.decimals);
    bar.max = Whole(bar.max, bar.decimals);
    for (CSheetMultiBarEntry &entry : bar.entries)
        entry.value = Whole(entry.value, bar.decimals);
    bar.decimals = 0;

    CSheetFloatingBar &floating = m_FloatingBar;
    // Each section spans its two edges' whole values, from the top down, so that the sections
    // still fill the scale.
    long long edge = floating.max;
    for (CSheetFloatSection &section : floating.sections) {
        const long long below = edge - section.size;
        section.size =
            Whole(static_cast<int>(edge), floating.decimals) - Whole(static_cast<int>(below), floating.decimals);
        edge = below;
    }
    floating.min = Whole(floating.min, floating.decimals);
    floating.max = Whole(floating.max, floating.decimals);
    floating.priIndValue = Whole(floating.priIndValue, floating.decimals);
    for (CSheetFloatIndicator &indicator : floating.indicators)
        indicator.value = Whole(indicator.value, floating.decimals);
    floating.decimals = 0;
}
