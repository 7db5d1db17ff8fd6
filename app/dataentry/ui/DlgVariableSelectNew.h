#pragma once

#include "platform/base/Types.h"

#include <QDialog>

class CComboYears;
class CJOVDoc;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// Picks one variable of the student database from a tree (by table and type) or from an
// alphabetical list, optionally with a year. Teacher variables are never offered. In its
// editing form (Edit shown, close only) it opens the chosen variable's properties
// through the document and stays open.
class CDlgVariableSelectNew : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgVariableSelectNew(QWidget *parent = nullptr);
    CDlgVariableSelectNew(QWidget *parent, CJOVDoc *pDoc, BOOL allowEdit, BOOL includeUnused, int tables, int typeMask,
                          int callerData);

    CJOVDoc *m_pDoc = nullptr;
    int m_nTables = 3;
    int m_nTypeMask = 63;
    BOOL m_bAllowEdit = FALSE;
    BOOL m_bCloseOnly = FALSE;
    BOOL m_bIncludeUnused = FALSE;
    int m_nCallerData = 0;
    BOOL m_bShowYear = FALSE;
    BOOL m_bIncludePercentileRank = TRUE;
    BOOL m_bExcludeYear = TRUE;
    int m_nView = 0; // 0 tree, 1 alphabetical list
    int m_nColumn = -1;

    // The opening; runs once, when the dialog is first shown, unless called before.
    BOOL OnInitDialog();
    // Shows the tree (0) or the list (1), filling it the first time.
    void ShowView(int view);
    // Reads the selection into m_nColumn and sets the buttons.
    void UpdateSelection();
    // Edit: the chosen variable's properties; the picker stays open.
    void OnEdit();
    void OnDoubleClick();
    void accept() override;

    // A column preselected in the shown view; FALSE when it is not offered.
    BOOL SelectColumn(int column);
    // The year chosen in the year list; 0 when none is shown.
    int GetSelectedYear() const;

    QTreeWidget *Tree() const { return m_pTree; }
    QListWidget *List() const { return m_pList; }
    QPushButton *OkButton() const { return m_pOk; }
    QPushButton *EditButton() const { return m_pEdit; }
    QPushButton *CancelButton() const { return m_pCancel; }
    CComboYears *YearList() const { return m_pYears; }
    int TreeFillCount() const { return m_nTreeFills; }
    int ListFillCount() const { return m_nListFills; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Build();

    QRadioButton *m_pTreeView;
    QRadioButton *m_pListView;
    QLabel *m_pViewLabel;
    QTreeWidget *m_pTree;
    QListWidget *m_pList;
    QLabel *m_pYearLabel;
    CComboYears *m_pYears;
    QPushButton *m_pEdit;
    QPushButton *m_pOk;
    QPushButton *m_pCancel;
    bool m_bTreeFilled = false;
    bool m_bListFilled = false;
    int m_nTreeFills = 0;
    int m_nListFills = 0;
    bool m_bInitialized = false;
};
