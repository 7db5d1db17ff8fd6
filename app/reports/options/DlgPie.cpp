/*
 * Runs the pie chart options dialog. OnInitDialog copies the caller's members into the controls,
 * and signals from the variable and title controls keep the OK button current. Choosing a group
 * changes m_groups at once, while variable, title, caption and check boxes reach the members only
 * in accept.
 */
#include "app/reports/options/DlgPie.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/reports/options/OptionControls.h"
#include "platform/ui/LabelFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ReportOptions;

CDlgPie::CDlgPie(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroupLabel(new QLabel(QStringLiteral("Group"), this)),
      m_pGroup(new QComboBox(this)), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYears(new CComboYears(this)), m_pVariableLabel(new QLabel(QStringLiteral("Variable"), this)),
      m_pVariable(new QComboBox(this)), m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)),
      m_pTitle(new QLineEdit(this)), m_pCaptionLabel(new QLabel(QStringLiteral("Caption"), this)),
      m_pCaption(new QLineEdit(this)), m_pOptionsLabel(new QLabel(QStringLiteral("Options"), this)),
      m_pIgnoreBlank(new QCheckBox(QStringLiteral("Ignore blank records"), this)),
      m_pShowCounts(new QCheckBox(QStringLiteral("Show counts"), this)),
      m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this))
{
    setWindowTitle(QStringLiteral("Pie Chart"));
    // The hidden caption edit still carries the caller's text from OnInitDialog to accept.
    m_pCaptionLabel->hide();
    m_pCaption->hide();

    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *options = new QVBoxLayout(frame);
    // Both boxes were created as children of the dialog and move into the frame, whose layout
    // places them.
    m_pIgnoreBlank->setParent(frame);
    m_pShowCounts->setParent(frame);
    options->addWidget(m_pIgnoreBlank);
    options->addWidget(m_pShowCounts);

    auto *grid = new QGridLayout;
    grid->addWidget(m_pGroupLabel, 0, 0);
    grid->addWidget(m_pGroup, 0, 1);
    grid->addWidget(m_pYearLabel, 1, 0);
    grid->addWidget(m_pYears, 1, 1);
    grid->addWidget(m_pVariableLabel, 2, 0);
    grid->addWidget(m_pVariable, 2, 1);
    grid->addWidget(m_pTitleLabel, 3, 0);
    grid->addWidget(m_pTitle, 3, 1);
    grid->addWidget(m_pCaptionLabel, 4, 0);
    grid->addWidget(m_pCaption, 4, 1);
    grid->addWidget(m_pOptionsLabel, 5, 0, 1, 2);
    grid->addWidget(frame, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    LayOutWithButtons(grid, {m_pPrint});

    connect(m_pGroup, &QComboBox::activated, this, &CDlgPie::OnGroupChanged);
    // currentIndexChanged also fires when code changes the selection, so the OK button follows the
    // filling of the list as well as the user.
    connect(m_pVariable, &QComboBox::currentIndexChanged, this, [this] { UpdateOkButton(); });
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
}

CDlgPie::~CDlgPie() = default;

void CDlgPie::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    ApplyLabelFont(m_pTitleLabel, m_pGroupLabel, m_pVariableLabel, m_pCaptionLabel, m_pOptionsLabel, m_pYearLabel);
    // The helper may settle on another year than the one asked for, so its result replaces
    // m_nYear.
    m_nYear = FillYearChoice(*m_pYears, m_pDoc, m_nYear, m_bYearEnabled);

    m_pCaption->setText(m_strCaption);
    FillGroupChoice(*m_pGroup, m_groups);
    FillVariableChoice(*m_pVariable, m_pDoc, kPerennialAndAnnual, kCategoryTypes, TRUE, m_nVariable);
    m_pTitle->setText(m_strTitle);
    m_pIgnoreBlank->setChecked(m_bIgnoreBlank);
    m_pShowCounts->setChecked(m_bShowCounts);
    m_pPrint->setChecked(m_bPrintDescriptions);
    UpdateOkButton();
}

// The group box works as a menu: only the kSetGroupItem entry does something, and PickOneGroup
// must succeed before m_bGroupChosen is set. The list is then refilled because m_groups may have a
// new current group.
void CDlgPie::OnGroupChanged(int index)
{
    if (index == kSetGroupItem && PickOneGroup(this, m_pDoc, m_groups)) {
        m_bGroupChosen = TRUE;
        FillGroupChoice(*m_pGroup, m_groups);
    }
    // The selection returns to the first item after every choice, a cancelled one included, so the
    // box does not rest on the command entry.
    m_pGroup->setCurrentIndex(0);
    UpdateOkButton();
}

// Needs a selected variable and a title that is not empty; a title of blanks alone passes this
// test.
BOOL CDlgPie::UpdateOkButton()
{
    const bool ok = m_pVariable->currentIndex() >= 0 && !m_pTitle->text().isEmpty();
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

void CDlgPie::accept()
{
    // Tests the controls again instead of relying on the button's state, since accept can also be
    // called directly.
    if (!UpdateOkButton())
        return;
    m_nVariable = SelectedColumn(*m_pVariable);
    m_strTitle = m_pTitle->text();
    m_strCaption = m_pCaption->text();
    // A refused title or caption keeps the dialog open, before the check box settings are taken
    // over.
    if (!CheckTitleAndCaption(m_strTitle, m_strCaption, this))
        return;
    m_bIgnoreBlank = m_pIgnoreBlank->isChecked() ? TRUE : FALSE;
    m_bShowCounts = m_pShowCounts->isChecked() ? TRUE : FALSE;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    CReportOptionsDialog::accept();
}
