/*
 * Lets the user set up a line or multi-bar chart over a range of years, for one variable in
 * several groups or for several variables. The caller sets the public members, OnInitDialog copies
 * them into the controls, and accept checks the controls and writes the members back. In between,
 * the handlers keep the controls consistent, because the mode and the type of analysis decide
 * which questions are offered, and the question decides which variables fit. m_bVariablesMode and
 * m_nQuestion follow the user's clicks at once, as does the document's longitudinal flag, while
 * the other settings wait for accept.
 */
#include "app/charts/ui/DlgLineGraph.h"

#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/dataentry/ui/DlgVariableSelectNew.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/groups/Operator.h"
#include "app/groups/ui/ListGroups.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/options/OptionControls.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace ReportOptions;

namespace {

// These are question types as GetQuestionType returns them, not positions in the question combo,
// so they must not be compared with its current index.
constexpr int kAverage = 1;
constexpr int kCount = 5;
constexpr int kMedian = 8;
// This one is compared with a column's subtype ID, not with a question type.
constexpr int kPercentileRank = 105;

// Each pair of option buttons is a group of its own.
void MakeExclusive(QWidget *parent, QRadioButton *a, QRadioButton *b)
{
    // Radio buttons under one parent otherwise exclude each other as a single set, so choosing
    // Multi-Bar would also clear Cross-sectional. The two range buttons need no such group because
    // m_pRangeBox is their parent.
    auto *box = new QButtonGroup(parent);
    box->addButton(a);
    box->addButton(b);
}

} // namespace

// Builds the controls for both modes at once; UpdateModeControls later shows the set that belongs
// to the current mode. Nothing is filled here, since the public members are not set until after
// construction.
CDlgLineGraph::CDlgLineGraph(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroupLabel(new QLabel(QStringLiteral("Group"), this)),
      m_pGroup(new QComboBox(this)), m_pYearsLabel(new QLabel(QStringLiteral("Years"), this)),
      m_pStart(new CComboYears(this)), m_pEnd(new CComboYears(this)),
      m_pStyleLabel(new QLabel(QStringLiteral("Mode"), this)),
      m_pLines(new QRadioButton(QStringLiteral("Lines"), this)),
      m_pBars(new QRadioButton(QStringLiteral("Multi-Bar"), this)), m_pStylePicture(new QLabel(this)),
      m_pGroupsMode(new QRadioButton(QStringLiteral("Groups"), this)),
      m_pVariablesMode(new QRadioButton(QStringLiteral("Variables"), this)),
      m_pQuestionLabel(new QLabel(QStringLiteral("Question"), this)), m_pQuestion(new QComboBox(this)),
      m_pVariableLabel(new QLabel(QStringLiteral("Variable"), this)), m_pVariable(new QComboBox(this)),
      m_pTypeLabel(new QLabel(QStringLiteral("Type"), this)),
      m_pCross(new QRadioButton(QStringLiteral("Cross-sectional"), this)),
      m_pLong(new QRadioButton(QStringLiteral("Longitudinal"), this)),
      m_pShowPercent(new QCheckBox(QStringLiteral("Show %"), this)),
      m_pRangeBox(new QGroupBox(QStringLiteral("Chart Range"), this)),
      m_pCalculatedRange(new QRadioButton(QStringLiteral("Use Calculated Ranges"), m_pRangeBox)),
      m_pVariableRange(new QRadioButton(QStringLiteral("Use Variable's Range"), m_pRangeBox)),
      m_pGroupsLabel(new QLabel(QStringLiteral("Groups"), this)), m_pGroupsList(new CListGroups(this)),
      m_pAddGroups(new QPushButton(QStringLiteral("&Add"), this)),
      m_pRemoveGroups(new QPushButton(QStringLiteral("&Remove"), this)),
      m_pVariablesLabel(new QLabel(QStringLiteral("Variables"), this)), m_pVariablesList(new QListWidget(this)),
      m_pAddVariable(new QPushButton(QStringLiteral("&Add"), this)),
      m_pRemoveVariable(new QPushButton(QStringLiteral("&Remove"), this)),
      m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)), m_pTitle(new QLineEdit(this)),
      m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this))
{
    setWindowTitle(QStringLiteral("Line Graph / Multi-Bar"));
    MakeExclusive(this, m_pLines, m_pBars);
    MakeExclusive(this, m_pGroupsMode, m_pVariablesMode);
    MakeExclusive(this, m_pCross, m_pLong);
    m_pVariablesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pStylePicture->setMinimumSize(64, 40);
    m_pStylePicture->setFrameShape(QFrame::StyledPanel);

    auto *range = new QVBoxLayout(m_pRangeBox);
    range->addWidget(m_pCalculatedRange);
    range->addWidget(m_pVariableRange);

    auto *grid = new QGridLayout;
    int row = 0;
    grid->addWidget(m_pGroupLabel, row, 0);
    grid->addWidget(m_pGroup, row++, 1, 1, 2);
    grid->addWidget(m_pYearsLabel, row, 0);
    grid->addWidget(m_pStart, row, 1);
    grid->addWidget(m_pEnd, row++, 2);
    grid->addWidget(m_pStyleLabel, row, 0);
    auto *style = new QHBoxLayout;
    style->addWidget(m_pLines);
    style->addWidget(m_pBars);
    style->addWidget(m_pStylePicture);
    style->addStretch();
    grid->addLayout(style, row++, 1, 1, 2);
    auto *mode = new QHBoxLayout;
    mode->addWidget(m_pGroupsMode);
    mode->addWidget(m_pVariablesMode);
    mode->addStretch();
    grid->addLayout(mode, row++, 1, 1, 2);
    grid->addWidget(m_pQuestionLabel, row, 0);
    grid->addWidget(m_pQuestion, row++, 1, 1, 2);
    grid->addWidget(m_pVariableLabel, row, 0);
    grid->addWidget(m_pVariable, row++, 1, 1, 2);
    grid->addWidget(m_pTypeLabel, row, 0);
    auto *type = new QHBoxLayout;
    type->addWidget(m_pCross);
    type->addWidget(m_pLong);
    type->addWidget(m_pShowPercent);
    type->addStretch();
    grid->addLayout(type, row++, 1, 1, 2);
    grid->addWidget(m_pRangeBox, row++, 1, 1, 2);
    // Both labels share one grid cell, which works because only one of them is visible at a time.
    // The two lists and their buttons below are paired in the same way.
    grid->addWidget(m_pGroupsLabel, row, 0);
    grid->addWidget(m_pVariablesLabel, row, 0);
    auto *lists = new QHBoxLayout;
    lists->addWidget(m_pGroupsList, 1);
    lists->addWidget(m_pVariablesList, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_pAddGroups);
    buttons->addWidget(m_pRemoveGroups);
    buttons->addWidget(m_pAddVariable);
    buttons->addWidget(m_pRemoveVariable);
    buttons->addStretch();
    lists->addLayout(buttons);
    grid->addLayout(lists, row++, 1, 1, 2);
    grid->addWidget(m_pTitleLabel, row, 0);
    grid->addWidget(m_pTitle, row++, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    LayOutWithButtons(grid, {m_pPrint});

    // The signals clicked and activated come only from the user, so the setChecked and
    // setCurrentIndex calls in this class do not run the handlers. Code that changes a button
    // itself must therefore also call whatever has to follow.
    connect(m_pGroupsMode, &QRadioButton::clicked, this, &CDlgLineGraph::OnGroupsMode);
    connect(m_pVariablesMode, &QRadioButton::clicked, this, &CDlgLineGraph::OnVariablesMode);
    connect(m_pCross, &QRadioButton::clicked, this, &CDlgLineGraph::OnCrossSectional);
    connect(m_pLong, &QRadioButton::clicked, this, &CDlgLineGraph::OnLongitudinal);
    connect(m_pLines, &QRadioButton::clicked, this, &CDlgLineGraph::OnStyleChanged);
    connect(m_pBars, &QRadioButton::clicked, this, &CDlgLineGraph::OnStyleChanged);
    connect(m_pQuestion, &QComboBox::activated, this, &CDlgLineGraph::OnQuestionChanged);
    connect(m_pGroup, &QComboBox::activated, this, &CDlgLineGraph::OnGroupChanged);
    connect(m_pAddGroups, &QPushButton::clicked, this, &CDlgLineGraph::OnAddGroups);
    connect(m_pRemoveGroups, &QPushButton::clicked, this, &CDlgLineGraph::OnRemoveGroups);
    connect(m_pAddVariable, &QPushButton::clicked, this, &CDlgLineGraph::OnAddVariable);
    connect(m_pRemoveVariable, &QPushButton::clicked, this, &CDlgLineGraph::OnRemoveVariables);
    // Remove works on the selection, so it is enabled only while at least one variable is
    // selected.
    connect(m_pVariablesList, &QListWidget::itemSelectionChanged, this,
            [this] { m_pRemoveVariable->setEnabled(!m_pVariablesList->selectedItems().isEmpty()); });
    connect(m_pVariable, &QComboBox::activated, this, [this] { UpdateOkButton(); });
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
}

CDlgLineGraph::~CDlgLineGraph() = default;

void CDlgLineGraph::ShowMessage(const QString &text)
{
    CMessageBox::Show(text, CMessageBox::Buttons::Ok, CMessageBox::Icon::None, this);
}

// Count is offered only for groups in a cross-sectional analysis; either Variables mode or
// Longitudinal is enough to drop it. The result depends on m_pLong, so that button must be set
// before this is called.
int CDlgLineGraph::QuestionMask() const
{
    return m_bVariablesMode || m_pLong->isChecked() ? kMaskWithoutCount : kMaskWithCount;
}

// Refills the combo for a mask and keeps the chosen question if the new mask still offers it,
// otherwise takes the first entry. With Count chosen under mask 7, a refill with mask 3 finds no
// match and selects index 0.
void CDlgLineGraph::FillQuestions(int mask)
{
    // This has to be read before the combo is cleared, because GetQuestionType works from its
    // index and its number of entries.
    const int current = GetQuestionType();
    const QSignalBlocker blocker(m_pQuestion);
    CChoiceList questions;
    COperator::FillQuestionCombo(&questions, current, mask, FALSE);
    m_pQuestion->clear();
    for (int i = 0; i < questions.GetCount(); ++i)
        m_pQuestion->addItem(questions.m_aTexts[i], questions.m_aData[i]);
    // The search goes by type and not by old position, since the same index can mean another
    // question under another mask. An empty combo ends with index -1.
    int index = -1;
    for (int i = 0; i < m_pQuestion->count(); ++i)
        if (COperator::QuestionIndexToType(i, mask) == current)
            index = i;
    m_pQuestion->setCurrentIndex(index >= 0 ? index : (m_pQuestion->count() > 0 ? 0 : -1));
}

// Recovers the mask from the number of entries: three mean that Count is offered, anything else
// that it is not. A change to the questions in either mask must keep the two counts apart. With
// nothing selected, as before the first fill, m_nQuestion is returned, which lets FillQuestions
// pick the question the caller passed in.
int CDlgLineGraph::GetQuestionType() const
{
    const int index = m_pQuestion->currentIndex();
    if (index < 0)
        return m_nQuestion;
    return COperator::QuestionIndexToType(index, m_pQuestion->count() == 3 ? kMaskWithCount : kMaskWithoutCount);
}

// Copies the members into the controls. The order matters: the type and mode come before the
// questions, and the two update calls come last because they read the finished controls.
void CDlgLineGraph::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    ApplyLabelFont(m_pGroupLabel, m_pYearsLabel, m_pStyleLabel, m_pQuestionLabel, m_pVariableLabel, m_pTypeLabel,
                   m_pGroupsLabel, m_pVariablesLabel, m_pTitleLabel, m_pGroupsMode, m_pVariablesMode, m_pCross,
                   m_pLong);
    m_pGroupsList->Init(m_pDoc, &m_groups, kMaxItems);
    m_pGroupsList->m_pAddButton = m_pAddGroups;
    m_pGroupsList->m_pRemoveButton = m_pRemoveGroups;
    m_pGroupsList->InsertNameColumn(175);
    m_pGroupsList->FillList();
    for (CComboYears *pYears : {m_pStart, m_pEnd}) {
        // The options and the document are set before LoadYears, and the years are loaded before
        // SelectYear picks one.
        pYears->m_bAllYears = FALSE;
        pYears->SetDocument(m_pDoc);
        pYears->LoadYears();
    }
    m_pStart->SelectYear(m_nStartYear);
    m_pEnd->SelectYear(m_nEndYear);

    // Zero means that the caller has set no question yet, so a new chart starts with Average.
    if (m_nQuestion == 0)
        m_nQuestion = kAverage;
    // QuestionMask reads this button, so it has to be set before FillQuestions.
    if (m_bLongitudinal)
        m_pLong->setChecked(true);
    else
        m_pCross->setChecked(true);
    (m_bVariablesMode ? m_pVariablesMode : m_pGroupsMode)->setChecked(true);
    FillQuestions(QuestionMask());

    // The first variable is preselected in Groups mode only. In Variables mode the combo is hidden
    // but still filled, so that it is ready if the user changes the mode.
    const int first = m_aVariables.empty() ? -1 : m_aVariables.front();
    if (m_nQuestion != kCount) {
        FillVariableChoice(*m_pVariable, m_pDoc, kAnnualOnly, kNumberTypes, m_nQuestion == kMedian ? TRUE : FALSE,
                           m_bVariablesMode ? -1 : first);
        m_pVariable->setEnabled(true);
    } else {
        m_pVariable->clear();
        m_pVariable->setEnabled(false);
    }
    m_pTitle->setText(m_strTitle);
    (m_bLineStyle ? m_pLines : m_pBars)->setChecked(true);
    // setChecked does not emit clicked, so the preview has to be drawn by this call.
    OnStyleChanged();
    if (m_bVariablesMode && m_pDoc) {
        for (int column : m_aVariables) {
            const CColumnDesc desc = m_pDoc->m_dictionary.GetColumnDesc(column);
            if (desc.GetSubTypeID() == kPercentileRank)
                continue;
            // Passing the list as parent appends the item and gives the list ownership. The column
            // travels in Qt::UserRole, where accept reads it back, so the displayed name is never
            // used as a key.
            auto *item = new QListWidgetItem(desc.GetColName(), m_pVariablesList);
            item->setData(Qt::UserRole, column);
        }
    }
    (m_bUseVariableRange ? m_pVariableRange : m_pCalculatedRange)->setChecked(true);
    FillGroupChoice(*m_pGroup, m_globalGroups);
    // Show % applies to longitudinal analysis only, so a stored TRUE is not shown for a
    // cross-sectional chart.
    m_pShowPercent->setChecked(m_bLongitudinal && m_bShowPercent);
    m_pShowPercent->setEnabled(m_bLongitudinal);
    m_pPrint->setChecked(m_bPrintDescriptions);
    // The group dialogs work from the document's flag, so it must match the type shown here before
    // the user can add a group.
    if (m_pDoc)
        m_pDoc->m_bLongitudinal = m_bLongitudinal;
    m_pRemoveVariable->setEnabled(false);
    m_pAddVariable->setEnabled(m_pVariablesList->count() < kMaxItems);
    UpdateModeControls();
    UpdateOkButton();
}

// Shows the controls of the current mode and hides the others without emptying them, so a change
// of mode by itself loses nothing. Call it after each change of mode or question.
void CDlgLineGraph::UpdateModeControls()
{
    const bool count = GetQuestionType() == kCount;
    // Count measures no variable, so it has neither a value range to choose nor a variable to
    // pick.
    m_pRangeBox->setVisible(!count);
    const bool groups = !m_bVariablesMode;
    m_pVariableLabel->setVisible(groups);
    m_pVariable->setVisible(groups);
    m_pVariable->setEnabled(groups && !count);
    m_pGroupsLabel->setVisible(groups);
    m_pGroupsList->setVisible(groups);
    m_pAddGroups->setVisible(groups);
    m_pRemoveGroups->setVisible(groups);
    m_pVariablesLabel->setVisible(!groups);
    m_pVariablesList->setVisible(!groups);
    m_pAddVariable->setVisible(!groups);
    m_pRemoveVariable->setVisible(!groups);
}

void CDlgLineGraph::OnGroupsMode()
{
    ApplyMode(FALSE);
}

void CDlgLineGraph::OnVariablesMode()
{
    ApplyMode(TRUE);
}

// Each mode keeps what was chosen for it; only a question the mode does not offer is
// replaced, and the new question starts the variables afresh.
void CDlgLineGraph::ApplyMode(BOOL variablesMode)
{
    // The old question is taken before the refill so that the two can be compared. Going from
    // Groups to Variables with Count chosen changes the question and clears the variables, while
    // Average or Median stays and both lists are kept.
    const int question = GetQuestionType();
    m_bVariablesMode = variablesMode;
    FillQuestions(QuestionMask());
    // OnQuestionChanged ends with the same two updates as below, so there is nothing left to do
    // after it.
    if (GetQuestionType() != question) {
        OnQuestionChanged();
        return;
    }
    UpdateModeControls();
    UpdateOkButton();
}

// Empties the variables of both modes, including the hidden one, since the columns that fit depend
// on the question. OK in Variables mode thus stays disabled until a variable is added again.
void CDlgLineGraph::OnQuestionChanged()
{
    const int question = GetQuestionType();
    m_nQuestion = question;
    m_pVariable->clear();
    m_pVariablesList->clear();
    m_pAddVariable->setEnabled(true);
    m_pRemoveVariable->setEnabled(false);
    // Average and Median need a column of numbers; for Count the combo stays empty and disabled.
    if (question == kAverage || question == kMedian) {
        FillVariableChoice(*m_pVariable, m_pDoc, kAnnualOnly, kNumberTypes, question == kMedian ? TRUE : FALSE, -1);
        m_pVariable->setEnabled(true);
    } else {
        m_pVariable->setEnabled(false);
    }
    UpdateModeControls();
    UpdateOkButton();
}

// Unlike OnLongitudinal, this keeps the chosen groups and the main group.
void CDlgLineGraph::OnCrossSectional()
{
    m_pShowPercent->setChecked(false);
    m_pShowPercent->setEnabled(false);
    if (m_pDoc)
        m_pDoc->m_bLongitudinal = FALSE;
    // Count becomes available again in Groups mode, so the questions are refilled and the
    // variables start afresh. In Variables mode the questions are the same for both types and the
    // list can stay.
    if (!m_bVariablesMode) {
        FillQuestions(kMaskWithCount);
        OnQuestionChanged();
    }
    UpdateOkButton();
}

void CDlgLineGraph::OnLongitudinal()
{
    m_pShowPercent->setEnabled(true);
    // A cohort is followed by what does not change over the years: the groups offered
    // from now on test perennial variables only, and the chosen ones are let go.
    if (m_pDoc)
        m_pDoc->m_bLongitudinal = TRUE;
    // The main group goes as well as the compared groups, and its combo is refilled so that it
    // does not go on showing a group that has been removed.
    m_pGroupsList->RemoveAllGroups();
    m_pAddGroups->setEnabled(true);
    m_globalGroups.RemoveAll();
    FillGroupChoice(*m_pGroup, m_globalGroups);
    // Count is not offered here, so if it was chosen the refill moves to the first question.
    // OnQuestionChanged then fits the variable combo to it.
    if (!m_bVariablesMode) {
        FillQuestions(kMaskWithoutCount);
        OnQuestionChanged();
    }
    UpdateOkButton();
}

void CDlgLineGraph::OnGroupChanged(int index)
{
    OnGroupChoice(this, m_pDoc, *m_pGroup, m_globalGroups, index);
}

void CDlgLineGraph::OnStyleChanged()
{
    // A small preview of the chosen style.
    m_pStylePicture->setText(m_pLines->isChecked() ? QStringLiteral("\u2022\u2500\u2022\u2500\u2022")
                                                   : QStringLiteral("\u2587\u2583 \u2585\u2587"));
}

void CDlgLineGraph::OnAddGroups()
{
    m_pGroupsList->AddGroups();
    UpdateOkButton();
}

void CDlgLineGraph::OnRemoveGroups()
{
    m_pGroupsList->RemoveSelectedGroups();
    UpdateOkButton();
}

// Returns FALSE and changes nothing without a document, for a negative column or when the list
// already holds kMaxItems, so a ninth variable is refused.
BOOL CDlgLineGraph::AddVariable(int column)
{
    if (!m_pDoc || column < 0 || m_pVariablesList->count() >= kMaxItems)
        return FALSE;
    const QString name = m_pDoc->m_dictionary.GetColName(column);
    // The student ID is recognised by its column name, whatever the case of its letters.
    if (name.toLower() == QStringLiteral("student id"))
        return FALSE;
    auto *item = new QListWidgetItem(name, m_pVariablesList);
    item->setData(Qt::UserRole, column);
    m_pAddVariable->setEnabled(m_pVariablesList->count() < kMaxItems);
    UpdateOkButton();
    return TRUE;
}

// Cancel in the picker leaves the list as it is; otherwise AddVariable makes the final checks on
// the chosen column.
void CDlgLineGraph::OnAddVariable()
{
    CDlgVariableSelectNew picker(this);
    picker.m_pDoc = m_pDoc;
    // Only annual variables have a value in each year of the range.
    picker.m_nTables = static_cast<int>(kAnnualOnly);
    picker.m_nTypeMask = static_cast<int>(kNumberTypes);
    // Percentile ranks can be picked for Median only, the same condition under which the variable
    // combo is filled.
    picker.m_bIncludePercentileRank = GetQuestionType() == kMedian ? TRUE : FALSE;
    if (CModalRunner::Run(picker) != QDialog::Accepted)
        return;
    AddVariable(picker.m_nColumn);
}

void CDlgLineGraph::OnRemoveVariables()
{
    // Deleting a QListWidgetItem also takes it out of its list, and selectedItems returns a
    // separate list, so the loop is not disturbed by the deletions.
    qDeleteAll(m_pVariablesList->selectedItems());
    m_pAddVariable->setEnabled(true);
    m_pRemoveVariable->setEnabled(false);
    UpdateOkButton();
}

// OK needs a title and a question, and then at least one variable in Variables mode. In Groups
// mode it needs at least one group and, except for Count, a selected variable. Handlers that
// change any of these must call this.
BOOL CDlgLineGraph::UpdateOkButton()
{
    bool ok = !m_pTitle->text().isEmpty() && m_pQuestion->currentIndex() >= 0;
    if (ok && m_bVariablesMode)
        ok = m_pVariablesList->count() > 0;
    else if (ok)
        ok =
            (GetQuestionType() == kCount || m_pVariable->currentIndex() >= 0) && m_pGroupsList->topLevelItemCount() > 0;
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

void CDlgLineGraph::accept()
{
    // The conditions are tested again because accept can be called without a click on the button.
    if (!UpdateOkButton())
        return;
    if (!ReportOptions::CheckTitleAndCaption(m_pTitle->text(), QString(), this))
        return;
    const int start = m_pStart->GetSelectedYear();
    if (start <= 1969) {
        ShowMessage(QStringLiteral("The start year should be greater than 1970"));
        return;
    }
    const int end = m_pEnd->GetSelectedYear();
    if (end < start) {
        ShowMessage(QStringLiteral("You have entered an end year that is earlier than the start year,\nplease re-enter "
                                   "them."));
        return;
    }
    // At least two different years are needed: 2001 to 2001 is refused, 2001 to 2002 passes.
    if (end == start) {
        ShowMessage(QStringLiteral("Your start and end years are the same.\nYou should at least have a one year gap."));
        return;
    }
    // The results are stored only from here on, after the last check, so a refused OK leaves the
    // years, title and variables as the caller set them.
    m_nStartYear = start;
    m_nEndYear = end;
    m_strTitle = m_pTitle->text();
    m_nQuestion = GetQuestionType();
    m_aVariables.clear();
    if (m_bVariablesMode) {
        for (int i = 0; i < m_pVariablesList->count(); ++i)
            m_aVariables.push_back(m_pVariablesList->item(i)->data(Qt::UserRole).toInt());
    } else {
        // In Groups mode the vector holds one column, or none for Count, and readers of
        // m_aVariables must allow for that.
        if (m_nQuestion != kCount)
            m_aVariables.push_back(SelectedColumn(*m_pVariable));
        m_pGroupsList->ExtractGroups(&m_groups);
    }
    m_bLineStyle = m_pLines->isChecked() ? TRUE : FALSE;
    m_bLongitudinal = m_pLong->isChecked() ? TRUE : FALSE;
    m_bShowPercent = m_pShowPercent->isChecked() ? TRUE : FALSE;
    // The whole condition before the question mark decides the value. Count gives FALSE even if
    // the hidden button is still checked.
    m_bUseVariableRange = m_pVariableRange->isChecked() && m_nQuestion != kCount ? TRUE : FALSE;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    // The base class comes last, since it ends the dialog and the caller then reads the members.
    CReportOptionsDialog::accept();
}
