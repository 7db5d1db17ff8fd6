/*
 * Edits the status colour of a legend entry: the index of the chosen button is the control's
 * colour value, read in OnInitDialog and stored in WriteFields.
 */
#include "printpreview/ui/DlgLegendProps.h"

#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlLegend.h"

CDlgLegendProps::CDlgLegendProps(QWidget *parent) : CDlgCtrlProps(QStringLiteral("Legend Properties"), parent)
{
    m_colour = AddStatusColours(QStringLiteral("Color:"));
}

void CDlgLegendProps::OnInitDialog()
{
    m_colour->SetIndex(int(static_cast<CRCtrlLegend *>(m_pCtrl)->GetColor()));
}

bool CDlgLegendProps::WriteFields()
{
    static_cast<CRCtrlLegend *>(m_pCtrl)->SetColor(unsigned(m_colour->Index()));
    return true;
}
