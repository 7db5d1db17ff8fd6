/*
 * Edits one thermometer's colour, value, maximum and orientation. OnInitDialog fills the fields
 * from the control, and WriteFields stores them once both numbers have been read.
 */
#include "printpreview/ui/DlgThermProps.h"

#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlTherm.h"

CDlgThermProps::CDlgThermProps(QWidget *parent) : CDlgCtrlProps(QStringLiteral("Therm Properties"), parent)
{
    m_colour = AddStatusColours(QStringLiteral("&Color:"));
    m_editValue = AddNumber(QStringLiteral("&Value:"), QStringLiteral("value"), false);
    m_editMax = AddNumber(QStringLiteral("&Max:"), QStringLiteral("max"), false);
    m_orientation =
        AddRadios(QStringLiteral("Orientation:"), {QStringLiteral("&Horizontal"), QStringLiteral("Ve&rtical")},
                  QStringLiteral("orientation"));
}

void CDlgThermProps::OnInitDialog()
{
    auto *therm = static_cast<CRCtrlTherm *>(m_pCtrl);
    // The control's colour number serves directly as the radio index, and WriteFields turns the
    // index back the same way, so the order of the radios must match those numbers.
    m_colour->SetIndex(int(therm->GetColor()));
    m_editValue->SetValue(int(therm->GetValue()));
    m_editMax->SetValue(int(therm->GetMax()));
    m_orientation->SetIndex(therm->GetOrientation() == VERTICAL ? 1 : 0);
}

bool CDlgThermProps::WriteFields()
{
    // Both numbers are read before the first setter runs, so a refusal leaves the therm unchanged.
    // The lower bound of 0 lets the unsigned casts below keep their values.
    const auto value = ExchangeInt(m_editValue, 0, INT_MAX);
    if (!value)
        return false;
    const auto max = ExchangeInt(m_editMax, 0, INT_MAX);
    if (!max)
        return false;
    auto *therm = static_cast<CRCtrlTherm *>(m_pCtrl);
    therm->SetColor(unsigned(m_colour->Index()));
    therm->SetMax(unsigned(*max));
    therm->SetOrientation(m_orientation->Index() == 1 ? VERTICAL : HORIZONTAL);
    therm->SetValue(unsigned(*value));
    return true;
}
