/*
 * Sets up a scatter plot: a group, an optional comparison group, an X and a Y variable with a year
 * each, a title and a print option. OnInitDialog loads the controls from members set beforehand.
 * Picks of groups and variables go into their members at once, while years, title and check boxes
 * are read in accept. The OK button follows the variables and the title through UpdateOKButton,
 * which accept asks again before it stores anything.
 */
#include "app/charts/ui/DlgScatterPlot.h"

#include "app/document/ui/ComboYears.h"
#include "app/reports/options/OptionControls.h"
#include "platform/ui/LabelFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ReportOptions;

namespace {
// Counted in characters, not pixels, so the width of the variable lists follows the font.
constexpr int kVariableNameLength = 20;
} // namespace

CDlgScatterPlot::CDlgScatterPlot(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroupLabel(new QLabel(QStringLiteral("Group"), this)),
      m_pGroup(new QComboBox(this)), m_pComparison(new QCheckBox(QStringLiteral("Comparison Group"), this)),
      m_pComparisonGroup(new QComboBox(this)), m_pVariableXLabel(new QLabel(QStringLiteral("X Variable"), this)),
      m_pVariableX(new QComboBox(this)), m_pYearXLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYearX(new CComboYears(this)), m_pVariableYLabel(new QLabel(QStringLiteral("Y Variable"), this)),
      m_pVariableY(new QComboBox(this)), m_pYearYLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYearY(new CComboYears(this)), m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)),
      m_pTitle(new QLineEdit(this)), m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this))
{
    setWindowTitle(QStringLiteral("Scatter Plot"));
    // Filled after the dialog has taken its size: without a width of their own the lists
    // would show only the first letters of a name.
    for (QComboBox *pVariables : {m_pVariableX, m_pVariableY}) {
        // With this policy the width comes from the minimum contents length and not from the
        // entries, so a long variable name does not stretch the dialog.
        pVariables->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        pVariables->setMinimumContentsLength(kVariableNameLength);
    }
    auto *grid = new QGridLayout;
    grid->addWidget(m_pGroupLabel, 0, 0);
    grid->addWidget(m_pGroup, 0, 1, 1, 3);
    grid->addWidget(m_pComparison, 1, 0);
    grid->addWidget(m_pComparisonGroup, 1, 1, 1, 3);
    grid->addWidget(m_pVariableXLabel, 2, 0);
    grid->addWidget(m_pVariableX, 2, 1);
    grid->addWidget(m_pYearXLabel, 2, 2);
    grid->addWidget(m_pYearX, 2, 3);
    grid->addWidget(m_pVariableYLabel, 3, 0);
    grid->addWidget(m_pVariableY, 3, 1);
    grid->addWidget(m_pYearYLabel, 3, 2);
    grid->addWidget(m_pYearY, 3, 3);
    grid->addWidget(m_pTitleLabel, 4, 0);
    grid->addWidget(m_pTitle, 4, 1, 1, 3);
    // Only the column of the variable lists takes up extra width; the labels and the year lists
    // keep their size.
    grid->setColumnStretch(1, 1);
    LayOutWithButtons(grid, {m_pPrint});

    connect(m_pGroup, &QComboBox::activated, this, &CDlgScatterPlot::OnSelchangeGroup);
    connect(m_pComparisonGroup, &QComboBox::activated, this, &CDlgScatterPlot::OnSelchangeComparisonGroup);
    // The clicked signal is not sent by setChecked, so OnInitDialog has to enable or disable the
    // comparison list itself.
    connect(m_pComparison, &QCheckBox::clicked, this, &CDlgScatterPlot::OnComparisonGroup);
    connect(m_pVariableX, &QComboBox::activated, this, &CDlgScatterPlot::OnSelchangeVariableX);
    connect(m_pVariableY, &QComboBox::activated, this, &CDlgScatterPlot::OnSelchangeVariableY);
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
}

CDlgScatterPlot::~CDlgScatterPlot() = default;

void CDlgScatterPlot::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    ApplyLabelFont(m_pTitleLabel, m_pGroupLabel, m_pVariableXLabel, m_pVariableYLabel, m_pYearXLabel, m_pYearYLabel);
    FillGroupChoice(*m_pGroup, m_globalGroups);
    FillGroupChoice(*m_pComparisonGroup, m_comparisonGroups);
    m_pComparison->setChecked(m_bComparison);
    m_pComparisonGroup->setEnabled(m_bComparison);
    // The stored column is passed along so that the list can open on the earlier choice.
    FillVariableChoice(*m_pVariableX, m_pDoc, kAnnualOnly, kNumberTypes, TRUE, m_nVariableX);
    FillVariableChoice(*m_pVariableY, m_pDoc, kAnnualOnly, kNumberTypes, TRUE, m_nVariableY);
    // Both year lists are loaded before a year is selected in either; X and Y have separate years,
    // so a variable can be plotted against itself in another year.
    for (CComboYears *pYears : {m_pYearX, m_pYearY}) {
        pYears->m_bAllYears = FALSE;
        pYears->SetDocument(m_pDoc);
        pYears->LoadYears();
    }
    m_pYearX->SelectYear(m_nYearX);
    m_pYearY->SelectYear(m_nYearY);
    m_pTitle->setText(m_strTitle);
    m_pPrint->setChecked(m_bPrintDescriptions);
    // Sets the first state of the button: filling the combos sends no activated signal, and
    // setting an unchanged title sends no textChanged.
    UpdateOKButton();
}

BOOL CDlgScatterPlot::UpdateOKButton()
{
    // A combo without a selection, an empty one included, has index -1 and keeps OK disabled. The
    // comparison group and the years are not checked here.
    const bool ok =
        m_pVariableX->currentIndex() >= 0 && m_pVariableY->currentIndex() >= 0 && !m_pTitle->text().isEmpty();
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

void CDlgScatterPlot::OnSelchangeGroup(int index)
{
    // The choice goes straight into m_globalGroups, without waiting for OK. The button is not
    // updated, as the group is not among its conditions.
    OnGroupChoice(this, m_pDoc, *m_pGroup, m_globalGroups, index);
}

void CDlgScatterPlot::OnSelchangeComparisonGroup(int index)
{
    OnGroupChoice(this, m_pDoc, *m_pComparisonGroup, m_comparisonGroups, index);
}

void CDlgScatterPlot::OnComparisonGroup()
{
    // Only switches the list on or off. The group chosen in it is kept while the box is not
    // ticked, and m_bComparison is what tells the owner whether to use it.
    m_pComparisonGroup->setEnabled(m_pComparison->isChecked());
}

void CDlgScatterPlot::OnSelchangeVariableX()
{
    m_nVariableX = SelectedColumn(*m_pVariableX);
    UpdateOKButton();
}

void CDlgScatterPlot::OnSelchangeVariableY()
{
    m_nVariableY = SelectedColumn(*m_pVariableY);
    UpdateOKButton();
}

void CDlgScatterPlot::accept()
{
    // Guards against a call that does not come through the enabled button.
    if (!UpdateOKButton())
        return;
    // This dialog has no caption field, so an empty caption goes to the shared check. A refusal
    // returns before the members below are written and leaves the dialog open.
    if (!ReportOptions::CheckTitleAndCaption(m_pTitle->text(), QString(), this))
        return;
    // Read again from the combos, because an entry selected while the lists were filled has not
    // passed through the two change handlers.
    m_nVariableX = SelectedColumn(*m_pVariableX);
    m_nVariableY = SelectedColumn(*m_pVariableY);
    m_nYearX = m_pYearX->GetSelectedYear();
    m_nYearY = m_pYearY->GetSelectedYear();
    m_strTitle = m_pTitle->text();
    m_bComparison = m_pComparison->isChecked() ? TRUE : FALSE;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    // Comes last, so the members are complete when the dialog ends and the owner reads them.
    CReportOptionsDialog::accept();
}
