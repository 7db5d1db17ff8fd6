/*
 * Shows one current group in a drop-down and lets the user swap it through the groups dialog. The
 * control works on its own CFilterList, filled by Init and handed out by GetGroups, so Init must
 * run before FillItems for the group to appear. Choosing item 1 makes OnSelChange replace the
 * list's content and item 0, and GroupChanged is emitted afterwards, even if the dialog changed
 * nothing.
 */
#include "app/groups/ui/ComboGroups.h"

#include "app/base/JOVApp.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/ModalRunner.h"

namespace {
const QString kSource = QStringLiteral("JOVControls");
constexpr qlonglong kNoGroup = -1;
} // namespace

CComboGroups::CComboGroups(QWidget *parent) : QComboBox(parent)
{
    m_groups.RemoveAll();
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!OnSelChange(index))
            emit GroupChanged();
    });
}

void CComboGroups::Init(CJOVDoc *pDoc, const CFilterList *pGroups)
{
    if (pDoc)
        m_pDoc = pDoc;
    if (pGroups)
        m_groups.Copy(*pGroups);
}

void CComboGroups::FillItems()
{
    clear();
    ShowCurrentGroup();
    // An empty first item keeps "Select Group" at index 1, where OnSelChange expects it, when
    // there is no current group.
    if (count() == 0)
        addItem(QString(), kNoGroup);
    if (count() == 1)
        addItem(QStringLiteral("Select Group"), kNoGroup);
    if (currentIndex() < 0)
        setCurrentIndex(0);
}

void CComboGroups::ShowCurrentGroup()
{
    if (CFilter *current = m_groups.GetCurrentFilter()) {
        if (count() > 0)
            removeItem(0);
        insertItem(0, current->GetName(), QVariant::fromValue(qlonglong(reinterpret_cast<quintptr>(current))));
        if (itemText(0) != current->GetName())
            CJOVApp::LogError(QStringLiteral("Unable to InsertString."), kSource, __LINE__);
    }
    setCurrentIndex(0);
    if (currentIndex() != 0)
        CJOVApp::LogError(QStringLiteral("Problem setting the current selection."), kSource, __LINE__);
}

BOOL CComboGroups::HasSelection() const
{
    const int index = currentIndex();
    return (index >= 0 && itemData(index).toLongLong() != kNoGroup) ? TRUE : FALSE;
}

void CComboGroups::GetGroups(CFilterList *pOut)
{
    if (!pOut)
        return;
    pOut->RemoveAll();
    pOut->Copy(m_groups);
    // The current group is looked up by index, because a pointer taken from m_groups would name a
    // filter of the other list.
    pOut->SetCurrentFilter(pOut->GetFilter(m_groups.GetCurrentIndex()));
}

BOOL CComboGroups::OnSelChange(int index)
{
    if (index == 0)
        return TRUE;
    if (index == kSelectItem) {
        CFilterList chosen;
        // Hidden so that the visible-only search below does not take it for a choice.
        if (CFilter *all = chosen.GetFilter(1))
            all->Hide();
        if (CDlgFilters::PickGroups(this, m_pDoc, chosen, FALSE)) {
            CFilterCriteria visible;
            visible.SetVisible(TRUE);
            std::vector<CFilter *> groups;
            chosen.FindFiltersByName(groups, visible);
            // Nothing chosen: the shown group stays.
            if (!groups.empty()) {
                m_groups.RemoveAll();
                const int copied = groups.front()->CopyTo(&m_groups, FALSE);
                CFilter *copy = m_groups.GetFilter(copied);
                m_groups.SetCurrentFilter(copy);
                if (copy) {
                    setItemText(0, copy->GetName());
                    // RemoveAll has dropped the earlier group, so its address in the item data
                    // must be replaced along with the text.
                    setItemData(0, QVariant::fromValue(qlonglong(reinterpret_cast<quintptr>(copy))));
                }
            }
        }
    }
    // Item 1 is a command, not a value, so the display goes back to item 0.
    setCurrentIndex(0);
    return FALSE;
}
