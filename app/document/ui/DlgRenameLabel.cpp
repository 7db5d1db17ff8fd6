/*
 * Edits six label texts in one array, with a combo to choose the label and a line edit to change
 * it. A selection change loads the chosen text into the edit, and typing writes back to the array
 * and the combo entry at once. The array is thus already changed when the user cancels.
 */
#include "app/document/ui/DlgRenameLabel.h"

#include "platform/ui/LabelFont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

CDlgRenameLabel::CDlgRenameLabel(QWidget *parent)
    : QDialog(parent), m_pNewNameLabel(new QLabel(QStringLiteral("New Name"), this)),
      m_pCurrentNameLabel(new QLabel(QStringLiteral("Current Name"), this)), m_pEdit(new QLineEdit(this)),
      m_pCombo(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    ApplyLabelFont(m_pNewNameLabel, m_pCurrentNameLabel);
    m_pEdit->setMaxLength(kMaxNameLength);
    connect(m_pCombo, &QComboBox::currentIndexChanged, this, &CDlgRenameLabel::OnSelectionChanged);
    connect(m_pEdit, &QLineEdit::textEdited, this, &CDlgRenameLabel::OnNameEdited);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgRenameLabel::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgRenameLabel::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pCurrentNameLabel);
    layout->addWidget(m_pCombo);
    layout->addWidget(m_pNewNameLabel);
    layout->addWidget(m_pEdit);
    layout->addWidget(buttons);
}

void CDlgRenameLabel::UpdateControls()
{
    {
        const QSignalBlocker blocker(m_pCombo);
        m_pCombo->clear();
        for (const QString &label : m_strLabels)
            m_pCombo->addItem(label);
    }
    // The combo selects entry 0 by itself when it gets its first item, but its signals are blocked
    // then. Going to -1 first makes the step to 0 a real change, so that OnSelectionChanged runs
    // and fills the edit.
    m_pCombo->setCurrentIndex(-1);
    m_pCombo->setCurrentIndex(0);
}

void CDlgRenameLabel::showEvent(QShowEvent *event)
{
    // Only the first show starts over from the caller's texts.
    if (!m_bShown)
        UpdateControls();
    m_bShown = true;
    QDialog::showEvent(event);
}

void CDlgRenameLabel::OnSelectionChanged(int index)
{
    m_nSelected = index;
    const bool valid = index >= 0 && index < kLabelCount;
    // A label of 20 characters shows its first 16 here; the array keeps all 20 until the user
    // types.
    m_strNewName = valid ? m_strLabels[index].left(kMaxNameLength) : QString();
    m_pEdit->setEnabled(valid);
    // Setting the text from code does not send textEdited, so this does not run OnNameEdited.
    m_pEdit->setText(m_strNewName);
}

void CDlgRenameLabel::OnNameEdited(const QString &text)
{
    m_strNewName = text;
    if (m_nSelected < 0 || m_nSelected >= kLabelCount)
        return;
    m_strLabels[m_nSelected] = text;
    const QSignalBlocker blocker(m_pCombo);
    m_pCombo->setItemText(m_nSelected, text);
}
