/*
 * Shows the document's goals as table rows and runs edit, duplicate and delete on one of them. A
 * double click or context menu first stores the row in m_nSelectedRow, and the command handlers
 * then work on that row instead of asking the table for its selection. This depends on row numbers
 * being goal indexes, which Fill keeps. After a successful change a handler emits GoalsChanged and
 * leaves the refill to whoever listens.
 */
#include "app/groups/ui/GoalListCtrl.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/DlgDeleteGoal.h"
#include "app/groups/ui/GoalEditing.h"
#include "app/groups/ui/GoalWizard.h"
#include "app/groups/ui/ModalRunner.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

namespace {

// In pixels; the six columns take 600 together.
constexpr int kColumnWidth = 100;

} // namespace

CGoalListCtrl::CGoalListCtrl(QWidget *parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("GoalList"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CGoalListCtrl::Fill()
{
    static const QStringList kHeadings{QStringLiteral("Name"),     QStringLiteral("Start Year"),
                                       QStringLiteral("End Year"), QStringLiteral("Priority"),
                                       QStringLiteral("Type"),     QStringLiteral("Group")};
    // Also removes the header items, so the headings have to be set again on each fill.
    // m_nSelectedRow is left alone; both event handlers set it before they use it.
    clear();
    setColumnCount(static_cast<int>(kHeadings.size()));
    setHorizontalHeaderLabels(kHeadings);
    for (int column = 0; column < kHeadings.size(); ++column)
        setColumnWidth(column, kColumnWidth);

    // Without a document the table keeps its headings and has no rows.
    const int count = m_pDoc ? m_pDoc->m_goals.GetCount() : 0;
    setRowCount(count);
    for (int row = 0; row < count; ++row) {
        CGoal *goal = m_pDoc->m_goals.GetGoal(row);
        // The row stays empty instead of being left out, so the rows after it still match their
        // goal indexes.
        if (!goal)
            continue;
        const CFilter *group = goal->m_groups.GetCurrentFilter();
        // The order must follow kHeadings, as the position in this array is the column number. A
        // goal without a current group shows an empty last cell.
        const QString texts[] = {goal->GetName(),
                                 QString::asprintf("%i", goal->GetStartYear()),
                                 QString::asprintf("%i", goal->GetEndYear()),
                                 goal->GetPriorityText(),
                                 goal->GetAreaText(),
                                 group ? group->GetName() : QString()};
        for (int column = 0; column < static_cast<int>(std::size(texts)); ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it on the next clear.
            setItem(row, column, item);
        }
    }
}

int CGoalListCtrl::RowAt(const QPoint &point) const
{
    // rowAt looks at the height only, so the whole band of a row counts.
    return rowAt(point.y());
}

std::unique_ptr<QMenu> CGoalListCtrl::MakeGoalMenu()
{
    if (m_nSelectedRow < 0 || !m_pDoc)
        return nullptr;
    // The list is the menu's parent, but the caller owns it through the pointer; deleting it early
    // also takes it off the parent's children.
    auto menu = std::make_unique<QMenu>(this);
    const CGoal *goal = m_pDoc->m_goals.GetGoal(m_nSelectedRow);
    // The goal's name heads the menu: it cannot be chosen, and is not greyed.
    auto *heading = new QWidgetAction(menu.get());
    auto *label = new QLabel(goal ? goal->GetName() : QString(), menu.get());
    label->setObjectName(QStringLiteral("GoalMenuHeading"));
    label->setContentsMargins(8, 4, 8, 4);
    heading->setDefaultWidget(label);
    heading->setEnabled(false);
    menu->addAction(heading);
    menu->addSeparator();
    const std::pair<int, const char *> entries[] = {
        {IDM_EDITGOAL, "Edit Goal"}, {IDM_DUPLICATEGOAL, "Duplicate Goal"}, {IDM_DELETEGOAL, "Delete Goal"}};
    for (const auto &[id, text] : entries) {
        QAction *action = menu->addAction(QString::fromLatin1(text));
        // The id travels in the action's data, where contextMenuEvent reads it back for OnCommand.
        action->setData(id);
    }
    return menu;
}

void CGoalListCtrl::OnCommand(int id)
{
    switch (id) {
    case IDM_EDITGOAL: OnEditGoal(); break;
    case IDM_DUPLICATEGOAL: OnDuplicateGoal(); break;
    case IDM_DELETEGOAL: OnDeleteGoal(); break;
    default: break;
    }
}

void CGoalListCtrl::OnEditGoal()
{
    if (m_nSelectedRow < 0 || !m_pDoc)
        return;
    // A cancelled or failed edit emits nothing, so the list is not refilled needlessly.
    if (EditGoal(*m_pDoc, m_nSelectedRow, window()))
        emit GoalsChanged();
}

void CGoalListCtrl::OnDuplicateGoal()
{
    if (m_nSelectedRow < 0 || !m_pDoc)
        return;
    // Index 0 is a valid result; only the -1 for a missing goal is kept from emitting.
    if (DuplicateGoal(*m_pDoc, m_nSelectedRow) >= 0)
        emit GoalsChanged();
}

void CGoalListCtrl::OnDeleteGoal()
{
    if (!m_pDoc)
        return;
    // There is no test of the row number here; a row without a goal is caught by the null result.
    const CGoal *goal = m_pDoc->m_goals.GetGoal(m_nSelectedRow);
    if (!goal)
        return;
    CDlgDeleteGoal confirm(this);
    confirm.SetGoal(goal);
    if (CModalRunner::Run(confirm) != QDialog::Accepted)
        return;
    // The goal is passed by index and looked up again, after the user has confirmed.
    if (DeleteGoalAndItsGroups(*m_pDoc, m_nSelectedRow))
        emit GoalsChanged();
}

void CGoalListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click below the last row gives -1, and OnEditGoal then does nothing.
    m_nSelectedRow = RowAt(event->position().toPoint());
    OnEditGoal();
    QTableWidget::mouseDoubleClickEvent(event);
}

void CGoalListCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The menu key names the current row.
        m_nSelectedRow = currentRow();
        // The menu opens at the middle of the row's first cell, since the key press has no useful
        // mouse position.
        if (m_nSelectedRow >= 0)
            at = viewport()->mapToGlobal(visualRect(model()->index(m_nSelectedRow, 0)).center());
    } else {
        // Mouse clicks come through the viewport, in its coordinates.
        m_nSelectedRow = RowAt(event->pos());
    }
    if (m_nSelectedRow < 0)
        return;
    // Highlights the row before the menu opens, so the user sees which goal the commands will act
    // on.
    selectRow(m_nSelectedRow);
    setCurrentCell(m_nSelectedRow, 0);
    std::unique_ptr<QMenu> menu = MakeGoalMenu();
    if (!menu)
        return;
    // The result is null when the menu is closed without a choice. The menu lives until this
    // function returns, so the action can still be read here.
    if (QAction *chosen = menu->exec(at))
        OnCommand(chosen->data().toInt());
}
