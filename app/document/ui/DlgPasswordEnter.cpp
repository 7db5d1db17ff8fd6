/*
 * Asks for a password in a masked field and copies it out whenever the dialog is finished. Both
 * accept and reject end in done, so this one override covers OK and Escape alike.
 */
#include "app/document/ui/DlgPasswordEnter.h"

#include "platform/ui/LabelFont.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgPasswordEnter::CDlgPasswordEnter(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_pEdit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *label = new QLabel(QStringLiteral("Password"), this);
    ApplyLabelFont(label);
    m_pEdit->setEchoMode(QLineEdit::Password);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgPasswordEnter::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pEdit);
    layout->addWidget(buttons);
    m_pEdit->setFocus();
}

void CDlgPasswordEnter::done(int result)
{
    // Copied before the base call, which sends the finished signals, so their slots already find
    // the text.
    m_strPassword = m_pEdit->text();
    QDialog::done(result);
}
