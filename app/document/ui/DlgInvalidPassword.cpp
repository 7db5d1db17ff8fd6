/*
 * Offers three ways to go on after a wrong password and hands the choice back in m_nChoice. A
 * click on a radio button stores its enum value and enables OK. Cancel does not reset the value,
 * so m_nChoice alone does not tell OK from Cancel.
 */
#include "app/document/ui/DlgInvalidPassword.h"

#include "platform/ui/LabelFont.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

CDlgInvalidPassword::CDlgInvalidPassword(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto *label = new QLabel(QStringLiteral("Invalid Password"), this);
    ApplyLabelFont(label);

    // The enum values index m_pChoices, so they must stay within its three elements.
    m_pChoices[CreateNewProject] = new QRadioButton(QStringLiteral("Create New Project"), this);
    m_pChoices[RetryPassword] = new QRadioButton(QStringLiteral("Retry Password"), this);
    m_pChoices[Backdoor] = new QRadioButton(QStringLiteral("Backdoor"), this);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    m_pOk->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgInvalidPassword::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgInvalidPassword::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(icon);
    layout->addWidget(label);
    // This list sets the order on the screen, which is not the enum's numeric order.
    for (const Choice choice : {CreateNewProject, RetryPassword, Backdoor}) {
        layout->addWidget(m_pChoices[choice]);
        // The clicked signal is not sent by setChecked, so code that checks a button that way
        // records no choice.
        connect(m_pChoices[choice], &QRadioButton::clicked, this, [this, choice] {
            m_nChoice = choice;
            m_pOk->setEnabled(true);
        });
    }
    layout->addWidget(buttons);
}
