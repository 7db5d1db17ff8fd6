/*
 * Lets the user set up a floating bar chart, with one bar for each group of a single variable or
 * one for each of several variables, and then leads on to the dialogs that cut the variables into
 * slices. In Variables mode m_aVariables is the working list and the list widget only a view
 * rebuilt from it. In Groups mode the combo and the group list hold the choice until accept turns
 * it into a single entry of m_aVariables. accept then runs the cut-point dialogs on those entries
 * and closes this dialog only if each of them ends with OK.
 */
#include "app/charts/ui/DlgRptFloatBarSelect.h"

#include "app/base/JOVApp.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/DlgSelectVariableYear.h"
#include "app/groups/ui/ListGroups.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/options/DlgRptFloatBarCategoryCutPoint.h"
#include "app/reports/options/DlgRptFloatBarCutPoint.h"
#include "app/reports/options/OptionControls.h"
#include "platform/ui/LabelFont.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace ReportOptions;

namespace {
const QString kSource = QStringLiteral("DlgRptFloatBarSelect");
}

// Builds one page for each mode; ShowModeControls makes the page of the current mode visible. The
// members set by the caller are read later, in OnInitDialog.
CDlgRptFloatBarSelect::CDlgRptFloatBarSelect(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroup(new QComboBox(this)), m_pYear(new CComboYears(this)),
      m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pShowCount(new QCheckBox(QStringLiteral("Show Count"), this)),
      m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this)),
      m_p3D(new QCheckBox(QStringLiteral("3D Charts"), this)),
      m_pGroupsMode(new QRadioButton(QStringLiteral("&Groups"), this)),
      m_pVariablesMode(new QRadioButton(QStringLiteral("Variable&s"), this)), m_pVariablesPage(new QWidget(this)),
      m_pVariables(new QListWidget(m_pVariablesPage)),
      m_pAddVariable(new QPushButton(QStringLiteral("&Add"), m_pVariablesPage)),
      m_pRemoveVariable(new QPushButton(QStringLiteral("&Remove"), m_pVariablesPage)),
      m_pNumerical(new QRadioButton(QStringLiteral("Numerical"), m_pVariablesPage)),
      m_pCategorical(new QRadioButton(QStringLiteral("Categorical"), m_pVariablesPage)),
      m_pGroupsPage(new QWidget(this)), m_pVariable(new QComboBox(m_pGroupsPage)),
      m_pGroups(new CListGroups(m_pGroupsPage)), m_pAddGroups(new QPushButton(QStringLiteral("&Add"), m_pGroupsPage)),
      m_pRemoveGroups(new QPushButton(QStringLiteral("&Remove"), m_pGroupsPage)),
      m_pUp(new QPushButton(QStringLiteral("Up"), m_pGroupsPage)),
      m_pDown(new QPushButton(QStringLiteral("Down"), m_pGroupsPage)), m_pTitle(new QLineEdit(this)),
      m_pCaption(new QLineEdit(this))
{
    // The button still calls accept, but it is named Next because the cut-point dialogs follow
    // before anything closes.
    m_pOk->setText(QStringLiteral("&Next >"));
    m_pCancel->setText(QStringLiteral("&Cancel"));
    setWindowTitle(QStringLiteral("Floating Bar Chart"));
    auto *groupLabel = new QLabel(QStringLiteral("Group"), this);
    auto *modeLabel = new QLabel(QStringLiteral("Mode"), this);
    auto *titleLabel = new QLabel(QStringLiteral("&Title"), this);
    auto *captionLabel = new QLabel(QStringLiteral("Ca&ption"), this);
    auto *variablesLabel = new QLabel(QStringLiteral("Variables"), m_pVariablesPage);
    auto *variableLabel = new QLabel(QStringLiteral("Variable"), m_pGroupsPage);
    auto *groupsLabel = new QLabel(QStringLiteral("Groups"), m_pGroupsPage);
    ApplyLabelFont(groupLabel, modeLabel, titleLabel, captionLabel, variablesLabel, variableLabel, groupsLabel,
                   m_pYearLabel);
    titleLabel->setBuddy(m_pTitle);
    captionLabel->setBuddy(m_pCaption);

    // The button groups keep each pair exclusive by itself.
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_pGroupsMode);
    modes->addButton(m_pVariablesMode);
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(m_pNumerical);
    kinds->addButton(m_pCategorical);

    auto *variablesGrid = new QGridLayout(m_pVariablesPage);
    variablesGrid->setContentsMargins(0, 0, 0, 0);
    variablesGrid->addWidget(variablesLabel, 0, 0);
    variablesGrid->addWidget(m_pVariables, 1, 0, 4, 1);
    variablesGrid->addWidget(m_pAddVariable, 1, 1);
    variablesGrid->addWidget(m_pRemoveVariable, 2, 1);
    variablesGrid->addWidget(m_pNumerical, 3, 1);
    variablesGrid->addWidget(m_pCategorical, 4, 1);

    auto *groupsGrid = new QGridLayout(m_pGroupsPage);
    groupsGrid->setContentsMargins(0, 0, 0, 0);
    groupsGrid->addWidget(variableLabel, 0, 0);
    groupsGrid->addWidget(m_pVariable, 0, 1, 1, 2);
    groupsGrid->addWidget(groupsLabel, 1, 0);
    groupsGrid->addWidget(m_pGroups, 2, 0, 4, 2);
    groupsGrid->addWidget(m_pAddGroups, 2, 2);
    groupsGrid->addWidget(m_pRemoveGroups, 3, 2);
    groupsGrid->addWidget(m_pUp, 4, 2);
    groupsGrid->addWidget(m_pDown, 5, 2);
    m_pGroups->m_pAddButton = m_pAddGroups;
    m_pGroups->m_pRemoveButton = m_pRemoveGroups;

    auto *grid = new QGridLayout;
    grid->addWidget(groupLabel, 0, 0);
    grid->addWidget(m_pGroup, 0, 1);
    grid->addWidget(m_pYearLabel, 0, 2);
    grid->addWidget(m_pYear, 0, 3);
    grid->addWidget(modeLabel, 1, 0);
    grid->addWidget(m_pGroupsMode, 1, 1);
    grid->addWidget(m_pVariablesMode, 1, 2);
    // The pages have a row each, and the hidden one takes up no space, so the rows below move up
    // under the visible page.
    grid->addWidget(m_pVariablesPage, 2, 0, 1, 4);
    grid->addWidget(m_pGroupsPage, 3, 0, 1, 4);
    grid->addWidget(m_pShowCount, 4, 0);
    grid->addWidget(m_pPrint, 4, 1);
    grid->addWidget(m_p3D, 4, 2);
    grid->addWidget(titleLabel, 5, 0);
    grid->addWidget(m_pTitle, 5, 1, 1, 3);
    grid->addWidget(captionLabel, 6, 0);
    grid->addWidget(m_pCaption, 6, 1, 1, 3);
    LayOutWithButtons(grid);

    // The clicked and activated signals come only from the user, so filling the controls from code
    // does not start the mode or kind handlers. A change of the title text does reach
    // UpdateNextButton, also from OnInitDialog.
    connect(m_pGroup, &QComboBox::activated, this,
            [this](int index) { OnGroupChoice(this, m_pDoc, *m_pGroup, m_globalGroups, index); });
    connect(m_pGroupsMode, &QRadioButton::clicked, this, &CDlgRptFloatBarSelect::OnModeGroups);
    connect(m_pVariablesMode, &QRadioButton::clicked, this, &CDlgRptFloatBarSelect::OnModeVariables);
    connect(m_pNumerical, &QRadioButton::clicked, this, [this] { OnKind(TRUE); });
    connect(m_pCategorical, &QRadioButton::clicked, this, [this] { OnKind(FALSE); });
    connect(m_pAddVariable, &QPushButton::clicked, this, &CDlgRptFloatBarSelect::OnAddVariable);
    connect(m_pRemoveVariable, &QPushButton::clicked, this, &CDlgRptFloatBarSelect::OnRemoveVariables);
    connect(m_pAddGroups, &QPushButton::clicked, this, &CDlgRptFloatBarSelect::OnAddGroups);
    connect(m_pRemoveGroups, &QPushButton::clicked, this, &CDlgRptFloatBarSelect::OnRemoveGroups);
    connect(m_pUp, &QPushButton::clicked, this, [this] { m_pGroups->MoveSelectedGroup(TRUE); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { m_pGroups->MoveSelectedGroup(FALSE); });
    connect(m_pVariable, &QComboBox::activated, this, [this] { UpdateNextButton(); });
    connect(m_pVariables, &QListWidget::itemSelectionChanged, this, [this] { UpdateNextButton(); });
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateNextButton(); });
}

CDlgRptFloatBarSelect::~CDlgRptFloatBarSelect() = default;

// Copies the members into the controls. ShowModeControls and UpdateNextButton come last because
// they depend on the mode, the variables, the groups and the title.
void CDlgRptFloatBarSelect::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    // The groups dialog's copy of a duplicate lists its groups by name from now on.
    if (!m_bVariablesMode && !m_aVariables.empty())
        m_bTakeGroupsByName = FALSE;
    m_pYear->m_bAllYears = FALSE;
    m_pYear->SetDocument(m_pDoc);
    m_pYear->LoadYears();
    m_pYear->SelectYear(m_nYear);
    FillGroupChoice(*m_pGroup, m_globalGroups);
    // The first variable is preselected in Groups mode only; in Variables mode, or when there is
    // none, -1 is passed.
    FillVariableChoice(*m_pVariable, m_pDoc, kAnnualOnly, kNumberTypes, TRUE,
                       m_bVariablesMode || m_aVariables.empty() ? -1 : m_aVariables.front().m_nColumn);
    // The bars' groups become the list in the chart's own bar order (the list shows its
    // groups in the order they stand in it).
    CFilterList bars;
    // Filter 1 is hidden and the copies below are made visible, so that the bars' own groups are
    // what the list shows.
    if (CFilter *pAll = bars.GetFilter(1))
        pAll->Hide();
    // The loop follows m_aGroupIndexes and not the order in m_groups: with indexes 4 and 2, group
    // 4 is copied first and stands at the top. An index without a group is logged and skipped, and
    // the remaining bars are kept.
    for (const int index : m_aGroupIndexes) {
        const CFilter *pGroup = m_groups.GetFilter(index);
        if (!pGroup) {
            CJOVApp::LogError(QStringLiteral("Problem extracting filter for report."), kSource, __LINE__);
            continue;
        }
        // CopyTo returns the position in the new list, which need not be the index the group had
        // in m_groups.
        if (CFilter *pCopy = bars.GetFilter(pGroup->CopyTo(&bars, FALSE)))
            pCopy->SetVisible();
    }
    m_pGroups->Init(m_pDoc, &bars, kMaxGroups);
    m_pGroups->InsertNameColumn(175);
    (m_bVariablesMode ? m_pVariablesMode : m_pGroupsMode)->setChecked(true);
    (m_bNumerical ? m_pNumerical : m_pCategorical)->setChecked(true);
    FillVariablesList();
    m_pShowCount->setChecked(m_bShowCount);
    m_pPrint->setChecked(m_bPrintDescriptions);
    m_p3D->setChecked(m_b3D);
    m_pTitle->setText(m_strTitle);
    m_pCaption->setText(m_strCaption);
    ShowModeControls();
    UpdateNextButton();
}

// Rebuilds the list from m_aVariables, so row k always stands for entry k. OnRemoveVariables
// relies on this, so each change to the vector must be followed by this call. In Groups mode the
// list stays empty.
void CDlgRptFloatBarSelect::FillVariablesList()
{
    m_pVariables->clear();
    if (!m_bVariablesMode)
        return;
    for (const CSlicedVariable &v : m_aVariables) {
        const QString name = m_pDoc ? m_pDoc->m_dictionary.GetColName(v.m_nColumn) : QString();
        // A variable with a year of its own shows it after the name; a year below 1 means that it
        // has none.
        auto *item = new QListWidgetItem(v.m_nYear >= 1 ? QStringLiteral("%1 - %2").arg(name).arg(v.m_nYear) : name,
                                         m_pVariables);
        // Column and year are packed into one number, with the five lowest digits for the year:
        // column 12 in 2003 gives 1202003.
        item->setData(Qt::UserRole, v.m_nYear + v.m_nColumn * 100000);
    }
}

// The year combo belongs to Groups mode, since in Variables mode each variable brings its own
// year. This must be called after changes to m_aVariables too, because the Add button is disabled
// at kMaxVariables.
void CDlgRptFloatBarSelect::ShowModeControls()
{
    const bool variables = m_bVariablesMode;
    m_pVariablesPage->setVisible(variables);
    m_pGroupsPage->setVisible(!variables);
    m_pYear->setVisible(!variables);
    m_pYearLabel->setVisible(!variables);
    m_pNumerical->setEnabled(variables);
    m_pCategorical->setEnabled(variables);
    m_pAddVariable->setEnabled(static_cast<int>(m_aVariables.size()) < kMaxVariables);
}

// Starts Groups mode with no variable and no groups.
void CDlgRptFloatBarSelect::OnModeGroups()
{
    // A click on the button that is already checked also arrives here and must not throw away the
    // user's choices.
    if (!m_bVariablesMode)
        return;
    m_aVariables.clear();
    m_pGroups->RemoveAllGroups();
    m_bVariablesMode = FALSE;
    // The variable combo of this mode offers number types only, so the kind goes back to
    // Numerical. setChecked does not emit clicked, so OnKind does not run.
    m_bNumerical = TRUE;
    m_pNumerical->setChecked(true);
    FillVariablesList();
    ShowModeControls();
    UpdateNextButton();
}

// Starts with an empty list of variables. The groups stay in their hidden list for now;
// OnModeGroups clears them on the way back.
void CDlgRptFloatBarSelect::OnModeVariables()
{
    if (m_bVariablesMode)
        return;
    m_aVariables.clear();
    m_bVariablesMode = TRUE;
    FillVariablesList();
    ShowModeControls();
    UpdateNextButton();
}

// Numerical and categorical variables cannot stand in one chart, as they are cut by different
// dialogs, so a change of kind empties the list. A click on the current kind changes nothing.
void CDlgRptFloatBarSelect::OnKind(BOOL numerical)
{
    if (m_bNumerical == numerical)
        return;
    m_bNumerical = numerical;
    m_aVariables.clear();
    FillVariablesList();
    ShowModeControls();
    UpdateNextButton();
}

// Appends a variable for a year and refreshes the controls. It returns FALSE and changes nothing
// without a document, for a negative column or when kMaxVariables is reached.
BOOL CDlgRptFloatBarSelect::AddVariable(int column, int year)
{
    if (!m_pDoc || column < 0 || static_cast<int>(m_aVariables.size()) >= kMaxVariables)
        return FALSE;
    CSlicedVariable v;
    v.m_nYear = year;
    v.SetVariable(column, &m_pDoc->m_dictionary);
    m_aVariables.push_back(v);
    // The vector has changed, so the list is rebuilt first, then the Add button is set against the
    // limit and Next against the new content.
    FillVariablesList();
    ShowModeControls();
    UpdateNextButton();
    return TRUE;
}

void CDlgRptFloatBarSelect::OnAddVariable()
{
    // The two flags taken from m_bNumerical are opposites, so the picker is asked for one kind of
    // variable at a time.
    CDlgSelectVariableYear picker(this, m_pDoc, m_pDoc ? &m_pDoc->m_dictionary : nullptr, m_nYear, 2000000000, FALSE,
                                  m_nYear, m_bNumerical ? FALSE : TRUE, m_bNumerical, FALSE);
    // Bars of one chart share a scale of values: the same subtype as the first.
    if (m_bNumerical && !m_aVariables.empty()) {
        picker.m_bSameSubType = TRUE;
        picker.m_nReferenceColumn = m_aVariables.front().m_nColumn;
    }
    if (CModalRunner::Run(picker) != QDialog::Accepted)
        return;
    // The year comes from the picker and not from the year combo, which is hidden in this mode.
    AddVariable(picker.m_nColumn, picker.m_nYear);
}

void CDlgRptFloatBarSelect::OnRemoveVariables()
{
    // The row numbers are collected first, because FillVariablesList deletes the items they come
    // from.
    std::vector<int> rows;
    for (const QListWidgetItem *item : m_pVariables->selectedItems())
        rows.push_back(m_pVariables->row(item));
    // Sorting through reverse iterators puts the highest row first, so an erase does not shift the
    // rows still to come. With rows 1 and 3 of four, entry 3 goes and then entry 1; the other way
    // round, row 3 would no longer exist.
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows) {
        if (row >= 0 && static_cast<size_t>(row) < m_aVariables.size())
            m_aVariables.erase(m_aVariables.begin() + row);
    }
    FillVariablesList();
    ShowModeControls();
    UpdateNextButton();
}

void CDlgRptFloatBarSelect::OnAddGroups()
{
    m_pGroups->AddGroups();
    UpdateNextButton();
}

void CDlgRptFloatBarSelect::OnRemoveGroups()
{
    m_pGroups->RemoveSelectedGroups();
    UpdateNextButton();
}

// Next needs a title and then at least one variable in Variables mode, or a selected variable and
// at least one group in Groups mode. accept relies on this, as RunCutPoints needs a first
// variable.
BOOL CDlgRptFloatBarSelect::UpdateNextButton()
{
    bool ok = !m_pTitle->text().isEmpty();
    if (m_bVariablesMode)
        ok = ok && !m_aVariables.empty();
    else
        ok = ok && SelectedColumn(*m_pVariable) >= 0 && m_pGroups->topLevelItemCount() > 0;
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

// Each cut-point dialog passes through here, so a runner set in m_runCutPoints replaces the modal
// run for both kinds.
BOOL CDlgRptFloatBarSelect::RunCutPoint(QDialog &dialog)
{
    if (m_runCutPoints)
        return m_runCutPoints(this, dialog);
    return CModalRunner::Run(dialog) == QDialog::Accepted ? TRUE : FALSE;
}

// Runs the cut-point dialogs, which work directly on the entries of m_aVariables through a
// pointer. It needs at least one entry. FALSE means that a dialog was cancelled, possibly after
// earlier ones had changed their variables, so the caller has to restore the vector.
BOOL CDlgRptFloatBarSelect::RunCutPoints()
{
    CSlicedVariable &first = m_aVariables.front();
    if (first.m_bCategorical) {
        CDlgRptFloatBarCategoryCutPoint dialog(this);
        dialog.m_pDoc = m_pDoc;
        dialog.m_pVariable = &first;
        // A variable without slices is cut for the first time and starts with standard 0;
        // otherwise its stored value is offered again.
        dialog.m_bFirstSlicing = first.GetSliceCount() == 0 ? TRUE : FALSE;
        dialog.m_nStandard = dialog.m_bFirstSlicing ? 0 : first.m_iSectionCount;
        if (!RunCutPoint(dialog))
            return FALSE;
        first.m_iSectionCount = dialog.m_nStandard;
        // Categorical variables share one set of slices, so a single dialog for the first is
        // enough and its result is copied to the others.
        for (size_t k = 1; k < m_aVariables.size(); ++k) {
            m_aVariables[k].m_aSlices = first.m_aSlices;
            m_aVariables[k].m_iSectionCount = first.m_iSectionCount;
            m_aVariables[k].m_nSliceCount = first.m_nSliceCount;
        }
        return TRUE;
    }
    // Numerical variables each get a dialog, in order. The first must be finished before the
    // others, since they take their number of slices and their labels from it.
    for (size_t k = 0; k < m_aVariables.size(); ++k) {
        CSlicedVariable &v = m_aVariables[k];
        const CSlicedVariable &reference = m_aVariables.front();
        CDlgRptFloatBarCutPoint dialog(this);
        dialog.m_pDoc = m_pDoc;
        dialog.m_pVariable = &v;
        // Only a first variable without slices starts from nothing. An already sliced first
        // variable takes the other branch, where it is its own reference and its count cannot
        // differ.
        if (k == 0 && v.GetSliceCount() == 0) {
            dialog.m_bNewSlicing = TRUE;
        } else {
            const int count = reference.GetSliceCount();
            // The comparison has to come before ResizeSlices, which brings the variable to the
            // reference's count. If the first has 4 slices and this one 2, the flag is TRUE and it
            // is resized to 4.
            dialog.m_bCountDiffers = v.GetSliceCount() != count ? TRUE : FALSE;
            v.ResizeSlices(count);
            dialog.m_nCountIn = count;
            // The standard is kept below the number of slices: with 4 slices a stored 4 becomes 3,
            // while a stored 2 stays 2.
            dialog.m_nStandardIn = reference.m_iSectionCount >= count ? count - 1 : reference.m_iSectionCount;
            dialog.m_bWiden = k > 0 ? TRUE : FALSE;
            dialog.m_bFollower = k > 0 ? TRUE : FALSE;
        }
        if (m_bVariablesMode && m_aVariables.size() > 1) {
            // The labels come from the first variable, so that a slice has the same label in each
            // bar. The loop stops at the shorter of the two, and for the first variable it changes
            // nothing.
            for (int i = 0; i < v.GetSliceCount() && i < reference.GetSliceCount(); ++i)
                v.m_aSlices[static_cast<size_t>(i)].m_strLabel = reference.m_aSlices[static_cast<size_t>(i)].m_strLabel;
        }
        if (!RunCutPoint(dialog))
            return FALSE;
    }
    return TRUE;
}

// Stores the settings, prepares the variables, has them cut and only then takes over the groups
// and closes.
void CDlgRptFloatBarSelect::accept()
{
    if (!UpdateNextButton())
        return;
    if (!ReportOptions::CheckTitleAndCaption(m_pTitle->text(), m_pCaption->text(), this))
        return;
    m_strTitle = m_pTitle->text();
    m_strCaption = m_pCaption->text();
    m_bShowCount = m_pShowCount->isChecked() ? TRUE : FALSE;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    m_b3D = m_p3D->isChecked() ? TRUE : FALSE;
    // The year combo is hidden in Variables mode, so the year passed in is kept there.
    m_nYear = m_bVariablesMode ? m_nYear : m_pYear->GetSelectedYear();
    // Cancel in a cut-point dialog leaves the variables as they were before "Next >".
    const std::vector<CSlicedVariable> backup = m_aVariables;
    if (!m_bVariablesMode) {
        const int column = SelectedColumn(*m_pVariable);
        // Groups mode works with exactly one variable; the entry is created if there is none, and
        // an existing one is reused so that its slices can be edited again.
        if (m_aVariables.empty())
            m_aVariables.emplace_back();
        CSlicedVariable &first = m_aVariables.front();
        // Another variable is cut afresh.
        if (first.m_nColumn != column)
            first.m_aSlices.clear();
        // The year of the chart is in the dialog's m_nYear, so the variable itself carries none.
        first.m_nYear = 0;
        first.SetVariable(column, m_pDoc ? &m_pDoc->m_dictionary : nullptr);
        m_aVariables.resize(1);
    }
    if (!RunCutPoints()) {
        // The dialog stays open with the old variables, and the user can change the choice and
        // press Next again.
        m_aVariables = backup;
        return;
    }
    // The groups are taken over only after the cut points are done, so a cancelled cut-point
    // dialog does not reach this step.
    if (!m_bVariablesMode) {
        m_pGroups->ExtractGroups(&m_groups);
        m_aGroupIndexes.clear();
        // The rows are read from top to bottom, so the indexes record the order of the bars on
        // screen: groups 5 and 3 in that order give 5, 3. OnInitDialog later looks these numbers
        // up in m_groups, so they must agree with the numbering there.
        for (int row = 0; row < m_pGroups->topLevelItemCount(); ++row) {
            // A row whose group is not found gives a negative index and is left out.
            const int index = m_pGroups->Groups().IndexOf(m_pGroups->GroupAt(row));
            if (index >= 0)
                m_aGroupIndexes.push_back(index);
        }
    }
    CReportOptionsDialog::accept();
}
