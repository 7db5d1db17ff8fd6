/*
 * Copies the caller's text into the edit on show and back into the same member on OK, so Cancel
 * leaves the caller's text as it was.
 */
#include "app/reports/ui/DlgNarrative.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgNarrative::CDlgNarrative(QWidget *parent) : QDialog(parent), m_pEditNarrative(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Narrative"));
    // Enter starts a new line; only the buttons end the dialog.
    m_pEditNarrative->setTabChangesFocus(true);
    m_pEditNarrative->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // An auto-default button can be triggered by Enter while it or another such button has the
    // focus, so the trait is taken from both buttons.
    for (QAbstractButton *button : buttons->buttons()) {
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setAutoDefault(false);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgNarrative::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgNarrative::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pEditNarrative);
    layout->addWidget(buttons);
    resize(420, 300);
}

void CDlgNarrative::showEvent(QShowEvent *event)
{
    // Runs on every show, so text typed before a Cancel is replaced by the member when the dialog
    // opens again.
    m_pEditNarrative->setPlainText(m_strNarrative);
    QDialog::showEvent(event);
}

void CDlgNarrative::accept()
{
    m_strNarrative = m_pEditNarrative->toPlainText();
    QDialog::accept();
}
