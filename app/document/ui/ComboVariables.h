#pragma once

#include "platform/base/Types.h"

#include <QComboBox>

class CJOVDoc;

// A drop-down that shows one chosen variable. Item 0 shows the choice (empty at first),
// item 1 "Select Variable" opens the variable picker dialog. The item data of every item is
// its column number (-1 for the empty item, -2 for "Select Variable").
class CComboVariables : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int kNoColumn = -1;
    static constexpr int kSelectItem = -2;

    explicit CComboVariables(QWidget *parent = nullptr);

    // Keeps the document (when given; not owned) and the column (when >= 0).
    virtual void Init(CJOVDoc *pDoc, int column);
    virtual void FillItems();
    // Shows the column in item 0 and selects it; FALSE without a column or a document.
    BOOL ShowColumn(int column, CJOVDoc *pDoc = nullptr);
    virtual int GetSelectedColumn() const;
    BOOL HasSelection() const;

    BOOL m_bIncludeUnused = FALSE;
    BOOL m_bIncludeYear = FALSE;
    unsigned int m_nTables = 3;
    unsigned int m_nTypeMask = 63;

signals:
    // The user changed the choice; owners connect their own handling here.
    void VariableChanged();

protected:
    // The user picked an item.
    virtual void OnSelChange(int index);

    CJOVDoc *m_pDoc = nullptr;
    int m_nColumn = -1;
};

// A plain drop-down of every eligible variable with its type image; it never opens the
// picker dialog.
class CComboVariablesAll : public CComboVariables
{
    Q_OBJECT
public:
    explicit CComboVariablesAll(QWidget *parent = nullptr) : CComboVariables(parent) {}

    void Init(CJOVDoc *pDoc, int column) override;
    void FillItems() override;
    // Selects the column's item, filling the list first when it is empty.
    BOOL SelectColumn(int column, CJOVDoc *pDoc = nullptr);
    int GetSelectedColumn() const override;

protected:
    void OnSelChange(int index) override;
};
