#pragma once

#include <QDialog>

class CRSReports;
class QListWidget;

// "Select a report to open": the reports' names, sorted; after OK the recordset stands on the
// chosen report.
class CDlgSelectReport : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgSelectReport(CRSReports *reports, QWidget *parent = nullptr);

    bool OnOK();

    CRSReports *m_pReports;

private:
    QListWidget *m_list;
};
