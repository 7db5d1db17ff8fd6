#pragma once

#include "app/groups/ui/GroupTreeModel.h"
#include "platform/base/Types.h"

#include <QTreeWidget>

#include <vector>

// The "System Groups" tree. Marks are the items' selected state, which the groups dialog
// sets itself; the user moves the current item. Items that carry no group cannot become
// current. The tree remembers whether Ctrl was held at the last press.
class CGroupTreeCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    enum Role { GroupRole = Qt::UserRole, MarkerRole, ImageRole };

    explicit CGroupTreeCtrl(QWidget *parent = nullptr);

    // Replaces the items; gives every inserted item in insertion order.
    std::vector<QTreeWidgetItem *> Fill(const std::vector<CGroupTreeNode> &nodes);

    static CFilter *GroupOf(const QTreeWidgetItem *item);
    static bool IsCategoryMarker(const QTreeWidgetItem *item);
    static bool CarriesGroup(const QTreeWidgetItem *item) { return GroupOf(item) || IsCategoryMarker(item); }
    static int ImageOf(const QTreeWidgetItem *item);

    static void SetMark(QTreeWidgetItem *item, bool marked);
    static bool IsMarked(const QTreeWidgetItem *item);

    BOOL WasCtrlClick() const { return m_bCtrlClick; }
    void SetCtrlClick(BOOL ctrl) { m_bCtrlClick = ctrl; }

signals:
    // The user (never the view by itself) moved to an item that carries a group (or a Category marker), or to none, or
    // clicked the current one again (item and previous are then the same).
    void SelectionChanged(QTreeWidgetItem *item, QTreeWidgetItem *previous);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTreeWidgetItem *Insert(const CGroupTreeNode &node, QTreeWidgetItem *parent, std::vector<QTreeWidgetItem *> &all);
    void OnCurrentChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);

    BOOL m_bCtrlClick = FALSE;
    // A mouse or key event of the user is being handled.
    bool m_bUserMove = false;
    QTreeWidgetItem *m_pLast = nullptr;
};
