/*
 * Puts the fixed warning text above an OK and a Cancel button and reports the answer only as the
 * dialog's result; the erasing itself is left to the caller.
 */
#include "app/dataentry/ui/DlgVariableErase.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CDlgVariableErase::CDlgVariableErase(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(), this));
    layout->addWidget(buttons);
}
