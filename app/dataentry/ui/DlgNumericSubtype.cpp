/*
 * Edits the name, type and bounds of one numeric subtype through public members. UpdateControls
 * copies the members into the fields and accept copies the fields back. The constructor has
 * already shown the default values, so a caller that presets members must call UpdateControls
 * again.
 */
#include "app/dataentry/ui/DlgNumericSubtype.h"

#include "app/dataentry/ui/NumberEdit.h"

#include "app/database/ColumnSchema.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Used with both signs as the range of the two bounds; it fits a 32-bit int, whose largest value
// is 2147483647.
constexpr int kLimit = 2000000000;

} // namespace

CDlgNumericSubtype::CDlgNumericSubtype(QWidget *parent)
    : QDialog(parent), m_pName(new QLineEdit(this)), m_pMin(NewNumberEdit(this, -kLimit, kLimit)),
      m_pMax(NewNumberEdit(this, -kLimit, kLimit)), m_pType(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Numeric Subtype"));
    m_pType->addItems({QStringLiteral("Numeric"), QStringLiteral("Decimal")});
    auto *form = new QFormLayout;
    const std::pair<const char *, QWidget *> rows[] = {
        {"Name", m_pName}, {"Type", m_pType}, {"Min", m_pMin}, {"Max", m_pMax}};
    for (const auto &[text, edit] : rows) {
        auto *label = new QLabel(QString::fromLatin1(text), this);
        ApplyLabelFont(label);
        form->addRow(label, edit);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgNumericSubtype::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgNumericSubtype::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    UpdateControls();
}

// The comparison is exact, so "decimal" gives 0. The two words must stay the same as the items the
// constructor puts in the type list, because accept finds the type by the item's text.
int CDlgNumericSubtype::TypeFromText(const QString &text)
{
    if (text == QLatin1String("Numeric"))
        return CT_NUMBER;
    if (text == QLatin1String("Decimal"))
        return CT_DECIMAL;
    return 0;
}

void CDlgNumericSubtype::UpdateControls()
{
    m_pName->setText(m_strName);
    m_pMin->setValue(m_nMin);
    m_pMax->setValue(m_nMax);
    // Any type but CT_DECIMAL shows as Numeric. A new subtype that still has type 0 therefore
    // becomes CT_NUMBER on OK.
    m_pType->setCurrentIndex(m_nType == CT_DECIMAL ? 1 : 0);
    // An existing subtype keeps its type: the variables that use it rely on it.
    m_pType->setEnabled(m_bNew != FALSE);
}

void CDlgNumericSubtype::accept()
{
    // The name is stored before it is checked, the bounds and the type only after the check
    // passes; read the members only once the dialog was accepted.
    m_strName = m_pName->text();
    if (!CheckTypedTexts({{m_strName, QStringLiteral("subtype name"), kTextFieldSize}}, this))
        return;
    m_nMin = m_pMin->value();
    m_nMax = m_pMax->value();
    m_strType = m_pType->currentText();
    m_nType = TypeFromText(m_strType);
    QDialog::accept();
}
