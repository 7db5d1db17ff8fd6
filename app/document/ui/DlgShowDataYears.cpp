/*
 * Chooses between all years and one year, with a combo for the year. The first show copies the
 * caller's flag and year into the controls. After that each radio click updates both buttons, the
 * flag and the combo's enabled state together; m_nYear is not written back, so the chosen year has
 * to be read from the combo.
 */
#include "app/document/ui/DlgShowDataYears.h"

#include "app/document/ui/ComboYears.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgShowDataYears::CDlgShowDataYears(QWidget *parent)
    : QDialog(parent), m_pYears(new CComboYears(this)), m_pOneYear(new QRadioButton(QStringLiteral("One year"), this)),
      m_pAllYears(new QRadioButton(QStringLiteral("All years"), this))
{
    setWindowTitle(QStringLiteral("JOV"));
    setWindowFlags(windowFlags() & ~Qt::WindowSystemMenuHint);
    // Both buttons are handled by hand, as a pair.
    m_pOneYear->setAutoExclusive(false);
    m_pAllYears->setAutoExclusive(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Cancel is shown but cannot be used, so OK is the only button that closes the dialog.
    buttons->button(QDialogButtonBox::Cancel)->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgShowDataYears::accept);
    connect(m_pOneYear, &QRadioButton::clicked, this, &CDlgShowDataYears::OnOneYear);
    connect(m_pAllYears, &QRadioButton::clicked, this, &CDlgShowDataYears::OnAllYears);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Show data for..."), this));
    layout->addWidget(m_pOneYear);
    layout->addWidget(m_pYears);
    layout->addWidget(m_pAllYears);
    layout->addWidget(buttons);
}

void CDlgShowDataYears::showEvent(QShowEvent *event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgShowDataYears::OnInitDialog()
{
    m_bInitialised = true;
    m_pOneYear->setChecked(!m_bAllYears);
    m_pAllYears->setChecked(m_bAllYears);
    m_pYears->m_bAllYears = FALSE;
    m_pYears->SetDocument(m_pDoc);
    m_pYears->LoadYears();
    // Selected even when all years are shown and the combo is disabled, so the year is there when
    // the user switches to one year.
    m_pYears->SelectYear(m_nYear);
    m_pYears->setEnabled(!m_bAllYears);
}

void CDlgShowDataYears::OnOneYear()
{
    // With auto-exclusion off, a click on the checked button unchecks it; this checks it again.
    m_pOneYear->setChecked(true);
    m_pAllYears->setChecked(false);
    m_bAllYears = FALSE;
    m_pYears->setEnabled(true);
}

void CDlgShowDataYears::OnAllYears()
{
    m_pOneYear->setChecked(false);
    m_pAllYears->setChecked(true);
    m_bAllYears = TRUE;
    m_pYears->setEnabled(false);
}
