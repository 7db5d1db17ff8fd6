/*
 * Edits where a pie chart's legend stands and whether it shows sizes, and opens the list of the
 * pieces. OnInitDialog loads both settings and WriteFields stores them; the pieces list works with
 * the control itself instead.
 */
#include "printpreview/ui/DlgPieChartProps.h"

#include "printpreview/ui/ItemLists.h"
#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlPieChart.h"

#include <QCheckBox>

CDlgPieChartProps::CDlgPieChartProps(QWidget *parent) : CDlgCtrlProps(QStringLiteral("Pie Chart Properties"), parent)
{
    // Each button stands on the side of the pie where it puts the legend.
    m_legendPos =
        AddRadios(QStringLiteral("Legend Position:"),
                  {QStringLiteral("Top"), QStringLiteral("Right"), QStringLiteral("Bottom"), QStringLiteral("Left")},
                  QStringLiteral("legendPos"));
    m_showSizes = AddCheck(QStringLiteral("Show sizes in legend"), QStringLiteral("showSizes"));
    AddButton(QStringLiteral("&Pieces..."), QStringLiteral("pieces"),
              [this] { RunPieChartContents(static_cast<CRCtrlPieChart *>(m_pCtrl), this, m_runner); });
}

void CDlgPieChartProps::OnInitDialog()
{
    auto *pie = static_cast<CRCtrlPieChart *>(m_pCtrl);
    // The position is used as the button index without a table, so the captions must stay in the
    // order of the control's values: 0 top, 1 right, 2 bottom, 3 left.
    m_legendPos->SetIndex(int(pie->GetLegendPos()));
    m_showSizes->setChecked(pie->m_bDisplaySizes);
}

bool CDlgPieChartProps::WriteFields()
{
    auto *pie = static_cast<CRCtrlPieChart *>(m_pCtrl);
    pie->SetLegendPos(unsigned(m_legendPos->Index()));
    pie->m_bDisplaySizes = m_showSizes->isChecked() ? TRUE : FALSE;
    return true;
}
