/*
 * Turns a pair of radio buttons into a Choice number, which the caller reads with GetChoice once
 * the dialog is accepted.
 */
#include "app/groups/ui/DlgNewGroup.h"

#include "platform/ui/LabelFont.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgNewGroup::CDlgNewGroup(QWidget *parent)
    : QDialog(parent), m_pCustom(new QRadioButton(QStringLiteral("Custom &Group"))),
      m_pCombo(new QRadioButton(QStringLiteral("Co&mbo Group")))
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *label = new QLabel(QStringLiteral("Create a new ..."), this);
    ApplyLabelFont(label);
    auto *box = new QGroupBox(this);
    auto *boxLayout = new QVBoxLayout(box);
    // Adding the buttons to the box's layout makes the box their parent, which gives them an owner
    // and makes them exclude each other.
    boxLayout->addWidget(m_pCustom);
    boxLayout->addWidget(m_pCombo);
    // One button is checked from the start, so pressing Enter at once asks for a custom group.
    m_pCustom->setChecked(true);
    m_pCustom->setFocus();

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(box);
    layout->addWidget(buttons);
}

int CDlgNewGroup::GetChoice() const
{
    if (m_pCustom->isChecked())
        return kCustomGroup;
    return m_pCombo->isChecked() ? kComboGroup : kNone;
}

// Any value but kComboGroup checks the custom button, kNone included: after SetChoice(-1),
// GetChoice returns 0.
void CDlgNewGroup::SetChoice(int choice)
{
    (choice == kComboGroup ? m_pCombo : m_pCustom)->setChecked(true);
}
