/*
 * Edits the scale, bar spacing and colour scheme of a multi-bar and opens the list of its bars.
 * OnInitDialog loads the control, and ShowColours shows the two colour buttons only for the
 * bi-colour scheme, after loading and again on each click. WriteFields checks the numbers first
 * and changes the control only when they are all accepted.
 */
#include "printpreview/ui/DlgMultiBarProps.h"

#include "printpreview/ui/ItemLists.h"
#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlMultiBar.h"

#include <QLineEdit>

CDlgMultiBarProps::CDlgMultiBarProps(QWidget *parent) : CDlgCtrlProps(QStringLiteral("MultiBar properties"), parent)
{
    m_editScaleTitle = AddEdit(QStringLiteral("&Scale Title:"), QStringLiteral("scaleTitle"));
    m_editMin = AddNumber(QStringLiteral("&Min:"), QStringLiteral("min"), true, -1000, 1000);
    m_editMax = AddNumber(QStringLiteral("M&ax:"), QStringLiteral("max"), true, -1000, 1000);
    m_editTick = AddNumber(QStringLiteral("Tick &Interval:"), QStringLiteral("tick"), true, -100, 100);
    m_editRatio = AddNumber(QStringLiteral("Bar to space &ratio (%):"), QStringLiteral("ratio"), false, 0, 100);
    m_scheme = AddRadios(QStringLiteral("Color scheme"), {QStringLiteral("Multi-color"), QStringLiteral("Bi-color")},
                         QStringLiteral("scheme"));
    m_primary = AddColor(QStringLiteral("Primary"), QStringLiteral("primary"));
    m_comparison = AddColor(QStringLiteral("Compare"), QStringLiteral("comparison"));
    connect(m_scheme, &CRadioGroup::clicked, this, &CDlgMultiBarProps::ShowColours);
    // The list gets the control itself, while scheme and colours come from the fields, which may
    // differ from what the control holds.
    AddButton(QStringLiteral("Bars..."), QStringLiteral("bars"), [this] {
        // The bars show in the scheme and colours as they stand, before OK.
        RunMultiBarContents(static_cast<CRCtrlMultiBar *>(m_pCtrl), m_scheme->Index() == 1 ? BICOLOR : MULTICOLOR,
                            m_primary->GetColor(), m_comparison->GetColor(), this, m_runner);
    });
}

void CDlgMultiBarProps::OnInitDialog()
{
    auto *bar = static_cast<CRCtrlMultiBar *>(m_pCtrl);
    m_editScaleTitle->setText(bar->m_strScaleTitle);
    m_editMin->SetValue(bar->GetMin());
    m_editMax->SetValue(bar->GetMax());
    m_editTick->SetValue(bar->m_nTickInterval);
    // The control keeps a fraction and the field shows percent: 0.5 is shown as 50, and
    // WriteFields turns 50 back into 0.5.
    m_editRatio->SetValue(int(bar->GetBarToSpaceRatio() * 100));
    // GetColorScheme returns the scheme and hands out both colours through the pointers, so the
    // buttons can be filled even while they are hidden.
    COLORREF primary = 0, comparison = 0;
    m_scheme->SetIndex(bar->GetColorScheme(&primary, &comparison) == BICOLOR ? 1 : 0);
    m_primary->SetColor(primary);
    m_comparison->SetColor(comparison);
    ShowColours();
}

void CDlgMultiBarProps::ShowColours()
{
    // Index 1 is the bi-colour button, as in the Bars button and in WriteFields; all three depend
    // on the order of the captions.
    const bool bicolour = m_scheme->Index() == 1;
    m_primary->setVisible(bicolour);
    m_comparison->setVisible(bicolour);
}

bool CDlgMultiBarProps::WriteFields()
{
    const auto ratio = ExchangeInt(m_editRatio, 0, INT_MAX);
    if (!ratio)
        return false;
    // The three numbers go into locals first, so a refused one leaves the multi-bar as it was.
    int min = 0, max = 0, tick = 0;
    if (!ExchangeInts({{m_editMin, &min}, {m_editMax, &max}, {m_editTick, &tick}}))
        return false;
    auto *bar = static_cast<CRCtrlMultiBar *>(m_pCtrl);
    bar->SetBarToSpaceRatio(float(*ratio * 0.01));
    bar->SetMin(min);
    bar->SetMax(max);
    bar->m_strScaleTitle = m_editScaleTitle->text();
    bar->m_nTickInterval = tick;
    // Both schemes pass on the two colours, hidden or not. With no button chosen neither branch
    // runs and the control keeps its scheme.
    if (m_scheme->Index() == 1)
        bar->SetColorScheme(BICOLOR, m_primary->GetColor(), m_comparison->GetColor());
    else if (m_scheme->Index() == 0)
        bar->SetColorScheme(MULTICOLOR, m_primary->GetColor(), m_comparison->GetColor());
    return true;
}
