/*
 * Runs the set-up of a table with row groups, column variables and one question, either
 * cross-sectional or longitudinal. OnInitDialog loads the public members and accept writes most of
 * them back, but the question, the longitudinal flag and the group are kept current by their
 * handlers as the user works. The flag is also copied into the document at once, because it
 * governs which groups can be defined while the dialog is open. Each handler that changes the
 * number of rows or variables refreshes the OK button afterwards, since it depends on both.
 */
#include "app/tables/ui/DlgTable.h"

#include "app/database/CategoryValue.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/Operator.h"
#include "app/groups/ui/ListGroups.h"
#include "app/reports/options/OptionControls.h"
#include "app/tables/ui/TableDialogControls.h"
#include "platform/ui/LabelFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace ReportOptions;
using namespace TableDialogControls;

namespace {

constexpr int kPercentileRank = 105;
constexpr int kMaxTitle = 96;

// The variable type of the statistics offered: Number and Decimal.
constexpr unsigned int kNumberAndDecimal = 34;

} // namespace

CDlgTable::CDlgTable(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroupLabel(new QLabel(QStringLiteral("Group"), this)),
      m_pGroup(new QComboBox(this)), m_pQuestionLabel(new QLabel(QStringLiteral("Question"), this)),
      m_pQuestion(new QComboBox(this)), m_pRowsLabel(new QLabel(QStringLiteral("Row Groups"), this)),
      m_pRows(new CListGroups(this)), m_pAddRows(new QPushButton(QStringLiteral("&Add"), this)),
      m_pRemoveRows(new QPushButton(QStringLiteral("&Remove"), this)),
      m_pRowUp(new QPushButton(QStringLiteral("Up"), this)), m_pRowDown(new QPushButton(QStringLiteral("Down"), this)),
      m_pVariablesLabel(new QLabel(QStringLiteral("Column Variables"), this)), m_pVariables(new CListVariables(this)),
      m_pAddVariables(new QPushButton(QStringLiteral("&Add"), this)),
      m_pRemoveVariables(new QPushButton(QStringLiteral("&Remove"), this)),
      m_pVariableUp(new QPushButton(QStringLiteral("Up"), this)),
      m_pVariableDown(new QPushButton(QStringLiteral("Down"), this)),
      m_pCross(new QRadioButton(QStringLiteral("CrossSectional"), this)),
      m_pLongitudinal(new QRadioButton(QStringLiteral("Longitudinal"), this)),
      m_pShowPercent(new QCheckBox(QStringLiteral("Show %"), this)),
      m_pShowCount(new QCheckBox(QStringLiteral("Show Count"), this)),
      m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this)),
      m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)), m_pTitle(new QLineEdit(this)),
      m_pCaption(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Table"));
    // Every student is no group to compare.
    m_rowGroups.GetFilter(1)->Hide();
    // The caption has no visible box, yet the hidden one carries m_strCaption through:
    // OnInitDialog fills it, and accept checks it and reads it back.
    m_pCaption->hide();
    m_pTitle->setMaxLength(kMaxTitle);

    auto *type = new QGroupBox(QStringLiteral("Type"), this);
    auto *typeLayout = new QVBoxLayout(type);
    // Radio buttons exclude each other only among children of the same parent, so both must go
    // into the same box.
    m_pCross->setParent(type);
    m_pLongitudinal->setParent(type);
    m_pShowPercent->setParent(type);
    typeLayout->addWidget(m_pCross);
    typeLayout->addWidget(m_pLongitudinal);
    typeLayout->addWidget(m_pShowPercent);

    auto *grid = new QGridLayout;
    grid->addWidget(m_pGroupLabel, 0, 0);
    grid->addWidget(m_pGroup, 0, 1);
    grid->addWidget(m_pQuestionLabel, 1, 0);
    grid->addWidget(m_pQuestion, 1, 1);
    grid->addWidget(m_pRowsLabel, 2, 0, 1, 2);
    grid->addWidget(ListWithButtons(this, m_pRows, {m_pAddRows, m_pRemoveRows, m_pRowUp, m_pRowDown}), 3, 0, 1, 2);
    grid->addWidget(m_pVariablesLabel, 4, 0, 1, 2);
    QWidget *variables =
        ListWithButtons(this, m_pVariables, {m_pAddVariables, m_pRemoveVariables, m_pVariableUp, m_pVariableDown});
    grid->addWidget(variables, 5, 0, 1, 2);
    grid->addWidget(type, 6, 0);
    auto *checks = new QVBoxLayout;
    checks->addWidget(m_pShowCount);
    checks->addStretch();
    grid->addLayout(checks, 6, 1);
    grid->addWidget(m_pTitleLabel, 7, 0);
    grid->addWidget(m_pTitle, 7, 1);
    grid->setColumnStretch(1, 1);
    LayOutWithButtons(grid, {m_pPrint});

    connect(m_pGroup, &QComboBox::activated, this, &CDlgTable::OnGroupChanged);
    // This handler is the combo's only link to the OK button, which is why OnQuestionChanged ends
    // with UpdateOkButton.
    connect(m_pQuestion, &QComboBox::activated, this, &CDlgTable::OnQuestionChanged);
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
    connect(m_pAddRows, &QPushButton::clicked, this, [this] {
        m_pRows->AddGroups();
        UpdateOkButton();
    });
    connect(m_pRemoveRows, &QPushButton::clicked, this, [this] {
        m_pRows->RemoveSelectedGroups();
        UpdateOkButton();
    });
    connect(m_pRowUp, &QPushButton::clicked, this, [this] { m_pRows->MoveSelectedGroup(TRUE); });
    connect(m_pRowDown, &QPushButton::clicked, this, [this] { m_pRows->MoveSelectedGroup(FALSE); });
    connect(m_pAddVariables, &QPushButton::clicked, this, [this] {
        m_pVariables->m_nTypeMask = kNumberAndDecimal;
        // The flag is FALSE just for OT_MEAN, the same question for which DropPercentileRanks acts
        // on the variables already listed.
        m_pVariables->AddVariables(m_nQuestion != OT_MEAN ? TRUE : FALSE);
        UpdateOkButton();
    });
    connect(m_pRemoveVariables, &QPushButton::clicked, this, [this] {
        m_pVariables->RemoveSelectedVariable();
        UpdateOkButton();
    });
    connect(m_pVariableUp, &QPushButton::clicked, this, [this] { m_pVariables->MoveSelectedVariable(TRUE); });
    connect(m_pVariableDown, &QPushButton::clicked, this, [this] { m_pVariables->MoveSelectedVariable(FALSE); });
    connect(m_pCross, &QRadioButton::clicked, this, &CDlgTable::OnCrossSectional);
    connect(m_pLongitudinal, &QRadioButton::clicked, this, &CDlgTable::OnLongitudinal);
    // The percentage belongs to the longitudinal type only. A click under the other type is undone
    // and the box is disabled.
    connect(m_pShowPercent, &QCheckBox::clicked, this, [this] {
        if (!m_bLongitudinal) {
            m_pShowPercent->setChecked(false);
            m_pShowPercent->setEnabled(false);
        }
    });
}

CDlgTable::~CDlgTable() = default;

void CDlgTable::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    QFont bold = LabelFont();
    bold.setWeight(QFont::Bold);
    for (QLabel *label : {m_pQuestionLabel, m_pTitleLabel, m_pRowsLabel, m_pVariablesLabel, m_pGroupLabel})
        label->setFont(bold);

    FillGroupChoice(*m_pGroup, m_globalGroups);
    {
        // Holds the combo's signals back to the end of this block, so that no listener sees it
        // empty or half filled.
        const QSignalBlocker blocker(m_pQuestion);
        CChoiceList questions;
        COperator::FillQuestionCombo(&questions, m_nQuestion, kQuestionMask, FALSE);
        m_pQuestion->clear();
        // Entries must keep the order in which FillQuestionCombo delivers them, because
        // OnQuestionChanged turns a bare index back into a question using the same kQuestionMask.
        // Sorting or adding entries here would select the wrong question.
        for (int i = 0; i < questions.GetCount(); ++i)
            m_pQuestion->addItem(questions.m_aTexts[i], questions.m_aData[i]);
        m_pQuestion->setCurrentIndex(questions.m_nSelected);
    }

    // The list gets its buttons before it is filled, and kMaxRowGroups is handed over as its
    // limit.
    m_pRows->Init(m_pDoc, &m_rowGroups, kMaxRowGroups);
    m_pRows->m_pAddButton = m_pAddRows;
    m_pRows->m_pRemoveButton = m_pRemoveRows;
    m_pRows->InsertNameColumn(175);
    m_pRows->FillList();

    m_pVariables->m_bWithYears = TRUE;
    m_pVariables->m_pAddButton = m_pAddVariables;
    m_pVariables->m_pRemoveButton = m_pRemoveVariables;
    m_pVariables->InitWithYears(m_pDoc, &m_aMeasures, kMaxVariables, kPerennialAndAnnual, kNumberAndDecimal);
    m_pVariables->InsertNameColumn(200);
    m_pVariables->FillList(-1);
    // Has to follow FillList, because the check goes through the items in the list.
    if (m_nQuestion == OT_MEAN)
        DropPercentileRanks();

    m_pTitle->setText(m_strTitle);
    m_pCaption->setText(m_strCaption);
    m_pShowCount->setChecked(m_bShowCount);
    m_pPrint->setChecked(m_bPrintDescriptions);
    // setChecked does not fire clicked, so OnLongitudinal stays out of it; it would empty the row
    // groups that have just been loaded.
    m_pLongitudinal->setChecked(m_bLongitudinal);
    m_pCross->setChecked(!m_bLongitudinal);
    // A stored m_bShowPercent counts only together with m_bLongitudinal: TRUE with a
    // cross-sectional table gives an empty, disabled box.
    m_pShowPercent->setChecked(m_bLongitudinal && m_bShowPercent);
    m_pShowPercent->setEnabled(m_bLongitudinal);
    if (m_pDoc)
        m_pDoc->m_bLongitudinal = m_bLongitudinal;
    UpdateOkButton();
}

// A single percentile rank empties the whole list, not just its own entry: of three variables with
// the second of subtype 105, none is left. Without a document nothing is removed. The method does
// not touch the OK button itself, so its callers go on to UpdateOkButton.
void CDlgTable::DropPercentileRanks()
{
    const CDatabaseDesc *pDictionary = m_pDoc ? &m_pDoc->m_dictionary : nullptr;
    if (!pDictionary)
        return;
    for (const CVariableListItem &item : m_pVariables->Items())
        if (pDictionary->GetColumnDesc(item.GetColumn()).GetSubTypeID() == kPercentileRank) {
            // The loop must end here, as the items it was going through have just been removed.
            m_pVariables->RemoveAll();
            return;
        }
}

BOOL CDlgTable::UpdateOkButton()
{
    // Four conditions, all required: a question, at least one row group, at least one variable and
    // a title.
    const bool ok = m_pQuestion->currentIndex() >= 0 && m_pRows->topLevelItemCount() > 0 &&
                    m_pVariables->topLevelItemCount() > 0 && !m_pTitle->text().isEmpty();
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

void CDlgTable::OnQuestionChanged(int index)
{
    // The member changes at once, not at OK, because adding variables and DropPercentileRanks both
    // depend on the current question.
    m_nQuestion = COperator::QuestionIndexToType(index, kQuestionMask);
    if (m_nQuestion == OT_MEAN)
        DropPercentileRanks();
    UpdateOkButton();
}

// Unlike OnLongitudinal, this keeps the row groups and the chosen group and only takes the
// percentage away.
void CDlgTable::OnCrossSectional()
{
    m_pCross->setChecked(true);
    m_pLongitudinal->setChecked(false);
    m_pShowPercent->setChecked(false);
    m_pShowPercent->setEnabled(false);
    m_bLongitudinal = FALSE;
    m_bShowPercent = FALSE;
    if (m_pDoc)
        m_pDoc->m_bLongitudinal = FALSE;
}

void CDlgTable::OnLongitudinal()
{
    m_pLongitudinal->setChecked(true);
    m_pCross->setChecked(false);
    // Each switch to this type starts with the percentage off but open to choice.
    m_pShowPercent->setChecked(false);
    m_pShowPercent->setEnabled(true);
    m_bLongitudinal = TRUE;
    // Groups defined from here on test perennial variables only.
    if (m_pDoc)
        m_pDoc->m_bLongitudinal = TRUE;
    // Groups of annual values would change from year to year under a cohort.
    m_pRows->RemoveAllGroups();
    // The chosen group goes for the same reason as the rows, and the combo is refilled to match
    // the emptied list.
    m_globalGroups.RemoveAll();
    FillGroupChoice(*m_pGroup, m_globalGroups);
    // With the row groups removed, OK goes off until new ones are added.
    UpdateOkButton();
}

// The group picker opens only for the kSetGroupItem entry, and the combo is refilled only if a
// group was really picked.
void CDlgTable::OnGroupChanged(int index)
{
    if (index == kSetGroupItem && PickOneGroup(this, m_pDoc, m_globalGroups))
        FillGroupChoice(*m_pGroup, m_globalGroups);
    // The combo returns to its first entry whether or not a group was picked. Setting the index in
    // code does not fire activated, so this does not call the handler again.
    m_pGroup->setCurrentIndex(0);
    UpdateOkButton();
}

void CDlgTable::accept()
{
    if (!UpdateOkButton())
        return;
    if (!ReportOptions::CheckTitleAndCaption(m_pTitle->text(), m_pCaption->text(), this))
        return;
    // The question and the longitudinal flag are missing from these lines because their handlers
    // have already stored them.
    m_strTitle = m_pTitle->text();
    m_strCaption = m_pCaption->text();
    // The whole && expression is the condition of the ?:, so a cross-sectional table gives FALSE
    // whatever the box shows.
    m_bShowPercent = m_bLongitudinal && m_pShowPercent->isChecked() ? TRUE : FALSE;
    m_bShowCount = m_pShowCount->isChecked() ? TRUE : FALSE;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    // The rows keep the order the user gave them.
    ExtractGroupsInRowOrder(*m_pRows, m_rowGroups, m_anRowGroups);
    // Replaces the measures only now, after the checks, so a refused OK does not reach this step.
    m_pVariables->GetVariableItems(m_aMeasures);
    CReportOptionsDialog::accept();
}
