#pragma once

#include "app/document/ui/DlgSwapVariable.h"

// Chooses a variable to show in a new grid column: the variables that hold data.
class CDlgShowVariable : public CDlgSwapVariable
{
    Q_OBJECT
public:
    explicit CDlgShowVariable(QWidget *parent = nullptr);
};
