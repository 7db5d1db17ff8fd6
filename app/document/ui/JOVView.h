#pragma once

#include "app/document/ui/DocView.h"

// The database view of the main frame. For now it shows only its title; its content comes later.
class CJOVView : public CDocView
{
    Q_OBJECT
public:
    explicit CJOVView(CJOVDoc *pDocument, QWidget *parent = nullptr);
};
