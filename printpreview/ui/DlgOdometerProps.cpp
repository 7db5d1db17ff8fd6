/*
 * Edits colour, value, digit count and the two labels of an odometer. OnInitDialog loads the
 * fields from the control; WriteFields checks the value and then stores everything. The colour
 * index is used as the control's colour value, while the digit buttons are shifted by one.
 */
#include "printpreview/ui/DlgOdometerProps.h"

#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlOdometer.h"

#include <QLineEdit>

CDlgOdometerProps::CDlgOdometerProps(QWidget *parent) : CDlgCtrlProps(QStringLiteral("Odometer Properties"), parent)
{
    m_colour = AddStatusColours(QStringLiteral("Color:"));
    m_editValue = AddNumber(QStringLiteral("Value:"), QStringLiteral("value"), false);
    m_digits = AddRadios(QStringLiteral("DigitCount:"),
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
                         QStringLiteral("digits"));
    m_editPreLabel = AddEdit(QStringLiteral("PreLabel:"), QStringLiteral("preLabel"));
    m_editPostLabel = AddEdit(QStringLiteral("PostLabel:"), QStringLiteral("postLabel"));
}

void CDlgOdometerProps::OnInitDialog()
{
    auto *odometer = static_cast<CRCtrlOdometer *>(m_pCtrl);
    m_colour->SetIndex(int(odometer->GetColor()));
    m_editValue->SetValue(int(odometer->GetValue()));
    // The buttons count from 0 and the digits from 1: three digits select index 2, and WriteFields
    // adds the 1 again.
    m_digits->SetIndex(int(odometer->GetDigitCount()) - 1);
    m_editPreLabel->setText(odometer->m_strPreLabel);
    m_editPostLabel->setText(odometer->m_strPostLabel);
}

bool CDlgOdometerProps::WriteFields()
{
    // The value is stored as unsigned, so the lower limit of 0 keeps a negative entry from turning
    // into a huge number. A refused value returns before the odometer is changed.
    const auto value = ExchangeInt(m_editValue, 0, INT_MAX);
    if (!value)
        return false;
    auto *odometer = static_cast<CRCtrlOdometer *>(m_pCtrl);
    odometer->SetColor(unsigned(m_colour->Index()));
    odometer->SetValue(unsigned(*value));
    // No digit button chosen gives 0, which the control refuses.
    odometer->SetDigitCount(unsigned(m_digits->Index() + 1));
    odometer->m_strPreLabel = m_editPreLabel->text();
    odometer->m_strPostLabel = m_editPostLabel->text();
    return true;
}
