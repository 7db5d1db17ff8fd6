#pragma once

#include "app/document/ui/DocView.h"

// The report view of the main frame. For now it shows only its title; its content comes later.
class CJOVReportView : public CDocView
{
    Q_OBJECT
public:
    explicit CJOVReportView(CJOVDoc *pDocument, QWidget *parent = nullptr);
};
