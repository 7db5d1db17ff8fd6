/*
 * Builds a yes/no question whose answer reaches the caller as the dialog's result code; the dialog
 * touches no groups itself.
 */
#include "app/groups/ui/DlgEliminateGroups.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDlgEliminateGroups::CDlgEliminateGroups(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *text = new QLabel(QStringLiteral("Eliminate the Groups stored in this Variable?"), this);
    text->setAlignment(Qt::AlignCenter);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *yes = buttons->addButton(QStringLiteral("Yes"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("No"), QDialogButtonBox::RejectRole);
    // Enter therefore answers Yes, the accepting choice, while Escape goes through QDialog::reject
    // and counts as No.
    yes->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}
