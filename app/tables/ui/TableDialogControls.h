#pragma once

#include <initializer_list>
#include <vector>

class CFilterList;
class CListGroups;
class QWidget;

// What the table dialogs lay out and read alike.
namespace TableDialogControls {

// A list with its buttons in a column at its right.
QWidget *ListWithButtons(QWidget *parent, QWidget *list, std::initializer_list<QWidget *> buttons);
// A copy of the list's groups, and their positions in that copy in the order of its rows.
void ExtractGroupsInRowOrder(CListGroups &list, CFilterList &groups, std::vector<int> &indexes);

} // namespace TableDialogControls
