/*
 * Keeps a drop-down in step with the current group of a group list it shares with its owner. Row 0
 * names that group and row 1 opens the picker; after a pick the rows are built again from the
 * list.
 */
#include "app/textio/ui/GroupChoice.h"

#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/ui/DlgFilters.h"

CGroupChoice::CGroupChoice(CJOVDoc *pDoc, CFilterList &groups, const QString &noneText, QWidget *parent)
    : QComboBox(parent), m_pDoc(pDoc), m_groups(groups), m_strNone(noneText)
{
    // The activated signal comes from the user's choices, not from setCurrentIndex, so resetting
    // the row in code does not open the picker again.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &CGroupChoice::OnChosen);
    Refill();
}

void CGroupChoice::Refill()
{
    const QSignalBlocker blocker(this);
    clear();
    const CFilter *current = m_groups.GetCurrentFilter();
    addItem(current ? current->GetName() : m_strNone);
    addItem(QStringLiteral("Set Group"));
    setCurrentIndex(0);
}

void CGroupChoice::OnChosen(int index)
{
    if (index != 1)
        return;
    const bool picked = m_picker ? m_picker(m_groups) : CDlgFilters::PickGroups(this, m_pDoc, m_groups, TRUE) != FALSE;
    if (!picked) {
        // After Cancel the box would otherwise go on showing "Set Group" as if it were a group.
        setCurrentIndex(0);
        return;
    }
    const QSignalBlocker blocker(this);
    clear();
    const CFilter *current = m_groups.GetCurrentFilter();
    addItem(current ? current->GetName() : QStringLiteral("No filter"));
    // Without any group the list is left without "Set Group" and without a selection.
    if (m_groups.GetFilterCount() > 0) {
        addItem(QStringLiteral("Set Group"));
        setCurrentIndex(0);
    } else {
        setCurrentIndex(-1);
    }
}
