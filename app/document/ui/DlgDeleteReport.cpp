#include "app/document/ui/DlgDeleteReport.h"

void CDlgDeleteReport::SetReportTitle(const QString &title)
{
    m_strQuestion = QStringLiteral("Are you sure you want to delete the report '%1'?").arg(title);
    UpdateControls();
}

void CDlgDeleteReport::reject()
{
    // Escape and the close box arrive here as well as the Cancel button.
    m_bCancelled = 1;
    QDialog::reject();
}
