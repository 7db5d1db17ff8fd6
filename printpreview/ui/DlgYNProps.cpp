/*
 * Edits an indicator's colour and its yes or no, using radio indexes as the stored numbers in both
 * directions. No input can be refused, so WriteFields returns true in every case.
 */
#include "printpreview/ui/DlgYNProps.h"

#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlYN.h"

CDlgYNProps::CDlgYNProps(QWidget *parent) : CDlgCtrlProps(QStringLiteral("YN Properties"), parent)
{
    // The order of the captions matters: Red is 0, Yellow 1 and Green 2 in the control, and in the
    // next group No is 0 and Yes 1.
    m_colour = AddStatusColours(QStringLiteral("&Color:"),
                                {QStringLiteral("Red"), QStringLiteral("Yellow"), QStringLiteral("Green")});
    m_value =
        AddRadios(QStringLiteral("&Value:"), {QStringLiteral("No"), QStringLiteral("Yes")}, QStringLiteral("value"));
}

void CDlgYNProps::OnInitDialog()
{
    auto *yn = static_cast<CRCtrlYN *>(m_pCtrl);
    m_colour->SetIndex(int(yn->GetColor()));
    m_value->SetIndex(int(yn->GetValue()));
}

bool CDlgYNProps::WriteFields()
{
    auto *yn = static_cast<CRCtrlYN *>(m_pCtrl);
    yn->SetColor(unsigned(m_colour->Index()));
    yn->SetValue(unsigned(m_value->Index()));
    return true;
}
