#pragma once

#include "app/groups/FilterList.h"
#include "platform/base/Types.h"

#include <QTreeWidget>

#include <vector>

class CFilter;
class CJOVDoc;

// An ordered list of groups, up to a maximum, that the user builds with the groups dialog.
// The control works on its own copies of the groups; the owner hands a list in with Init
// and reads the result with ExtractGroups, usually when its dialog ends with OK. Each row
// carries the address of its group inside the control's own list.
class CListGroups : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CListGroups(QWidget *parent = nullptr);

    // Keeps the document (when given; not owned), copies the list (when given) and keeps the
    // maximum (0: no limit).
    void Init(CJOVDoc *pDoc, const CFilterList *pGroups, unsigned int maximum);
    // One column of that width with an empty header, then the rows.
    void InsertNameColumn(int width);
    // One row per visible group of the own list, in list order. The index selects nothing.
    void FillList(int index = -1);
    void UpdateButtons();

    // Picks groups in the groups dialog and appends them up to the maximum; a group the list
    // holds already is not added again.
    void AddGroups();
    // FALSE when nothing was selected (after the message) or a group could not be removed.
    BOOL RemoveSelectedGroups();
    // Moves the first selected row one place; FALSE when it cannot move.
    BOOL MoveSelectedGroup(BOOL up);
    BOOL RemoveAllGroups();
    // out becomes a copy of the own list with its current group; indexes, when given, the
    // positions in out of its visible groups taken in name order.
    void ExtractGroups(CFilterList *pOut, std::vector<int> *pIndexes = nullptr) const;

    // The group a row shows; null when the row names none of the own list's groups.
    CFilter *GroupAt(int row) const;
    CFilterList &Groups() { return m_groups; }
    unsigned int GetMaximum() const { return m_nMaximum; }

    // Set by the owner; not owned.
    QWidget *m_pAddButton = nullptr;
    QWidget *m_pRemoveButton = nullptr;

private:
    void AppendRow(CFilter *pGroup);
    // The list shows that group already (a copy of it).
    bool Holds(const CFilter &group) const;
    std::vector<int> SelectedRows() const;

    CJOVDoc *m_pDoc = nullptr;
    CFilterList m_groups;
    unsigned int m_nMaximum = 0;
};
