/*
 * Keeps the shown report together with the ID of the print job that filled it, so that the ID
 * always tells whose values the report holds. NewReport and LoadReport change both and then send
 * updated(), on which the view lets go of the old controls. Loading and saving show their own
 * error messages and also return the result, so a caller need not report a failure again.
 */
#include "printpreview/ui/JOVPrintPreviewDoc.h"

#include "platform/ui/MessageBox.h"
#include "rctrllib/ErrorLog.h"
#include "rctrllib/RCtrlReport.h"

#include <QDir>

CJOVPrintPreviewDoc::CJOVPrintPreviewDoc(QObject *parent) : QObject(parent) {}

CJOVPrintPreviewDoc::~CJOVPrintPreviewDoc() = default;

bool CJOVPrintPreviewDoc::OnNewDocument()
{
    NewReport();
    return true;
}

void CJOVPrintPreviewDoc::NewReport()
{
    // The old report is deleted here, before the views hear of it, so nothing between this line
    // and updated() may use a control they still hold.
    m_pReport = std::make_unique<CRCtrlReport>();
    m_strInstanceID.clear();
    UpdateAllViews();
}

long CJOVPrintPreviewDoc::LoadReport(CDaoDatabase *pDatabase, const QString &reportID, const QString &instanceID)
{
    if (!m_pReport)
        m_pReport = std::make_unique<CRCtrlReport>();
    const long result = m_pReport->Load(pDatabase, reportID, instanceID);
    // Set after a failed load too: some of the job's values may be in the report, and
    // LeaveInstance acts only on an ID that is not empty.
    m_strInstanceID = instanceID;
    if (result < 0)
        CMessageBox::Show({QStringLiteral("There was an error loading one or more of the controls contained in this "
                                          "report.  Default properties were substituted."),
                           CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, CMessageBox::Result::Ok,
                           QStringLiteral("Error loading control(s)")},
                          m_pMessageOwner);
    UpdateAllViews();
    return result;
}

void CJOVPrintPreviewDoc::LeaveInstance(CDaoDatabase *pDatabase)
{
    if (m_strInstanceID.isEmpty() || !m_pReport)
        return;
    // The empty instance also clears m_strInstanceID, so a second call returns above.
    LoadReport(pDatabase, m_pReport->m_strReportID, QString());
}

// Writes the report as it stands and needs one to exist. While a job's values are shown,
// LeaveInstance has to come first.
long CJOVPrintPreviewDoc::SaveReport(CDaoDatabase *pDatabase)
{
    const long result = m_pReport->Save(pDatabase);
    // The save is one transaction: a failed one leaves the database as it was, and says where
    // its reason is written.
    if (result < 0)
        CMessageBox::Show({QStringLiteral("There was an error saving one or more of the controls contained in this "
                                          "report.  See error log for details.") +
                               QStringLiteral("\n\nNothing of the report was saved. The error log \"%1\" gives the "
                                              "reason: when another program was writing the reports database just "
                                              "then, save again in a moment.")
                                   .arg(QDir::toNativeSeparators(ErrorLogPath(pDatabase))),
                           CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, CMessageBox::Result::Ok,
                           QStringLiteral("Error saving control(s)")},
                          m_pMessageOwner);
    return result;
}
