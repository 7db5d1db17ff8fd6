/*
 * Shows one question above OK and Cancel. The caller sets the public text after construction, and
 * each show event first copies it into the label, so a changed text appears the next time the
 * dialog is shown.
 */
#include "app/document/ui/DlgQuestion.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CDlgQuestion::CDlgQuestion(QWidget *parent) : QDialog(parent), m_pQuestion(new QLabel(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    m_pQuestion->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgQuestion::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgQuestion::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pQuestion);
    layout->addWidget(buttons);
}

void CDlgQuestion::UpdateControls()
{
    m_pQuestion->setText(m_strQuestion);
}

void CDlgQuestion::showEvent(QShowEvent *event)
{
    UpdateControls();
    QDialog::showEvent(event);
}
