/*
 * Takes the current password and a new one typed twice, and stores the new one through the
 * caller's m_pDictionary. The length is checked first, the other rules are left to
 * CPasswordRules::CheckChange, and nothing is written until both have passed. The dialog does not
 * delete the dictionary, which must stay alive while the dialog is in use.
 */
#include "app/document/ui/DlgChangePassword.h"

#include "app/database/DBDesc.h"
#include "app/document/ui/PasswordRules.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgChangePassword::CDlgChangePassword(QWidget *parent)
    : QDialog(parent), m_pCurrent(new QLineEdit(this)), m_pNew(new QLineEdit(this)), m_pConfirm(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *currentLabel = new QLabel(QStringLiteral("Current"), this);
    auto *newLabel = new QLabel(QStringLiteral("New"), this);
    auto *confirmLabel = new QLabel(QStringLiteral("Confirm"), this);
    ApplyLabelFont(currentLabel, newLabel, confirmLabel);
    for (QLineEdit *edit : {m_pCurrent, m_pNew, m_pConfirm})
        edit->setEchoMode(QLineEdit::Password);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgChangePassword::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgChangePassword::reject);

    auto *form = new QFormLayout;
    form->addRow(currentLabel, m_pCurrent);
    form->addRow(newLabel, m_pNew);
    form->addRow(confirmLabel, m_pConfirm);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Password"), this));
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CDlgChangePassword::accept()
{
    // With no dictionary there is nothing to check against, so OK does nothing and the dialog
    // stays open.
    if (!m_pDictionary)
        return;
    // The edits have no maximum length of their own, so an overlong password is caught here.
    if (!CheckTypedLength({m_pNew->text(), QStringLiteral("new password"), CPasswordRules::kMaximumLength}, this))
        return;
    // The returned text is both verdict and message: empty means the change is allowed.
    const QString problem =
        CPasswordRules::CheckChange(*m_pDictionary, m_pCurrent->text(), m_pNew->text(), m_pConfirm->text());
    if (!problem.isEmpty()) {
        CMessageBox::Show(problem, CMessageBox::Buttons::Ok, CMessageBox::Icon::Stop, this);
        return;
    }
    m_pDictionary->AddPassword(m_pNew->text(), 0);
    QDialog::accept();
    // The dialog is closed first, so the confirmation appears without it.
    CMessageBox::Show(QStringLiteral("Your Password has been changed"));
}
