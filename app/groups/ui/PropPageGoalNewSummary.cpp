/*
 * Shows a read-only summary of the goal and of one target chosen by radio button. The goal page
 * fills the text fields, the target count and the target pointers beforehand. On each activation
 * OnSetActive composes the goal text and selects the first target; OnTargetClicked then leads
 * through ShowTarget, which composes the target text, to ShowTexts, which puts everything into the
 * controls.
 */
#include "app/groups/ui/PropPageGoalNewSummary.h"

#include "app/groups/ui/GoalEditing.h"
#include "app/groups/ui/PropPageGoalNewTarget.h"
#include "platform/ui/LabelFont.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The texts keep the system's line ends; the edit shows them as plain lines.
QString Shown(const QString &text)
{
    // replace changes the string it is called on, so it works on a copy and the stored text keeps
    // its line ends.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// The title label can take m_strTargetTitle here because that field is declared before the label
// and so already holds its default.
CPropPageGoalNewSummary::CPropPageGoalNewSummary(QWidget *parent)
    : CGoalSheetPage(QStringLiteral("Summary"), parent), m_pGoal(new QPlainTextEdit(this)),
      m_pTargetTitle(new QLabel(m_strTargetTitle, this)), m_pTarget(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("CPropPageGoalNewSummary"));
    auto *goalTitle = new QLabel(QStringLiteral("Goal"), this);
    ApplyLabelFont(goalTitle, m_pTargetTitle);
    for (QPlainTextEdit *edit : {m_pGoal, m_pTarget}) {
        edit->setReadOnly(true);
        edit->setTabStopDistance(80);
    }
    auto *layout = new QGridLayout(this);
    layout->addWidget(goalTitle, 0, 0);
    layout->addWidget(m_pGoal, 1, 0);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_pTargetTitle);
    titleRow->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QString::number(i + 1), this);
        radio->setAutoExclusive(false);
        titleRow->addWidget(radio);
        m_apRadios[static_cast<size_t>(i)] = radio;
        connect(radio, &QRadioButton::clicked, this, [this, i] { OnTargetClicked(i); });
    }
    layout->addLayout(titleRow, 2, 0);
    layout->addWidget(m_pTarget, 3, 0);
}

void CPropPageGoalNewSummary::OnSetActive()
{
    if (!m_bEditMode && m_pSheet)
        m_pSheet->SetWizardButtons(CGoalSheet::PSWIZB_BACK | CGoalSheet::PSWIZB_FINISH);
    m_strGoalText = GoalSheetText::GoalSummary(m_strName, m_strAreaText, m_strPriorityText, m_strGroupText,
                                               m_strDatesText, m_strMonitor, m_strPlan);
    // With a count of 2 the first two radios can be used and the third is disabled.
    for (int i = 0; i < 3; ++i)
        m_apRadios[static_cast<size_t>(i)]->setEnabled(i < m_nTargetCount);
    // Has to follow the composing of m_strGoalText, since this call also brings the goal text into
    // its edit.
    OnTargetClicked(0);
}

void CPropPageGoalNewSummary::OnTargetClicked(int index)
{
    // The radios are not exclusive, so the others are unchecked here and the clicked one is
    // checked again if the click switched it off.
    for (int i = 0; i < 3; ++i)
        m_apRadios[static_cast<size_t>(i)]->setChecked(i == index);
    ShowTarget(index + 1);
    ShowTexts();
}

// When k is out of range or its page is missing, the texts of the target shown before stay as they
// are.
void CPropPageGoalNewSummary::ShowTarget(int k)
{
    if (k < 1 || k > m_nTargetCount || k > 3)
        return;
    const CPropPageGoalNewTarget *page = m_apTargetPages[static_cast<size_t>(k - 1)];
    if (!page)
        return;
    // Reads the target page's fields, not its controls, so it shows what that page stored when it
    // was last left.
    m_strTargetText = GoalSheetText::TargetSummary(page->m_strName, page->m_strAreaText, page->m_strPriorityText,
                                                   page->m_strStartYearText, page->m_strEndYearText, page->m_strMonitor,
                                                   page->m_strPlan, page->m_strDescription);
    m_strTargetTitle = QString::asprintf("Target %i", k);
}

void CPropPageGoalNewSummary::ShowTexts()
{
    m_pGoal->setPlainText(Shown(m_strGoalText));
    m_pTarget->setPlainText(Shown(m_strTargetText));
    m_pTargetTitle->setText(m_strTargetTitle);
}
