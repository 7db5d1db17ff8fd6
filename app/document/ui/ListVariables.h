#pragma once

#include "app/document/ui/VariableListItem.h"
#include "platform/base/Types.h"

#include <QTreeWidget>

#include <array>
#include <vector>

class CJOVDoc;

// An ordered list of variables, each optionally with a year, that the user builds with the
// variable picker dialog. The owner sets the flags and buttons, calls Init, InsertNameColumn,
// and reads the result with GetColumns or GetVariableItems. Each row carries its column
// number as item data.
class CListVariables : public QTreeWidget
{
    Q_OBJECT
public:
    // (column, year, value)
    using Triple = std::array<int, 3>;

    explicit CListVariables(QWidget *parent = nullptr);

    void Init(CJOVDoc *pDoc, const std::vector<int> *pColumns, unsigned int maximum, unsigned int tables,
              unsigned int typeMask);
    // A year above 1970 is kept; values are not.
    void InitWithYears(CJOVDoc *pDoc, const std::vector<Triple> *pItems, unsigned int maximum, unsigned int tables,
                       unsigned int typeMask);
    void InsertNameColumn(int width);
    // Rebuilds the rows and selects the row at index when 0 < index < row count.
    void FillList(int index);

    BOOL AddVariables(BOOL includePercentileRank = TRUE);
    BOOL RemoveSelectedVariable();
    BOOL MoveSelectedVariable(BOOL up);
    void RemoveAll();
    void GetColumns(std::vector<int> &columns) const;
    void GetVariableItems(std::vector<Triple> &items) const;
    const std::vector<CVariableListItem> &Items() const { return m_aItems; }

    BOOL m_bWithYears = FALSE;
    BOOL m_bFixedYear = FALSE;
    int m_iFixedYear = 0;
    BOOL m_bIncludeYear = TRUE;
    BOOL m_bIncludeUnused = FALSE;
    BOOL m_bShowYear = FALSE;
    unsigned int m_nTables = 3;
    unsigned int m_nTypeMask = 63;
    // Set by the owner; not owned.
    QWidget *m_pAddButton = nullptr;
    QWidget *m_pRemoveButton = nullptr;

private:
    void UpdateButtons();
    int SelectedRow() const;

    unsigned int m_nMaximum = 0;
    CJOVDoc *m_pDoc = nullptr;
    std::vector<CVariableListItem> m_aItems;
};
