/*
 * Runs the histogram options dialog. OnInitDialog loads the caller's public members into the
 * controls and ShowRange looks up the limits of the selected variable. Picking another variable
 * refreshes that range and proposes a new bar width. ShowRange also sets m_bDecimal, which decides
 * how the bounds are shown, whether the fraction box is visible and which width test accept
 * applies. accept writes the settings back to the members and closes the dialog only when the
 * width and the title and caption checks pass.
 */
#include "app/reports/options/DlgHistogram.h"
#include "platform/base/Numeric.h"

#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/reports/options/OptionControls.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

using namespace ReportOptions;

namespace {
// The position in the fraction box is the link between text and value, so both arrays must keep
// the same length and order. The text is rounded where the value is not: ".33" at index 5 counts
// as 1.0 / 3.0.
constexpr const char *kFractionTexts[] = {".00", ".10", ".20", ".25", ".30", ".33", ".40",
                                          ".50", ".60", ".66", ".70", ".75", ".80", ".90"};
constexpr double kFractions[] = {0, 0.1, 0.2, 0.25, 0.3, 1.0 / 3.0, 0.4, 0.5, 0.6, 2.0 / 3.0, 0.7, 0.75, 0.8, 0.9};
constexpr int kFractionCount = int(sizeof(kFractions) / sizeof(kFractions[0]));

QLabel *Caption(const char *text, QWidget *parent)
{
    return new QLabel(QString::fromLatin1(text), parent);
}
} // namespace

CDlgHistogram::CDlgHistogram(QWidget *parent)
    : CReportOptionsDialog(parent), m_pGroupLabel(new QLabel(QStringLiteral("Group"), this)),
      m_pGroup(new QComboBox(this)), m_pYearLabel(new QLabel(QStringLiteral("Year"), this)),
      m_pYears(new CComboYears(this)), m_pVariableLabel(new QLabel(QStringLiteral("Variable"), this)),
      m_pVariable(new QComboBox(this)), m_pTitleLabel(new QLabel(QStringLiteral("Title"), this)),
      m_pTitle(new QLineEdit(this)), m_pCaptionLabel(new QLabel(QStringLiteral("Caption"), this)),
      m_pCaption(new QLineEdit(this)), m_pOptionsLabel(new QLabel(QStringLiteral("Options"), this)),
      m_pOptionsBox(new QGroupBox(this)), m_pMax(new QLineEdit(m_pOptionsBox)), m_pMin(new QLineEdit(m_pOptionsBox)),
      m_pWidth(new QLineEdit(m_pOptionsBox)), m_pFraction(new QComboBox(m_pOptionsBox)),
      m_pMeanSD(new QCheckBox(QStringLiteral("Show Mean and Standard Deviation"), m_pOptionsBox)),
      m_pNormal(new QCheckBox(QStringLiteral("Show Normal Curve"), m_pOptionsBox)),
      m_pPrint(new QCheckBox(QStringLiteral("Print Descriptions"), this))
{
    setWindowTitle(QStringLiteral("Histogram"));
    // Both range edits only display what ShowRange finds; the user cannot type into them.
    m_pMax->setEnabled(false);
    m_pMin->setEnabled(false);
    // The caption row stays hidden, yet OnInitDialog fills it and accept reads it, so a caption
    // set by the caller passes through the dialog.
    m_pCaptionLabel->hide();
    m_pCaption->hide();
    for (const char *text : kFractionTexts)
        m_pFraction->addItem(QString::fromLatin1(text));

    auto *options = new QGridLayout(m_pOptionsBox);
    options->addWidget(m_pMax, 0, 0);
    options->addWidget(Caption("=max value", m_pOptionsBox), 0, 1, 1, 2);
    options->addWidget(m_pMin, 1, 0);
    options->addWidget(Caption("=min value", m_pOptionsBox), 1, 1, 1, 2);
    options->addWidget(Caption("Bar width =", m_pOptionsBox), 2, 0);
    options->addWidget(m_pWidth, 2, 1);
    options->addWidget(m_pFraction, 2, 2);
    options->addWidget(m_pMeanSD, 3, 0, 1, 3);
    options->addWidget(m_pNormal, 4, 0, 1, 3);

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
    grid->addWidget(m_pOptionsBox, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    LayOutWithButtons(grid, {m_pPrint});

    // activated fires only on a user's choice, so filling the boxes in OnInitDialog does not
    // replace the caller's bar width with a proposed one.
    connect(m_pVariable, &QComboBox::activated, this, &CDlgHistogram::OnVariableChanged);
    connect(m_pGroup, &QComboBox::activated, this, &CDlgHistogram::OnGroupChanged);
    connect(m_pWidth, &QLineEdit::textChanged, this, &CDlgHistogram::OnWidthChanged);
    connect(m_pTitle, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
}

CDlgHistogram::~CDlgHistogram() = default;

// An index outside the table, such as the -1 of a box with no selection, counts as no fraction at
// all.
double CDlgHistogram::FractionAt(int index)
{
    return (index >= 0 && index < kFractionCount) ? kFractions[index] : 0.0;
}

// Sets m_bDecimal, m_fMax and m_fMin together with the edits that show them, so the range members
// describe the column passed last. Without a document an empty column description is used and the
// data is not consulted.
void CDlgHistogram::ShowRange(int column)
{
    const CColumnDesc desc = m_pDoc ? m_pDoc->m_dictionary.GetColumnDesc(column) : CColumnDesc();
    m_bDecimal = desc.GetType() == CT_DECIMAL ? TRUE : FALSE;
    // An end left at its default (no bound) is the data's, as the report computes it.
    int upper = desc.GetUpperBound();
    int lower = desc.GetLowerBound();
    if (m_pDoc && upper >= kBoundLimit)
        upper = m_pDoc->GetColumnMax(column);
    if (m_pDoc && lower <= -kBoundLimit)
        lower = m_pDoc->GetColumnMin(column);
    // Crossed ends would give a negative span; with both at 0 the span is 0 and a whole-number
    // variable accepts only a width of 1.
    if (lower > upper)
        lower = upper = 0; // no data
    // Bounds of a decimal column are stored as integers and have to be converted before they can
    // be shown or compared with a width.
    if (m_bDecimal) {
        m_fMax = desc.ToDisplayValue(upper);
        m_fMin = desc.ToDisplayValue(lower);
        m_pMax->setText(QString::asprintf("%f", double(m_fMax)));
        m_pMin->setText(QString::asprintf("%f", double(m_fMin)));
    } else {
        m_fMax = static_cast<float>(upper);
        m_fMin = static_cast<float>(lower);
        m_pMax->setText(QString::number(upper));
        m_pMin->setText(QString::number(lower));
    }
    m_pFraction->setVisible(m_bDecimal);
}

void CDlgHistogram::OnInitDialog()
{
    CReportOptionsDialog::OnInitDialog();
    ApplyLabelFont(m_pYearLabel, m_pTitleLabel, m_pCaptionLabel, m_pOptionsLabel, m_pGroupLabel, m_pVariableLabel);
    m_pYears->m_bAllYears = FALSE;
    m_pYears->SetDocument(m_pDoc);
    m_pYears->LoadYears();
    // In single-year mode the document's preferred year replaces the one the caller passed, and
    // the year box is locked on it.
    if (m_bSingleYear && m_pDoc)
        m_nYear = m_pDoc->m_preferences.m_nYear;
    m_pYears->setEnabled(!m_bSingleYear);
    m_pYears->SelectYear(m_nYear);

    FillVariableChoice(*m_pVariable, m_pDoc, kPerennialAndAnnual, kNumberTypes, TRUE, m_nVariable);
    FillGroupChoice(*m_pGroup, m_globalGroups);

    m_pTitle->setText(m_strTitle);
    m_pCaption->setText(m_strCaption);
    m_pMeanSD->setChecked(m_bShowMeanSD);
    m_pNormal->setChecked(m_bShowNormalCurve);
    m_pPrint->setChecked(m_bPrintDescriptions);
    // With nothing selected there is no column to ask for a range, so the fields get neutral
    // values, and UpdateOkButton keeps OK disabled until a variable is picked.
    if (m_pVariable->currentIndex() < 0) {
        m_fMax = m_fMin = 0;
        m_nWidth = 1;
        m_bDecimal = FALSE;
        m_pMax->setText(QStringLiteral("0"));
        m_pMin->setText(QStringLiteral("0"));
        m_pFraction->setVisible(false);
    } else {
        ShowRange(SelectedColumn(*m_pVariable));
        m_pFraction->setCurrentIndex((m_nFractionIndex >= 0 && m_nFractionIndex < kFractionCount) ? m_nFractionIndex
                                                                                                  : 0);
    }
    // Writing the box marks the width chosen too, so a confirmed dialog always has chosen it.
    m_pWidth->setText(QString::number(m_nWidth));
    // textChanged is not emitted when the text stays the same, so the flag is also set directly.
    m_bWidthChosen = TRUE;
    UpdateOkButton();
}

void CDlgHistogram::OnVariableChanged()
{
    ShowRange(SelectedColumn(*m_pVariable));
    // One ninth of the range is proposed: 0 to 90 gives 10. A narrow range can come out as 0,
    // which is raised to 1, the lower limit accept passes to ReadInt.
    int width = ClampToInt((double(m_fMax) - double(m_fMin)) / 9.0);
    if (width == 0)
        width = 1;
    m_nWidth = width;
    m_pWidth->setText(QString::number(width));
    // The proposal is a whole number, so a fraction left over from the previous variable must not
    // be added to it.
    if (m_bDecimal)
        m_pFraction->setCurrentIndex(0);
    UpdateOkButton();
}

void CDlgHistogram::OnGroupChanged(int index)
{
    OnGroupChoice(this, m_pDoc, *m_pGroup, m_globalGroups, index);
}

void CDlgHistogram::OnWidthChanged()
{
    m_bWidthChosen = TRUE;
}

// Sets the OK button and returns the same verdict, which lets accept use it as its first check.
BOOL CDlgHistogram::UpdateOkButton()
{
    const bool ok = m_pVariable->currentIndex() >= 0 && !m_pTitle->text().isEmpty();
    m_pOk->setEnabled(ok);
    return ok ? TRUE : FALSE;
}

void CDlgHistogram::accept()
{
    if (!UpdateOkButton())
        return;
    int width = 0;
    if (!ReadInt(*m_pWidth, 1, kMaxWidth, &width, this))
        return;
    const int column = SelectedColumn(*m_pVariable);
    // The range is read again because a selection made by code does not emit activated and would
    // leave the old column's range in place.
    ShowRange(column);
    // The fraction box is hidden for a whole-number variable, so whatever it still holds is
    // ignored.
    const int fraction = m_bDecimal ? m_pFraction->currentIndex() : 0;
    // A width may exceed the span by at most 1. For decimals from 0 to 4.5 the limit is 5.5, so 5
    // with .50 passes and 5 with .60 is refused. For whole numbers from 0 to 9 a width of 10
    // passes and 11 is refused.
    const bool tooWide = m_bDecimal ? double(m_fMax - m_fMin) + 1.0 < double(width) + FractionAt(fraction)
                                    : double(width) > std::round(double(m_fMax) - double(m_fMin)) + 1.0;
    if (tooWide) {
        CMessageBox::Request refusal;
        refusal.text = QStringLiteral("Bar Width exceeds variable range");
        refusal.icon = CMessageBox::Icon::Stop;
        refusal.caption = QStringLiteral("Error");
        CMessageBox::Show(refusal, this);
        return;
    }
    m_nVariable = column;
    m_nWidth = width;
    // An empty selection gives -1, which is stored as the first fraction.
    m_nFractionIndex = fraction < 0 ? 0 : fraction;
    m_strTitle = m_pTitle->text();
    m_strCaption = m_pCaption->text();
    // The check works on the members, so title and caption are copied into them first; a failed
    // check leaves the dialog open.
    if (!CheckTitleAndCaption(m_strTitle, m_strCaption, this))
        return;
    m_bShowMeanSD = m_pMeanSD->isChecked() ? TRUE : FALSE;
    m_bShowNormalCurve = m_pNormal->isChecked() ? TRUE : FALSE;
    m_bPrintDescriptions = m_pPrint->isChecked() ? TRUE : FALSE;
    CReportOptionsDialog::accept();
}
