/*
 * Keeps one fixed table that pairs a button caption with a runtime class, and serves both lookups
 * from it by the same index, so a caption and its class cannot drift apart. The child position
 * text is independent of the table.
 */
#include "printpreview/NewObjectTypes.h"

#include "platform/base/RuntimeClass.h"
#include "rctrllib/RCtrl5050Bar.h"
#include "rctrllib/RCtrlCompareList.h"
#include "rctrllib/RCtrlFloatBar.h"
#include "rctrllib/RCtrlHorzThermGroup.h"
#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlLayout.h"
#include "rctrllib/RCtrlLegend.h"
#include "rctrllib/RCtrlLine.h"
#include "rctrllib/RCtrlMultiBar.h"
#include "rctrllib/RCtrlOdometer.h"
#include "rctrllib/RCtrlPctBarGroup.h"
#include "rctrllib/RCtrlPieChart.h"
#include "rctrllib/RCtrlSpeedPct.h"
#include "rctrllib/RCtrlTextField.h"
#include "rctrllib/RCtrlTherm.h"
#include "rctrllib/RCtrlThermGroup.h"
#include "rctrllib/RCtrlYN.h"

#include <array>

namespace {

struct NewObjectType
{
    const char *caption;
    const CRuntimeClass *rtc;
};

const std::array<NewObjectType, kNewObjectTypeCount> &Types()
{
    // A row's place is its index: "YN" is 0 and "Horiz. ThermGroup" is 16. Extra rows would not
    // compile, but missing ones would leave null captions and classes at the end, so
    // kNewObjectTypeCount must change together with the rows.
    static const std::array<NewObjectType, kNewObjectTypeCount> types{{
        {"YN", JOV_RUNTIME_CLASS(CRCtrlYN)},
        {"Odometer", JOV_RUNTIME_CLASS(CRCtrlOdometer)},
        {"Label", JOV_RUNTIME_CLASS(CRCtrlLabel)},
        {"Speedometer %", JOV_RUNTIME_CLASS(CRCtrlSpeedPct)},
        {"Layout", JOV_RUNTIME_CLASS(CRCtrlLayout)},
        {"Pie Chart", JOV_RUNTIME_CLASS(CRCtrlPieChart)},
        {"Legend", JOV_RUNTIME_CLASS(CRCtrlLegend)},
        {"Therm", JOV_RUNTIME_CLASS(CRCtrlTherm)},
        {"ThermGroup", JOV_RUNTIME_CLASS(CRCtrlThermGroup)},
        {"50-50 Bar", JOV_RUNTIME_CLASS(CRCtrl5050Bar)},
        {"PercentBar Group", JOV_RUNTIME_CLASS(CRCtrlPctBarGroup)},
        {"Compare List", JOV_RUNTIME_CLASS(CRCtrlCompareList)},
        {"Line", JOV_RUNTIME_CLASS(CRCtrlLine)},
        {"TextField", JOV_RUNTIME_CLASS(CRCtrlTextField)},
        {"MultiBar", JOV_RUNTIME_CLASS(CRCtrlMultiBar)},
        {"FloatBar", JOV_RUNTIME_CLASS(CRCtrlFloatBar)},
        {"Horiz. ThermGroup", JOV_RUNTIME_CLASS(CRCtrlHorzThermGroup)},
    }};
    return types;
}

} // namespace

QString GetNewObjectCaption(int index)
{
    // The range is checked while the index is still signed; -1 cast to std::size_t would become a
    // huge subscript.
    if (index < 0 || index >= kNewObjectTypeCount)
        return {};
    return QString::fromLatin1(Types()[std::size_t(index)].caption);
}

const CRuntimeClass *GetNewObjectClass(int index)
{
    if (index < 0 || index >= kNewObjectTypeCount)
        return nullptr;
    return Types()[std::size_t(index)].rtc;
}

QString FormatChildPosition(const CRect &rect)
{
    // A rectangle with left 10, top 20, right 110 and bottom 50 reads "(10, 20)  (100 X 30)".
    return QStringLiteral("(%1, %2)  (%3 X %4)").arg(rect.left).arg(rect.top).arg(rect.Width()).arg(rect.Height());
}
