/*
 * Chooses the property dialog and the display name for a control from one ordered table, matched
 * by runtime class. CreatePropsDialog finds the row, builds the dialog through the row's factory,
 * hands it the control and the runner, and then initialises it. ControlKindName uses the same
 * lookup, so a control's name and its dialog come from the same row. A control that matches no row
 * gets no dialog, but still has a name.
 */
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
#include <vector>

namespace {

using Factory = std::function<std::unique_ptr<CDlgCtrlProps>(QWidget *)>;

// Wraps the construction of one dialog class in a function, so that the table can hold different
// dialog types behind one signature. Nothing is built until the function is called with a parent.
template <typename Dialog> Factory Make()
{
    return [](QWidget *parent) { return std::make_unique<Dialog>(parent); };
}

// A kind of control: its class, its property dialog, and its name as that dialog's caption
// gives it.
struct Kind
{
    const CRuntimeClass *rtc;
    Factory factory;
    const char *name;
};

// Tried in order; a class takes the dialog of the first row it derives from.
const std::vector<Kind> &Kinds()
{
    // Built on the first call and unchanged afterwards, which keeps the row pointers handed out by
    // KindOf valid. Because the first match wins, a class derived from another listed class must
    // stand above it, or it would get the base class's dialog. The names are separate from the
    // "New Object" captions and may differ: "5050Bar" here, "50-50 Bar" there.
    static const std::vector<Kind> kinds{
        {JOV_RUNTIME_CLASS(CRCtrlLayout), Make<CDlgLayoutProps>(), "Layout"},
        {JOV_RUNTIME_CLASS(CRCtrlLegend), Make<CDlgLegendProps>(), "Legend"},
        {JOV_RUNTIME_CLASS(CRCtrlOdometer), Make<CDlgOdometerProps>(), "Odometer"},
        {JOV_RUNTIME_CLASS(CRCtrlPieChart), Make<CDlgPieChartProps>(), "Pie Chart"},
        {JOV_RUNTIME_CLASS(CRCtrlSpeedPct), Make<CDlgSpeedPctProps>(), "Speedometer %"},
        {JOV_RUNTIME_CLASS(CRCtrlLabel), Make<CDlgLabelProps>(), "Label"},
        {JOV_RUNTIME_CLASS(CRCtrlYN), Make<CDlgYNProps>(), "YN"},
        {JOV_RUNTIME_CLASS(CRCtrlTherm), Make<CDlgThermProps>(), "Therm"},
        {JOV_RUNTIME_CLASS(CRCtrlThermGroup), Make<CDlgThermGroupProps>(), "ThermGroup"},
        {JOV_RUNTIME_CLASS(CRCtrlUnknown), Make<CDlgUnknownProps>(), "Unknown Object"},
        {JOV_RUNTIME_CLASS(CRCtrl5050Bar), Make<CDlg5050BarProps>(), "5050Bar"},
        {JOV_RUNTIME_CLASS(CRCtrlPctBarGroup), Make<CDlgPctBarGroupProps>(), "PctBarGroup"},
        {JOV_RUNTIME_CLASS(CRCtrlCompareList), Make<CDlgCompareListProps>(), "CompareList"},
        {JOV_RUNTIME_CLASS(CRCtrlLine), Make<CDlgLineProps>(), "Line"},
        {JOV_RUNTIME_CLASS(CRCtrlTextField), Make<CDlgTextFieldProps>(), "TextField"},
        {JOV_RUNTIME_CLASS(CRCtrlMultiBar), Make<CDlgMultiBarProps>(), "MultiBar"},
        {JOV_RUNTIME_CLASS(CRCtrlFloatBar), Make<CDlgFloatBarProps>(), "FloatBar"},
        {JOV_RUNTIME_CLASS(CRCtrlHorzThermGroup), Make<CDlgHorzThermGroupProps>(), "Horiz. ThermGroup"},
    };
    return kinds;
}

const Kind *KindOf(const CRCtrl *control)
{
    if (!control)
        return nullptr;
    for (const Kind &kind : Kinds()) {
        // IsKindOf also accepts derived classes, so a control whose own class has no row still
        // gets the dialog of a listed base.
        if (control->IsKindOf(kind.rtc))
            return &kind;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<CDlgCtrlProps> CreatePropsDialog(CRCtrl *control, QWidget *parent, const CDialogRunner &runner)
{
    const Kind *kind = KindOf(control);
    // Null covers both a null control and a class without a row, so callers must test the result
    // before using the dialog.
    if (!kind)
        return nullptr;
    std::unique_ptr<CDlgCtrlProps> dialog = kind->factory(parent);
    // The control and the runner are set before InitDialog, because filling the fields reads the
    // control through m_pCtrl. The dialog keeps a plain pointer and does not own the control,
    // which must outlive its use there.
    dialog->m_pCtrl = control;
    dialog->m_runner = runner;
    dialog->InitDialog();
    return dialog;
}

QString ControlKindName(const CRCtrl *control)
{
    const Kind *kind = KindOf(control);
    if (kind)
        return QString::fromLatin1(kind->name);
    // Without a row the runtime class name stands in, and a null control gives an empty string.
    return control ? control->GetRuntimeClass()->GetClassName() : QString();
}
