#pragma once

#include "app/groups/FilterList.h"
#include "platform/base/Types.h"

#include <QDialog>

#include <vector>

class CDlgSimpleGroup;
class CFilter;
class CFilterList;
class CGroupTreeCtrl;
class CJOVDoc;
class CMultiFilter;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidgetItem;

// The groups dialog: lists the project's groups, creates, edits, copies and deletes them,
// and lets other dialogs pick groups. Without a target list a click makes the group the
// document's current group; with one, the choice is copied into the target list (one group,
// or in the selection mode everything selected or marked).
class CDlgFilters : public QDialog
{
    Q_OBJECT
public:
    // The manage layout shows the "Current Group" box; the pick layout does not.
    static constexpr int kManageTemplate = 132;
    static constexpr int kPickTemplate = 501;

    explicit CDlgFilters(QWidget *parent = nullptr, int templateId = kManageTemplate);
    ~CDlgFilters() override;

    void SetSelectionMode(BOOL selectionMode);

    // The pick use of the dialog on a target list: one group, or several in selection mode.
    // TRUE on OK. Callers hand a working list, so that Cancel leaves their own groups alone.
    static BOOL PickGroups(QWidget *parent, CJOVDoc *pDoc, CFilterList &target, BOOL selectionMode);

    void OnInitDialog();
    void FillLists();

    // User actions.
    void OnCustomClicked(QListWidgetItem *item);
    void OnComboClicked(QListWidgetItem *item);
    void OnTreeSelChanged(QTreeWidgetItem *item, QTreeWidgetItem *previous);
    int CollectSelection();
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnCopy();
    // In selection mode OK picks exactly the groups marked on screen.
    void accept() override;
    void reject() override;

    // The two ways "New" goes on after the kind is chosen.
    void NewCustomGroup();
    void NewComboGroup();

    CJOVDoc *m_pDoc = nullptr;
    CFilterList *m_pTargetList = nullptr;
    BOOL m_bAllowNew = TRUE;
    BOOL m_bAllowCombo = TRUE;
    BOOL m_bSelectionMode = FALSE;
    // Groups that must stay while this dialog runs (the rows of a combo group dialog):
    // neither they nor a group they depend on can be deleted here.
    std::vector<CFilter *> m_aProtected;

    // The controls, for callers and tests.
    CGroupTreeCtrl *Tree() const { return m_pTree; }
    QListWidget *CustomList() const;
    QListWidget *ComboList() const;
    QListWidget *SingleCustomList() const { return m_pCustomSingle; }
    QListWidget *SingleComboList() const { return m_pComboSingle; }
    QPushButton *NewButton() const { return m_pNew; }
    QPushButton *EditButton() const { return m_pEdit; }
    QPushButton *DeleteButton() const { return m_pDelete; }
    QPushButton *CopyButton() const { return m_pCopy; }
    QPushButton *OkButton() const { return m_pOk; }
    QPushButton *CancelButton() const { return m_pCancel; }
    QLineEdit *CurrentEdit() const { return m_pCurrent; }
    const std::vector<QTreeWidgetItem *> &TreeItems() const { return m_aTreeItems; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The two lists of the selection mode on show, the others hidden.
    void ShowLists();
    void FillGroupList(std::vector<CFilter *> &groups, int typeMask, QListWidget *single, QListWidget *extended);
    void Choose(CFilter *pGroup);
    void SetButtons(bool edit, bool remove, bool copy);
    void ClearListSelection(QListWidget *list);
    static CFilter *SelectedGroup(const QListWidget *list);
    bool CanDelete(const CFilter *pGroup) const;
    void EditSimpleGroup(CFilter *pGroup);
    void EditComboGroup(CFilter *pGroup);
    void MarkCategoryChildren(QTreeWidgetItem *item);
    BOOL ConfirmDelete(const CFilter &group, const std::vector<CFilter *> &shown);

    int m_nTemplate;
    CFilter *m_pOpeningCurrent = nullptr;
    std::vector<CFilter *> m_aSimple;
    std::vector<CFilter *> m_aMulti;
    std::vector<CFilter *> m_aGoals;
    std::vector<QTreeWidgetItem *> m_aTreeItems;
    CFilterList *m_pConfirmingList = nullptr;
    CFilterList::ConfirmDelete m_previousConfirm;
    bool m_bInitialised = false;

    QLabel *m_pSystemLabel;
    QLabel *m_pCustomLabel;
    QLabel *m_pComboLabel;
    QLabel *m_pCurrentLabel;
    CGroupTreeCtrl *m_pTree;
    QListWidget *m_pCustomSingle;
    QListWidget *m_pCustomExtended;
    QListWidget *m_pComboSingle;
    QListWidget *m_pComboExtended;
    QPushButton *m_pNew;
    QPushButton *m_pEdit;
    QPushButton *m_pDelete;
    QPushButton *m_pCopy;
    QLineEdit *m_pCurrent;
    QPushButton *m_pOk;
    QPushButton *m_pCancel;
};
