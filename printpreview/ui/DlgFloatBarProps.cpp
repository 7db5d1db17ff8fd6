/*
 * Edits the scale title, range, tick interval and indicator switch of a floating bar, and opens
 * further dialogs for its sections and indicators. OnInitDialog loads the fields from the control,
 * and WriteFields stores them on OK. The further dialogs are given the control itself, not the
 * values typed here.
 */
#include "printpreview/ui/DlgFloatBarProps.h"

#include "printpreview/ui/ItemLists.h"
#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlFloatBar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

CDlgFloatBarProps::CDlgFloatBarProps(QWidget *parent) : CDlgCtrlProps(QStringLiteral("FloatBar properties"), parent)
{
    m_editScaleTitle = AddEdit(QStringLiteral("&Scale Title:"), QStringLiteral("scaleTitle"));
    m_editMin = AddNumber(QStringLiteral("&Min:"), QStringLiteral("min"), true, -1000, 1000);
    m_editMax = AddNumber(QStringLiteral("M&ax:"), QStringLiteral("max"), true, -1000, 1000);
    m_editTick = AddNumber(QStringLiteral("Tick &Interval:"), QStringLiteral("tick"), true, -100, 100);
    // The cast waits for the click because m_pCtrl is set after construction. The button lambdas
    // copy bar, a local that is gone once the constructor returns.
    auto bar = [this] { return static_cast<CRCtrlFloatBar *>(m_pCtrl); };
    AddButton(QStringLiteral("Sections..."), QStringLiteral("sections"),
              [this, bar] { RunFloatBarSections(bar(), this, m_runner); });
    m_showPriInd = AddCheck(QStringLiteral("Indicators"), QStringLiteral("showPriInd"));
    m_primary = AddButton(QStringLiteral("Primary..."), QStringLiteral("primaryInd"),
                          [this, bar] { RunPrimaryIndicator(bar(), this, m_runner); });
    AddButton(QStringLiteral("Comparison..."), QStringLiteral("cmpInds"),
              [this, bar] { RunCmpIndicators(bar(), this, m_runner); });
    connect(m_showPriInd, &QCheckBox::clicked, this, [this] { m_primary->setEnabled(m_showPriInd->isChecked()); });
}

void CDlgFloatBarProps::OnInitDialog()
{
    auto *bar = static_cast<CRCtrlFloatBar *>(m_pCtrl);
    m_editScaleTitle->setText(bar->m_strScaleTitle);
    m_editMin->SetValue(bar->GetMin());
    m_editMax->SetValue(bar->GetMax());
    m_editTick->SetValue(bar->m_nTickInterval);
    m_showPriInd->setChecked(bar->m_bShowPriInd);
    // The clicked signal does not fire for setChecked, so the button's first state has to be set
    // here.
    m_primary->setEnabled(bar->m_bShowPriInd);
}

bool CDlgFloatBarProps::WriteFields()
{
    int min = 0, max = 0, tick = 0;
    // The numbers go into locals first: a bad tick interval leaves the control's minimum and
    // maximum alone too.
    if (!ExchangeInts({{m_editMin, &min}, {m_editMax, &max}, {m_editTick, &tick}}))
        return false;
    auto *bar = static_cast<CRCtrlFloatBar *>(m_pCtrl);
    // The setters run before the plain members, so if one throws, title, tick interval and switch
    // are still unwritten.
    bar->SetMin(min);
    bar->SetMax(max);
    bar->m_strScaleTitle = m_editScaleTitle->text();
    bar->m_nTickInterval = tick;
    bar->m_bShowPriInd = m_showPriInd->isChecked() ? TRUE : FALSE;
    return true;
}
