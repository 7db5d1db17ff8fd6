#pragma once

#include "app/document/ui/DlgQuestion.h"

// "Delete entire record for ...": the caller writes the whole question.
class CDlgDeleteStudent : public CDlgQuestion
{
    Q_OBJECT
public:
    explicit CDlgDeleteStudent(QWidget *parent = nullptr);
};
