/*
 * Asks for confirmation with a heading and a text above OK and Cancel. The labels hold copies of
 * the two public strings, taken in the constructor and again at each showing, so a caller may
 * change the strings until then. A change made while the dialog is visible needs a call to
 * UpdateControls.
 */
#include "app/dataentry/ui/DlgDeleteVariableWarning.h"

#include "platform/ui/LabelFont.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CDlgDeleteVariableWarning::CDlgDeleteVariableWarning(QWidget *parent)
    : QDialog(parent), m_pHeading(new QLabel(this)), m_pText(new QLabel(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    ApplyLabelFont(m_pHeading);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pHeading);
    layout->addWidget(m_pText);
    layout->addWidget(buttons);
    UpdateControls();
}

void CDlgDeleteVariableWarning::UpdateControls()
{
    m_pHeading->setText(m_strHeading);
    m_pText->setText(m_strText);
}

void CDlgDeleteVariableWarning::showEvent(QShowEvent *event)
{
    UpdateControls();
    QDialog::showEvent(event);
}
