/*
 * Builds the list-and-buttons block of the table dialogs and reads a group list back as a copy
 * plus positions.
 */
#include "app/tables/ui/TableDialogControls.h"

#include "app/groups/FilterList.h"
#include "app/groups/ui/ListGroups.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace TableDialogControls {

QWidget *ListWithButtons(QWidget *parent, QWidget *list, std::initializer_list<QWidget *> buttons)
{
    auto *block = new QWidget(parent);
    auto *row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(list, 1);
    auto *column = new QVBoxLayout;
    for (QWidget *button : buttons)
        column->addWidget(button);
    column->addStretch();
    row->addLayout(column);
    return block;
}

void ExtractGroupsInRowOrder(CListGroups &list, CFilterList &groups, std::vector<int> &indexes)
{
    // The copy keeps the positions of the list's own groups.
    list.ExtractGroups(&groups);
    indexes.clear();
    // Rows are walked from top to bottom, so the positions follow the display order. A group at
    // position 0 or below is skipped, so indexes can end up shorter than the list.
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        if (const int index = list.Groups().IndexOf(list.GroupAt(row)); index > 0)
            indexes.push_back(index);
}

} // namespace TableDialogControls
