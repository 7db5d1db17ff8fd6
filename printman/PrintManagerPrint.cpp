#include "printman/PrintManager.h"

#include "printman/PrintManagerPrivate.h"

#include "platform/base/Text.h"
#include "platform/gdi/DC.h"
#include "platform/print/PrintService.h"
#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlLib.h"
#include "rctrllib/RCtrlReport.h"
#include "rctrllib/RCtrlTextField.h"

#include <QDir>
#include <QPdfWriter>
#include <QPainter>

using namespace printman_detail;

namespace {

// The control of that identifier anywhere on the page, or null.
CRCtrl *FindControl(CRCtrl *control, const QString &id)
{
    if (!control)
        return nullptr;
    if (control->m_strID.compare(id, Qt::CaseInsensitive) == 0)
        return control;
    auto *container = dynamic_cast<CRCtrlContainer *>(control);
    if (!container)
        return nullptr;
    for (int i = 1; i <= container->GetChildCount(); ++i) {
        CRCtrl *child = nullptr;
        if (container->GetChild(i, child))
            if (CRCtrl *found = FindControl(child, id))
                return found;
    }
    return nullptr;
}

// The job's name for the printer, which the PDF-file printer makes its file name: the
// report's, and for a student's sheet the student's name and ID, each cut short.
QString DocumentName(CRCtrlReport &report)
{
    QString name = QStringLiteral("JOV Report: ") + report.m_strName;
    if (report.m_strReportID.compare(CPrintManager::StudentSheetReportID(), Qt::CaseInsensitive) != 0)
        return name;
    QStringList student;
    if (auto *label =
            dynamic_cast<CRCtrlLabel *>(FindControl(report.m_pBaseLayout, CPrintManager::StudentNameControlID())))
        student << MessageExcerpt(label->m_strText.simplified());
    if (auto *field =
            dynamic_cast<CRCtrlTextField *>(FindControl(report.m_pBaseLayout, CPrintManager::StudentIDControlID())))
        student << MessageExcerpt(field->m_strText.simplified());
    student.removeAll(QString());
    return student.isEmpty() ? name : name + QStringLiteral(" - ") + student.join(QStringLiteral(" - "));
}

} // namespace

BOOL CPrintManager::PrintJob(const QString &reportID, const QString &printer, const QString &jobID)
{
    CRCtrlReport report;
    long loaded = RC_OK;
    {
        // One read of the database for the whole page, not a lock taken and let go for each
        // of its many small reads.
        CStatusTransaction reading(m_db);
        loaded = report.Load(&m_db, reportID, jobID);
        reading.Commit();
    }
    // A job whose report was deleted, or replaced by one of the same name, has no page.
    if (loaded == RC_NOT_FOUND) {
        LogError(__LINE__, QStringLiteral("Could not load the report of this job:\r\nThe report is no longer in the "
                                          "database: it was deleted, or replaced by a report of the same name."));
        return FALSE;
    }

    if (printer != m_strPrinter) {
        ClosePrinter();
        if (!OpenPrinter(printer))
            return FALSE;
    }

    const QString pdf = QDir(m_spoolDir.path()).filePath(QStringLiteral("job.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        // The printer's own paper, whole: the page is centred on it.
        writer.setPageLayout(report.PageLayoutOn(m_printer->PageSize()));
        writer.setTitle(DocumentName(report));
        writer.setCreator(QStringLiteral("JOVPrintMan"));
        CDC dc(writer);
        if (!m_spoolDir.isValid() || !dc.Painter() || !dc.Painter()->isActive()) {
            LogError(__LINE__, QStringLiteral("Could not create printer DC."));
            return FALSE;
        }
        report.Print(&dc);
    }

    // Noted before and after the handing over, so that a later run knows how far it went.
    if (!m_spool.MarkHanding(jobID)) {
        QFile::remove(pdf);
        LogError(__LINE__, QStringLiteral("Could not start print job."));
        return FALSE;
    }
    QString reason;
    m_nSpoolJob = m_printer->Submit(pdf, DocumentName(report), &reason);
    QFile::remove(pdf);
    if (m_nSpoolJob <= 0) {
        m_spool.Forget(jobID);
        LogError(__LINE__, QStringLiteral("Could not start print job."));
        return FALSE;
    }
    // Should this note fail, the job is left "handing": an error at the next check, never a
    // second copy.
    m_spool.MarkHanded(jobID, m_nSpoolJob);
    if (!m_printer->OutputFolder().isEmpty())
        emit printedToFolder(m_printer->OutputFolder());
    return TRUE;
}

BOOL CPrintManager::OpenPrinter(const QString &name)
{
    if (m_printer)
        return FALSE;
    QString reason;
    m_printer = m_service.Open(name, &reason);
    if (!m_printer) {
        m_strPrinter.clear();
        LogError(__LINE__, QStringLiteral("Could not open the printer device:\r\n") + reason);
        return FALSE;
    }
    m_strPrinter = name;
    return TRUE;
}

void CPrintManager::ClosePrinter()
{
    m_printer.reset();
    m_strPrinter.clear();
}
