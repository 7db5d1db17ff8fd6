/*
 * Sets up the wizard window and fills it with pages. The constructor adds no page, so AddPages has
 * to run before a caller uses the page vectors. The pages are linked by plain pointers: a B page
 * to the A page of its section, the summary to the introduction and the first two A pages.
 */
#include "app/studentreports/ui/PSRptIStudent.h"

CPSRptIStudent::CPSRptIStudent(const QString &caption, QWidget *parent) : QWizard(parent)
{
    setWindowTitle(caption);
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setMinimumSize(620, 500);
}

void CPSRptIStudent::AddPages(int sections)
{
    // The pages are this sheet's members: each leaves the wizard's children as it is
    // destroyed, before the wizard itself.
    m_aPagesA.clear();
    m_aPagesB.clear();
    addPage(&m_pageIntro);
    for (int i = 0; i < sections; ++i) {
        const QString pageTitle = QStringLiteral("Section %1").arg(i + 1);
        auto pA = std::make_unique<CPPRptISRSectionA>(this);
        auto pB = std::make_unique<CPPRptISRSectionB>(this);
        pA->m_strPageTitle = pageTitle;
        pB->m_strPageTitle = pageTitle;
        pB->m_pPageA = pA.get();
        addPage(pA.get());
        addPage(pB.get());
        m_aPagesA.push_back(std::move(pA));
        m_aPagesB.push_back(std::move(pB));
    }
    addPage(&m_pageSummary);
    m_pageSummary.m_pIntro = &m_pageIntro;
    // With one section m_pPageA2 is null, with none both are; a third section would get pages but
    // no link from the summary.
    m_pageSummary.m_pPageA1 = m_aPagesA.empty() ? nullptr : m_aPagesA[0].get();
    m_pageSummary.m_pPageA2 = m_aPagesA.size() < 2 ? nullptr : m_aPagesA[1].get();
}
