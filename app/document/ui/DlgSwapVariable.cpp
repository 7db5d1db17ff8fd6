/*
 * Lets the user choose one variable from a list the caller supplies. SetChoices keeps the pairs
 * and shows their names in the same order, so that GetChosenColumn can turn the combo's position
 * back into a column. It reads the combo directly and does not tell OK from Cancel.
 */
#include "app/document/ui/DlgSwapVariable.h"

#include "platform/ui/LabelFont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CDlgSwapVariable::CDlgSwapVariable(QWidget *parent)
    : QDialog(parent), m_pLabel(new QLabel(QStringLiteral("Name"), this)), m_pList(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Swap this Variable"));
    ApplyLabelFont(m_pLabel);
    m_pList->setMinimumWidth(240);
    m_pList->setMaxVisibleItems(20);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pLabel);
    layout->addWidget(m_pList);
    layout->addWidget(buttons);
}

void CDlgSwapVariable::SetChoices(const QList<QPair<int, QString>> &choices)
{
    m_choices = choices;
    m_pList->clear();
    for (const auto &choice : choices)
        m_pList->addItem(choice.second);
    m_pList->setCurrentIndex(-1);
}

// With the pairs (7, A) and (12, B), choosing B gives 12; no selection gives -1.
int CDlgSwapVariable::GetChosenColumn() const
{
    const int position = m_pList->currentIndex();
    return position >= 0 && position < m_choices.size() ? m_choices[position].first : -1;
}
