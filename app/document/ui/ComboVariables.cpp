/*
 * Provides two drop-downs for choosing a variable, both keeping the column number as item data.
 * The base class shows one choice in item 0 and hands a pick of item 1 to the variable chooser,
 * then writes the answer back through ShowColumn. The derived class lists the eligible variables
 * directly and selects among them. Both need a document before they can show a column, and both
 * report a user's pick with VariableChanged.
 */
#include "app/document/ui/ComboVariables.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/TypeImages.h"
#include "app/document/ui/VariableChooser.h"
#include "app/document/ui/VariablePicker.h"

// QComboBox sends activated for user picks and not for setCurrentIndex, so the selection changes
// made inside OnSelChange do not call it again. The call is virtual and reaches the derived
// class's version.
CComboVariables::CComboVariables(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) { OnSelChange(index); });
}

void CComboVariables::Init(CJOVDoc *pDoc, int column)
{
    if (pDoc)
        m_pDoc = pDoc;
    if (column >= 0)
        m_nColumn = column;
}

// Without a document ShowColumn refuses, and the empty item stays selected.
void CComboVariables::FillItems()
{
    clear();
    addItem(CTypeImages::Icon(0), QString(), kNoColumn);
    addItem(CTypeImages::Icon(0), QStringLiteral("Select Variable"), kSelectItem);
    setCurrentIndex(0);
    if (m_nColumn >= 0)
        ShowColumn(m_nColumn, m_pDoc);
}

BOOL CComboVariables::ShowColumn(int column, CJOVDoc *pDoc)
{
    if (column < 0 || (!pDoc && !m_pDoc))
        return FALSE;
    if (pDoc)
        m_pDoc = pDoc;
    // FillItems may call back into this method for the remembered column. The recursion ends there
    // because the list already has its two items; the requested column then overwrites item 0.
    if (count() == 0)
        FillItems();
    const CDatabaseDesc &dictionary = m_pDoc->m_dictionary;
    const CColumnDesc desc = dictionary.GetColumnDesc(column);
    setItemText(0, desc.GetColName());
    setItemIcon(
        0, CTypeImages::Icon(CDatabaseDesc::GetTypeImageIndex(desc.GetType(), CDatabaseDesc::IsAnnualColumn(column))));
    setItemData(0, column);
    setCurrentIndex(0);
    m_nColumn = column;
    return TRUE;
}

int CComboVariables::GetSelectedColumn() const
{
    const int index = currentIndex();
    return index < 0 ? -1 : itemData(index).toInt();
}

BOOL CComboVariables::HasSelection() const
{
    const int index = currentIndex();
    return (index >= 0 && itemData(index).toInt() != kNoColumn) ? TRUE : FALSE;
}

void CComboVariables::OnSelChange(int index)
{
    // Item 0 is the current choice, so picking it needs neither the chooser nor a signal.
    if (index <= 0)
        return; // the shown choice again: nothing changed
    CVariableRequest request;
    request.pDoc = m_pDoc;
    request.pOwner = this;
    request.includeUnused = m_bIncludeUnused;
    request.tables = m_nTables;
    request.typeMask = m_nTypeMask;
    request.column = m_nColumn;
    if (const auto answer = CVariableChooser::Choose(request); answer && answer->column >= 0) {
        ShowColumn(answer->column, m_pDoc);
    } else {
        // Cancelling moves the selection from "Select Variable" back to the earlier choice, and
        // m_nColumn is left as it was. The signal below follows in this case too.
        setCurrentIndex(0);
    }
    emit VariableChanged();
}

void CComboVariablesAll::Init(CJOVDoc *pDoc, int column)
{
    if (pDoc)
        m_pDoc = pDoc;
    if (column < 0)
        return;
    // Remembered before the selection is tried, so a column the list lacks now can still be
    // selected by a later FillItems.
    m_nColumn = column;
    SelectColumn(column);
}

void CComboVariablesAll::FillItems()
{
    clear();
    if (!m_pDoc)
        return;
    const CVariablePicker picker(m_pDoc->m_dictionary);
    for (const CVariableChoice &choice :
         picker.VariableComboEx(m_bIncludeUnused, m_nTables, m_nTypeMask, m_bIncludeYear, TRUE))
        addItem(CTypeImages::Icon(choice.image), choice.text, choice.column);
    // findData gives -1 for a column that is not listed, which leaves the combo without a
    // selection.
    setCurrentIndex(findData(m_nColumn));
}

// A failed search leaves both the current item and m_nColumn unchanged.
BOOL CComboVariablesAll::SelectColumn(int column, CJOVDoc *pDoc)
{
    if (pDoc)
        m_pDoc = pDoc;
    if (count() == 0)
        FillItems();
    if (column < 0 || !m_pDoc)
        return FALSE;
    const int index = findData(column);
    if (index < 0)
        return FALSE;
    setCurrentIndex(index);
    m_nColumn = column;
    return TRUE;
}

int CComboVariablesAll::GetSelectedColumn() const
{
    const int index = currentIndex();
    return index < 0 ? -1 : itemData(index).toInt();
}

void CComboVariablesAll::OnSelChange(int index)
{
    if (index >= 0)
        m_nColumn = itemData(index).toInt();
    emit VariableChanged();
}
