/*
 * Sets up a slice bar chart: groups, year, variable, title and options are picked here, and the
 * variable is then cut into slices by a second dialog. OnInitDialog fills the controls from the
 * public members the owner has set, so these must be in place before the dialog runs. The handlers
 * then keep the Next button in step with the choices. On Next, accept runs the cut-point dialog on
 * a copy of the variable and writes the remaining choices back only when that dialog ends with OK.
 * The group choices and the question change their members at once, so the owner should read
 * results after OK only.
 */
#include "app/charts/ui/DlgRptSliceBarSelect.h"

#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/groups/Filter.h"
#include "app/groups/ui/ListGroups.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/options/DlgRptFloatBarCutPoint.h"
#include "app/reports/options/OptionControls.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

using namespace ReportOptions;

namespace {
// The group is recognised by this exact text wherever it is looked for, so a group with another
// spelling counts as an ordinary one.
const QString kAllStudents = QStringLiteral("All students");
}

CDlgRptSliceBarSelect::CDlgRptSliceBarSelect(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroup(new QComboBox(this)), m_pYear(new CComboYears(this)),
      m_pQuestion(new QComboBox(this)), m_pVariable(new QComboBox(this)), m_pMainGroup(new QComboBox(this)),
      m_pComparison(new CListGroups(this)), m_pAdd(new QPushButton(QStringLiteral("&Add"), this)),
      m_pRemove(new QPushButton(QStringLiteral("&Remove"), this)),
      m_pShowCounts(new QCheckBox(QStringLiteral("Show student counts"), this)),
      m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this)), m_pTitle(new QLineEdit(this)),
      m_pCaption(new QLineEdit(this))
{
    // Next is the base dialog's OK button under another text, which is why UpdateNextButton works
    // on m_pOk.
    m_pOk->setText(QStringLiteral("&Next>"));
    m_pCancel->setText(QStringLiteral("&Cancel"));
    setWindowTitle(QStringLiteral("Slicebar Chart"));
    m_pQuestion->addItems({QStringLiteral("What is the average?"), QStringLiteral("What is the middle value?")});
    auto *groupLabel = new QLabel(QStringLiteral("Group"), this);
    auto *yearLabel = new QLabel(QStringLiteral("Year"), this);
    auto *questionLabel = new QLabel(QStringLiteral("Question"), this);
    auto *variableLabel = new QLabel(QStringLiteral("Variable"), this);
    auto *mainLabel = new QLabel(QStringLiteral("Main Group"), this);
    auto *comparisonLabel = new QLabel(QStringLiteral("Comparison Groups"), this);
    auto *titleLabel = new QLabel(QStringLiteral("&Title"), this);
    auto *captionLabel = new QLabel(QStringLiteral("Ca&ption"), this);
    ApplyLabelFont(groupLabel, yearLabel, questionLabel, variableLabel, mainLabel, comparisonLabel, titleLabel,
                   captionLabel);
    // The buddies make the Alt keys of the two labels move the focus to their edit fields; a label
    // cannot take it itself.
    titleLabel->setBuddy(m_pTitle);
    captionLabel->setBuddy(m_pCaption);
    m_pComparison->m_pAddButton = m_pAdd;
    m_pComparison->m_pRemoveButton = m_pRemove;

    auto *grid = new QGridLayout;
    grid->addWidget(groupLabel, 0, 0);
    grid->addWidget(m_pGroup, 0, 1);
    grid->addWidget(yearLabel, 0, 2);
    grid->addWidget(m_pYear, 0, 3);
    grid->addWidget(questionLabel, 1, 0);
    grid->addWidget(m_pQuestion, 1, 1, 1, 3);
    grid->addWidget(variableLabel, 2, 0);
    grid->addWidget(m_pVariable, 2, 1, 1, 3);
    grid->addWidget(mainLabel, 3, 0);
    grid->addWidget(m_pMainGroup, 3, 1, 1, 3);
    grid->addWidget(comparisonLabel, 4, 0);
    // The list spans grid rows 5 to 7, which leaves room for Add and Remove beside it; the next
    // free row is 8.
    grid->addWidget(m_pComparison, 5, 0, 3, 3);
    grid->addWidget(m_pAdd, 5, 3);
    grid->addWidget(m_pRemove, 6, 3);
    grid->addWidget(m_pShowCounts, 8, 0, 1, 2);
    grid->addWidget(m_pPrint, 8, 2, 1, 2);
    grid->addWidget(titleLabel, 9, 0);
    grid->addWidget(m_pTitle, 9, 1, 1, 3);
    grid->addWidget(captionLabel, 10, 0);
    grid->addWidget(m_pCaption, 10, 1, 1, 3);
    LayOutWithButtons(grid);

    // The activated signal comes from a user's choice only, so filling the combos in OnInitDialog
    // does not run these handlers.
    connect(m_pGroup, &QComboBox::activated, this, [this](int index) {
        OnGroupChoice(this, m_pDoc, *m_pGroup, m_globalGroups, index);
        UpdateNextButton();
    });
    connect(m_pMainGroup, &QComboBox::activated, this, [this](int index) {
        OnGroupChoice(this, m_pDoc, *m_pMainGroup, m_mainGroup, index);
        UpdateNextButton();
    });
    connect(m_pQuestion, &QComboBox::activated, this, &CDlgRptSliceBarSelect::OnQuestionChanged);
    connect(m_pVariable, &QComboBox::activated, this, &CDlgRptSliceBarSelect::OnVariableChanged);
    connect(m_pAdd, &QPushButton::clicked, this, &CDlgRptSliceBarSelect::OnAddGroups);
    connect(m_pRemove, &QPushButton::clicked, this, &CDlgRptSliceBarSelect::OnRemoveGroups);
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateNextButton(); });
}

CDlgRptSliceBarSelect::~CDlgRptSliceBarSelect() = default;

void CDlgRptSliceBarSelect::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    // The flag and the document are set before the years are loaded, and the stored year is
    // selected last, once there are entries to pick from.
    m_pYear->m_bAllYears = FALSE;
    m_pYear->SetDocument(m_pDoc);
    m_pYear->LoadYears();
    m_pYear->SelectYear(m_nYear);
    FillGroupChoice(*m_pGroup, m_globalGroups);
    FillGroupChoice(*m_pMainGroup, m_mainGroup);
    m_pQuestion->setCurrentIndex(m_bAverageMode ? 0 : 1);
    // Must come before FillVariables, which passes m_nColumn on as the column to show as selected.
    m_nColumn = m_variable.m_nColumn;
    FillVariables();
    // The comparison list leaves out the built-in all-students group.
    CFilterList comparison;
    // The hiding below works on this local copy; m_groups keeps its content until accept extracts
    // the list into it.
    comparison.Copy(m_groups);
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    std::vector<CFilter *> groups;
    comparison.FindFilters(groups, visible);
    for (CFilter *pGroup : groups) {
        if (pGroup->GetName() == kAllStudents) {
            pGroup->Hide();
            break;
        }
    }
    m_pComparison->Init(m_pDoc, &comparison, kMaxComparisonGroups);
    m_pComparison->InsertNameColumn(500);
    m_pShowCounts->setChecked(m_bShowCounts);
    m_pPrint->setChecked(m_bPrintDescriptions);
    m_pTitle->setText(m_strTitle);
    m_pCaption->setText(m_strCaption);
    // Needed even though setText above can trigger the same update: textChanged is not sent when
    // the text stays the same, as with an empty title.
    UpdateNextButton();
}

void CDlgRptSliceBarSelect::FillVariables()
{
    // The flag passed is the reverse of average mode, so the list has to be filled again whenever
    // the question changes. m_nColumn carries the current variable over to the new list.
    FillVariableChoice(*m_pVariable, m_pDoc, kAnnualOnly, kNumberTypes, m_bAverageMode ? FALSE : TRUE, m_nColumn);
}

void CDlgRptSliceBarSelect::OnQuestionChanged(int index)
{
    m_bAverageMode = index == 0 ? TRUE : FALSE;
    FillVariables();
    UpdateNextButton();
}

void CDlgRptSliceBarSelect::OnVariableChanged()
{
    // Set on every pick, even of the entry already shown, and not reset afterwards. Going back to
    // the first variable therefore still makes accept start with new slices.
    m_bVariableChanged = true;
    m_nColumn = SelectedColumn(*m_pVariable);
    UpdateNextButton();
}

// Tests the two single choices first, since one other group there already settles the answer. With
// "All students" as global and main group, one matching comparison row gives true; with another
// main group the rows are not looked at.
bool CDlgRptSliceBarSelect::AllStudentsEverywhere()
{
    if (CurrentGroupName(m_globalGroups) != kAllStudents || CurrentGroupName(m_mainGroup) != kAllStudents)
        return false;
    for (int row = 0; row < m_pComparison->topLevelItemCount(); ++row) {
        if (const CFilter *pGroup = m_pComparison->GroupAt(row); pGroup && pGroup->GetName() == kAllStudents)
            return true;
    }
    return false;
}

void CDlgRptSliceBarSelect::OnAddGroups()
{
    // Rows from this index on are the ones just added. With two groups listed and two more taken,
    // rows 2 and 3 are checked and the earlier ones are left alone.
    const int listed = m_pComparison->topLevelItemCount();
    const bool allStudentsTwice =
        CurrentGroupName(m_globalGroups) == kAllStudents && CurrentGroupName(m_mainGroup) == kAllStudents;
    m_pComparison->AddGroups();
    // All students cannot be the third group too: each such copy just taken is let go again.
    std::vector<CFilter *> refused;
    for (int row = listed; allStudentsTwice && row < m_pComparison->topLevelItemCount(); ++row) {
        if (CFilter *pGroup = m_pComparison->GroupAt(row); pGroup && pGroup->GetName() == kAllStudents)
            refused.push_back(pGroup);
    }
    // The copies are collected first and deleted here, so the rows are not walked while their
    // groups disappear. The user gets one message per refused copy, and the list is rebuilt once
    // at the end.
    for (CFilter *pGroup : refused) {
        CMessageBox::Show(QStringLiteral("All Students can not be selected for all three groups."),
                          CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, this);
        pGroup->Hide();
        m_pComparison->Groups().DeleteFilter(pGroup);
    }
    if (!refused.empty())
        m_pComparison->FillList();
    // Counted after the refusals, so a refused group takes up no place. Add goes off at four
    // groups and comes back when OnRemoveGroups leaves three or fewer.
    m_pAdd->setEnabled(m_pComparison->topLevelItemCount() < kMaxComparisonGroups);
    UpdateNextButton();
}

void CDlgRptSliceBarSelect::OnRemoveGroups()
{
    m_pComparison->RemoveSelectedGroups();
    m_pAdd->setEnabled(m_pComparison->topLevelItemCount() < kMaxComparisonGroups);
    UpdateNextButton();
}

BOOL CDlgRptSliceBarSelect::UpdateNextButton()
{
    // Next needs a title, a selected variable and at least one comparison group, without "All
    // students" in all three places. The year and the caption have no say.
    const bool ok = !m_pTitle->text().isEmpty() && SelectedColumn(*m_pVariable) >= 0 &&
                    m_pComparison->topLevelItemCount() > 0 && !AllStudentsEverywhere();
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

void CDlgRptSliceBarSelect::accept()
{
    // Checks the conditions afresh, so a call that does not come through the button cannot get
    // past an incomplete choice.
    if (!UpdateNextButton())
        return;
    if (!ReportOptions::CheckTitleAndCaption(m_pTitle->text(), m_pCaption->text(), this))
        return;
    // The cut-point dialog edits this copy through a pointer, so cancelling it leaves m_variable
    // as it was.
    CSlicedVariable variable = m_variable;
    const int column = SelectedColumn(*m_pVariable);
    // Decided before the copy is reset and given its new column, as it compares against the old
    // one. For example, a variable sliced on column 5 keeps its slices if column 5 is still
    // selected and no pick was made; column 7 starts anew.
    const bool fresh = variable.GetSliceCount() == 0 || m_bVariableChanged || column != variable.m_nColumn;
    // The copy carries no year of its own; the chosen year goes to m_nYear at the end.
    variable.m_nYear = 0;
    variable.m_nSliceCount = 0;
    variable.m_iSectionCount = -1;
    variable.SetVariable(column, m_pDoc ? &m_pDoc->m_dictionary : nullptr);
    CDlgRptFloatBarCutPoint dialog(this);
    dialog.m_pDoc = m_pDoc;
    dialog.m_pVariable = &variable;
    dialog.m_bHideStandard = TRUE;
    dialog.m_bFollower = FALSE;
    if (fresh) {
        variable.m_aSlices.clear();
        dialog.m_bNewSlicing = TRUE;
    } else {
        // The old slices stay in the copy, and the count zeroed above is set again from them, so
        // the user goes on from the earlier cut points.
        dialog.m_bNewSlicing = FALSE;
        dialog.m_nCountIn = variable.GetSliceCount();
        variable.m_nSliceCount = variable.GetSliceCount();
        dialog.m_nStandardIn = -1;
    }
    // A runner set by the owner takes the place of the modal run and answers with nonzero for OK.
    const BOOL ok = m_runCutPoints ? m_runCutPoints(this, dialog) : CModalRunner::Run(dialog) == QDialog::Accepted;
    // Cancelling the cut points leads back to this dialog, which stays open with its controls
    // unchanged.
    if (!ok)
        return;
    // From here on nothing can refuse any more, so the results are stored together, before the
    // base class ends the dialog.
    m_variable = variable;
    m_strTitle = m_pTitle->text();
    m_strCaption = m_pCaption->text();
    m_bShowCounts = m_pShowCounts->isChecked() ? TRUE : FALSE;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    m_nYear = m_pYear->GetSelectedYear();
    m_pComparison->ExtractGroups(&m_groups);
    CReportOptionsDialog::accept();
}
