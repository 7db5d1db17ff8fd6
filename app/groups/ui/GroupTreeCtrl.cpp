#include "app/groups/ui/GroupTreeCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>

CGroupTreeCtrl::CGroupTreeCtrl(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // Marks are set by the dialog only; a click moves the current item.
    setSelectionMode(QAbstractItemView::NoSelection);
    connect(this, &QTreeWidget::currentItemChanged, this, &CGroupTreeCtrl::OnCurrentChanged);
}

std::vector<QTreeWidgetItem *> CGroupTreeCtrl::Fill(const std::vector<CGroupTreeNode> &nodes)
{
    std::vector<QTreeWidgetItem *> all;
    const QSignalBlocker blocker(this);
    clear();
    m_pLast = nullptr;
    for (const CGroupTreeNode &node : nodes)
        Insert(node, nullptr, all);
    return all;
}

QTreeWidgetItem *CGroupTreeCtrl::Insert(const CGroupTreeNode &node, QTreeWidgetItem *parent,
                                        std::vector<QTreeWidgetItem *> &all)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, node.text);
    item->setData(0, GroupRole, QVariant::fromValue(reinterpret_cast<quintptr>(node.group)));
    item->setData(0, MarkerRole, node.categoryMarker);
    item->setData(0, ImageRole, node.image);
    all.push_back(item);
    for (const CGroupTreeNode &child : node.children)
        Insert(child, item, all);
    return item;
}

CFilter *CGroupTreeCtrl::GroupOf(const QTreeWidgetItem *item)
{
    return item ? reinterpret_cast<CFilter *>(item->data(0, GroupRole).value<quintptr>()) : nullptr;
}

bool CGroupTreeCtrl::IsCategoryMarker(const QTreeWidgetItem *item)
{
    return item && item->data(0, MarkerRole).toBool();
}

int CGroupTreeCtrl::ImageOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, ImageRole).toInt() : -1;
}

void CGroupTreeCtrl::SetMark(QTreeWidgetItem *item, bool marked)
{
    if (item)
        item->setSelected(marked);
}

bool CGroupTreeCtrl::IsMarked(const QTreeWidgetItem *item)
{
    return item && item->isSelected();
}

void CGroupTreeCtrl::mousePressEvent(QMouseEvent *event)
{
    m_bCtrlClick = (event->modifiers() & Qt::ControlModifier) ? TRUE : FALSE;
    QTreeWidgetItem *before = currentItem();
    {
        const QScopedValueRollback byUser(m_bUserMove, true);
        QTreeWidget::mousePressEvent(event);
    }
    // A click on the current item moves nothing, yet it is a choice all the same (a plain
    // click after Ctrl+clicks keeps that group alone).
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem *pressed = itemAt(at);
    if (pressed && pressed == before && currentItem() == before && CarriesGroup(pressed) &&
        visualItemRect(pressed).contains(at))
        emit SelectionChanged(pressed, pressed);
}

void CGroupTreeCtrl::mouseMoveEvent(QMouseEvent *event)
{
    const QScopedValueRollback byUser(m_bUserMove, true);
    QTreeWidget::mouseMoveEvent(event);
}

void CGroupTreeCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QScopedValueRollback byUser(m_bUserMove, true);
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CGroupTreeCtrl::keyPressEvent(QKeyEvent *event)
{
    const QScopedValueRollback byUser(m_bUserMove, true);
    QTreeWidget::keyPressEvent(event);
}

void CGroupTreeCtrl::OnCurrentChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    if (current && !CarriesGroup(current)) {
        // "Goals" and the plain variable items only open and close.
        const QSignalBlocker blocker(this);
        setCurrentItem(m_pLast);
        return;
    }
    // The view moves its current item by itself too (the first item when the tree takes the
    // focus): that is nobody's choice.
    if (!m_bUserMove)
        return;
    QTreeWidgetItem *previous = m_pLast;
    m_pLast = current;
    emit SelectionChanged(current, previous);
}
