/*
 * Connects the student report with its dialogs: one function registers the settings wizard, one
 * runs it and one asks about printing. EditIndividualStudent moves settings from the report into
 * the pages, runs the wizard and moves them back after it was accepted. The registered callback
 * takes the same path without a cut-point runner.
 */
#include "app/studentreports/ui/StudentReportDialogs.h"

#include "app/document/JOVDoc.h"
#include "app/groups/ui/ComboGroups.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/options/ReportDialogs.h"
#include "app/studentreports/RptIndividualStudent.h"
#include "app/studentreports/ui/DlgRptPrintConfirm.h"
#include "app/studentreports/ui/PSRptIStudent.h"

void RegisterStudentReportDialogs(CReportDialogs &dialogs)
{
    dialogs.Register(RT_INDIVIDUALSTUDENT, [](CReport &report) -> BOOL {
        // The callback gets the base type; a report of another class gives a null pointer here and
        // the answer FALSE, with no wizard shown.
        auto *pReport = dynamic_cast<CRptIndividualStudent *>(&report);
        return pReport ? EditIndividualStudent(*pReport) : FALSE;
    });
}

BOOL EditIndividualStudent(CRptIndividualStudent &report, const ISRCutPointRunner &runCutPoints)
{
    CJOVDoc *pDoc = report.GetDocument();
    CPSRptIStudent sheet(report.GetName());
    // The pages have to exist first: the loops below index both page vectors up to kSectionCount.
    sheet.AddPages(CRptIndividualStudent::kSectionCount);
    sheet.m_pDoc = pDoc;
    sheet.m_pageIntro.m_pDoc = pDoc;
    sheet.m_pageIntro.m_strTitle =
        report.GetName().isEmpty() ? QStringLiteral("Individual Student Report") : report.GetName();
    sheet.m_pageIntro.m_nQuestion = report.m_nComparison;
    sheet.m_pageIntro.Load();
    for (int i = 0; i < CRptIndividualStudent::kSectionCount; ++i) {
        CPPRptISRSectionA &pageA = *sheet.m_aPagesA[static_cast<size_t>(i)];
        CPPRptISRSectionB &pageB = *sheet.m_aPagesB[static_cast<size_t>(i)];
        // FillPages puts the section's settings into the m_data of both pages, and only then can
        // Load carry them to the controls.
        report.m_aSectionInfo[static_cast<size_t>(i)].FillPages(pDoc, &pageA.m_data, &pageB.m_data);
        pageA.Load(pDoc);
        pageB.Load(pDoc);
        pageB.m_runCutPoints = runCutPoints;
    }
    QStringList userInfo;
    if (pDoc)
        pDoc->m_schoolProfile.GetUserInfo(userInfo);
    // A list with fewer than six entries, as without a document, gives an empty school name here.
    sheet.m_pageSummary.m_strSchool = userInfo.value(5);
    sheet.m_pageSummary.Load(pDoc, report.m_globalGroups);
    if (CModalRunner::Run(sheet) != QDialog::Accepted)
        return FALSE;

    sheet.m_pageIntro.Store();
    report.SetName(sheet.m_pageIntro.m_strTitle);
    report.m_nComparison = sheet.m_pageIntro.m_nQuestion;
    for (int i = 0; i < CRptIndividualStudent::kSectionCount; ++i) {
        CPPRptISRSectionA &pageA = *sheet.m_aPagesA[static_cast<size_t>(i)];
        CPPRptISRSectionB &pageB = *sheet.m_aPagesB[static_cast<size_t>(i)];
        // Store comes before ReadPages, which reads m_data and would otherwise see the values from
        // before the wizard ran.
        pageA.Store();
        pageB.Store();
        ISRSectionInfo &section = report.m_aSectionInfo[static_cast<size_t>(i)];
        section.ReadPages(pDoc, &pageA.m_data, &pageB.m_data);
        // Comparison 1 alone switches the average on, and both sections get the same flag because
        // the question is asked once for the report.
        section.m_bUseAverage = report.m_nComparison == 1 ? TRUE : FALSE;
    }
    sheet.m_pageSummary.GroupCombo()->GetGroups(&report.m_globalGroups);
    return TRUE;
}

ISRPrintChoice AskPrintConfirm(const QString &countText, QWidget *parent)
{
    CDlgRptPrintConfirm dialog(parent);
    dialog.m_strCountText = countText;
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return ISRPrintChoice::Cancel;
    if (dialog.m_nChoice == CDlgRptPrintConfirm::kSave)
        return ISRPrintChoice::Save;
    // An accepted dialog whose choice is neither kSave nor kPrint still counts as Cancel.
    return dialog.m_nChoice == CDlgRptPrintConfirm::kPrint ? ISRPrintChoice::Print : ISRPrintChoice::Cancel;
}
