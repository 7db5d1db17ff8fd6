/*
 * Keeps a private list of groups and shows the visible ones as rows, up to a maximum. A row stores
 * its group's address as a number, and GroupAt turns it back into a group by searching m_groups,
 * so the rows and m_groups have to change together. Adding copies picked groups in, removing
 * deletes them and refills the rows, and moving swaps two groups and then their rows.
 * ExtractGroups hands the result out as a copy.
 */
#include "app/groups/ui/ListGroups.h"

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/ModalRunner.h"
#include "platform/ui/MessageBox.h"

#include <QHeaderView>

#include <algorithm>

namespace {
const QString kSource = QStringLiteral("JOVControls");

quintptr AddressOf(const CFilter *pGroup)
{
    return reinterpret_cast<quintptr>(pGroup);
}

std::vector<CFilter *> VisibleGroups(const CFilterList &list)
{
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    std::vector<CFilter *> groups;
    list.FindFilters(groups, visible);
    return groups;
}
} // namespace

CListGroups::CListGroups(QWidget *parent) : QTreeWidget(parent)
{
    m_groups.RemoveAll();
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(1);
    setHeaderHidden(true);
}

// A null document or list leaves the present one in place, whereas the maximum is replaced on
// every call. No rows are made here; InsertNameColumn or FillList does that.
void CListGroups::Init(CJOVDoc *pDoc, const CFilterList *pGroups, unsigned int maximum)
{
    if (pDoc)
        m_pDoc = pDoc;
    if (pGroups)
        m_groups.Copy(*pGroups);
    m_nMaximum = maximum;
}

void CListGroups::InsertNameColumn(int width)
{
    setHeaderLabels({QString()});
    header()->setDefaultAlignment(Qt::AlignLeft);
    header()->resizeSection(0, width);
    FillList(-1);
}

void CListGroups::AppendRow(CFilter *pGroup)
{
    auto *row = new QTreeWidgetItem(this); // owned by the list
    row->setText(0, pGroup->GetName());
    row->setData(0, Qt::UserRole, QVariant::fromValue(qulonglong(AddressOf(pGroup))));
}

// Rebuilds the rows from m_groups. Clearing them also drops the selection.
void CListGroups::FillList(int)
{
    clear();
    for (CFilter *pGroup : VisibleGroups(m_groups)) {
        if (!pGroup) {
            CJOVApp::LogError(QStringLiteral("Problem extracting filter for report."), kSource, __LINE__);
            continue;
        }
        AppendRow(pGroup);
    }
    UpdateButtons();
}

// Both button pointers may be null. With a maximum of 5, adding is enabled up to four rows and
// disabled at five.
void CListGroups::UpdateButtons()
{
    if (m_pAddButton)
        m_pAddButton->setEnabled(topLevelItemCount() < static_cast<int>(m_nMaximum));
    if (m_pRemoveButton)
        m_pRemoveButton->setEnabled(topLevelItemCount() > 0);
}

// Gives null for a row that doesn't exist and for one whose group is no longer in m_groups.
CFilter *CListGroups::GroupAt(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    if (!item)
        return nullptr;
    const quintptr address = static_cast<quintptr>(item->data(0, Qt::UserRole).toULongLong());
    // Compared by address only: a row whose group went with another is never dereferenced.
    for (int i = 1; i < m_groups.GetSize(); ++i)
        if (CFilter *pGroup = m_groups.GetFilter(i); pGroup && AddressOf(pGroup) == address)
            return pGroup;
    return nullptr;
}

std::vector<int> CListGroups::SelectedRows() const
{
    std::vector<int> rows;
    for (QTreeWidgetItem *item : selectedItems())
        rows.push_back(indexOfTopLevelItem(item));
    // Qt promises no row order for selectedItems; MoveSelectedGroup relies on the first entry
    // being the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CListGroups::AddGroups()
{
    // A maximum of 0 means no limit in this method.
    if (m_nMaximum != 0 && static_cast<unsigned int>(topLevelItemCount()) >= m_nMaximum) {
        CMessageBox::Show(
            QStringLiteral(
                "You may only select %1 Groups for this list.  Please delete some before trying to add more.")
                .arg(m_nMaximum),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return;
    }
    CFilterList chosen;
    // The picks are read back as the visible groups of this list, so its group at index 1 must
    // start hidden or it would count as picked.
    if (CFilter *all = chosen.GetFilter(1))
        all->Hide();
    if (!CDlgFilters::PickGroups(this, m_pDoc, chosen, TRUE)) {
        UpdateButtons();
        return;
    }
    QStringList already;
    for (const CFilter *pGroup : VisibleGroups(chosen)) {
        // Tested before the limit, so a duplicate in a full list is reported by name and doesn't
        // end the loop.
        if (Holds(*pGroup)) {
            already << pGroup->GetName();
            continue;
        }
        // Checked again for each group, as one pick can bring several. With a maximum of 5 and
        // three rows, four new groups give two more rows, then the message.
        if (m_nMaximum != 0 && static_cast<unsigned int>(topLevelItemCount()) >= m_nMaximum) {
            CMessageBox::Show(
                QStringLiteral("This Group List can only hold %1 Groups, so not all of your selections were accepted.")
                    .arg(m_nMaximum),
                CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
            break;
        }
        // The picked groups belong to the local list and go with it, so the row must point to the
        // copy in m_groups, found by the index CopyTo returns.
        if (CFilter *pCopy = m_groups.GetFilter(pGroup->CopyTo(&m_groups, FALSE)))
            AppendRow(pCopy);
    }
    if (!already.isEmpty())
        CMessageBox::Show(
            QStringLiteral("Already in this list, so not added again: %1").arg(already.join(QStringLiteral(", "))),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, this);
    UpdateButtons();
}

// Without a document there is no dictionary to build the conditions from, and kind and name alone
// decide.
bool CListGroups::Holds(const CFilter &group) const
{
    // Copies are new objects: the same group is the same kind, name and condition.
    CDatabaseDesc *pDictionary = m_pDoc ? &m_pDoc->m_dictionary : nullptr;
    const QString where = pDictionary ? group.GetWhereClause(pDictionary) : QString();
    for (const CFilter *pHeld : VisibleGroups(m_groups))
        if (pHeld->GetType() == group.GetType() && pHeld->GetName() == group.GetName() &&
            (!pDictionary || pHeld->GetWhereClause(pDictionary) == where))
            return true;
    return false;
}

// FALSE when nothing is selected or a deletion fails. A failure ends the loop, but groups deleted
// before it stay deleted.
BOOL CListGroups::RemoveSelectedGroups()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        CMessageBox::Show(QStringLiteral("Please select a Group to remove."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Information, this);
        return FALSE;
    }
    std::vector<CFilter *> groups;
    for (const int row : rows)
        if (CFilter *pGroup = GroupAt(row))
            groups.push_back(pGroup);
    BOOL removed = TRUE;
    for (CFilter *pGroup : groups) {
        // Removing a group also removes the groups built on it, which may be selected too.
        if (!m_groups.Contains(pGroup))
            continue;
        pGroup->Hide();
        if (!m_groups.DeleteFilter(pGroup)) {
            CJOVApp::LogError(QStringLiteral("Unable to remove filter!"), kSource, __LINE__);
            // Undoes the Hide above; otherwise the refill below would leave out a group that is
            // still held.
            pGroup->SetVisible(TRUE);
            removed = FALSE;
            break;
        }
    }
    FillList(-1);
    return removed;
}

// Moves the topmost selected row by one place, even if several are selected. FALSE at either end
// of the list.
BOOL CListGroups::MoveSelectedGroup(BOOL up)
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return FALSE;
    const int row = rows.front();
    const int target = up ? row - 1 : row + 1;
    if (target < 0 || target >= topLevelItemCount())
        return FALSE;
    CFilter *pMoved = GroupAt(row);
    CFilter *pOther = GroupAt(target);
    // The groups are swapped first, so a refusal leaves the rows untouched. Moving row 2 up
    // exchanges it with row 1, in m_groups and then on screen.
    if (!pMoved || !pOther || !m_groups.SwapFilters(pMoved, pOther))
        return FALSE;
    QTreeWidgetItem *moved = topLevelItem(row);
    QTreeWidgetItem *other = topLevelItem(target);
    const QString text = moved->text(0);
    const QVariant data = moved->data(0, Qt::UserRole);
    moved->setText(0, other->text(0));
    moved->setData(0, Qt::UserRole, other->data(0, Qt::UserRole));
    other->setText(0, text);
    other->setData(0, Qt::UserRole, data);
    // The selection follows the group to its new row, so a repeated call moves the same group on.
    moved->setSelected(false);
    other->setSelected(true);
    setCurrentItem(other);
    return TRUE;
}

BOOL CListGroups::RemoveAllGroups()
{
    m_groups.RemoveAll();
    clear();
    UpdateButtons();
    return TRUE;
}

// Replaces the content of pOut with a copy of the groups and gives, if asked, the positions of the
// visible ones. A null pOut leaves pIndexes untouched.
void CListGroups::ExtractGroups(CFilterList *pOut, std::vector<int> *pIndexes) const
{
    if (!pOut)
        return;
    pOut->RemoveAll();
    pOut->Copy(m_groups);
    // The current group is carried over by position, since the copies in pOut are different
    // objects.
    pOut->SetCurrentFilter(pOut->GetFilter(m_groups.GetCurrentIndex()));
    if (!pIndexes)
        return;
    pIndexes->clear();
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    std::vector<CFilter *> groups;
    pOut->FindFiltersByName(groups, visible);
    // The positions refer to pOut, not to the rows, and hidden groups make the two differ.
    for (const CFilter *pGroup : groups)
        pIndexes->push_back(pOut->IndexOf(pGroup));
}
