/*
 * Sets up a percentile bar chart in two stages. The constructor makes, lays out and connects the
 * controls, and OnInitDialog fills them later from public members that the caller must have set by
 * then. Changes to the title, the variable or the chart groups go through UpdateOkButton, which
 * decides whether OK can be pressed. On OK, accept copies the controls into the members, checks
 * them and extracts the chart groups last. A main group pick goes into m_mainGroups at once,
 * without waiting for OK.
 */
#include "app/reports/options/DlgRptPercentileBar.h"

#include "app/document/ui/ComboYears.h"
#include "app/groups/ui/ListGroups.h"
#include "app/reports/options/OptionControls.h"
#include "platform/ui/LabelFont.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ReportOptions;

// The controls are created in the order the header declares them, and Tab follows creation order,
// not the layout below. Reordering the members there changes the Tab order. The dialog is their
// parent and deletes them.
CDlgRptPercentileBar::CDlgRptPercentileBar(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroupLabel(new QLabel(QStringLiteral("Group"), this)),
      m_pGroup(new QComboBox(this)), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYears(new CComboYears(this)), m_pShowCount(new QCheckBox(QStringLiteral("Show Count"), this)),
      m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this)),
      m_pThreeD(new QCheckBox(QStringLiteral("3D Charts"), this)),
      m_pVariableLabel(new QLabel(QStringLiteral("Variable"), this)), m_pVariable(new QComboBox(this)),
      m_pDistributionLabel(new QLabel(QStringLiteral("Distribution"), this)),
      m_pFour(new QRadioButton(QStringLiteral("4"), this)), m_pFive(new QRadioButton(QStringLiteral("5"), this)),
      m_pGroupsLabel(new QLabel(QStringLiteral("Groups"), this)), m_pGroups(new CListGroups(this)),
      m_pAdd(new QPushButton(QStringLiteral("&Add"), this)),
      m_pRemove(new QPushButton(QStringLiteral("&Remove"), this)), m_pUp(new QToolButton(this)),
      m_pDown(new QToolButton(this)), m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)),
      m_pTitle(new QLineEdit(this)), m_pCaptionLabel(new QLabel(QStringLiteral("Caption"), this)),
      m_pCaption(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Percentile Bar Chart"));
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    // The edit also cuts text set from code, so a stored title longer than 50 characters is
    // shortened when OnInitDialog loads it.
    m_pTitle->setMaxLength(kMaxTitle);
    m_pGroups->setSelectionMode(QAbstractItemView::SingleSelection);
    // The caption passes through unchanged; the user never sees it.
    m_pCaptionLabel->hide();
    m_pCaption->hide();
    // The group makes the two buttons exclude each other. Its ids equal the m_nSections values,
    // but accept reads the buttons, not the ids.
    auto *sections = new QButtonGroup(this);
    sections->addButton(m_pFour, 0);
    sections->addButton(m_pFive, 1);

    auto *left = new QGridLayout;
    left->addWidget(m_pGroupLabel, 0, 0);
    left->addWidget(m_pGroup, 0, 1);
    left->addWidget(m_pYearLabel, 1, 0);
    left->addWidget(m_pYears, 1, 1);
    left->addWidget(m_pVariableLabel, 2, 0);
    left->addWidget(m_pVariable, 2, 1);
    left->addWidget(m_pDistributionLabel, 3, 0, 1, 2);
    auto *breakRow = new QHBoxLayout;
    breakRow->addWidget(new QLabel(QStringLiteral("Break the scores down to"), this));
    breakRow->addWidget(m_pFour);
    breakRow->addWidget(m_pFive);
    breakRow->addWidget(new QLabel(QStringLiteral("sections"), this));
    breakRow->addStretch();
    left->addLayout(breakRow, 4, 0, 1, 2);
    left->addWidget(m_pShowCount, 5, 0, 1, 2);
    left->addWidget(m_pPrint, 6, 0, 1, 2);
    left->addWidget(m_pThreeD, 7, 0, 1, 2);
    left->setColumnStretch(1, 1);

    auto *moves = new QVBoxLayout;
    moves->addWidget(m_pUp);
    moves->addWidget(m_pDown);
    moves->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_pGroups, 1);
    listRow->addLayout(moves);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(m_pAdd);
    listButtons->addWidget(m_pRemove);
    auto *right = new QVBoxLayout;
    right->addWidget(m_pGroupsLabel);
    right->addLayout(listRow, 1);
    right->addLayout(listButtons);

    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_pTitleLabel);
    bottom->addWidget(m_pTitle, 1);
    bottom->addWidget(m_pCaptionLabel);
    bottom->addWidget(m_pCaption);
    // OK and Cancel share the title's row here, so LayOutWithButtons, which would give them a row
    // of their own, is not used.
    AddButtons(*bottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    // The activated signal comes from a user's choice only, so OnGroupChanged can refill the box
    // and reset its index without calling itself.
    connect(m_pGroup, &QComboBox::activated, this, &CDlgRptPercentileBar::OnGroupChanged);
    // These two signals also fire on changes made by code, so UpdateOkButton already runs while
    // OnInitDialog is still loading. Its last call there settles the state.
    connect(m_pVariable, &QComboBox::currentIndexChanged, this, [this] { UpdateOkButton(); });
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
    connect(m_pAdd, &QPushButton::clicked, this, &CDlgRptPercentileBar::OnAddGroups);
    connect(m_pRemove, &QPushButton::clicked, this, &CDlgRptPercentileBar::OnRemoveGroups);
    connect(m_pUp, &QToolButton::clicked, this, [this] { OnMoveGroup(true); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { OnMoveGroup(false); });
    connect(m_pGroups, &QTreeWidget::itemSelectionChanged, this, &CDlgRptPercentileBar::OnGroupSelected);
}

CDlgRptPercentileBar::~CDlgRptPercentileBar() = default;

// Fills the controls from the members. The base call comes first because it marks the set-up as
// done.
void CDlgRptPercentileBar::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    ApplyLabelFont(m_pGroupLabel, m_pYearLabel, m_pVariableLabel, m_pDistributionLabel, m_pGroupsLabel, m_pTitleLabel,
                   m_pCaptionLabel);
    // Only annual numeric variables are offered, with the percentile rank included. A stored
    // column that is not listed leaves nothing selected, which keeps OK disabled until the user
    // chooses one.
    FillVariableChoice(*m_pVariable, m_pDoc, kAnnualOnly, kNumberTypes, TRUE, m_nVariable);

    m_pGroups->Init(m_pDoc, &m_chartGroups, kMaxGroups);
    m_pGroups->m_pAddButton = m_pAdd;
    m_pGroups->m_pRemoveButton = m_pRemove;
    m_pGroups->InsertNameColumn(175);

    // Two flags share this name: the combo's own is cleared before its years are loaded, while the
    // dialog's m_bAllYears only disables the combo, which is still asked to select m_nYear.
    m_pYears->m_bAllYears = FALSE;
    m_pYears->SetDocument(m_pDoc);
    m_pYears->LoadYears();
    m_pYears->setEnabled(!m_bAllYears);
    m_pYears->SelectYear(m_nYear);

    m_pTitle->setText(m_strTitle);
    m_pCaption->setText(m_strCaption);
    m_pShowCount->setChecked(m_bShowCount);
    m_pPrint->setChecked(m_bPrintDescriptions);
    m_pThreeD->setChecked(m_b3D);
    // With -1 neither button is checked, and accept gives -1 back if the user leaves it so.
    if (m_nSections == 0)
        m_pFour->setChecked(true);
    else if (m_nSections == 1)
        m_pFive->setChecked(true);
    FillGroupChoice(*m_pGroup, m_mainGroups);
    // Called directly because loading the list need not send a selection signal, and the arrows
    // must match the selection from the start.
    OnGroupSelected();
    UpdateOkButton();
}

void CDlgRptPercentileBar::OnGroupChanged(int index)
{
    // Item 1 is a command, not a group. Whether the pick succeeds or is cancelled, the box returns
    // to item 0, which shows the current group's name.
    if (index == kSetGroupItem && PickOneGroup(this, m_pDoc, m_mainGroups))
        FillGroupChoice(*m_pGroup, m_mainGroups);
    m_pGroup->setCurrentIndex(0);
}

void CDlgRptPercentileBar::OnAddGroups()
{
    m_pGroups->AddGroups();
    // No signal reports the number of groups to the dialog, so the OK state is refreshed by hand
    // here and after a removal.
    UpdateOkButton();
}

void CDlgRptPercentileBar::OnRemoveGroups()
{
    m_pGroups->RemoveSelectedGroups();
    UpdateOkButton();
}

void CDlgRptPercentileBar::OnMoveGroup(bool up)
{
    // A move keeps the number of groups, so the OK state needs no refresh.
    m_pGroups->MoveSelectedGroup(up ? TRUE : FALSE);
}

void CDlgRptPercentileBar::OnGroupSelected()
{
    // The arrows follow the selection both ways, while Remove is only switched on here. The list
    // holds a pointer to that button too.
    const bool selected = !m_pGroups->selectedItems().isEmpty();
    if (selected)
        m_pRemove->setEnabled(true);
    m_pUp->setEnabled(selected);
    m_pDown->setEnabled(selected);
}

// Needs a title, a selected variable and at least one group. With a title, variable index 0 and
// one group OK is enabled; removing that group disables it. The number of sections is not
// required. The result is returned so that accept can apply the same test.
BOOL CDlgRptPercentileBar::UpdateOkButton()
{
    const bool ok =
        !m_pTitle->text().isEmpty() && m_pVariable->currentIndex() >= 0 && m_pGroups->topLevelItemCount() > 0;
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

// Members are written before the last check, so a refused OK can leave them changed while the
// dialog stays open. They count only once the dialog has been accepted.
void CDlgRptPercentileBar::accept()
{
    m_strTitle = m_pTitle->text();
    m_strCaption = m_pCaption->text();
    if (!CheckTitleAndCaption(m_strTitle, m_strCaption, this))
        return;
    // Gives 0 for "4", 1 for "5" and -1 when neither is checked, the same coding OnInitDialog
    // reads.
    m_nSections = m_pFour->isChecked() ? 0 : (m_pFive->isChecked() ? 1 : -1);
    m_bShowCount = m_pShowCount->isChecked() ? TRUE : FALSE;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    m_b3D = m_pThreeD->isChecked() ? TRUE : FALSE;
    m_nVariable = SelectedColumn(*m_pVariable);
    // accept can be called without a click on OK, so the button's conditions are tested again.
    if (!UpdateOkButton())
        return;
    // Comes after every check that can refuse, so the groups and their positions are extracted
    // only when the dialog is about to close.
    m_pGroups->ExtractGroups(&m_chartGroups, &m_aGroupIndexes);
    CReportOptionsDialog::accept();
}
