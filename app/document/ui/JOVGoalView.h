#pragma once

#include "app/document/ui/DocView.h"

// The goal view of the main frame. For now it shows only its title; its content comes later.
class CJOVGoalView : public CDocView
{
    Q_OBJECT
public:
    explicit CJOVGoalView(CJOVDoc *pDocument, QWidget *parent = nullptr);
};
