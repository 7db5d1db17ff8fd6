/*
 * Lists the goals of the view's document in a table that cannot be edited, one row per goal, under
 * a banner. The constructor builds the widgets once and ends with OnUpdate, which reads the
 * document afresh and rebuilds headings, widths and rows. Nothing read from the goals is kept
 * outside the cells, so a changed goal shows up at the next OnUpdate.
 */
#include "app/document/ui/JOVGoalView.h"

#include "app/document/JOVDoc.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kColumnWidth = 100;

} // namespace

CJOVGoalView::CJOVGoalView(CJOVDoc *pDocument, QWidget *parent)
    : CDocView(pDocument, parent), m_wndGoalList(new QTableWidget(this))
{
    setObjectName(QStringLiteral("CJOVGoalView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 1, 10);
    layout->setSpacing(0);
    auto *banner = new QLabel(QStringLiteral("Goals"), this);
    banner->setObjectName(QStringLiteral("Banner"));
    banner->setStyleSheet(QStringLiteral("QLabel { background: #28467a; color: white; font-weight: 600; "
                                         "font-size: 15px; padding: 8px 12px; }"));
    layout->addWidget(banner);
    layout->addWidget(m_wndGoalList, 1);

    m_wndGoalList->setObjectName(QStringLiteral("GoalList"));
    m_wndGoalList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_wndGoalList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_wndGoalList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_wndGoalList->verticalHeader()->hide();
    m_wndGoalList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Comes last because it fills m_wndGoalList, which has to be set up by then.
    OnUpdate();
}

void CJOVGoalView::OnUpdate()
{
    static const QStringList kHeadings{QStringLiteral("Name"),     QStringLiteral("Start Year"),
                                       QStringLiteral("End Year"), QStringLiteral("Priority"),
                                       QStringLiteral("Type"),     QStringLiteral("Group")};
    // clear() takes the headings away along with the cells, so the labels are set again on each
    // update.
    m_wndGoalList->clear();
    m_wndGoalList->setColumnCount(static_cast<int>(kHeadings.size()));
    m_wndGoalList->setHorizontalHeaderLabels(kHeadings);
    for (int column = 0; column < kHeadings.size(); ++column)
        m_wndGoalList->setColumnWidth(column, kColumnWidth);

    CJOVDoc *doc = GetDocument();
    // Without a document the table keeps its headings and has no rows.
    const int count = doc ? doc->m_goals.GetCount() : 0;
    m_wndGoalList->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        CGoal *goal = doc->m_goals.GetGoal(row);
        // A missing goal leaves its row blank instead of closing the gap, so row numbers still
        // match goal indexes.
        if (!goal)
            continue;
        const CFilter *group = goal->m_groups.GetCurrentFilter();
        // The order of these texts has to follow kHeadings. A goal without a current group gets an
        // empty last cell.
        const QString texts[] = {goal->GetName(),
                                 QString::number(goal->GetStartYear()),
                                 QString::number(goal->GetEndYear()),
                                 goal->GetPriorityText(),
                                 goal->GetAreaText(),
                                 group ? group->GetName() : QString()};
        for (int column = 0; column < static_cast<int>(std::size(texts)); ++column)
            m_wndGoalList->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
}
