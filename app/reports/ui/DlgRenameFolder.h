#pragma once

#include "app/reports/ui/DlgFolderName.h"

class CReportCollection;

// Renames a folder of the collection itself on OK; its reports follow it. A name in use,
// the folder's own included, is refused.
class CDlgRenameFolder : public CDlgFolderName
{
    Q_OBJECT
public:
    CDlgRenameFolder(CReportCollection *pCollection, const QString &oldName, QWidget *parent = nullptr);

protected:
    bool Apply(const QString &name) override;

private:
    QString m_strOldName;
    CReportCollection *m_pCollection;
};
