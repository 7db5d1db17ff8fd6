/*
 * Shows the goals of a list by name and reports the position of the chosen one. SetGoalList fills
 * the combo, and OK copies the combo's position into m_nIndex, which therefore serves as an index
 * into the same list.
 */
#include "app/document/ui/DlgSelectGoal.h"

#include "app/groups/Goal.h"
#include "platform/ui/LabelFont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CDlgSelectGoal::CDlgSelectGoal(QWidget *parent)
    : QDialog(parent), m_pLabel(new QLabel(QStringLiteral("Name"), this)), m_pCombo(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    ApplyLabelFont(m_pLabel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSelectGoal::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSelectGoal::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pLabel);
    layout->addWidget(m_pCombo);
    layout->addWidget(buttons);
}

void CDlgSelectGoal::SetGoalList(CGoalList *pGoals)
{
    m_pGoals = pGoals;
    m_pCombo->clear();
    if (m_pGoals) {
        for (int i = 0; i < m_pGoals->GetCount(); ++i) {
            const CGoal *goal = m_pGoals->GetGoal(i);
            // A null goal still gets a blank entry, so that combo positions and list indexes stay
            // equal.
            m_pCombo->addItem(goal ? goal->GetName() : QString());
        }
    }
    // Adding the first item selects it, so the selection is taken back; OK without a choice then
    // gives -1.
    m_pCombo->setCurrentIndex(-1);
}

void CDlgSelectGoal::accept()
{
    m_nIndex = m_pCombo->currentIndex();
    QDialog::accept();
}
