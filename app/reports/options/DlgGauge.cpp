/*
 * Runs the gauge settings form: public members go into the widgets in OnInitDialog and come back
 * in accept once the values pass their checks. The two group lists are the live state, and a pick
 * in either combo goes through OnGroupChanged, which updates the list and rebuilds the read-only
 * question from both current groups. Only the title decides whether OK is enabled; the redline
 * value and the text lengths are checked when OK is pressed.
 */
#include "app/reports/options/DlgGauge.h"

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
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace ReportOptions;

// Qt parents own the widgets. m_pPointerBox and m_pRedlineBox must stay declared ahead of the
// fields placed inside them, since those take the boxes as parents during initialization.
CDlgGauge::CDlgGauge(QWidget *parent)
    : CReportOptionsDialog(parent), m_pMainLabel(new QLabel(QStringLiteral("Main Group"), this)),
      m_pMain(new QComboBox(this)), m_pSubLabel(new QLabel(QStringLiteral("Sub Group"), this)),
      m_pSub(new QComboBox(this)), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYears(new CComboYears(this)), m_pPointerLabel(new QLabel(QStringLiteral("Pointer"), this)),
      m_pPointerBox(new QGroupBox(this)), m_pQuestion(new QLineEdit(m_pPointerBox)),
      m_pRedlineLabel(new QLabel(QStringLiteral("Redline"), this)), m_pRedlineBox(new QGroupBox(this)),
      m_pValueLabel(new QLabel(QStringLiteral("Value"), m_pRedlineBox)), m_pRedline(new QLineEdit(m_pRedlineBox)),
      m_pUseLabel(new QCheckBox(QStringLiteral("Label"), m_pRedlineBox)), m_pLabel(new QLineEdit(m_pRedlineBox)),
      m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)), m_pTitle(new QLineEdit(this)),
      m_pCaptionLabel(new QLabel(QStringLiteral("Caption"), this)), m_pCaption(new QLineEdit(this)),
      m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this))
{
    setWindowTitle(QStringLiteral("Gauge"));
    m_pQuestion->setReadOnly(true);
    m_pQuestion->setMinimumWidth(320);
    m_pRedline->setAlignment(Qt::AlignCenter);
    // The pattern admits digits only, so no sign or decimal point can be typed, but it sets no
    // upper limit: 250 can be entered, and the limits 0 and 100 are applied in accept. An empty
    // field also matches.
    m_pRedline->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pRedline));
    m_pLabel->setEnabled(false);
    // The caption is hidden but still filled and read back, so text the caller supplied passes
    // through the dialog.
    m_pCaptionLabel->hide();
    m_pCaption->hide();

    auto *pointer = new QVBoxLayout(m_pPointerBox);
    pointer->addWidget(m_pQuestion);
    auto *redline = new QGridLayout(m_pRedlineBox);
    redline->addWidget(m_pValueLabel, 0, 0);
    redline->addWidget(m_pRedline, 0, 1);
    redline->addWidget(m_pUseLabel, 1, 0);
    redline->addWidget(m_pLabel, 1, 1);

    auto *grid = new QGridLayout;
    grid->addWidget(m_pMainLabel, 0, 0);
    grid->addWidget(m_pMain, 0, 1);
    grid->addWidget(m_pSubLabel, 1, 0);
    grid->addWidget(m_pSub, 1, 1);
    grid->addWidget(m_pYearLabel, 2, 0);
    grid->addWidget(m_pYears, 2, 1);
    grid->addWidget(m_pPointerLabel, 3, 0, 1, 2);
    grid->addWidget(m_pPointerBox, 4, 0, 1, 2);
    grid->addWidget(m_pRedlineLabel, 5, 0, 1, 2);
    grid->addWidget(m_pRedlineBox, 6, 0, 1, 2);
    grid->addWidget(m_pTitleLabel, 7, 0);
    grid->addWidget(m_pTitle, 7, 1);
    grid->addWidget(m_pCaptionLabel, 8, 0);
    grid->addWidget(m_pCaption, 8, 1);
    grid->setColumnStretch(1, 1);
    LayOutWithButtons(grid, {m_pPrint});

    connect(m_pMain, &QComboBox::activated, this, &CDlgGauge::OnMainGroupChanged);
    connect(m_pSub, &QComboBox::activated, this, &CDlgGauge::OnSubGroupChanged);
    // clicked is not emitted by setChecked, which is why OnInitDialog sets the label field's
    // enabled state itself.
    connect(m_pUseLabel, &QCheckBox::clicked, this, &CDlgGauge::OnLabelClicked);
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
}

CDlgGauge::~CDlgGauge() = default;

QString CDlgGauge::BuildQuestion()
{
    // Both names go into one arg call, which replaces the markers in a single pass; with chained
    // calls, a group name containing "%2" would itself be substituted. Groups named "Grade 5" and
    // "Proficient" give "What percent of Grade 5 are Proficient?".
    return QStringLiteral("What percent of %1 are %2?")
        .arg(CurrentGroupName(m_globalGroups), CurrentGroupName(m_groupsOfInterest));
}

void CDlgGauge::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    ApplyLabelFont(m_pMainLabel, m_pSubLabel, m_pYearLabel, m_pTitleLabel, m_pCaptionLabel, m_pValueLabel,
                   m_pPointerLabel, m_pRedlineLabel, m_pUseLabel);
    m_pYears->m_bAllYears = FALSE;
    m_pYears->SetDocument(m_pDoc);
    m_pYears->LoadYears();
    m_pYears->setEnabled(true);
    m_pYears->SelectYear(m_nYear);

    FillGroupChoice(*m_pMain, m_globalGroups);
    FillGroupChoice(*m_pSub, m_groupsOfInterest);
    // Built from the lists, so any question text the caller left in m_strQuestion is replaced.
    m_strQuestion = BuildQuestion();
    m_pLabel->setEnabled(m_bUseLabel);

    m_pQuestion->setText(m_strQuestion);
    m_pRedline->setText(QString::number(m_nRedlinePercent));
    m_pUseLabel->setChecked(m_bUseLabel);
    m_pLabel->setText(m_strRedlineLabel);
    m_pTitle->setText(m_strTitle);
    m_pCaption->setText(m_strCaption);
    m_pPrint->setChecked(m_bPrintDescriptions);
    UpdateOkButton();
}

// Shared by both group combos; combo and groups must belong together. The group picker opens only
// for the kSetGroupItem entry, and the combo is refilled only if it reports a choice.
void CDlgGauge::OnGroupChanged(QComboBox *combo, CFilterList &groups, int index)
{
    if (index == kSetGroupItem && PickOneGroup(this, m_pDoc, groups))
        FillGroupChoice(*combo, groups);
    // Returns to the first item even when the picker was cancelled, so the combo does not rest on
    // the entry that opens it. Setting the index from code does not emit activated, so this
    // handler is not entered again.
    combo->setCurrentIndex(0);
    m_strQuestion = BuildQuestion();
    m_pQuestion->setText(m_strQuestion);
    UpdateOkButton();
}

void CDlgGauge::OnMainGroupChanged(int index)
{
    OnGroupChanged(m_pMain, m_globalGroups, index);
}

void CDlgGauge::OnSubGroupChanged(int index)
{
    OnGroupChanged(m_pSub, m_groupsOfInterest, index);
}

void CDlgGauge::OnLabelClicked()
{
    // Unchecking only disables the field; the typed label stays and is there again when the box is
    // checked.
    m_pLabel->setEnabled(m_pUseLabel->isChecked());
}

BOOL CDlgGauge::UpdateOkButton()
{
    const bool ok = !m_pTitle->text().isEmpty();
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

void CDlgGauge::accept()
{
    if (!UpdateOkButton())
        return;
    int redline = 0;
    // The value is checked first, and a failure there skips the label check. Reading into a local
    // leaves m_nRedlinePercent untouched on failure, and the lower limit of 0 keeps the cast to
    // unsigned from wrapping. The label's length is checked even when its box is off, because the
    // text is stored either way.
    if (!ReadInt(*m_pRedline, 0, 100, &redline, this) || !CheckLength(*m_pLabel, kMaxLabel, this))
        return;
    m_nRedlinePercent = static_cast<unsigned int>(redline);
    m_strRedlineLabel = m_pLabel->text();
    m_bUseLabel = m_pUseLabel->isChecked() ? TRUE : FALSE;
    m_strQuestion = m_pQuestion->text();
    m_strTitle = m_pTitle->text();
    m_strCaption = m_pCaption->text();
    // A failure here keeps the dialog open with members already overwritten, so callers should
    // read them only after OK. The chosen year is not copied to m_nYear; it remains in the year
    // combo.
    if (!CheckTitleAndCaption(m_strTitle, m_strCaption, this))
        return;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    CReportOptionsDialog::accept();
}
