/*
 * Plugs renaming into the shared name dialog: the old name is copied at construction, and Apply
 * hands it with the new one to the collection, staying open with a message when the collection
 * refuses.
 */
#include "app/reports/ui/DlgRenameFolder.h"

#include "app/reports/ReportCollection.h"
#include "platform/ui/MessageBox.h"

CDlgRenameFolder::CDlgRenameFolder(CReportCollection *pCollection, const QString &oldName, QWidget *parent)
    : CDlgFolderName(QStringLiteral("Rename"), parent), m_strOldName(oldName), m_pCollection(pCollection)
{}

bool CDlgRenameFolder::Apply(const QString &name)
{
    if (m_pCollection && m_pCollection->RenameFolder(m_strOldName, name))
        return true;
    CMessageBox::Show(name + QStringLiteral(" already exists.  Please choose another name"), CMessageBox::Buttons::Ok,
                      CMessageBox::Icon::Stop, this);
    return false;
}
