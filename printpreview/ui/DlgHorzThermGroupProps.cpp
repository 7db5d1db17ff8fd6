/*
 * Edits the average and min/max switches and the range of a horizontal thermometer group, and
 * opens the dialog of its bars; the values are loaded from the control at the start and stored on
 * OK.
 */
#include "printpreview/ui/DlgHorzThermGroupProps.h"

#include "printpreview/ui/ItemLists.h"
#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlHorzThermGroup.h"

#include <QCheckBox>

CDlgHorzThermGroupProps::CDlgHorzThermGroupProps(QWidget *parent)
    : CDlgCtrlProps(QStringLiteral("Horiz. ThermGroup Properties"), parent)
{
    m_showAvg = AddCheck(QStringLiteral("Sho&w Average Indicator"), QStringLiteral("showAvg"));
    m_showMinMax = AddCheck(QStringLiteral("S&how Min and Max"), QStringLiteral("showMinMax"));
    m_editMin = AddNumber(QStringLiteral("Min:"), QStringLiteral("min"), true, -1000, 1000);
    m_editMax = AddNumber(QStringLiteral("Max:"), QStringLiteral("max"), true, -1000, 1000);
    // The control is looked up at the click, as it is not yet set during construction.
    AddButton(QStringLiteral("Ther&ms..."), QStringLiteral("therms"),
              [this] { RunHorzThermGroupContents(static_cast<CRCtrlHorzThermGroup *>(m_pCtrl), this, m_runner); });
}

void CDlgHorzThermGroupProps::OnInitDialog()
{
    auto *group = static_cast<CRCtrlHorzThermGroup *>(m_pCtrl);
    m_showAvg->setChecked(group->m_bShowAvg);
    m_showMinMax->setChecked(group->m_bShowMinMax);
    m_editMin->SetValue(group->GetMin());
    m_editMax->SetValue(group->GetMax());
}

bool CDlgHorzThermGroupProps::WriteFields()
{
    int min = 0, max = 0;
    // Both limits must be read before anything is written, so a bad number leaves the switches
    // unchanged as well.
    if (!ExchangeInts({{m_editMin, &min}, {m_editMax, &max}}))
        return false;
    auto *group = static_cast<CRCtrlHorzThermGroup *>(m_pCtrl);
    // The switches come before the limits and therefore stay written if SetMin or SetMax throws.
    group->m_bShowAvg = m_showAvg->isChecked() ? TRUE : FALSE;
    group->m_bShowMinMax = m_showMinMax->isChecked() ? TRUE : FALSE;
    group->SetMin(min);
    group->SetMax(max);
    return true;
}
