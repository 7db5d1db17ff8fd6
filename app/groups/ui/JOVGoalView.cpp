/*
 * Stacks a fixed "Goals" banner above a goal list that takes up the remaining height. The
 * constructor, document updates and the list's own GoalsChanged signal all go through OnUpdate, so
 * there is a single way to refill the list.
 */
#include "app/groups/ui/JOVGoalView.h"

#include "app/groups/ui/GoalListCtrl.h"

#include <QLabel>
#include <QVBoxLayout>

CJOVGoalView::CJOVGoalView(CJOVDoc *pDocument, QWidget *parent)
    : CDocView(pDocument, parent), m_wndGoalList(new CGoalListCtrl(this))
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
    // The list's own commands refill it at once, also where the document tells no views.
    connect(m_wndGoalList, &CGoalListCtrl::GoalsChanged, this, &CJOVGoalView::OnUpdate);
    OnUpdate();
}

void CJOVGoalView::OnUpdate()
{
    // The document is set before each Fill, which gets no document of its own.
    m_wndGoalList->SetDocument(GetDocument());
    m_wndGoalList->Fill();
}
