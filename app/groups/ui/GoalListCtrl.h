#pragma once

#include <QTableWidget>

#include <memory>

class CJOVDoc;
class QMenu;

// The list of the goal view: one row per goal of the document, whose index is the goal's
// index in the goal list. A double click edits the goal; the context menu edits,
// duplicates or deletes it.
class CGoalListCtrl : public QTableWidget
{
    Q_OBJECT
public:
    enum Command { IDM_EDITGOAL = 32848, IDM_DELETEGOAL = 32849, IDM_DUPLICATEGOAL = 32887 };

    explicit CGoalListCtrl(QWidget *parent = nullptr);

    void SetDocument(CJOVDoc *pDoc) { m_pDoc = pDoc; }
    CJOVDoc *GetDocument() const { return m_pDoc; }
    // The six columns and one row per goal.
    void Fill();

    // The row on whose band the point (viewport coordinates) lies, also right of the last
    // column; -1 for none.
    int RowAt(const QPoint &point) const;
    int GetSelectedRow() const { return m_nSelectedRow; }
    void SetSelectedRow(int row) { m_nSelectedRow = row; }
    // The goal menu for the selected row, headed by the goal's name; null for no row.
    std::unique_ptr<QMenu> MakeGoalMenu();
    // Runs one of the menu's commands on the selected row.
    void OnCommand(int id);

    void OnEditGoal();
    void OnDuplicateGoal();
    void OnDeleteGoal();

signals:
    // The goals changed; the view fills the list again.
    void GoalsChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int m_nSelectedRow = -1;
    CJOVDoc *m_pDoc = nullptr;
};
