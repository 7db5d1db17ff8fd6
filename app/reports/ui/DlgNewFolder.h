#pragma once

#include "app/reports/ui/DlgFolderName.h"

class CReportCollection;

// Adds a folder to the collection itself on OK; a name in use is refused.
class CDlgNewFolder : public CDlgFolderName
{
    Q_OBJECT
public:
    explicit CDlgNewFolder(CReportCollection *pCollection, QWidget *parent = nullptr);

protected:
    bool Apply(const QString &name) override;

private:
    CReportCollection *m_pCollection;
};
