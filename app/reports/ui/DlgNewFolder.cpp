/*
 * Plugs folder creation into the shared name dialog: Apply asks the collection to add the name and
 * shows a message when that fails, which keeps the dialog open for another try.
 */
#include "app/reports/ui/DlgNewFolder.h"

#include "app/reports/ReportCollection.h"
#include "platform/ui/MessageBox.h"

CDlgNewFolder::CDlgNewFolder(CReportCollection *pCollection, QWidget *parent)
    : CDlgFolderName(QStringLiteral("New Folder"), parent), m_pCollection(pCollection)
{}

bool CDlgNewFolder::Apply(const QString &name)
{
    if (m_pCollection && m_pCollection->AddFolder(name))
        return true;
    CMessageBox::Show(name + QStringLiteral(" already exists.  Please choose another name."), CMessageBox::Buttons::Ok,
                      CMessageBox::Icon::Stop, this);
    return false;
}
