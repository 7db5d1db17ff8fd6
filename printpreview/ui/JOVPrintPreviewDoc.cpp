#include "printpreview/ui/JOVPrintPreviewDoc.h"

#include "platform/ui/MessageBox.h"
#include "rctrllib/RCtrlReport.h"

CJOVPrintPreviewDoc::CJOVPrintPreviewDoc(QObject *parent) : QObject(parent) {}

CJOVPrintPreviewDoc::~CJOVPrintPreviewDoc() = default;

bool CJOVPrintPreviewDoc::OnNewDocument()
{
    NewReport();
    return true;
}

void CJOVPrintPreviewDoc::NewReport()
{
    m_pReport = std::make_unique<CRCtrlReport>();
    UpdateAllViews();
}

long CJOVPrintPreviewDoc::LoadReport(CDaoDatabase *pDatabase, const QString &reportID, const QString &instanceID)
{
    if (!m_pReport)
        m_pReport = std::make_unique<CRCtrlReport>();
    const long result = m_pReport->Load(pDatabase, reportID, instanceID);
    if (result < 0)
        CMessageBox::Show({QStringLiteral("There was an error loading one or more of the controls contained in this "
                                          "report.  Default properties were substituted."),
                           CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, CMessageBox::Result::Ok,
                           QStringLiteral("Error loading control(s)")},
                          m_pMessageOwner);
    UpdateAllViews();
    return result;
}

long CJOVPrintPreviewDoc::SaveReport(CDaoDatabase *pDatabase)
{
    const long result = m_pReport->Save(pDatabase);
    if (result < 0)
        CMessageBox::Show({QStringLiteral("There was an error saving one or more of the controls contained in this "
                                          "report.  See error log for details."),
                           CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, CMessageBox::Result::Ok,
                           QStringLiteral("Error saving control(s)")},
                          m_pMessageOwner);
    return result;
}
