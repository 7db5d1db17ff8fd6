#pragma once

#include "app/groups/FilterList.h"
#include "platform/base/Types.h"

#include <QComboBox>

class CJOVDoc;

// A drop-down that shows one chosen group. Item 0 shows the current group of the control's
// own list, item 1 "Select Group" opens the groups dialog to pick another.
class CComboGroups : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int kSelectItem = 1;

    explicit CComboGroups(QWidget *parent = nullptr);

    void Init(CJOVDoc *pDoc, const CFilterList *pGroups);
    void FillItems();
    void ShowCurrentGroup();
    BOOL HasSelection() const;
    void GetGroups(CFilterList *pOut);
    // A chosen item: TRUE when the owner need not hear of it (item 0).
    BOOL OnSelChange(int index);

    CFilterList &Groups() { return m_groups; }

signals:
    void GroupChanged();

private:
    CFilterList m_groups;
    CJOVDoc *m_pDoc = nullptr;
};
