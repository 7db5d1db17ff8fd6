/*
 * Collects a new password and its confirmation without comparing them, and copies both out on OK.
 * Cancel closes the dialog and then runs a replaceable action; with the default one, the code
 * after a cancelled dialog is not reached.
 */
#include "app/document/ui/DlgPasswordNew.h"

#include "app/document/ui/PasswordRules.h"
#include "platform/ui/LabelFont.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdlib>

CDlgPasswordNew::CDlgPasswordNew(QWidget *parent)
    : QDialog(parent), m_pPassword(new QLineEdit(this)), m_pConfirmation(new QLineEdit(this)),
      m_cancelAction([] { std::exit(0); })
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *passwordLabel = new QLabel(QStringLiteral("Password"), this);
    auto *confirmLabel = new QLabel(QStringLiteral("Confirm"), this);
    ApplyLabelFont(passwordLabel, confirmLabel);
    for (QLineEdit *edit : {m_pPassword, m_pConfirmation}) {
        edit->setEchoMode(QLineEdit::Password);
        // The field takes no more than this many characters, whether typed or pasted.
        edit->setMaxLength(CPasswordRules::kMaximumLength);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgPasswordNew::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgPasswordNew::reject);

    auto *form = new QFormLayout;
    form->addRow(passwordLabel, m_pPassword);
    form->addRow(confirmLabel, m_pConfirmation);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_pPassword->setFocus();
}

void CDlgPasswordNew::accept()
{
    m_strPassword = m_pPassword->text();
    m_strConfirmation = m_pConfirmation->text();
    QDialog::accept();
}

void CDlgPasswordNew::reject()
{
    // Closing comes first, so a replacement action finds the dialog hidden and its result set.
    // Escape arrives here too.
    QDialog::reject();
    // Calling an empty std::function throws; with this test an empty action makes Cancel merely
    // close the dialog.
    if (m_cancelAction)
        m_cancelAction();
}
