#pragma once

#include "app/document/ui/DocView.h"

class CGoalListCtrl;

// The goal view: the project's goals, one row each, with their years, priority, area and
// the group each goal is about. Every update rebuilds the list from the document.
class CJOVGoalView : public CDocView
{
    Q_OBJECT
public:
    explicit CJOVGoalView(CJOVDoc *pDocument, QWidget *parent = nullptr);

    void OnUpdate() override;

    CGoalListCtrl *GetGoalList() const { return m_wndGoalList; }

private:
    CGoalListCtrl *m_wndGoalList;
};
