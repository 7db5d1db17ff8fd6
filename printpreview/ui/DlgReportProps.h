#pragma once

#include <QDialog>

class CRadioGroup;
class CRCtrlReport;
class QLineEdit;
class QPlainTextEdit;

// "Report Properties": the report's name, description and page orientation.
class CDlgReportProps : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgReportProps(CRCtrlReport *report, QWidget *parent = nullptr);

    void OnOK();

    CRCtrlReport *m_pReport;

private:
    QLineEdit *m_editName;
    QPlainTextEdit *m_editDescription;
    CRadioGroup *m_orientation;
};
