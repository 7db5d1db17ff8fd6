/*
 * Shows a thermometer group as a flat list, each sub-group row followed by the rows of its therms,
 * and edits the group through buttons. A command takes its target from the selected row, changes
 * the group at once and calls Fill to rebuild the list from it. OK and Cancel both just close the
 * dialog, since nothing is held back for a later commit. Selection drives which buttons are
 * enabled, and nested dialogs go through the shared runner.
 */
#include "printpreview/ui/DlgThermGroupContents.h"

#include "printpreview/ui/DlgCtrlProps.h"
#include "printpreview/ui/ItemLists.h"

#include "platform/ui/MessageBox.h"
#include "rctrllib/RCtrlThermGroup.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Therm rows carry their object as a void pointer under kThermRole, while sub-group rows leave
// that role unset. Both kinds carry the sub-group's name under kSubGroupRole, so a command can
// find the sub-group from either.
constexpr int kThermRole = Qt::UserRole;
constexpr int kSubGroupRole = Qt::UserRole + 1;

} // namespace

// m_strName starts as the given name and takes the edited text only on OK. Callers therefore read
// it after the dialog was accepted; after Cancel it still holds the old name.
CDlgSubGroup::CDlgSubGroup(const QString &caption, const QString &name, QWidget *parent)
    : QDialog(parent), m_strName(name), m_editName(new QLineEdit(name, this))
{
    setWindowTitle(caption);
    m_editName->setObjectName(QStringLiteral("name"));
    m_editName->selectAll();
    m_editName->setFocus();
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("SubGroup &Name:"), m_editName);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        m_strName = m_editName->text();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CDlgThermGroupContents::CDlgThermGroupContents(CRCtrlThermGroup *group, QWidget *parent, CDialogRunner runner)
    : QDialog(parent), m_pGroup(group), m_runner(std::move(runner)), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("ThermGroup Contents"));
    m_list->setObjectName(QStringLiteral("therms"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list);
    auto *column = new QVBoxLayout;
    layout->addLayout(column);
    // Creates one command button, wires it and returns it, so that the buttons UpdateButtons
    // switches can be kept in members.
    auto add = [&](const char *text, const char *name, const std::function<void()> &slot) {
        auto *button = new QPushButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // trigger one of these commands.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        column->addWidget(button);
        return button;
    };
    // This button is not kept in a member because it needs no selection and stays enabled, even
    // for an empty group.
    add("Add SubGroup", "addSubGroup", [this] { OnAddSubGroup(); });
    m_addTherm = add("Add Therm", "addTherm", [this] { OnAddTherm(); });
    m_removeSubGroup = add("Remove SubGroup", "removeSubGroup", [this] { OnRemoveSubGroup(); });
    m_removeTherm = add("Remove Therm", "removeTherm", [this] { OnRemoveTherm(); });
    m_subGroupUp = add("SubGroup Up", "subGroupUp", [this] { OnMoveSubGroup(-1); });
    m_subGroupDown = add("SubGroup Down", "subGroupDown", [this] { OnMoveSubGroup(1); });
    m_thermUp = add("Therm Up", "thermUp", [this] { OnMoveTherm(-1); });
    m_thermDown = add("Therm Down", "thermDown", [this] { OnMoveTherm(1); });
    m_properties = add("Properties...", "properties", [this] { OnProperties(); });
    column->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CDlgThermGroupContents::UpdateButtons);
    // Must come last: Fill ends in UpdateButtons, which uses the button pointers set above.
    Fill();
}

bool CDlgThermGroupContents::HasSelection() const
{
    return !m_list->selectedItems().isEmpty();
}

// A sub-group row has no kThermRole data, and an invalid QVariant converts to a null pointer,
// which is how the two kinds of row are told apart.
CRCtrlTherm *CDlgThermGroupContents::SelectedTherm() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr
                              : static_cast<CRCtrlTherm *>(selected.front()->data(kThermRole).value<void *>());
}

// An empty result can mean no selection or a sub-group whose name is empty, so commands test
// HasSelection first.
QString CDlgThermGroupContents::SelectedSubGroup() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->data(kSubGroupRole).toString();
}

// Rebuilds the rows from the group and selects the same entry again, wherever it now stands. A
// group with A holding two therms and B holding one gives rows 0 to 4: A, its two therms, B, its
// therm. An entry that has gone matches nothing, and the list is left without a selection.
void CDlgThermGroupContents::Fill()
{
    // The selection has to be read before clear() deletes the rows. The therm is later compared
    // only by address and not dereferenced, so it need not exist any more.
    CRCtrlTherm *rememberedTherm = SelectedTherm();
    const bool subGroupRow = HasSelection() && !rememberedTherm;
    const QString rememberedName = SelectedSubGroup();
    m_list->clear();
    QListWidgetItem *select = nullptr;
    for (int s = 0; s < m_pGroup->GetSubGroupCount(); ++s) {
        QString name;
        m_pGroup->GetSubGroup(s, name);
        auto *row = new QListWidgetItem(name, m_list);
        row->setData(kSubGroupRole, name);
        if (subGroupRow && name == rememberedName)
            select = row;
        for (int t = 0; t < m_pGroup->GetThermCount(name); ++t) {
            CRCtrlTherm *therm = nullptr;
            m_pGroup->GetTherm(name, t, therm);
            // The leading tab sets a therm off from its sub-group's row.
            auto *thermRow = new QListWidgetItem(QStringLiteral("\t") + (therm ? therm->m_strName : QString()), m_list);
            thermRow->setData(kThermRole, QVariant::fromValue<void *>(therm));
            thermRow->setData(kSubGroupRole, name);
            if (therm && therm == rememberedTherm)
                select = thermRow;
        }
    }
    m_list->clearSelection();
    if (select)
        m_list->setCurrentItem(select);
    // Called directly because the selection signal need not fire when no row ends up selected. On
    // the first fill this is what disables the buttons.
    UpdateButtons();
}

// Sub-group commands are enabled on therm rows too, as they then act on the sub-group holding that
// therm. The therm commands need a therm row.
void CDlgThermGroupContents::UpdateButtons()
{
    const bool any = HasSelection();
    const bool therm = SelectedTherm() != nullptr;
    for (QPushButton *button : {m_addTherm, m_removeSubGroup, m_properties, m_subGroupUp, m_subGroupDown})
        button->setEnabled(any);
    for (QPushButton *button : {m_removeTherm, m_thermUp, m_thermDown})
        button->setEnabled(therm);
}

int CDlgThermGroupContents::Ask(const QString &text)
{
    return int(CMessageBox::Show({text, CMessageBox::Buttons::YesNo, CMessageBox::Icon::Question,
                                  CMessageBox::Result::Yes, QStringLiteral("Are you sure?")},
                                 this));
}

void CDlgThermGroupContents::Tell(const QString &text, const QString &caption, bool exclamation)
{
    CMessageBox::Show({text, CMessageBox::Buttons::Ok,
                       exclamation ? CMessageBox::Icon::Exclamation : CMessageBox::Icon::Information,
                       CMessageBox::Result::Ok, caption},
                      this);
}

// A taken name is caught before AddSubGroup so that the user gets a message of its own; any other
// refusal gets the general one. The list is rebuilt only on success.
void CDlgThermGroupContents::OnAddSubGroup()
{
    CDlgSubGroup dialog(QStringLiteral("Add SubGroup"), QStringLiteral("SubGroup"), this);
    if (RunDialog(m_runner, dialog) != QDialog::Accepted)
        return;
    if (m_pGroup->GetSubGroupIndex(dialog.m_strName) >= 0) {
        Tell(QStringLiteral("A SubGroup with that name already exists."), QStringLiteral("Cannot add SubGroup"), false);
        return;
    }
    if (m_pGroup->AddSubGroup(dialog.m_strName, -1))
        Fill();
    else
        Tell(QStringLiteral("The SubGroup could not be added to this Therm Group."),
             QStringLiteral("Cannot add SubGroup"));
}

// Adds to the selected sub-group, or to the one holding the selected therm. The new therm belongs
// to the local unique_ptr while its properties are edited, so cancelling destroys it and leaves
// the group as it was. A missing properties dialog counts as cancelling.
void CDlgThermGroupContents::OnAddTherm()
{
    if (!HasSelection())
        return;
    auto therm = std::make_unique<CRCtrlTherm>();
    therm->m_strName = m_pGroup->SuggestName(QStringLiteral("Therm"));
    std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(therm.get(), this, m_runner);
    if (!dialog || RunDialog(m_runner, *dialog) != QDialog::Accepted)
        return;
    if (m_pGroup->AddTherm(therm, SelectedSubGroup(), -1))
        Fill();
    else
        Tell(QStringLiteral("The Therm could not be added to this Therm Group."), QStringLiteral("Cannot add Therm"));
}

void CDlgThermGroupContents::OnRemoveSubGroup()
{
    if (!HasSelection())
        return;
    const QString name = SelectedSubGroup();
    // A sub-group with an empty name appears as (default) in the question, others in quotes, such
    // as 'North'.
    const QString shown = name.isEmpty() ? QStringLiteral("(default)") : QLatin1Char('\'') + name + QLatin1Char('\'');
    if (Ask(QStringLiteral("Are you sure you wish to completely remove the SubGroup ") + shown + QLatin1Char('?')) !=
        int(CMessageBox::Result::Yes))
        return;
    if (m_pGroup->RemoveSubGroup(name)) {
        // Moves the selection off the removed sub-group first, so Fill remembers the top row
        // instead. If the removed sub-group was itself at the top, Fill finds no match and selects
        // nothing.
        m_list->setCurrentRow(0);
        Fill();
    } else {
        Tell(QStringLiteral("The SubGroup could not be removed."), QStringLiteral("Error removing SubGroup"));
    }
}

void CDlgThermGroupContents::OnRemoveTherm()
{
    CRCtrlTherm *therm = SelectedTherm();
    if (!therm)
        return;
    if (Ask(QStringLiteral("Are you sure you wish to remove the selected Therm?")) != int(CMessageBox::Result::Yes))
        return;
    const int row = m_list->currentRow();
    if (m_pGroup->RemoveTherm(therm)) {
        // Picks the row above so that Fill has an entry that still exists to remember: removing
        // the therm at row 3 selects row 2. That row is another therm or the sub-group's own row.
        m_list->setCurrentRow(std::max(0, row - 1));
        Fill();
    } else {
        Tell(QStringLiteral("The Therm could not be removed."), QStringLiteral("Error removing Therm"));
    }
}

// A step of -1 moves up and 1 moves down. The first sub-group moved up asks for index 0 again,
// since max() stops -1; the lower end is not limited here but left to SetSubGroupIndex, whose
// refusal brings up the message.
void CDlgThermGroupContents::OnMoveSubGroup(int step)
{
    if (!HasSelection())
        return;
    const QString name = SelectedSubGroup();
    if (m_pGroup->SetSubGroupIndex(name, std::max(0, m_pGroup->GetSubGroupIndex(name) + step)))
        Fill();
    else
        Tell(QStringLiteral("The selected SubGroup could not be moved."), QStringLiteral("Error moving SubGroup"));
}

void CDlgThermGroupContents::OnMoveTherm(int step)
{
    CRCtrlTherm *therm = SelectedTherm();
    if (!therm)
        return;
    QString subGroup;
    // A row does not store its therm's position, so FindTherm supplies both the index and the
    // sub-group name. Index 2 with step -1 then asks for 1.
    const int index = m_pGroup->FindTherm(therm, subGroup);
    if (m_pGroup->SetThermIndex(subGroup, therm->m_strName, std::max(0, index + step)))
        Fill();
    else
        Tell(QStringLiteral("The selected Therm could not be moved."), QStringLiteral("Error moving Therm"));
}

// Opens the therm's own properties on a therm row, and the rename dialog on a sub-group row. After
// a therm edit Fill finds the row again by pointer, even if the name changed.
void CDlgThermGroupContents::OnProperties()
{
    if (CRCtrlTherm *therm = SelectedTherm()) {
        std::unique_ptr<CDlgCtrlProps> dialog = CreatePropsDialog(therm, this, m_runner);
        if (dialog && RunDialog(m_runner, *dialog) == QDialog::Accepted)
            Fill();
        return;
    }
    if (!HasSelection())
        return;
    const QString name = SelectedSubGroup();
    const int row = m_list->currentRow();
    CDlgSubGroup dialog(QStringLiteral("Rename SubGroup"), name, this);
    if (RunDialog(m_runner, dialog) != QDialog::Accepted)
        return;
    if (m_pGroup->RenameSubGroup(name, dialog.m_strName)) {
        // Fill looks for a sub-group by name, and the old name no longer exists. The selection is
        // therefore dropped and restored by row number, which a rename in place does not shift.
        m_list->clearSelection();
        Fill();
        m_list->setCurrentRow(row);
        UpdateButtons();
    } else {
        Tell(QStringLiteral("The SubGroup could not be renamed to the name you specified."),
             QStringLiteral("Cannot rename SubGroup"), false);
    }
}

// The result of the dialog is not used, because the commands have already changed the group by the
// time it closes.
void RunThermGroupContents(CRCtrlThermGroup *control, QWidget *parent, const CDialogRunner &runner)
{
    CDlgThermGroupContents dialog(control, parent, runner);
    RunDialog(runner, dialog);
}
