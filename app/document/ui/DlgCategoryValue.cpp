/*
 * Edits one category's name, integer value and file text. The controls are copied back only after
 * both texts pass the check, so a refused or cancelled dialog leaves the caller's fields as they
 * were. Neither the constructor nor showing the dialog fills the controls; that takes a call to
 * UpdateControls.
 */
#include "app/document/ui/DlgCategoryValue.h"

#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

CDlgCategoryValue::CDlgCategoryValue(QWidget *parent)
    : QDialog(parent), m_pNameLabel(new QLabel(QStringLiteral("Name"), this)),
      m_pValueLabel(new QLabel(QStringLiteral("JOV Value"), this)),
      m_pFileValueLabel(new QLabel(QStringLiteral("File Value"), this)), m_pName(new QLineEdit(this)),
      m_pValue(new QSpinBox(this)), m_pFileValue(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    ApplyLabelFont(m_pNameLabel, m_pValueLabel, m_pFileValueLabel);
    m_pName->setMaxLength(kMaxTextLength);
    m_pFileValue->setMaxLength(kMaxTextLength);
    // The spin box clamps to this range: a preset of 2100000000 is shown, and stored on OK, as
    // 2000000000.
    m_pValue->setRange(kMinValue, kMaxValue);
    m_pValue->setButtonSymbols(QAbstractSpinBox::NoButtons);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgCategoryValue::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgCategoryValue::reject);
    auto *form = new QFormLayout;
    form->addRow(m_pNameLabel, m_pName);
    form->addRow(m_pValueLabel, m_pValue);
    form->addRow(m_pFileValueLabel, m_pFileValue);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CDlgCategoryValue::UpdateControls()
{
    // A longer preset is cut to its first 64 characters, and OK then stores the shortened text.
    m_pName->setText(m_strName.left(kMaxTextLength));
    m_pValue->setValue(m_nValue);
    m_pFileValue->setText(m_strFileValue.left(kMaxTextLength));
    // A disabled control keeps its content, so accept writes the shown value back even where
    // editing is off.
    m_pValue->setEnabled(m_bValueEditable != FALSE);
    m_pFileValue->setEnabled(m_bFileValueEditable != FALSE);
}

void CDlgCategoryValue::accept()
{
    if (!CheckTypedTexts(
            {{m_pName->text(), QStringLiteral("category name")}, {m_pFileValue->text(), QStringLiteral("file value")}},
            this))
        return;
    m_strName = m_pName->text();
    m_nValue = m_pValue->value();
    m_strFileValue = m_pFileValue->text();
    QDialog::accept();
}
