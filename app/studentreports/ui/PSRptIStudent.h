#pragma once

#include "app/studentreports/ui/PPRptISRPages.h"

#include <QWizard>

#include <memory>
#include <vector>

class CJOVDoc;

// The wizard of the individual student report: the introduction, for each section its two
// pages (A, then B), and the summary.
class CPSRptIStudent : public QWizard
{
    Q_OBJECT
public:
    explicit CPSRptIStudent(const QString &caption, QWidget *parent = nullptr);

    // Makes the section pages of that many sections and adds every page in order.
    void AddPages(int sections);

    CPPRptISRIntro m_pageIntro;
    std::vector<std::unique_ptr<CPPRptISRSectionA>> m_aPagesA;
    std::vector<std::unique_ptr<CPPRptISRSectionB>> m_aPagesB;
    CPPRptISRSummary m_pageSummary;
    CJOVDoc *m_pDoc = nullptr;
};
