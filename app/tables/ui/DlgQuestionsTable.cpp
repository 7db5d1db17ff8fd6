/*
 * Runs the set-up of a table with row groups down the side and questions about one numeric
 * variable across the top. OnInitDialog loads the public members into the widgets and accept
 * writes them back after its checks. The row list is given the address of m_groups, and accept
 * turns the listed rows into a copy plus the indexes that record their order. ApplyVariable ties
 * the Average box to the chosen variable, both at the start and after each pick by the user.
 */
#include "app/tables/ui/DlgQuestionsTable.h"

#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/groups/ui/ListGroups.h"
#include "app/reports/options/OptionControls.h"
#include "app/tables/ui/TableDialogControls.h"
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
using namespace TableDialogControls;

namespace {

// Compared with a column's subtype ID, not with its type; a match makes ApplyVariable take the
// Average question away.
constexpr int kPercentileRank = 105;

} // namespace

CDlgQuestionsTable::CDlgQuestionsTable(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroupLabel(new QLabel(QStringLiteral("Group"), this)),
      m_pGroup(new QComboBox(this)), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYears(new CComboYears(this)), m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this)),
      m_pGroupsLabel(new QLabel(QStringLiteral("Row Groups"), this)), m_pGroups(new CListGroups(this)),
      m_pAdd(new QPushButton(QStringLiteral("&Add"), this)),
      m_pRemove(new QPushButton(QStringLiteral("&Remove"), this)), m_pUp(new QPushButton(QStringLiteral("Up"), this)),
      m_pDown(new QPushButton(QStringLiteral("Down"), this)),
      m_pQuestionsLabel(new QLabel(QStringLiteral("Column Questions"), this)),
      m_pVariableLabel(new QLabel(QStringLiteral("Variable"), this)), m_pVariable(new QComboBox(this)),
      m_pPercent(new QCheckBox(QStringLiteral("What percent?"), this)),
      m_pMiddle(new QCheckBox(QStringLiteral("What is the middle score?"), this)),
      m_pAverage(new QCheckBox(QStringLiteral("What is the average?"), this)),
      m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)), m_pTitle(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Questions Table"));

    auto *questions = new QGroupBox(this);
    auto *column = new QVBoxLayout(questions);
    column->addWidget(m_pVariableLabel);
    column->addWidget(m_pVariable);
    // The two counts are always asked.
    for (const char *always : {"\u2713 How many?", "\u2713 How many tested?"})
        column->addWidget(new QLabel(QString::fromUtf8(always), questions));
    column->addWidget(m_pPercent);
    column->addWidget(m_pMiddle);
    column->addWidget(m_pAverage);
    column->addStretch();

    auto *grid = new QGridLayout;
    grid->addWidget(m_pGroupLabel, 0, 0);
    grid->addWidget(m_pGroup, 0, 1);
    grid->addWidget(m_pYearLabel, 0, 2);
    grid->addWidget(m_pYears, 0, 3);
    grid->addWidget(m_pGroupsLabel, 1, 0, 1, 2);
    grid->addWidget(m_pQuestionsLabel, 1, 2, 1, 2);
    grid->addWidget(ListWithButtons(this, m_pGroups, {m_pAdd, m_pRemove, m_pUp, m_pDown}), 2, 0, 1, 2);
    grid->addWidget(questions, 2, 2, 1, 2);
    grid->addWidget(m_pTitleLabel, 3, 0);
    grid->addWidget(m_pTitle, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    LayOutWithButtons(grid, {m_pPrint});

    connect(m_pGroup, &QComboBox::activated, this, &CDlgQuestionsTable::OnSelchangeGroup);
    // The two signals share the work: activated applies the rule for the Average box only to a
    // pick by the user, while currentIndexChanged also covers changes made in code and only
    // refreshes the OK button.
    connect(m_pVariable, &QComboBox::activated, this, &CDlgQuestionsTable::OnSelchangeVariable);
    connect(m_pVariable, &QComboBox::currentIndexChanged, this, [this] { UpdateOKButton(); });
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    // Adding and removing change the number of rows, which UpdateOKButton tests, so both refresh
    // it. Up and Down only reorder the rows and have no need to.
    connect(m_pAdd, &QPushButton::clicked, this, [this] {
        m_pGroups->AddGroups();
        UpdateOKButton();
    });
    connect(m_pRemove, &QPushButton::clicked, this, [this] {
        m_pGroups->RemoveSelectedGroups();
        UpdateOKButton();
    });
    connect(m_pUp, &QPushButton::clicked, this, [this] { m_pGroups->MoveSelectedGroup(TRUE); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { m_pGroups->MoveSelectedGroup(FALSE); });
}

CDlgQuestionsTable::~CDlgQuestionsTable() = default;

void CDlgQuestionsTable::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    ApplyLabelFont(m_pVariableLabel, m_pTitleLabel, m_pGroupsLabel, m_pYearLabel, m_pGroupLabel, m_pQuestionsLabel);
    m_pPercent->setChecked(m_bPercent);
    m_pMiddle->setChecked(m_bMiddleScore);
    m_pAverage->setChecked(m_bAverage);
    // Must come after the Average box has been set from m_bAverage, or a stored TRUE would tick it
    // again for a percentile rank. The call is made by hand because filling the combo in code
    // never fires activated.
    if (m_nVariable > 0)
        ApplyVariable(m_nVariable, false);
    FillVariableChoice(*m_pVariable, m_pDoc, kPerennialAndAnnual, kNumberTypes, TRUE, m_nVariable);

    m_pGroups->Init(m_pDoc, &m_groups, kMaxGroups);
    m_pGroups->InsertNameColumn(175);
    m_pGroups->FillList();
    m_pGroups->m_pAddButton = m_pAdd;
    m_pGroups->m_pRemoveButton = m_pRemove;
    // The list learns its two buttons only after it has been filled, so their state is brought up
    // to date once here.
    m_pGroups->UpdateButtons();

    FillYearChoice(*m_pYears, m_pDoc, m_nYear, TRUE);
    FillGroupChoice(*m_pGroup, m_globalGroups);
    m_pTitle->setText(m_strTitle);
    m_pPrint->setChecked(m_bPrintDescriptions);
    UpdateOKButton();
}

// Without a document nothing changes. A column of subtype 105 has its Average tick cleared and the
// box disabled; moving on to an ordinary number column enables the box again but does not bring
// the tick back.
void CDlgQuestionsTable::ApplyVariable(int column, bool onlyNumbers)
{
    const CDatabaseDesc *pDictionary = m_pDoc ? &m_pDoc->m_dictionary : nullptr;
    if (!pDictionary)
        return;
    const CColumnDesc desc = pDictionary->GetColumnDesc(column);
    if (onlyNumbers && desc.GetType() != CT_NUMBER)
        return;
    const bool rank = desc.GetSubTypeID() == kPercentileRank;
    // Disabling alone would not do: accept reads isChecked even from a disabled box, so a tick
    // left in place would still set m_bAverage.
    if (rank)
        m_pAverage->setChecked(false);
    m_pAverage->setEnabled(!rank);
}

void CDlgQuestionsTable::OnSelchangeGroup(int index)
{
    OnGroupChoice(this, m_pDoc, *m_pGroup, m_globalGroups, index);
}

void CDlgQuestionsTable::OnSelchangeVariable()
{
    const int column = SelectedColumn(*m_pVariable);
    // A negative column means there is no variable to look up, so the Average box stays as it is.
    if (column >= 0)
        ApplyVariable(column, true);
    UpdateOKButton();
}

BOOL CDlgQuestionsTable::UpdateOKButton()
{
    // All three are required: a variable and a title with an empty row list still give FALSE.
    const bool ok =
        !m_pTitle->text().isEmpty() && m_pVariable->currentIndex() >= 0 && m_pGroups->topLevelItemCount() > 0;
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

void CDlgQuestionsTable::accept()
{
    if (!UpdateOKButton())
        return;
    if (!ReportOptions::CheckTitleAndCaption(m_pTitle->text(), QString(), this))
        return;
    // Runs only after both checks, since it overwrites m_groups and m_aGroupIndexes. The two
    // belong together: the indexes point into this copy and carry the row order.
    ExtractGroupsInRowOrder(*m_pGroups, m_groups, m_aGroupIndexes);
    m_nVariable = SelectedColumn(*m_pVariable);
    m_strTitle = m_pTitle->text();
    m_nYear = m_pYears->GetSelectedYear();
    m_bPercent = m_pPercent->isChecked() ? TRUE : FALSE;
    m_bMiddleScore = m_pMiddle->isChecked() ? TRUE : FALSE;
    m_bAverage = m_pAverage->isChecked() ? TRUE : FALSE;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    CReportOptionsDialog::accept();
}
