/*
 * Runs the options dialog of a two-way table, with two categorical variables, a group, a year,
 * check boxes and a title. The caller sets the public members, OnInitDialog copies them into the
 * widgets, and accept copies them back once its checks have passed. In between, the widgets hold
 * the current state, except for the group, which goes straight into m_globalGroups. Signals from
 * the two variable combos and the title keep the OK button in step through UpdateOKButton.
 */
#include "app/tables/ui/DlgCrosstab.h"

#include "app/document/ui/ComboYears.h"
#include "app/reports/options/OptionControls.h"
#include "platform/ui/LabelFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ReportOptions;

namespace {

// One variable's side: its "Include" label and check boxes in a frame.
QGroupBox *IncludeFrame(QWidget *parent, QLabel *label, std::initializer_list<QCheckBox *> checks)
{
    // The label and check boxes arrive as children of the dialog; adding them to this layout makes
    // the frame their parent, so they move, hide and are deleted with it.
    auto *frame = new QGroupBox(parent);
    auto *column = new QVBoxLayout(frame);
    column->addWidget(label);
    for (QCheckBox *check : checks)
        column->addWidget(check);
    return frame;
}

} // namespace

CDlgCrosstab::CDlgCrosstab(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroupLabel(new QLabel(QStringLiteral("Group"), this)),
      m_pGroup(new QComboBox(this)), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYears(new CComboYears(this)), m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this)),
      m_pRowLabel(new QLabel(QStringLiteral("Row Variable"), this)), m_pRowVariable(new QComboBox(this)),
      m_pColumnLabel(new QLabel(QStringLiteral("Column Variable"), this)), m_pColumnVariable(new QComboBox(this)),
      m_pRowInclude(new QLabel(QStringLiteral("Include"), this)),
      m_pColumnInclude(new QLabel(QStringLiteral("Include"), this)),
      m_pRowNotApplicable(new QCheckBox(QStringLiteral("Not Applicable"), this)),
      m_pRowMissing(new QCheckBox(QStringLiteral("Missing"), this)),
      m_pPercentInRow(new QCheckBox(QStringLiteral("% in row"), this)),
      m_pColumnNotApplicable(new QCheckBox(QStringLiteral("Not Applicable"), this)),
      m_pColumnMissing(new QCheckBox(QStringLiteral("Missing"), this)),
      m_pPercentInColumn(new QCheckBox(QStringLiteral("% in column"), this)),
      m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)), m_pTitle(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Crosstab"));
    // The limit also cuts text set in code: a stored title of 60 characters shows its first 50,
    // and accept then stores those 50.
    m_pTitle->setMaxLength(kMaxTitleLength);

    auto *grid = new QGridLayout;
    grid->addWidget(m_pGroupLabel, 0, 0);
    grid->addWidget(m_pGroup, 0, 1);
    grid->addWidget(m_pYearLabel, 0, 2);
    grid->addWidget(m_pYears, 0, 3);
    grid->addWidget(m_pRowLabel, 1, 0, 1, 2);
    grid->addWidget(m_pColumnLabel, 1, 2, 1, 2);
    grid->addWidget(m_pRowVariable, 2, 0, 1, 2);
    grid->addWidget(m_pColumnVariable, 2, 2, 1, 2);
    grid->addWidget(IncludeFrame(this, m_pRowInclude, {m_pRowNotApplicable, m_pRowMissing, m_pPercentInRow}), 3, 0, 1,
                    2);
    grid->addWidget(
        IncludeFrame(this, m_pColumnInclude, {m_pColumnNotApplicable, m_pColumnMissing, m_pPercentInColumn}), 3, 2, 1,
        2);
    grid->addWidget(m_pTitleLabel, 4, 0);
    grid->addWidget(m_pTitle, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    LayOutWithButtons(grid, {m_pPrint});

    // Unlike currentIndexChanged, activated fires only when the user picks an entry, so changing
    // the combo in code does not call OnSelchangeGroup.
    connect(m_pGroup, &QComboBox::activated, this, &CDlgCrosstab::OnSelchangeGroup);
    for (QComboBox *combo : {m_pRowVariable, m_pColumnVariable})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { UpdateOKButton(); });
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
}

CDlgCrosstab::~CDlgCrosstab() = default;

void CDlgCrosstab::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    ApplyLabelFont(m_pYearLabel, m_pTitleLabel, m_pRowLabel, m_pColumnLabel, m_pGroupLabel, m_pRowInclude,
                   m_pColumnInclude);
    FillYearChoice(*m_pYears, m_pDoc, m_nYear, TRUE);
    FillVariableChoice(*m_pRowVariable, m_pDoc, kPerennialAndAnnual, kCategoryTypes, TRUE, m_nRowVariable);
    FillVariableChoice(*m_pColumnVariable, m_pDoc, kPerennialAndAnnual, kCategoryTypes, TRUE, m_nColumnVariable);
    FillGroupChoice(*m_pGroup, m_globalGroups);
    m_pTitle->setText(m_strTitle);
    m_pRowMissing->setChecked(m_bRowMissing);
    m_pRowNotApplicable->setChecked(m_bRowNotApplicable);
    m_pPercentInRow->setChecked(m_bPercentInRow);
    m_pColumnMissing->setChecked(m_bColumnMissing);
    m_pColumnNotApplicable->setChecked(m_bColumnNotApplicable);
    m_pPercentInColumn->setChecked(m_bPercentInColumn);
    m_pPrint->setChecked(m_bPrintDescriptions);
    // Needed although signals call it too: putting an empty title into an empty box sends no
    // textChanged, so the signals alone might not settle the button.
    UpdateOKButton();
}

// The pick lands in m_globalGroups at once, which is why accept has no line for the group. The OK
// button is left alone because the group is not among its conditions.
void CDlgCrosstab::OnSelchangeGroup(int index)
{
    OnGroupChoice(this, m_pDoc, *m_pGroup, m_globalGroups, index);
}

BOOL CDlgCrosstab::UpdateOKButton()
{
    // A combo without a selection has index -1. With the row at 2, the column at 0 and an empty
    // title the result is FALSE; one typed character, even a space, makes it TRUE.
    const bool ok =
        m_pRowVariable->currentIndex() >= 0 && m_pColumnVariable->currentIndex() >= 0 && !m_pTitle->text().isEmpty();
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

void CDlgCrosstab::accept()
{
    if (!UpdateOKButton())
        return;
    if (!ReportOptions::CheckTitleAndCaption(m_pTitle->text(), QString(), this))
        return;
    // No member is written before both checks have passed, so a refused OK leaves the caller's
    // values as they were. The base accept comes last, when the members are complete.
    m_nRowVariable = SelectedColumn(*m_pRowVariable);
    m_nColumnVariable = SelectedColumn(*m_pColumnVariable);
    m_strTitle = m_pTitle->text();
    m_nYear = m_pYears->GetSelectedYear();
    m_bRowMissing = m_pRowMissing->isChecked() ? TRUE : FALSE;
    m_bRowNotApplicable = m_pRowNotApplicable->isChecked() ? TRUE : FALSE;
    m_bPercentInRow = m_pPercentInRow->isChecked() ? TRUE : FALSE;
    m_bColumnMissing = m_pColumnMissing->isChecked() ? TRUE : FALSE;
    m_bColumnNotApplicable = m_pColumnNotApplicable->isChecked() ? TRUE : FALSE;
    m_bPercentInColumn = m_pPercentInColumn->isChecked() ? TRUE : FALSE;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    CReportOptionsDialog::accept();
}
