/*
 * Edits the bar colour shared by a percent-bar group and opens the list of its bars. The colour
 * waits in its button until WriteFields.
 */
#include "printpreview/ui/DlgPctBarGroupProps.h"

#include "printpreview/ui/ItemLists.h"
#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlPctBarGroup.h"

CDlgPctBarGroupProps::CDlgPctBarGroupProps(QWidget *parent)
    : CDlgCtrlProps(QStringLiteral("PctBarGroup Properties"), parent)
{
    HideTitle();
    m_barColour = AddColor(QStringLiteral("Bar Color:"), QStringLiteral("barColour"));
    // The list gets the group itself, so it does not go through WriteFields.
    AddButton(QStringLiteral("&Bars..."), QStringLiteral("bars"),
              [this] { RunPctBarGroupContents(static_cast<CRCtrlPctBarGroup *>(m_pCtrl), this, m_runner); });
}

void CDlgPctBarGroupProps::OnInitDialog()
{
    m_barColour->SetColor(static_cast<CRCtrlPctBarGroup *>(m_pCtrl)->m_crBar);
}

bool CDlgPctBarGroupProps::WriteFields()
{
    static_cast<CRCtrlPctBarGroup *>(m_pCtrl)->m_crBar = m_barColour->GetColor();
    return true;
}
