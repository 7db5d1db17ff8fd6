/*
 * Runs the options dialog of the advanced table on members the caller fills beforehand and reads
 * back after OK. OnInitDialog copies them into the controls. Confirming a question stores its type
 * and, unless it is a count, opens the variable picker, whose answer goes into the members and the
 * variable label. The handlers that affect completeness end in UpdateOkButton, which reads that
 * label together with the lists and the title. The title, check boxes, group lists and the year of
 * a count table are written back only in accept.
 */
#include "app/tables/ui/DlgAdvancedTable.h"

#include "app/database/CategoryValue.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/DlgSelectVariableYear.h"
#include "app/groups/Filter.h"
#include "app/groups/Operator.h"
#include "app/groups/ui/ListGroups.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/options/OptionControls.h"
#include "app/tables/ui/TableDialogControls.h"
#include "platform/ui/LabelFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace ReportOptions;
using namespace TableDialogControls;

namespace {

constexpr int kPercentileRank = 105;

} // namespace

// Only creates, places and connects the controls. The document and the choices are set after
// construction, so everything that depends on them waits for OnInitDialog. The widgets belong to
// the dialog as their Qt parent.
CDlgAdvancedTable::CDlgAdvancedTable(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroupLabel(new QLabel(QStringLiteral("Group"), this)),
      m_pGroup(new QComboBox(this)), m_pYears(new CComboYears(this)),
      m_pShowCount(new QCheckBox(QStringLiteral("Show Count"), this)),
      m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this)),
      m_pQuestionLabel(new QLabel(QStringLiteral("Question"), this)), m_pQuestion(new QComboBox(this)),
      m_pVariable(new QLabel(this)), m_pRowsLabel(new QLabel(QStringLiteral("Row Groups"), this)),
      m_pRows(new CListGroups(this)), m_pAddRows(new QPushButton(QStringLiteral("&Add"), this)),
      m_pRemoveRows(new QPushButton(QStringLiteral("&Remove"), this)),
      m_pRowUp(new QPushButton(QStringLiteral("Up"), this)), m_pRowDown(new QPushButton(QStringLiteral("Down"), this)),
      m_pColumnsLabel(new QLabel(QStringLiteral("Column Groups"), this)), m_pColumns(new CListGroups(this)),
      m_pAddColumns(new QPushButton(QStringLiteral("&Add"), this)),
      m_pRemoveColumns(new QPushButton(QStringLiteral("&Remove"), this)),
      m_pColumnUp(new QPushButton(QStringLiteral("Up"), this)),
      m_pColumnDown(new QPushButton(QStringLiteral("Down"), this)),
      m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)), m_pTitle(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Advanced Table"));
    // Every student is no group to compare.
    for (CFilterList *pGroups : {&m_rowGroups, &m_columnGroups})
        pGroups->GetFilter(1)->Hide();
    m_pVariable->hide();

    auto *grid = new QGridLayout;
    grid->addWidget(m_pGroupLabel, 0, 0);
    grid->addWidget(m_pGroup, 0, 1);
    grid->addWidget(m_pYears, 0, 2);
    grid->addWidget(m_pQuestionLabel, 1, 0);
    grid->addWidget(m_pQuestion, 1, 1);
    grid->addWidget(m_pVariable, 1, 2);
    grid->addWidget(m_pRowsLabel, 2, 0, 1, 2);
    grid->addWidget(m_pColumnsLabel, 2, 2, 1, 2);
    grid->addWidget(ListWithButtons(this, m_pRows, {m_pAddRows, m_pRemoveRows, m_pRowUp, m_pRowDown}), 3, 0, 1, 2);
    QWidget *columns = ListWithButtons(this, m_pColumns, {m_pAddColumns, m_pRemoveColumns, m_pColumnUp, m_pColumnDown});
    grid->addWidget(columns, 3, 2, 1, 2);
    grid->addWidget(m_pTitleLabel, 4, 0);
    grid->addWidget(m_pTitle, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    LayOutWithButtons(grid, {m_pShowCount, m_pPrint});

    connect(m_pGroup, &QComboBox::activated, this, &CDlgAdvancedTable::OnGroupChanged);
    // This signal also fires when code changes the index, whereas activated fires only on a user's
    // choice, even of the item already selected. Picking the same question again therefore reopens
    // the variable picker.
    connect(m_pQuestion, &QComboBox::currentIndexChanged, this, &CDlgAdvancedTable::OnQuestionSelected);
    connect(m_pQuestion, &QComboBox::activated, this, &CDlgAdvancedTable::OnQuestionConfirmed);
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
    // Both lists get the same handlers. Adding and removing can make a list empty or not, so they
    // refresh the OK button; moving a group changes only the order and does not.
    const auto wire = [this](CListGroups *list, QPushButton *add, QPushButton *remove, QPushButton *up,
                             QPushButton *down) {
        connect(add, &QPushButton::clicked, this, [this, list] {
            list->AddGroups();
            UpdateOkButton();
        });
        connect(remove, &QPushButton::clicked, this, [this, list] {
            list->RemoveSelectedGroups();
            UpdateOkButton();
        });
        connect(up, &QPushButton::clicked, this, [list] { list->MoveSelectedGroup(TRUE); });
        connect(down, &QPushButton::clicked, this, [list] { list->MoveSelectedGroup(FALSE); });
    };
    wire(m_pRows, m_pAddRows, m_pRemoveRows, m_pRowUp, m_pRowDown);
    wire(m_pColumns, m_pAddColumns, m_pRemoveColumns, m_pColumnUp, m_pColumnDown);
}

CDlgAdvancedTable::~CDlgAdvancedTable() = default;

void CDlgAdvancedTable::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    ApplyLabelFont(m_pGroupLabel, m_pQuestionLabel, m_pRowsLabel, m_pColumnsLabel, m_pTitleLabel);
    m_pRemoveRows->setEnabled(false);
    m_pRemoveColumns->setEnabled(false);

    const CDatabaseDesc *pDictionary = m_pDoc ? &m_pDoc->m_dictionary : nullptr;
    // An average of percentile ranks means nothing: such a table opens without a question.
    if (m_nQuestion == OT_MEAN && pDictionary &&
        pDictionary->GetColumnDesc(m_nVariable).GetSubTypeID() == kPercentileRank) {
        // Reset before the combo is filled, so that the code below selects no question and hides
        // the variable label.
        m_nQuestion = 0;
        m_nVariable = -1;
    }
    {
        // Clearing, filling and selecting would otherwise emit currentIndexChanged and run
        // OnQuestionSelected on a half-filled list. ApplyQuestion is called explicitly further
        // down instead.
        const QSignalBlocker blocker(m_pQuestion);
        CChoiceList questions;
        COperator::FillQuestionCombo(&questions, m_nQuestion, kQuestionMask, FALSE);
        m_pQuestion->clear();
        for (int i = 0; i < questions.GetCount(); ++i)
            m_pQuestion->addItem(questions.m_aTexts[i], questions.m_aData[i]);
        // Index -1 leaves the combo without a selection, which keeps OK disabled until a question
        // is chosen.
        m_pQuestion->setCurrentIndex(m_nQuestion == 0 ? -1 : questions.m_nSelected);
    }
    m_pYears->m_bAllYears = FALSE;
    m_pYears->SetDocument(m_pDoc);
    m_pYears->LoadYears();
    // The years must be loaded before the stored one can be selected.
    m_pYears->SelectYear(m_nYear);
    ApplyQuestion(m_nQuestion);
    ShowVariable(QStringLiteral("     "));

    // The lists are tied to the dialog's own filter lists, each limited to kMaxGroups groups.
    for (auto [list, groups] : {std::pair{m_pRows, &m_rowGroups}, std::pair{m_pColumns, &m_columnGroups}}) {
        list->Init(m_pDoc, groups, kMaxGroups);
        list->InsertNameColumn(175);
        list->FillList();
    }
    m_pRows->m_pAddButton = m_pAddRows;
    m_pRows->m_pRemoveButton = m_pRemoveRows;
    m_pColumns->m_pAddButton = m_pAddColumns;
    m_pColumns->m_pRemoveButton = m_pRemoveColumns;
    m_pRows->UpdateButtons();
    m_pColumns->UpdateButtons();

    FillGroupChoice(*m_pGroup, m_globalGroups);
    m_pTitle->setText(m_strTitle);
    m_pShowCount->setChecked(m_bShowCount);
    m_pPrint->setChecked(m_bPrintDescriptions);
    // Comes last because it reads the question, the label, both lists and the title set above.
    UpdateOkButton();
}

// A count table takes its year from the year combo, the other questions take theirs from the
// variable picker, so the combo shows only for counts. "Show Count" is disabled but keeps its
// tick, which accept still stores.
void CDlgAdvancedTable::ApplyQuestion(int type)
{
    const bool counting = type == OT_COUNT;
    m_pShowCount->setEnabled(!counting);
    m_pYears->setVisible(counting);
}

// The label doubles as the sign that a variable is chosen: UpdateOkButton tests its text, so it is
// cleared as well as hidden when there is nothing to show. With the default gap, a variable Score
// and the year 2001 give "Score   2001"; year 0 gives the name alone.
void CDlgAdvancedTable::ShowVariable(const QString &gap)
{
    const CDatabaseDesc *pDictionary = m_pDoc ? &m_pDoc->m_dictionary : nullptr;
    if (m_nQuestion == OT_COUNT || m_nQuestion == 0 || m_nVariable < 0 || !pDictionary) {
        m_pVariable->clear();
        m_pVariable->hide();
        return;
    }
    const QString name = pDictionary->GetColName(m_nVariable);
    m_pVariable->setText(m_nYear != 0 ? name + gap + QString::number(m_nYear) : name);
    m_pVariable->show();
}

// Enables OK when a question is selected, a variable is shown (not needed for a count), both lists
// have a group and the title is not empty. The returned value lets accept repeat the same test.
BOOL CDlgAdvancedTable::UpdateOkButton()
{
    const bool question = m_pQuestion->currentIndex() >= 0;
    const bool variable = m_nQuestion == OT_COUNT || !m_pVariable->text().isEmpty();
    const bool ok = question && variable && m_pRows->topLevelItemCount() > 0 && m_pColumns->topLevelItemCount() > 0 &&
                    !m_pTitle->text().isEmpty();
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

// Adjusts the controls to the selected question but leaves m_nQuestion alone; that changes in
// OnQuestionConfirmed.
void CDlgAdvancedTable::OnQuestionSelected(int index)
{
    ApplyQuestion(COperator::QuestionIndexToType(index, kQuestionMask));
    UpdateOkButton();
}

void CDlgAdvancedTable::OnQuestionConfirmed(int index)
{
    const int type = COperator::QuestionIndexToType(index, kQuestionMask);
    // No question type for this index: the earlier question and variable stay.
    if (type == 0)
        return;
    // Stored before the picker opens, since ShowVariable and UpdateOkButton both depend on it.
    m_nQuestion = type;
    ApplyQuestion(type);
    if (type == OT_COUNT) {
        ShowVariable();
        UpdateOkButton();
        return;
    }
    CDlgSelectVariableYear picker(this);
    picker.m_pDoc = m_pDoc;
    picker.m_pDictionary = m_pDoc ? &m_pDoc->m_dictionary : nullptr;
    picker.m_nDefaultYear = m_nYear;
    picker.m_bFixedYear = FALSE;
    picker.m_nYear = 0;
    picker.m_nNumber = 2000000000;
    picker.m_bNumbers = TRUE;
    // A mean gets FALSE here, in line with OnInitDialog, which drops a mean of percentile ranks.
    picker.m_bPercentileRank = type == OT_MEAN ? FALSE : TRUE;
    if (CModalRunner::Run(picker) == QDialog::Accepted && picker.m_nColumn >= 0) {
        m_nVariable = picker.m_nColumn;
        // A picker year of 0 leaves the earlier m_nYear in place, and the label then shows that
        // year.
        if (picker.m_nYear != 0)
            m_nYear = picker.m_nYear;
        ShowVariable();
    } else {
        // Cancelling keeps the new question but drops the variable, so OK stays disabled until one
        // is picked.
        m_nVariable = -1;
        m_pVariable->clear();
        m_pVariable->hide();
    }
    UpdateOkButton();
}

void CDlgAdvancedTable::OnGroupChanged(int index)
{
    if (index == kSetGroupItem && PickOneGroup(this, m_pDoc, m_globalGroups))
        FillGroupChoice(*m_pGroup, m_globalGroups);
    // The combo goes back to its first item whatever was chosen or cancelled, so the command item
    // never stays selected.
    m_pGroup->setCurrentIndex(0);
    UpdateOkButton();
}

// Both checks come before the first member is written, so a refused title leaves the dialog open
// and these members as they were.
void CDlgAdvancedTable::accept()
{
    if (!UpdateOkButton())
        return;
    if (!ReportOptions::CheckTitleAndCaption(m_pTitle->text(), QString(), this))
        return;
    m_strTitle = m_pTitle->text();
    m_bShowCount = m_pShowCount->isChecked() ? TRUE : FALSE;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    // The groups are taken in the order the list shows, which the Up and Down buttons may have
    // changed, and the row indexes are stored beside them.
    ExtractGroupsInRowOrder(*m_pRows, m_rowGroups, m_aRowIndexes);
    ExtractGroupsInRowOrder(*m_pColumns, m_columnGroups, m_aColumnIndexes);
    // For the other questions m_nYear already holds the year that came with the variable.
    if (m_nQuestion == OT_COUNT)
        m_nYear = m_pYears->GetSelectedYear();
    CReportOptionsDialog::accept();
}
