#pragma once

#include "app/document/ui/DlgQuestion.h"

// The report is named by its title, which the report itself gives (its name, with the year
// when it is tied to one). Closing the window any way but OK counts as cancelled.
class CDlgDeleteReport : public CDlgQuestion
{
    Q_OBJECT
public:
    explicit CDlgDeleteReport(QWidget *parent = nullptr) : CDlgQuestion(parent) {}
    void SetReportTitle(const QString &title);

    int m_bCancelled = 0;

    void reject() override;
};
