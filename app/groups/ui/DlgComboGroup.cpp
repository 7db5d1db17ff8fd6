/*
 * Edits the name and members of a combo group through eight drop-down rows. The caller sets the
 * public fields first; the first show copies them into the controls. After that a row choice goes
 * through OnRowChosen to SetGroup or a removal, then Rebuild refills the combo group and its
 * description, and UpdateOK decides whether the dialog can be accepted. The combo group is changed
 * during editing and not on OK, whereas the typed name reaches m_strName only in accept.
 */
#include "app/groups/ui/DlgComboGroup.h"

#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/database/ColumnSchema.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CDlgComboGroup::CDlgComboGroup(QWidget *parent)
    : QDialog(parent), m_pNameLabel(new QLabel(QStringLiteral("Name"), this)),
      m_pContentsLabel(new QLabel(QStringLiteral("Contents"), this)),
      m_pGroupsLabel(new QLabel(QStringLiteral("Groups"), this)), m_pName(new QLineEdit(this)),
      m_pContents(new QPlainTextEdit(this)), m_pOk(nullptr)
{
    setWindowTitle(QStringLiteral("JOV"));
    m_pContents->setReadOnly(true);
    m_pContents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // UpdateOK uses this pointer and all the rows, so they must be set before anything can change
    // the name or a row.
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgComboGroup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pName, &QLineEdit::textChanged, this, &CDlgComboGroup::OnNameChanged);

    auto *rows = new QGridLayout;
    for (int row = 0; row < kRows; ++row) {
        auto *combo = new QComboBox(this);
        m_apRows[static_cast<size_t>(row)] = combo;
        // Rows run left to right, then top to bottom.
        rows->addWidget(combo, row / 2, row % 2);
        // The activated signal comes from user choices only, so setting the index in code does not
        // run OnRowChosen again.
        connect(combo, &QComboBox::activated, this, [this, row](int item) { OnRowChosen(row, item); });
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pNameLabel);
    layout->addWidget(m_pName);
    layout->addWidget(m_pContentsLabel);
    layout->addWidget(m_pContents);
    layout->addWidget(m_pGroupsLabel);
    layout->addLayout(rows);
    layout->addWidget(buttons);
}

void CDlgComboGroup::showEvent(QShowEvent *event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgComboGroup::OnInitDialog()
{
    // showEvent comes with every show; a second run would overwrite the name typed so far with
    // m_strName.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    ApplyLabelFont(m_pNameLabel, m_pContentsLabel, m_pGroupsLabel);
    {
        // Without the blocker the new text would run UpdateOK while the rows are still empty.
        const QSignalBlocker blocker(m_pName);
        m_pName->setText(m_strName);
    }
    for (int row = 0; row < kRows; ++row) {
        const CFilter *member = m_apMembers[static_cast<size_t>(row)];
        FillRow(row, member ? member->GetName() : QString());
    }
    Rebuild();
    UpdateOK();
}

// Rebuilds a row's three items so that their positions match RowItem. An empty text marks the row
// as unfilled for UpdateOK.
void CDlgComboGroup::FillRow(int row, const QString &text)
{
    QComboBox *combo = Row(row);
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems({text, QStringLiteral("Set Group"), QStringLiteral("Remove Group")});
    combo->setCurrentIndex(kShownItem);
}

void CDlgComboGroup::OnRowChosen(int row, int item)
{
    if (row < 0 || row >= kRows)
        return;
    if (item == kSetItem) {
        SetGroup(row);
    } else if (item == kRemoveItem) {
        m_apMembers[static_cast<size_t>(row)] = nullptr;
        FillRow(row, QString());
        Rebuild();
        UpdateOK();
    }
}

void CDlgComboGroup::SetGroup(int row)
{
    if (!m_pDoc)
        return;
    CFilterList &list = m_pDoc->m_filters;
    // The nested dialog hands over its choice as the list's current group, so the present one is
    // kept to be put back once the choice has been read.
    CFilter *remembered = list.GetCurrentFilter();
    CDlgFilters dialog(this, CDlgFilters::kPickTemplate);
    dialog.m_pDoc = m_pDoc;
    dialog.m_bAllowNew = FALSE;
    dialog.m_bAllowCombo = FALSE;
    // The rows hold these groups: the nested dialog must not delete them.
    for (CFilter *member : m_apMembers)
        if (member)
            dialog.m_aProtected.push_back(member);
    // The combo group is in the same list and is still used through m_pCombo after the nested
    // dialog closes, so it is protected as well.
    dialog.m_aProtected.push_back(m_pCombo);
    const int result = CModalRunner::Run(dialog);
    // Comes before the result is looked at, since groups may have been deleted in the nested
    // dialog even if it was then cancelled.
    DropVanishedMembers();
    if (result != QDialog::Accepted) {
        // The row still shows "Set Group" from the user's click; its own group is item 0.
        Row(row)->setCurrentIndex(kShownItem);
        return;
    }
    CFilter *chosen = list.GetCurrentFilter();
    list.SetCurrentFilter(remembered);
    if (chosen && chosen->GetType() == FT_ALLSTUDENTS) {
        CMessageBox::Show(QStringLiteral("All Students may not be selected as a group."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Exclamation, this);
        m_apMembers[static_cast<size_t>(row)] = nullptr;
        Row(row)->setCurrentIndex(-1);
        return;
    }
    m_apMembers[static_cast<size_t>(row)] = chosen;
    FillRow(row, chosen ? chosen->GetName() : QStringLiteral("No filter"));
    Rebuild();
    UpdateOK();
}

void CDlgComboGroup::DropVanishedMembers()
{
    if (!m_pDoc)
        return;
    for (int row = 0; row < kRows; ++row) {
        // A reference to the slot, so that setting it to null clears the row's entry. The pointer
        // is looked up in the list before anything reads the group behind it.
        CFilter *&member = m_apMembers[static_cast<size_t>(row)];
        if (member && !m_pDoc->m_filters.Contains(member)) {
            member = nullptr;
            FillRow(row, QString());
        }
    }
}

void CDlgComboGroup::Rebuild()
{
    if (!m_pCombo)
        return;
    // Starting from nothing lets the members follow the rows: with groups in rows 0 and 3,
    // AddFilter is called twice, in that order, and the empty rows add nothing.
    m_pCombo->Clear();
    for (CFilter *member : m_apMembers)
        if (member)
            m_pCombo->AddFilter(member);
    m_pContents->setPlainText(m_pCombo->GetDescription());
}

void CDlgComboGroup::UpdateOK()
{
    bool anyRow = false;
    // A row counts by its shown text, not by m_apMembers, so FillRow has to run before UpdateOK.
    for (const QComboBox *combo : m_apRows)
        anyRow = anyRow || (combo->currentIndex() >= 0 && !combo->currentText().isEmpty());
    m_pOk->setEnabled(!m_pName->text().isEmpty() && anyRow);
}

void CDlgComboGroup::OnNameChanged()
{
    UpdateOK();
}

QString CDlgComboGroup::ContentsText() const
{
    return m_pContents->toPlainText();
}

void CDlgComboGroup::accept()
{
    // accept can also be called without the button, so the enabled state is tested here too.
    if (!m_pOk->isEnabled())
        return;
    m_strName = m_pName->text();
    // A refused text leaves the dialog open, so the user can correct the name.
    if (!CheckTypedTexts({{m_strName, QStringLiteral("group name"), kTextFieldSize}}, this))
        return;
    QDialog::accept();
}
