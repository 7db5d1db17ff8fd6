/*
 * Edits a percentage speedometer through fields built once in the constructor. OnInitDialog copies
 * the control's state into them, and WriteFields checks the numbers and copies them back, so the
 * control changes only there.
 */
#include "printpreview/ui/DlgSpeedPctProps.h"

#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlSpeedPct.h"

#include <QCheckBox>

CDlgSpeedPctProps::CDlgSpeedPctProps(QWidget *parent)
    : CDlgCtrlProps(QStringLiteral("Speedometer % Properties"), parent)
{
    m_editValue = AddNumber(QStringLiteral("&Value:"), QStringLiteral("value"), false);
    m_editAvg = AddNumber(QStringLiteral("&Average:"), QStringLiteral("average"), false);
    m_editSpan = AddNumber(QStringLiteral("&Span:"), QStringLiteral("span"), false);
    m_showRG = AddCheck(QStringLiteral("S&how Red and Green"), QStringLiteral("showRG"));
}

void CDlgSpeedPctProps::OnInitDialog()
{
    auto *speed = static_cast<CRCtrlSpeedPct *>(m_pCtrl);
    m_editValue->SetValue(int(speed->GetValue()));
    m_editAvg->SetValue(int(speed->GetAvg()));
    m_editSpan->SetValue(int(speed->GetAvgSpan()));
    m_showRG->setChecked(speed->m_bShowRG);
}

// Reads all three numbers before touching the control, so a refused field leaves it wholly
// unchanged. The tests ask whether a number came back, not what it is, so a typed 0 passes for
// value and average but not for span, which starts at 1.
bool CDlgSpeedPctProps::WriteFields()
{
    const auto value = ExchangeInt(m_editValue, 0, 100);
    if (!value)
        return false;
    const auto avg = ExchangeInt(m_editAvg, 0, 100);
    if (!avg)
        return false;
    const auto span = ExchangeInt(m_editSpan, 1, 50);
    if (!span)
        return false;
    auto *speed = static_cast<CRCtrlSpeedPct *>(m_pCtrl);
    speed->SetValue(unsigned(*value));
    speed->SetAvg(unsigned(*avg));
    speed->SetAvgSpan(unsigned(*span));
    speed->m_bShowRG = m_showRG->isChecked() ? TRUE : FALSE;
    return true;
}
