#pragma once

#include "app/document/ui/DlgQuestion.h"

class CGoal;

class CDlgDeleteGoal : public CDlgQuestion
{
    Q_OBJECT
public:
    explicit CDlgDeleteGoal(QWidget *parent = nullptr) : CDlgQuestion(parent) {}
    // The question names the goal (at most 256 characters of it are kept).
    void SetGoal(const CGoal *pGoal);

private:
    const CGoal *m_pGoal = nullptr;
};
