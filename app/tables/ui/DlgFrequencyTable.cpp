/*
 * Runs the options dialog of a table over one categorical variable. Values travel from the public
 * members to the widgets in OnInitDialog and back in accept, while the group is kept in
 * m_globalGroups as soon as it is picked. OK is available only while a variable is selected and
 * the title is not empty.
 */
#include "app/tables/ui/DlgFrequencyTable.h"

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

CDlgFrequencyTable::CDlgFrequencyTable(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroupLabel(new QLabel(QStringLiteral("Group"), this)),
      m_pGroup(new QComboBox(this)), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYears(new CComboYears(this)), m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this)),
      m_pVariableLabel(new QLabel(QStringLiteral("Variable"), this)), m_pVariable(new QComboBox(this)),
      m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)), m_pTitle(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Frequency Table"));
    m_pTitle->setMaxLength(kMaxTitleLength);

    auto *grid = new QGridLayout;
    grid->addWidget(m_pGroupLabel, 0, 0);
    grid->addWidget(m_pGroup, 0, 1);
    grid->addWidget(m_pYearLabel, 1, 0);
    grid->addWidget(m_pYears, 1, 1);
    grid->addWidget(m_pVariableLabel, 2, 0);
    grid->addWidget(m_pVariable, 2, 1);
    grid->addWidget(m_pTitleLabel, 3, 0);
    grid->addWidget(m_pTitle, 3, 1);
    grid->setColumnStretch(1, 1);
    LayOutWithButtons(grid, {m_pPrint});

    connect(m_pGroup, &QComboBox::activated, this, &CDlgFrequencyTable::OnSelchangeGroup);
    connect(m_pVariable, &QComboBox::currentIndexChanged, this, [this] { UpdateOKButton(); });
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
}

// Nothing is deleted by hand: the widgets are children within the dialog, and Qt deletes children
// along with their parent.
CDlgFrequencyTable::~CDlgFrequencyTable() = default;

void CDlgFrequencyTable::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    ApplyLabelFont(m_pYearLabel, m_pTitleLabel, m_pVariableLabel, m_pGroupLabel);
    FillVariableChoice(*m_pVariable, m_pDoc, kPerennialAndAnnual, kCategoryTypes, TRUE, m_nVariable);
    FillGroupChoice(*m_pGroup, m_globalGroups);
    // The returned year replaces m_nYear right here, before any OK, so the member may already
    // differ from what the caller set. When m_bYearSelectable is not set, this is how the
    // document's year gets in.
    m_nYear = FillYearChoice(*m_pYears, m_pDoc, m_nYear, m_bYearSelectable);
    m_pTitle->setText(m_strTitle);
    m_pPrint->setChecked(m_bPrintDescriptions);
    UpdateOKButton();
}

void CDlgFrequencyTable::OnSelchangeGroup(int index)
{
    OnGroupChoice(this, m_pDoc, *m_pGroup, m_globalGroups, index);
}

BOOL CDlgFrequencyTable::UpdateOKButton()
{
    const bool ok = m_pVariable->currentIndex() >= 0 && !m_pTitle->text().isEmpty();
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

void CDlgFrequencyTable::accept()
{
    // Repeats the button's own test, so that a call to accept by another way than the button meets
    // the same conditions.
    if (!UpdateOKButton())
        return;
    // The dialog has no caption box, so an empty string stands in for the caption.
    if (!ReportOptions::CheckTitleAndCaption(m_pTitle->text(), QString(), this))
        return;
    m_nVariable = SelectedColumn(*m_pVariable);
    m_strTitle = m_pTitle->text();
    m_nYear = m_pYears->GetSelectedYear();
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    CReportOptionsDialog::accept();
}
