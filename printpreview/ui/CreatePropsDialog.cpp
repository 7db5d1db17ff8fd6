#include "printpreview/ui/DlgCtrlProps.h"

#include "printpreview/ui/Dlg5050BarProps.h"
#include "printpreview/ui/DlgCompareListProps.h"
#include "printpreview/ui/DlgFloatBarProps.h"
#include "printpreview/ui/DlgHorzThermGroupProps.h"
#include "printpreview/ui/DlgLabelProps.h"
#include "printpreview/ui/DlgLayoutProps.h"
#include "printpreview/ui/DlgLegendProps.h"
#include "printpreview/ui/DlgLineProps.h"
#include "printpreview/ui/DlgMultiBarProps.h"
#include "printpreview/ui/DlgOdometerProps.h"
#include "printpreview/ui/DlgPctBarGroupProps.h"
#include "printpreview/ui/DlgPieChartProps.h"
#include "printpreview/ui/DlgSpeedPctProps.h"
#include "printpreview/ui/DlgTextFieldProps.h"
#include "printpreview/ui/DlgThermProps.h"
#include "printpreview/ui/DlgThermGroupProps.h"
#include "printpreview/ui/DlgUnknownProps.h"
#include "printpreview/ui/DlgYNProps.h"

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
#include "rctrllib/RCtrlUnknown.h"
#include "rctrllib/RCtrlYN.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using Factory = std::function<std::unique_ptr<CDlgCtrlProps>(QWidget *)>;

template <typename Dialog> Factory Make()
{
    return [](QWidget *parent) { return std::make_unique<Dialog>(parent); };
}

// Tried in order; a class takes the dialog of the first row it derives from.
const std::vector<std::pair<const CRuntimeClass *, Factory>> &Dialogs()
{
    static const std::vector<std::pair<const CRuntimeClass *, Factory>> dialogs{
        {JOV_RUNTIME_CLASS(CRCtrlLayout), Make<CDlgLayoutProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlLegend), Make<CDlgLegendProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlOdometer), Make<CDlgOdometerProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlPieChart), Make<CDlgPieChartProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlSpeedPct), Make<CDlgSpeedPctProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlLabel), Make<CDlgLabelProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlYN), Make<CDlgYNProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlTherm), Make<CDlgThermProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlThermGroup), Make<CDlgThermGroupProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlUnknown), Make<CDlgUnknownProps>()},
        {JOV_RUNTIME_CLASS(CRCtrl5050Bar), Make<CDlg5050BarProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlPctBarGroup), Make<CDlgPctBarGroupProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlCompareList), Make<CDlgCompareListProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlLine), Make<CDlgLineProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlTextField), Make<CDlgTextFieldProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlMultiBar), Make<CDlgMultiBarProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlFloatBar), Make<CDlgFloatBarProps>()},
        {JOV_RUNTIME_CLASS(CRCtrlHorzThermGroup), Make<CDlgHorzThermGroupProps>()},
    };
    return dialogs;
}

} // namespace

std::unique_ptr<CDlgCtrlProps> CreatePropsDialog(CRCtrl *control, QWidget *parent, const CDialogRunner &runner)
{
    if (!control)
        return nullptr;
    for (const auto &[rtc, factory] : Dialogs()) {
        if (!control->IsKindOf(rtc))
            continue;
        std::unique_ptr<CDlgCtrlProps> dialog = factory(parent);
        dialog->m_pCtrl = control;
        dialog->m_runner = runner;
        dialog->InitDialog();
        return dialog;
    }
    return nullptr;
}
