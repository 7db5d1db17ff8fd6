#pragma once

#include "app/database/CategoryChangeSet.h"
#include "app/database/CategoryValue.h"
#include "platform/base/Types.h"

#include <QListWidget>

#include <functional>
#include <vector>

class CColumnDesc;
class CJOVDoc;
class QDialog;

// The categories of one Category variable, one row each ("%d\t%s\t%s" of stored value, file
// value and name; the stored value as item data). The user adds, renames, merges, moves and
// sorts them on a working copy; ApplyChanges writes them to the database and the description,
// GetCategories hands the working copy to the owner, and an owner that is cancelled simply
// drops them.
class CListCategories : public QListWidget
{
    Q_OBJECT
public:
    // Shows a dialog modally and gives its result code; tests answer without an event loop.
    using DialogRunner = std::function<int(QDialog &)>;

    explicit CListCategories(QWidget *parent = nullptr);

    // Copies the categories into the given and the working copy (a null pointer is logged
    // and keeps both); clears the changed flag and the merges.
    void Init(CJOVDoc *pDoc, const CCategoryArray *pCategories, int editable = 1);
    void FillList(int index);
    void RefreshList() { FillList(0); }

    // Renames a category (index -1 or outside the rows: the selected one).
    BOOL EditCategory(int index = -1);
    BOOL AddCategory();
    // Records a merge and removes the merged category; FALSE in every case.
    BOOL MergeCategories();
    BOOL MoveCategory(BOOL up);
    void SortAlphabetically();
    BOOL OnDblClick();

    // Writes the merges and the new order into the database and pDesc; FALSE when nothing
    // changed or the change could not be written (then nothing was).
    BOOL ApplyChanges(CColumnDesc *pDesc);
    void GetCategories(CCategoryArray &out) const { out = m_workingCategories; }

    // For an owner that writes the list with ApplyChanges, which numbers the categories by
    // their places: once anything changed, the rows show those numbers instead of the ones
    // the categories are stored under until then.
    void SetNumberedAsApplied(bool applied) { m_bNumberedAsApplied = applied; }

    void SetDialogRunner(DialogRunner runner);
    BOOL IsChanged() const { return m_bChanged; }
    BOOL IsEditable() const { return m_bEditable; }
    const std::vector<CCategoryMerge> &Merges() const { return m_aMerges; }
    const CCategoryArray &WorkingCategories() const { return m_workingCategories; }
    const CCategoryArray &GivenCategories() const { return m_givenCategories; }

private:
    int SelectedRow() const;
    int RowValue(int row) const;

    CJOVDoc *m_pDoc = nullptr;
    int m_bEditable = 1;
    CCategoryArray m_givenCategories;
    CCategoryArray m_workingCategories;
    int m_bChanged = 0;
    bool m_bNumberedAsApplied = false;
    std::vector<CCategoryMerge> m_aMerges;
    DialogRunner m_runner;
};
