/*
 * Keeps an ordered choice of variables in m_aItems and shows each as one row. Adding, removing and
 * moving change m_aItems first and then call FillList, which rebuilds the rows in the same order,
 * so a row number is also an index into m_aItems. Init or InitWithYears supplies the document and
 * the limits, InsertNameColumn sets the heading and fills the rows, and GetColumns or
 * GetVariableItems reads the outcome back.
 */
#include "app/document/ui/ListVariables.h"

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/TypeImages.h"
#include "app/document/ui/VariableChooser.h"
#include "platform/ui/MessageBox.h"

#include <QHeaderView>

#include <utility>

CListVariables::CListVariables(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(1);
}

// Adds to the items already held, so a second call extends the list, and a null document keeps the
// earlier one. The rows are not rebuilt here.
void CListVariables::Init(CJOVDoc *pDoc, const std::vector<int> *pColumns, unsigned int maximum, unsigned int tables,
                          unsigned int typeMask)
{
    if (pDoc)
        m_pDoc = pDoc;
    if (pColumns) {
        for (const int column : *pColumns)
            m_aItems.emplace_back(column);
    }
    m_nMaximum = maximum;
    m_nTables = tables;
    m_nTypeMask = typeMask;
}

void CListVariables::InitWithYears(CJOVDoc *pDoc, const std::vector<Triple> *pItems, unsigned int maximum,
                                   unsigned int tables, unsigned int typeMask)
{
    if (pDoc)
        m_pDoc = pDoc;
    if (pItems) {
        for (const auto &[column, year, value] : *pItems) {
            CVariableListItem item(column);
            // Only years after 1970 are taken over: 1999 is set, while 0 or 1970 leaves the item
            // with the year it was constructed with.
            if (year > 1970)
                item.SetYear(year);
            m_aItems.push_back(item);
        }
    }
    m_nMaximum = maximum;
    m_nTables = tables;
    m_nTypeMask = typeMask;
}

// A missing document is logged but does not stop the fill: the rows then take their text from an
// empty description and have no icon.
void CListVariables::InsertNameColumn(int width)
{
    setHeaderLabels({QStringLiteral("Column")});
    header()->resizeSection(0, width);
    if (!m_pDoc)
        CJOVApp::LogError(
            QStringLiteral("Unable to SetImageList() on the Variable Listbox because CListVariables::m_pDoc is NULL."),
            QStringLiteral("ListVariables"), __LINE__);
    FillList(-1);
}

// An index of -1 leaves no row selected. UpdateButtons comes last because it counts the rows just
// made.
void CListVariables::FillList(int index)
{
    clear();
    for (const CVariableListItem &entry : m_aItems) {
        auto *row = new QTreeWidgetItem(this); // owned by the list
        CColumnDesc desc;
        if (m_pDoc)
            desc = m_pDoc->m_dictionary.GetColumnDesc(entry.GetColumn());
        // A list that carries years without showing them uses GetName; the others use GetText.
        row->setText(0, (m_bWithYears && !m_bShowYear) ? entry.GetName(desc) : entry.GetText(desc));
        if (m_pDoc && desc.IsUsed()) {
            // Perennial columns come first in the dictionary, so with 40 of them column 39 is
            // perennial and column 40 is annual.
            const int annual = entry.GetColumn() >= m_pDoc->m_dictionary.GetPerennialCount();
            row->setIcon(0, CTypeImages::Icon(CDatabaseDesc::GetTypeImageIndex(desc.GetType(), annual)));
        }
        row->setData(0, Qt::UserRole, entry.GetColumn());
    }
    clearSelection();
    if (index > 0 && index < topLevelItemCount()) {
        setCurrentItem(topLevelItem(index));
        topLevelItem(index)->setSelected(true);
    }
    UpdateButtons();
}

// Either button may be unset, so each is tested before use.
void CListVariables::UpdateButtons()
{
    if (m_pAddButton)
        m_pAddButton->setEnabled(topLevelItemCount() < static_cast<int>(m_nMaximum));
    if (m_pRemoveButton)
        m_pRemoveButton->setEnabled(topLevelItemCount() > 0);
}

int CListVariables::SelectedRow() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

// TRUE means that the chooser was opened, not that a variable was added: an answer without a
// column gives TRUE as well and leaves the list alone.
BOOL CListVariables::AddVariables(BOOL includePercentileRank)
{
    if (m_nMaximum != 0 && static_cast<unsigned int>(topLevelItemCount()) >= m_nMaximum) {
        CMessageBox::Show(
            QStringLiteral(
                "You may only select %1 Variables for this list.  Please delete some before trying to add more.")
                .arg(m_nMaximum),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return FALSE;
    }
    CVariableRequest request;
    request.pDoc = m_pDoc;
    request.pOwner = this;
    request.includeUnused = m_bIncludeUnused;
    request.tables = m_nTables;
    request.typeMask = m_nTypeMask;
    request.includeYear = m_bIncludeYear;
    request.includePercentileRank = includePercentileRank;
    // A year is asked for only when each item needs its own; a fixed year is filled in below
    // instead.
    request.showYear = (m_bWithYears && !m_bFixedYear) ? TRUE : FALSE;
    if (const auto answer = CVariableChooser::Choose(request); answer && answer->column >= 0) {
        if (m_bWithYears)
            m_aItems.emplace_back(answer->column, m_bFixedYear ? m_iFixedYear : answer->year);
        else
            m_aItems.emplace_back(answer->column);
        FillList(-1);
    }
    return TRUE;
}

BOOL CListVariables::RemoveSelectedVariable()
{
    const int row = SelectedRow();
    if (row < 0) {
        CMessageBox::Show(QStringLiteral("Please select a Variable to Remove."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Exclamation, this);
        return FALSE;
    }
    // The row can be used directly because FillList makes exactly one row per item.
    m_aItems.erase(m_aItems.begin() + row);
    FillList(-1);
    return TRUE;
}

// Without a selection the user is told so, while a move past either end just returns FALSE.
BOOL CListVariables::MoveSelectedVariable(BOOL up)
{
    const int row = SelectedRow();
    if (row < 0) {
        CMessageBox::Show(QStringLiteral("Please select a Variable to move."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Exclamation, this);
        return FALSE;
    }
    const int target = up ? row - 1 : row + 1;
    if (target < 0 || target >= static_cast<int>(m_aItems.size()))
        return FALSE;
    std::swap(m_aItems[static_cast<size_t>(row)], m_aItems[static_cast<size_t>(target)]);
    FillList(target);
    return TRUE;
}

void CListVariables::RemoveAll()
{
    m_aItems.clear();
    FillList(-1);
}

// The columns come in row order, and whatever the vector held before is dropped.
void CListVariables::GetColumns(std::vector<int> &columns) const
{
    columns.clear();
    for (const CVariableListItem &entry : m_aItems)
        columns.push_back(entry.GetColumn());
}

// Each triple holds column, year and value, the order in which InitWithYears takes them apart.
void CListVariables::GetVariableItems(std::vector<Triple> &items) const
{
    items.clear();
    for (const CVariableListItem &entry : m_aItems)
        items.push_back({entry.GetColumn(), entry.GetYear(), entry.GetValue()});
}
