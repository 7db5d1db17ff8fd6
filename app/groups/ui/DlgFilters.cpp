/*
 * Runs one dialog for two jobs: managing the document's groups and picking groups for a caller's
 * target list. The caller sets the document, target and mode first; the first show event then
 * fills two lists and a tree from the document's filter list. The entries hold raw group pointers,
 * so code that removes a group has to refill the controls. In single mode a click takes effect at
 * once through Choose, and reject undoes it where it can. In selection mode the target is rebuilt
 * from everything selected or marked, on changes and again on OK.
 */
#include "app/groups/ui/DlgFilters.h"

#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/ui/DlgComboGroup.h"
#include "app/groups/ui/DlgDeleteGroups.h"
#include "app/groups/ui/DlgNewGroup.h"
#include "app/groups/ui/DlgSimpleGroup.h"
#include "app/groups/ui/GroupTreeCtrl.h"
#include "app/groups/ui/GroupTreeModel.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/groups/ui/SimpleGroupForm.h"
#include "platform/ui/LabelFont.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Item data slot holding the group's address as an integer; the handlers read it back to get from
// a clicked row to its group.
constexpr int kGroupRole = Qt::UserRole;

QListWidget *NewGroupList(QWidget *parent, QAbstractItemView::SelectionMode mode)
{
    // Filled in the groups' order by name (FindFiltersByName), which the list keeps.
    auto *list = new QListWidget(parent);
    list->setSelectionMode(mode);
    return list;
}

} // namespace

// Creates a single-selection and an extended-selection list for each kind of group, so that
// switching modes is a matter of visibility. No document is known yet, so nothing is filled here;
// OnInitDialog does that on the first show.
CDlgFilters::CDlgFilters(QWidget *parent, int templateId)
    : QDialog(parent), m_nTemplate(templateId), m_pSystemLabel(new QLabel(QStringLiteral("System Groups"), this)),
      m_pCustomLabel(new QLabel(QStringLiteral("Custom Groups"), this)),
      m_pComboLabel(new QLabel(QStringLiteral("Combo Groups"), this)),
      m_pCurrentLabel(new QLabel(QStringLiteral("Current Group"), this)), m_pTree(new CGroupTreeCtrl(this)),
      m_pCustomSingle(NewGroupList(this, QAbstractItemView::SingleSelection)),
      m_pCustomExtended(NewGroupList(this, QAbstractItemView::ExtendedSelection)),
      m_pComboSingle(NewGroupList(this, QAbstractItemView::SingleSelection)),
      m_pComboExtended(NewGroupList(this, QAbstractItemView::ExtendedSelection)),
      m_pNew(new QPushButton(QStringLiteral("New"), this)), m_pEdit(new QPushButton(QStringLiteral("Edit"), this)),
      m_pDelete(new QPushButton(QStringLiteral("Delete"), this)),
      m_pCopy(new QPushButton(QStringLiteral("Copy"), this)), m_pCurrent(new QLineEdit(this)),
      m_pOk(new QPushButton(QStringLiteral("OK"), this)), m_pCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("JOV"));
    m_pCurrent->setReadOnly(true);
    m_pOk->setDefault(true);

    // The single lists report clicks, so selecting a row from code chooses no group. A double
    // click runs the same handler, which just repeats the choice.
    connect(m_pCustomSingle, &QListWidget::itemClicked, this, &CDlgFilters::OnCustomClicked);
    connect(m_pCustomSingle, &QListWidget::itemDoubleClicked, this, &CDlgFilters::OnCustomClicked);
    connect(m_pComboSingle, &QListWidget::itemClicked, this, &CDlgFilters::OnComboClicked);
    connect(m_pComboSingle, &QListWidget::itemDoubleClicked, this, &CDlgFilters::OnComboClicked);
    // The extended lists report every selection change, including ones made by keyboard, because
    // the target has to follow the whole selection and not the last row clicked.
    connect(m_pCustomExtended, &QListWidget::itemSelectionChanged, this, &CDlgFilters::CollectSelection);
    connect(m_pComboExtended, &QListWidget::itemSelectionChanged, this, &CDlgFilters::CollectSelection);
    connect(m_pTree, &CGroupTreeCtrl::SelectionChanged, this, &CDlgFilters::OnTreeSelChanged);
    connect(m_pNew, &QPushButton::clicked, this, &CDlgFilters::OnNew);
    connect(m_pEdit, &QPushButton::clicked, this, &CDlgFilters::OnEdit);
    connect(m_pDelete, &QPushButton::clicked, this, &CDlgFilters::OnDelete);
    connect(m_pCopy, &QPushButton::clicked, this, &CDlgFilters::OnCopy);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CDlgFilters::reject);

    auto *system = new QVBoxLayout;
    system->addWidget(m_pSystemLabel);
    system->addWidget(m_pTree, 1);
    auto *lists = new QVBoxLayout;
    lists->addWidget(m_pCustomLabel);
    lists->addWidget(m_pCustomSingle, 1);
    lists->addWidget(m_pCustomExtended, 1);
    lists->addWidget(m_pComboLabel);
    lists->addWidget(m_pComboSingle, 1);
    lists->addWidget(m_pComboExtended, 1);
    auto *commands = new QVBoxLayout;
    for (QPushButton *button : {m_pNew, m_pEdit, m_pDelete, m_pCopy})
        commands->addWidget(button);
    commands->addStretch(1);
    commands->addWidget(m_pOk);
    commands->addWidget(m_pCancel);
    auto *columns = new QHBoxLayout;
    columns->addLayout(system, 1);
    columns->addLayout(lists, 1);
    columns->addLayout(commands);
    auto *current = new QHBoxLayout;
    current->addWidget(m_pCurrentLabel);
    current->addWidget(m_pCurrent, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(current);

    // Placed on the screen before its first show event: laid out as it shows, with the lists
    // of the mode on show only.
    ShowLists();
    ApplyLabelFont(m_pSystemLabel, m_pCustomLabel, m_pComboLabel, m_pCurrentLabel);
    // Any id other than kPickTemplate gets the manage layout: 132 gives a 640 by 480 window with
    // the current-group box, 501 gives 600 by 440 without it.
    const bool manage = m_nTemplate != kPickTemplate;
    m_pCurrentLabel->setVisible(manage);
    m_pCurrent->setVisible(manage);
    resize(manage ? QSize(640, 480) : QSize(600, 440));
}

// The handler installed in OnInitDialog captures this dialog, so the filter list must get its
// previous one back before the dialog is gone. If the dialog was never initialised, the pointer is
// null and there is nothing to restore. The list itself has to outlive the dialog.
CDlgFilters::~CDlgFilters()
{
    if (m_pConfirmingList)
        m_pConfirmingList->SetDeleteConfirmation(std::move(m_previousConfirm));
}

BOOL CDlgFilters::PickGroups(QWidget *parent, CJOVDoc *pDoc, CFilterList &target, BOOL selectionMode)
{
    // Document, target and mode are set before Run because the first show reads them. Without a
    // document OnInitDialog would return early and leave the lists empty.
    CDlgFilters dialog(parent, kPickTemplate);
    dialog.m_pDoc = pDoc;
    dialog.m_pTargetList = &target;
    dialog.SetSelectionMode(selectionMode);
    return CModalRunner::Run(dialog) == QDialog::Accepted ? TRUE : FALSE;
}

// Changes which lists are visible but moves no entries: FillGroupList fills the list of the mode
// in force at that moment. Set the mode before the first show, or call FillLists afterwards.
void CDlgFilters::SetSelectionMode(BOOL selectionMode)
{
    m_bSelectionMode = selectionMode ? TRUE : FALSE;
    ShowLists();
}

void CDlgFilters::ShowLists()
{
    const bool several = m_bSelectionMode;
    m_pCustomSingle->setVisible(!several);
    m_pComboSingle->setVisible(!several);
    m_pCustomExtended->setVisible(several);
    m_pComboExtended->setVisible(several);
}

void CDlgFilters::showEvent(QShowEvent *event)
{
    // Filling comes before the base class handles the event, so the window appears with its
    // contents in place.
    OnInitDialog();
    QDialog::showEvent(event);
}

QListWidget *CDlgFilters::CustomList() const
{
    return m_bSelectionMode ? m_pCustomExtended : m_pCustomSingle;
}

QListWidget *CDlgFilters::ComboList() const
{
    return m_bSelectionMode ? m_pComboExtended : m_pComboSingle;
}

// Does its work once, on the first show that finds a document. A second pass would save this
// dialog's own delete handler as the previous one, and the destructor would then put back a
// handler bound to a destroyed dialog.
void CDlgFilters::OnInitDialog()
{
    if (m_bInitialised || !m_pDoc)
        return;
    m_bInitialised = true;
    CFilterList &groups = m_pDoc->m_filters;
    // Remembered so that reject can restore it. With a target list it is that list's current
    // group, not the document's.
    m_pOpeningCurrent = m_pTargetList ? m_pTargetList->GetCurrentFilter() : groups.GetCurrentFilter();
    m_pCurrent->setText(m_pOpeningCurrent ? m_pOpeningCurrent->GetName() : QStringLiteral("No current filter"));

    // Deletions asked for here are confirmed in the delete-groups dialog.
    m_pConfirmingList = &groups;
    m_previousConfirm = groups.GetDeleteConfirmation();
    groups.SetDeleteConfirmation(
        [this](const CFilter &group, const std::vector<CFilter *> &shown) { return ConfirmDelete(group, shown); });

    const bool several = m_bSelectionMode;
    setWindowTitle(m_nTemplate != kPickTemplate ? QStringLiteral("Groups of Students - choose the current group")
                   : several                    ? QStringLiteral("Choose Groups - Ctrl+click to choose several")
                                                : QStringLiteral("Choose a Group"));
    ShowLists();

    SetButtons(false, false, false);
    m_pNew->setEnabled(m_bAllowNew);
    m_pComboSingle->setEnabled(m_bAllowCombo);
    FillLists();
}

// Called back by the filter list while it handles a delete. The group and the list of shown
// dependants are passed by address, which suffices because the dialog finishes before this method
// returns.
BOOL CDlgFilters::ConfirmDelete(const CFilter &group, const std::vector<CFilter *> &shown)
{
    CDlgDeleteGroups dialog(this);
    dialog.m_pGroup = &group;
    dialog.m_paDependants = &shown;
    return CModalRunner::Run(dialog) == QDialog::Accepted ? TRUE : FALSE;
}

// Rebuilds one kind of list from the visible groups matching the type mask. Both variants are
// emptied but just the one for the current mode is filled, so the hidden list can't supply a stale
// selection.
void CDlgFilters::FillGroupList(std::vector<CFilter *> &groups, int typeMask, QListWidget *single,
                                QListWidget *extended)
{
    CFilterCriteria criteria;
    criteria.SetVisible(TRUE);
    criteria.SetTypeMask(typeMask);
    groups.clear();
    m_pDoc->m_filters.FindFiltersByName(groups, criteria);
    // Clearing a list with selected rows would otherwise emit itemSelectionChanged and run
    // CollectSelection, rewriting the target halfway through the refill.
    const QSignalBlocker blockSingle(single);
    const QSignalBlocker blockExtended(extended);
    single->clear();
    extended->clear();
    QListWidget *shown = m_bSelectionMode ? extended : single;
    for (CFilter *group : groups) {
        auto *item = new QListWidgetItem(group->GetName());
        // The address is stored without ownership and is valid as long as the group exists, hence
        // the refills after a group is deleted or replaced.
        item->setData(kGroupRole, QVariant::fromValue(reinterpret_cast<quintptr>(group)));
        shown->addItem(item);
    }
}

// Reloads all three views after groups were added, changed or removed. The selection is lost with
// the old items, so Edit, Delete and Copy are switched off until the next click.
void CDlgFilters::FillLists()
{
    if (!m_pDoc)
        return;
    SetButtons(false, false, false);
    m_pTree->setUpdatesEnabled(false);
    FillGroupList(m_aSimple, FT_SIMPLE, m_pCustomSingle, m_pCustomExtended);
    FillGroupList(m_aMulti, FT_MULTI, m_pComboSingle, m_pComboExtended);
    CFilterCriteria goals;
    goals.SetVisible(TRUE);
    goals.SetTypeMask(FT_GOAL);
    m_aGoals.clear();
    m_pDoc->m_filters.FindFiltersByName(m_aGoals, goals);
    // Fill hands back the new tree items. The marking loops walk this vector, so it must be
    // replaced whenever the tree is rebuilt, or they would touch items of the old tree.
    m_aTreeItems = m_pTree->Fill(CGroupTreeModel::Build(*m_pDoc, m_aGoals, m_bSelectionMode));
    m_pTree->setUpdatesEnabled(true);
}

CFilter *CDlgFilters::SelectedGroup(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return reinterpret_cast<CFilter *>(selected.first()->data(kGroupRole).value<quintptr>());
}

// Signals are blocked so that clearing one list to make room for a choice in another does not set
// off handlers of its own.
void CDlgFilters::ClearListSelection(QListWidget *list)
{
    const QSignalBlocker blocker(list);
    list->clearSelection();
}

void CDlgFilters::SetButtons(bool edit, bool remove, bool copy)
{
    m_pEdit->setEnabled(edit);
    m_pDelete->setEnabled(remove);
    m_pCopy->setEnabled(copy);
}

// Refuses a group that is protected or that a protected group depends on. If combo C is protected
// and built from group A, neither C nor A can go, while an unrelated B can. Null entries in the
// protected list match nothing unless the argument is null too.
bool CDlgFilters::CanDelete(const CFilter *pGroup) const
{
    return std::none_of(m_aProtected.begin(), m_aProtected.end(),
                        [pGroup](const CFilter *kept) { return kept == pGroup || (kept && kept->DependsOn(pGroup)); });
}

// Applies a single choice immediately, without waiting for OK. With a target list the old content
// is removed first, leaving one pick; otherwise the document's current group changes right away,
// which is why reject has to set it back.
void CDlgFilters::Choose(CFilter *pGroup)
{
    if (!pGroup)
        return;
    if (m_pTargetList) {
        m_pTargetList->RemoveAll();
        m_pTargetList->AddFilter(static_cast<const CFilter *>(pGroup));
    } else {
        m_pDoc->m_filters.SetCurrentFilter(pGroup);
    }
}

// Makes the custom list the sole place showing a choice: the combo selection and all tree marks
// are cleared before the group is chosen. The mode and null checks matter because the slot is
// public and can be called without a real click.
void CDlgFilters::OnCustomClicked(QListWidgetItem *item)
{
    if (m_bSelectionMode || !item || !m_pDoc)
        return;
    ClearListSelection(m_pComboSingle);
    for (QTreeWidgetItem *treeItem : m_aTreeItems)
        CGroupTreeCtrl::SetMark(treeItem, false);
    {
        const QSignalBlocker blocker(m_pCustomSingle);
        // A direct call may pass a row that is not selected yet. OnEdit and OnDelete find their
        // group through the selection, so it has to match the group chosen here.
        m_pCustomSingle->setCurrentItem(item);
        item->setSelected(true);
    }
    CFilter *group = reinterpret_cast<CFilter *>(item->data(kGroupRole).value<quintptr>());
    Choose(group);
    SetButtons(true, CanDelete(group), false);
}

void CDlgFilters::OnComboClicked(QListWidgetItem *item)
{
    if (m_bSelectionMode || !item || !m_pDoc || !m_bAllowCombo)
        return;
    ClearListSelection(m_pCustomSingle);
    for (QTreeWidgetItem *treeItem : m_aTreeItems)
        CGroupTreeCtrl::SetMark(treeItem, false);
    {
        const QSignalBlocker blocker(m_pComboSingle);
        m_pComboSingle->setCurrentItem(item);
        item->setSelected(true);
    }
    CFilter *group = reinterpret_cast<CFilter *>(item->data(kGroupRole).value<quintptr>());
    Choose(group);
    // Copy is enabled for combo groups alone; OnCopy also rejects any other type.
    SetButtons(true, CanDelete(group), true);
}

// Turns a pick of a category heading into picks of its children, leaving out those in a missing,
// invalid or not-applicable state. With five children, one of them VS_MISSING, four end up marked.
// A child that is not a CVariableFilter is treated as state 0.
void CDlgFilters::MarkCategoryChildren(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        const auto *group = dynamic_cast<const CVariableFilter *>(CGroupTreeCtrl::GroupOf(child));
        const int state = group ? group->GetState() : 0;
        const bool kept =
            state == VS_MISSING || state == VS_INVALID || state == VS_CATEGORY_NA || state == VS_CATEGORY_MISSING;
        CGroupTreeCtrl::SetMark(child, !kept);
    }
    item->setExpanded(true);
}

// In single mode a group takes the choice over from both lists, while a heading chooses nothing.
// In selection mode a plain click starts a new set of marks and a Ctrl+click adds to it. The three
// buttons go off in either mode, since they act on list rows and not on tree items.
void CDlgFilters::OnTreeSelChanged(QTreeWidgetItem *item, QTreeWidgetItem *previous)
{
    if (!m_pDoc)
        return;
    if (!m_bSelectionMode) {
        if (CFilter *group = CGroupTreeCtrl::GroupOf(item)) {
            ClearListSelection(m_pCustomSingle);
            ClearListSelection(m_pComboSingle);
            CGroupTreeCtrl::SetMark(item, true);
            if (previous != item)
                CGroupTreeCtrl::SetMark(previous, false);
            Choose(group);
        } else if (!item) {
            CGroupTreeCtrl::SetMark(previous, false);
        }
        SetButtons(false, false, false);
        return;
    }

    if (m_pTree->WasCtrlClick()) {
        // A heading loses its mark when the user moves on, but a group keeps it; this is how
        // successive Ctrl+clicks build up a set.
        if (previous && !CGroupTreeCtrl::GroupOf(previous))
            CGroupTreeCtrl::SetMark(previous, false);
        // No current item after a Ctrl+click means the previous one was switched off, so its mark
        // goes as well.
        if (!item) {
            CGroupTreeCtrl::SetMark(previous, false);
        } else if (CGroupTreeCtrl::IsCategoryMarker(item)) {
            // The category heading stands for its children and is never a pick itself, so its own
            // mark is cleared before theirs are set.
            CGroupTreeCtrl::SetMark(item, false);
            MarkCategoryChildren(item);
        } else if (CGroupTreeCtrl::GroupOf(item)) {
            CGroupTreeCtrl::SetMark(item, true);
        }
    } else {
        for (QTreeWidgetItem *treeItem : m_aTreeItems)
            CGroupTreeCtrl::SetMark(treeItem, false);
        // A plain click on a category heading clears the old marks and sets none; it takes a
        // Ctrl+click to mark the children.
        if (item && !CGroupTreeCtrl::IsCategoryMarker(item))
            CGroupTreeCtrl::SetMark(item, true);
    }
    CollectSelection();
    SetButtons(false, false, false);
}

// Rebuilds the target from scratch on each call, so a deselected group drops out without any
// tracking of what changed. Two custom rows, one combo row and three marked tree groups give six
// copies and a return value of 6. Single-mode lists are not read, and without a target the result
// is 0.
int CDlgFilters::CollectSelection()
{
    if (!m_pTargetList)
        return 0;
    m_pTargetList->RemoveAll();
    // If the emptied list still has an entry at index 1, it is hidden so that it does not show
    // beside the copied picks.
    if (CFilter *all = m_pTargetList->GetFilter(1))
        all->Hide();
    int copied = 0;
    for (QListWidget *list : {m_pCustomExtended, m_pComboExtended})
        for (QListWidgetItem *item : list->selectedItems())
            if (auto *group = reinterpret_cast<CFilter *>(item->data(kGroupRole).value<quintptr>())) {
                group->CopyTo(m_pTargetList, FALSE);
                ++copied;
            }
    // Marks decide here, not the tree's current item; a marked item without a group behind it is
    // skipped and not counted.
    for (QTreeWidgetItem *item : m_aTreeItems)
        if (CGroupTreeCtrl::IsMarked(item))
            if (CFilter *group = CGroupTreeCtrl::GroupOf(item)) {
                group->CopyTo(m_pTargetList, FALSE);
                ++copied;
            }
    return copied;
}

void CDlgFilters::OnNew()
{
    if (!m_pDoc || !m_bAllowNew)
        return;
    CDlgNewGroup chooser(this);
    if (CModalRunner::Run(chooser) != QDialog::Accepted)
        return;
    switch (chooser.GetChoice()) {
    case CDlgNewGroup::kCustomGroup: NewCustomGroup(); break;
    case CDlgNewGroup::kComboGroup: NewComboGroup(); break;
    default: break;
    }
}

// The group is created after the dialog is accepted, so Cancel leaves nothing to clean up. The
// last argument of Store is false for a new group and true in EditSimpleGroup.
void CDlgFilters::NewCustomGroup()
{
    CDlgSimpleGroup dialog(this);
    dialog.m_pDoc = m_pDoc;
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return;
    const CSimpleGroupValues values = dialog.Values();
    CSimpleFilter *group = m_pDoc->m_filters.NewSimpleFilter();
    CSimpleGroupForm::Store(*group, m_pDoc->m_dictionary.GetColumnDesc(values.column), values, false);
    // The refill below drops the list's selection with signals blocked, so an earlier pick has to
    // be taken out of the target here.
    if (m_pTargetList)
        m_pTargetList->RemoveAll();
    FillGroupList(m_aSimple, FT_SIMPLE, m_pCustomSingle, m_pCustomExtended);
}

// Unlike a custom group, the combo must exist before its dialog opens, because the dialog works on
// the object it is given. Cancelling therefore has to delete it again.
void CDlgFilters::NewComboGroup()
{
    CMultiFilter *combo = m_pDoc->m_filters.NewMultiFilter();
    CDlgComboGroup dialog(this);
    dialog.m_pDoc = m_pDoc;
    dialog.m_pCombo = combo;
    dialog.m_pFilterList = &m_pDoc->m_filters;
    if (CModalRunner::Run(dialog) == QDialog::Accepted)
        combo->SetName(dialog.m_strName);
    else
        combo->Delete(FALSE, FALSE, TRUE);
    FillGroupList(m_aMulti, FT_MULTI, m_pComboSingle, m_pComboExtended);
}

// A selected custom group wins over a combo. The lists are refilled even after a cancelled edit;
// an accepted one may have changed the name, and with it the sort position, or replaced the object
// behind the row.
void CDlgFilters::OnEdit()
{
    if (m_bSelectionMode || !m_pDoc)
        return;
    if (CFilter *group = SelectedGroup(m_pCustomSingle))
        EditSimpleGroup(group);
    else if (CFilter *combo = SelectedGroup(m_pComboSingle))
        EditComboGroup(combo);
    else
        return;
    FillLists();
}

void CDlgFilters::EditSimpleGroup(CFilter *pGroup)
{
    // A row whose group is not a CSimpleFilter is left unedited.
    auto *group = dynamic_cast<CSimpleFilter *>(pGroup);
    if (!group)
        return;
    CDlgSimpleGroup dialog(this);
    dialog.m_pDoc = m_pDoc;
    dialog.m_bEditing = TRUE;
    dialog.SetPresets(CSimpleGroupForm::Load(*group, m_pDoc->m_dictionary.GetColumnDesc(group->GetColumn())));
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return;
    const CSimpleGroupValues values = dialog.Values();
    CSimpleGroupForm::Store(*group, m_pDoc->m_dictionary.GetColumnDesc(values.column), values, true);
}

// Edits by replacement: a new combo is built from the old one's members, and on OK the old object
// is deleted. Pointers to the old combo are invalid from then on, so OnEdit refills the lists. On
// Cancel the new combo is deleted and the old one stays as it was.
void CDlgFilters::EditComboGroup(CFilter *pGroup)
{
    CFilterList &groups = m_pDoc->m_filters;
    CFilterCriteria criteria;
    criteria.SetVisible(TRUE);
    // Combo groups are not in this mask, so members are looked up among the other four types.
    criteria.SetTypeMask(FT_SIMPLE | FT_GOALTARGET | FT_GOAL | FT_VARIABLE);
    criteria.SetDependedOnBy(pGroup);
    std::vector<CFilter *> members;
    groups.FindFiltersByName(members, criteria);

    CMultiFilter *replacement = groups.NewMultiFilter();
    CDlgComboGroup dialog(this);
    dialog.m_pDoc = m_pDoc;
    dialog.m_pCombo = replacement;
    dialog.m_pFilterList = &groups;
    dialog.m_strName = pGroup->GetName();
    // Stops at the shorter of the two, so the fixed rows are never indexed past their end; with
    // two members, rows 0 and 1 are set and the others keep their initial value.
    for (size_t row = 0; row < members.size() && row < dialog.m_apMembers.size(); ++row)
        dialog.m_apMembers[row] = members[row];
    // The group being replaced stays while its replacement is built.
    m_aProtected.push_back(pGroup);
    const int result = CModalRunner::Run(dialog);
    // Removed as soon as the dialog returns, before either deletion below, so the protection lasts
    // exactly as long as the nested dialog.
    m_aProtected.pop_back();
    if (result == QDialog::Accepted) {
        replacement->SetName(dialog.m_strName);
        pGroup->Delete(FALSE, FALSE, TRUE);
    } else {
        replacement->Delete(FALSE, FALSE, TRUE);
    }
}

// Checks CanDelete again although the button state already reflects it, because the slot can be
// called directly. If Delete returns false, the lists and the Cancel button stay as they are.
void CDlgFilters::OnDelete()
{
    if (m_bSelectionMode || !m_pDoc)
        return;
    CFilter *group = SelectedGroup(m_pComboSingle);
    if (!group)
        group = SelectedGroup(m_pCustomSingle);
    if (!group || !CanDelete(group))
        return;
    if (!group->Delete(TRUE, TRUE, TRUE))
        return;
    FillLists();
    SetButtons(false, false, false);
    // A deletion cannot be taken back by cancelling. Since reject tests this button, Escape and
    // the window's close box stop working too, and OK becomes the way out.
    m_pCancel->setEnabled(false);
}

void CDlgFilters::OnCopy()
{
    if (m_bSelectionMode || !m_pDoc)
        return;
    const CFilter *combo = SelectedGroup(m_pComboSingle);
    if (!combo || combo->GetType() != FT_MULTI)
        return;
    CFilterList &groups = m_pDoc->m_filters;
    // CopyTo returns the copy's index in the document's own list. A combo named A yields "Copy of
    // A"; if no group is found at that index, nothing is renamed.
    const int index = combo->CopyTo(&groups, FALSE);
    if (CFilter *copy = groups.GetFilter(index))
        copy->SetName(QStringLiteral("Copy of ") + combo->GetName());
    FillLists();
}

void CDlgFilters::accept()
{
    // The marks may change without the current item moving (a click on the current item,
    // a mark set from outside): what is shown marked is what is picked.
    if (m_bSelectionMode)
        CollectSelection();
    QDialog::accept();
}

// Undoes the choices that single mode applied to the document. Contains guards against an opening
// group that was deleted or replaced meanwhile, or that belongs to the target list instead; the
// current group is then left alone.
void CDlgFilters::reject()
{
    if (!m_pCancel->isEnabled())
        return;
    if (m_pDoc && m_pOpeningCurrent && m_pDoc->m_filters.Contains(m_pOpeningCurrent))
        m_pDoc->m_filters.SetCurrentFilter(m_pOpeningCurrent);
    QDialog::reject();
}
